/*
 * Lists the keyboard shortcuts in a tree, with one bold heading per group, and narrows the list as
 * the user types. The constructor builds all the rows once; after that applyFilter() only hides
 * and shows them.
 */
#include "gui/app/ShortcutsWindow.h"

#include "app/KeyboardShortcuts.h"
#include "gui/controls/DialogConventions.h"
#include "gui/controls/DialogFields.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <map>

namespace brixa::gui {

ShortcutsWindow::ShortcutsWindow(const QString& programTitle, QWidget* parent)
    : QDialog(parent), filter_(new QLineEdit(this)), list_(new QTreeWidget(this)) {
    setWindowTitle(programTitle + " - Keyboard Shortcuts");
    setProgramIcon(*this);
    filter_->setPlaceholderText("Type part of a command or a key");
    filter_->setClearButtonEnabled(true);
    list_->setColumnCount(3);
    list_->setHeaderLabels({"Command", "Keys", "Where"});
    list_->setAccessibleName("Keyboard shortcuts");
    list_->setRootIsDecorated(false);

    // Needed only while the rows are added. The headings stand in the order in which their groups
    // first occur, not in the map's sorted order.
    std::map<std::string, QTreeWidgetItem*> groups;
    for (const app::ShortcutRow& row : app::KeyboardShortcutRows()) {
        // A reference to the map's entry, null for a new group, so the assignment below also
        // records the heading for later rows.
        QTreeWidgetItem*& group = groups[row.group];
        if (!group) {
            group = new QTreeWidgetItem(list_, {qt(row.group)});
            group->setFirstColumnSpanned(true);
            QFont bold = group->font(0);
            bold.setBold(true);
            group->setFont(0, bold);
        }
        auto* item = new QTreeWidgetItem(group, {qt(row.command), qt(row.keys), qt(row.where)});
        item->setData(0, kCommandRole, int(row.id));
    }
    // The headings have no expand arrows, so the groups are opened here.
    list_->expandAll();
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // A Close button has the reject role, so it arrives as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeBuddyLabel("&Filter:", filter_, this));
    layout->addWidget(filter_);
    layout->addWidget(list_, 1);
    layout->addWidget(buttons);
    resize(720, 480);
    connect(filter_, &QLineEdit::textChanged, this, &ShortcutsWindow::applyFilter);
    FollowDialogConventions(*this);
}

// A row stays if the text occurs in its command, its keys or its group's name; the third column is
// not searched. A match on the group's name therefore shows all its rows, and blank text shows
// everything.
void ShortcutsWindow::applyFilter(const QString& text) {
    const QString wanted = text.trimmed();
    for (int g = 0; g < list_->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = list_->topLevelItem(g);
        int shown = 0;
        for (int i = 0; i < group->childCount(); ++i) {
            QTreeWidgetItem* row = group->child(i);
            const bool match = wanted.isEmpty() ||
                               row->text(0).contains(wanted, Qt::CaseInsensitive) ||
                               row->text(1).contains(wanted, Qt::CaseInsensitive) ||
                               group->text(0).contains(wanted, Qt::CaseInsensitive);
            row->setHidden(!match);
            shown += match ? 1 : 0;
        }
        // A heading goes once none of its rows is left: with one match among three rows `shown` is
        // 1 and it stays.
        group->setHidden(shown == 0);
    }
}

} // namespace brixa::gui
