/*
 * Throws away and remakes the numbered items whenever the menu is about to show. Each item hands
 * its index to the opener, so that index refers to the list as last read.
 */
#include "gui/app/RecentFileSection.h"

#include <QAction>
#include <QMenu>

namespace brixa::gui {

RecentFileSection::RecentFileSection(QMenu& fileMenu, QAction& placeholder, ListSource list,
                                     Opener open)
    : QObject(&fileMenu), menu_(fileMenu), placeholder_(placeholder), list_(std::move(list)),
      open_(std::move(open)) {
    connect(&menu_, &QMenu::aboutToShow, this, &RecentFileSection::update);
}

void RecentFileSection::update() {
    qDeleteAll(entries_);
    entries_.clear();
    const std::vector<std::string> paths = list_();
    for (std::size_t i = 0; i < paths.size(); ++i) {
        QString path = QString::fromStdString(paths[i]);
        // For "a&b" as first path the text is "&1 a&&b", shown as "1 a&b" with 1 as the access
        // key.
        QString text = QString("&%1 %2").arg(i + 1).arg(QString(path).replace("&", "&&"));
        auto* entry = new QAction(text, &menu_);
        entry->setStatusTip("Open " + path);
        connect(entry, &QAction::triggered, this, [this, i] { open_(i); });
        menu_.insertAction(&placeholder_, entry);
        entries_.push_back(entry);
    }
    placeholder_.setVisible(paths.empty());
}

} // namespace brixa::gui
