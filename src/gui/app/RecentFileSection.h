#pragma once

#include <QList>
#include <QObject>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;

namespace brixa::gui {

// The recent maps in the File menu: in place of the "Recent File" item, one
// numbered item per map, newest first, read afresh each time the menu opens.
// With no recent map the greyed "Recent File" item stays.
class RecentFileSection final : public QObject {
    Q_OBJECT
public:
    using ListSource = std::function<std::vector<std::string>()>;
    // Opens entry `index` of the list, 0 the newest.
    using Opener = std::function<void(std::size_t index)>;

    RecentFileSection(QMenu& fileMenu, QAction& placeholder, ListSource list, Opener open);

    // Remakes the items from the list.
    void update();

private:
    QMenu& menu_;
    QAction& placeholder_;
    ListSource list_;
    Opener open_;
    QList<QAction*> entries_;
};

} // namespace brixa::gui
