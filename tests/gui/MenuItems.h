#pragma once

// Finding a menu item as a user reads it in the menu bar.

#include "gui/app/MainWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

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

// Clicks the menu's title in the menu bar, then the item, as a user does;
// false when the menu did not open or has no such item. An item that opens a
// modal dialog returns once the dialog is closed.
inline bool clickMenuItem(brixa::gui::MainWindow& window, const QString& menu,
                          const QString& text) {
    QAction* item = menuItem(window, menu, text);
    if (!item)
        return false;
    QMenuBar* bar = window.menuBar();
    for (QAction* top : bar->actions()) {
        if (!top->menu() || !top->menu()->actions().contains(item))
            continue;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
        QMenu* opened = top->menu();
        if (!QTest::qWaitFor([opened] { return opened->isVisible(); }))
            return false;
        QTest::mouseClick(opened, Qt::LeftButton, {}, opened->actionGeometry(item).center());
        return true;
    }
    return false;
}
