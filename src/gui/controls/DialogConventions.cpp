/*
 * Applies the editor's shared dialog behaviour to a finished dialog. FollowDialogConventions sets
 * the default button, then moves tall or wide content into a scroll area, and last installs an
 * event filter that picks the first field when the dialog is shown. The dialog's widgets and its
 * layout have to be in place before the call, because the first two steps work on what they find
 * at that moment.
 */
#include "gui/controls/DialogConventions.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTextEdit>
#include <vector>

namespace brixa::gui {

namespace {

constexpr int kMostWidth = 800;
constexpr int kMostHeight = 500;

bool takesInput(const QWidget& widget) {
    // QPushButton is a QAbstractButton too, so it has to be ruled out before the last test below.
    if (qobject_cast<const QPushButton*>(&widget))
        return false;
    return qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QAbstractSpinBox*>(&widget) ||
           qobject_cast<const QPlainTextEdit*>(&widget) ||
           qobject_cast<const QTextEdit*>(&widget) ||
           qobject_cast<const QAbstractSlider*>(&widget) ||
           qobject_cast<const QAbstractButton*>(&widget); // check boxes, radio buttons
}

QWidget* firstField(QDialog& dialog) {
    // The focus chain is a ring, so coming back to the dialog ends the search. Children count as
    // visible only once the dialog is being shown, which is why the search waits for the Show
    // event.
    for (QWidget* widget = dialog.nextInFocusChain(); widget && widget != &dialog;
         widget = widget->nextInFocusChain()) {
        if (!dialog.isAncestorOf(widget) || !(widget->focusPolicy() & Qt::TabFocus) ||
            !widget->isVisible() || !widget->isEnabled())
            continue;
        if (takesInput(*widget))
            return widget;
    }
    return nullptr;
}

// Puts the keyboard in the first field the first time the dialog is shown.
class FirstFieldFocus final : public QObject {
public:
    explicit FirstFieldFocus(QDialog& dialog) : QObject(&dialog), dialog_(dialog) {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &dialog_ && event->type() == QEvent::Show) {
            if (QWidget* field = firstField(dialog_))
                field->setFocus(Qt::TabFocusReason);
            // Only the first showing moves the focus; a dialog that is hidden and shown again
            // keeps it where it was.
            dialog_.removeEventFilter(this);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QDialog& dialog_;
};

void makeOkTheDefault(QDialog& dialog) {
    QPushButton* ok = nullptr;
    for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
        if (QPushButton* button = box->button(QDialogButtonBox::Ok))
            ok = button;
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        // Buttons in a button box keep their auto-default, so Return on a focused Cancel presses
        // Cancel.
        if (qobject_cast<QDialogButtonBox*>(button->parentWidget()))
            continue;
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    if (ok)
        ok->setDefault(true);
}

// Searches nested layouts as well, so a button box placed inside a row of its own is still found.
bool holdsButtonRow(QLayoutItem& item) {
    if (qobject_cast<QDialogButtonBox*>(item.widget()))
        return true;
    if (QLayout* inner = item.layout())
        for (int i = 0; i < inner->count(); ++i)
            if (holdsButtonRow(*inner->itemAt(i)))
                return true;
    return false;
}

// Everything above the button row goes into a scroll area when the dialog
// would not fit a small screen.
void fitSmallScreens(QDialog& dialog) {
    QLayout* layout = dialog.layout();
    if (!layout)
        return;
    const QSize wanted = dialog.sizeHint();
    if (wanted.width() <= kMostWidth && wanted.height() <= kMostHeight) {
        dialog.resize(dialog.size().boundedTo(QSize(kMostWidth, kMostHeight)));
        return;
    }
    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    std::vector<QLayoutItem*> buttonRows;
    // Taking an item passes its ownership to this loop. An item that holds a button box at any
    // depth is set aside whole, and the others move over in their old order.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (holdsButtonRow(*item)) {
            buttonRows.push_back(item);
        } else if (QWidget* widget = item->widget()) {
            contentLayout->addWidget(widget);
            delete item; // only the wrapper
        } else if (QLayout* inner = item->layout()) {
            // A layout that still has a parent cannot be added to another one.
            inner->setParent(nullptr);
            contentLayout->addLayout(inner);
        } else {
            contentLayout->addItem(item);
        }
    }
    // A widget takes a new layout only when it has none, so the old one goes before outer is made.
    delete layout;
    auto* scroll = new QScrollArea(&dialog);
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setAccessibleName(dialog.windowTitle());
    auto* outer = new QVBoxLayout(&dialog);
    // The stretch gives spare height to the scroll area, and the button rows below it stay in
    // view.
    outer->addWidget(scroll, 1);
    for (QLayoutItem* row : buttonRows) {
        if (QWidget* widget = row->widget()) {
            outer->addWidget(widget);
            delete row;
        } else if (QLayout* inner = row->layout()) {
            inner->setParent(nullptr);
            outer->addLayout(inner);
        }
    }
    dialog.setMaximumSize(kMostWidth, kMostHeight);
    // A wish of 600 x 700 opens at 624 x 500, and one of 790 x 700 at 800 x 500.
    dialog.resize(std::min(wanted.width() + 24, kMostWidth), kMostHeight);
}

} // namespace

void FollowDialogConventions(QDialog& dialog) {
    makeOkTheDefault(dialog);
    fitSmallScreens(dialog);
    // The dialog is its parent and deletes it, so no pointer is kept.
    new FirstFieldFocus(dialog);
}

} // namespace brixa::gui
