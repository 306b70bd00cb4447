/*
 * Makes the small labelled widgets that dialogs share, each created under the given parent, which
 * then owns it, and named for screen readers.
 */
#include "gui/controls/DialogFields.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace brixa::gui {

QLineEdit* makeEdit(const QString& accessibleName, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setAccessibleName(accessibleName);
    return edit;
}

QLineEdit* makeDigitEdit(const QString& accessibleName, QWidget* parent) {
    QLineEdit* edit = makeEdit(accessibleName, parent);
    // The pattern also matches empty text and sets no limit on length, so callers have to handle
    // both when they read a number.
    static const QRegularExpression digits(QStringLiteral("[0-9]*"));
    edit->setValidator(new QRegularExpressionValidator(digits, edit));
    return edit;
}

QLabel* makeBuddyLabel(const QString& text, QWidget* field, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(field);
    // The label "&Width:" gives the name "Width"; a name set earlier is kept. The field must not
    // be null.
    if (field->accessibleName().isEmpty())
        field->setAccessibleName(QString(text).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    return label;
}

QLabel* makePicture(const QString& resource, const QString& accessibleName, QWidget* parent) {
    auto* picture = new QLabel(parent);
    picture->setPixmap(QIcon(resource).pixmap(16, 16));
    picture->setAccessibleName(accessibleName);
    return picture;
}

void setProgramIcon(QDialog& dialog) {
    dialog.setWindowIcon(QIcon(":/icons/brixa.svg"));
}

} // namespace brixa::gui
