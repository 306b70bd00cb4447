#pragma once

#include <QString>
#include <string>

class QDialog;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace brixa::gui {

// Small pieces the editor's dialogs share.

inline QString qt(const std::string& text) {
    return QString::fromStdString(text);
}
inline std::string std8(const QString& text) {
    return text.toStdString();
}

// An edit that takes digits only.
QLineEdit* makeDigitEdit(const QString& accessibleName, QWidget* parent);
// An edit with a name for screen readers.
QLineEdit* makeEdit(const QString& accessibleName, QWidget* parent);
// A label that names `field` (which then takes the label's text, without its
// "&", as its accessible name unless it has one).
QLabel* makeBuddyLabel(const QString& text, QWidget* field, QWidget* parent);
// A picture from the resources, with what it shows for screen readers.
QLabel* makePicture(const QString& resource, const QString& accessibleName, QWidget* parent);

// OK and Cancel in the order of the desktop's style. OK runs `okSlot` (the
// dialog decides there whether to close); Cancel rejects.
template <typename Dialog, typename Slot>
QDialogButtonBox* makeOkCancel(Dialog* dialog, Slot okSlot);

// The program icon every dialog carries.
void setProgramIcon(QDialog& dialog);

} // namespace brixa::gui

#include <QDialog>
#include <QDialogButtonBox>

namespace brixa::gui {

template <typename Dialog, typename Slot>
QDialogButtonBox* makeOkCancel(Dialog* dialog, Slot okSlot) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, okSlot);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

} // namespace brixa::gui
