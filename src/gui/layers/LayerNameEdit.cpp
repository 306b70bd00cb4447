/*
 * A line edit that keeps the stored name beside the typed text, so that refreshes, shortcuts and
 * Escape respect an edit in progress.
 */
#include "gui/layers/LayerNameEdit.h"

#include "model/MapLayer.h"

#include <QKeyEvent>

namespace brixa::gui {

LayerNameEdit::LayerNameEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(model::kLayerNameSize - 1);
    setAccessibleName(tr("Layer name"));
}

void LayerNameEdit::showStoredName(const QString& name) {
    stored_ = name;
    // The new name is already remembered here, so Escape gives back the latest one.
    if (hasFocus() && isModified())
        return;
    // Setting equal text would still move the cursor to the end.
    if (text() != name)
        setText(name);
    setModified(false);
}

bool LayerNameEdit::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers chord =
            Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
        // F6 moves the focus on to the next part of the window.
        if (!(key->modifiers() & chord) && key->key() != Qt::Key_F6) {
            // Accepting the override makes Qt send the key as a normal key press instead of
            // running a shortcut.
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void LayerNameEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        setText(stored_);
        // Must be clear before the focus goes: losing it emits editingFinished, and the row
        // renames the layer if the text is modified.
        setModified(false);
        clearFocus();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace brixa::gui
