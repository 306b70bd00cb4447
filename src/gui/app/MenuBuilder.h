#pragma once

#include "app/CommandRegistry.h"

#include <vector>

class QMenu;
class QMenuBar;
class QWidget;

namespace brixa::gui {

class CommandActions;

// Fills `menu` with the items, submenus and separators of `nodes`, each item
// issuing its command from `surface`. Every menu and submenu asks the engine
// for its items' states as it opens.
void AddMenuNodes(QMenu& menu, const std::vector<app::MenuNode>& nodes, CommandActions& actions,
                  app::CommandSurface surface);

// The menu bar's menus, made from the main menu's top-level submenus.
void BuildMenuBar(QMenuBar& bar, const std::vector<app::MenuNode>& nodes, CommandActions& actions);

// A context menu of the map view (the tile page's or the map page's).
QMenu* BuildContextMenu(const std::vector<app::MenuNode>& nodes, CommandActions& actions,
                        QWidget* parent);

} // namespace brixa::gui
