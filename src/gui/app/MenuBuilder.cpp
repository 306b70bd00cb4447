/*
 * Turns trees of menu nodes into Qt menus whose items are actions supplied by CommandActions for
 * the surface they appear on. The menu bar and the context menus share one recursive fill, and
 * each menu made here refreshes its items when it is about to open. Those connections hold
 * CommandActions by reference, so it must outlive the menus.
 */
#include "gui/app/MenuBuilder.h"

#include "gui/app/CommandActions.h"

#include <QMenu>
#include <QMenuBar>

namespace brixa::gui {

namespace {

void refreshWhenShown(QMenu& menu, CommandActions& actions) {
    QObject::connect(&menu, &QMenu::aboutToShow, &menu,
                     [&menu, &actions] { actions.refresh(menu); });
}

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// Accessible names leave out the mnemonic and the shortcut label.
QString spokenName(const std::string& text) {
    QString name = qt(text).section('\t', 0, 0).trimmed();
    // The doubled ampersand is parked as \x01 while the single ones go: "Cu&t && Paste\tCtrl+X"
    // has lost its tab part above and becomes "Cut & Paste" here.
    name.replace("&&", "\x01").remove('&').replace("\x01", "&");
    return name;
}

} // namespace

void AddMenuNodes(QMenu& menu, const std::vector<app::MenuNode>& nodes, CommandActions& actions,
                  app::CommandSurface surface) {
    for (const app::MenuNode& node : nodes) {
        switch (node.kind) {
        case app::MenuNode::Kind::Separator:
            menu.addSeparator();
            break;
        case app::MenuNode::Kind::Submenu: {
            QMenu* submenu = menu.addMenu(qt(node.text));
            submenu->setAccessibleName(spokenName(node.text));
            AddMenuNodes(*submenu, node.children, actions, surface);
            refreshWhenShown(*submenu, actions);
            break;
        }
        case app::MenuNode::Kind::Item:
            // QMenu does not take ownership of an action added this way.
            menu.addAction(actions.action(node.command, surface, node.text));
            break;
        }
    }
}

void BuildMenuBar(QMenuBar& bar, const std::vector<app::MenuNode>& nodes, CommandActions& actions) {
    for (const app::MenuNode& node : nodes) {
        // Top-level items and separators are passed over; only submenus become menus of the bar.
        if (node.kind != app::MenuNode::Kind::Submenu)
            continue;
        QMenu* menu = bar.addMenu(qt(node.text));
        menu->setAccessibleName(spokenName(node.text));
        AddMenuNodes(*menu, node.children, actions, app::CommandSurface::MainMenu);
        refreshWhenShown(*menu, actions);
    }
}

QMenu* BuildContextMenu(const std::vector<app::MenuNode>& nodes, CommandActions& actions,
                        QWidget* parent) {
    auto* menu = new QMenu(parent);
    AddMenuNodes(*menu, nodes, actions, app::CommandSurface::ContextMenu);
    refreshWhenShown(*menu, actions);
    return menu;
}

} // namespace brixa::gui
