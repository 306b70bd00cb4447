#pragma once

// Bringing the editor window up as a user sees it: shown at a given size,
// exposed, active, and with its engine started.

#include "gui/app/MainWindow.h"

#include <QSignalSpy>
#include <QtTest>

// False as soon as one of the waits gives up.
[[nodiscard]] inline bool showStartedWindow(brixa::gui::MainWindow& window, int width, int height) {
    QSignalSpy started(&window, &brixa::gui::MainWindow::engineStarted);
    window.resize(width, height);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return false;
    return started.count() > 0 || started.wait(5000);
}

// Shows a window that has not started its engine yet and waits for the start
// itself, at most `milliseconds`.
[[nodiscard]] inline bool showAndAwaitEngineStart(brixa::gui::MainWindow& window, int width,
                                                  int height, int milliseconds = 5000) {
    QSignalSpy started(&window, &brixa::gui::MainWindow::engineStarted);
    window.resize(width, height);
    window.show();
    return started.wait(milliseconds);
}

// Shows a window and waits until it is on screen and its engine has started.
[[nodiscard]] inline bool showExposedAndStarted(brixa::gui::MainWindow& window, int width,
                                                int height) {
    QSignalSpy started(&window, &brixa::gui::MainWindow::engineStarted);
    window.resize(width, height);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    return started.count() > 0 || started.wait(5000);
}

[[nodiscard]] inline bool makeActive(QWidget& window) {
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}
