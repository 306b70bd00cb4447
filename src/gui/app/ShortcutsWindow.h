#pragma once

#include <QDialog>

class QLineEdit;
class QTreeWidget;

namespace brixa::gui {

// Help > Keyboard Shortcuts: every command of the command table that has
// keys, grouped by its menu, with the keys and where they act, and a field
// that keeps the rows whose text holds what is typed.
class ShortcutsWindow final : public QDialog {
    Q_OBJECT
public:
    explicit ShortcutsWindow(const QString& programTitle, QWidget* parent = nullptr);

    // Each row holds its command's number under this role.
    static constexpr int kCommandRole = Qt::UserRole;

    QLineEdit* filterField() const { return filter_; }
    QTreeWidget* list() const { return list_; }

private:
    void applyFilter(const QString& text);

    QLineEdit* filter_;
    QTreeWidget* list_;
};

} // namespace brixa::gui
