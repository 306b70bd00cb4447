#pragma once

// Finding a menu item as a user reads it in the menu bar.

#include "app/MainWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

// The first item of the menu titled `menu` whose text (without its "&"
// markers) starts with `text`; null when there is none.
inline QAction* menuItem(brixa::gui::MainWindow& window, const QString& menu,
                         const QString& text) {
    for (QAction* top : window.menuBar()->actions()) {
        if (!top->menu() || top->text().remove('&') != menu)
            continue;
        for (QAction* item : top->menu()->actions())
            if (item->text().remove('&').startsWith(text))
                return item;
    }
    return nullptr;
}
