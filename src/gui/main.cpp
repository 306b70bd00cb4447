#include "app/MainWindow.h"
#include "app/Startup.h"
#include "app/StartupArguments.h"
#include "qtcore/QtSettingsStore.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Vestrando Software");
    QApplication::setApplicationName("Brixa");
    QApplication::setWindowIcon(QIcon(":/icons/brixa.svg"));
    // The installed brixa.desktop: how the desktop matches windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName("brixa");

    // QApplication has taken its own options out of argv by now. The rest
    // stay bytes: a file name need not be valid text.
    std::vector<std::string> arguments(argv + 1, argv + argc);

    brixa::app::StartupEnvironment environment;
    {
        // Every start-up setting exists before any window reads one.
        brixa::qtcore::QtSettingsStore settings;
        environment = brixa::app::PrepareStartup(
            settings,
            brixa::app::RunningProgramPath(QApplication::applicationFilePath().toStdString()));
    }
    brixa::gui::MainWindow window(environment);
    window.setStartupMapPath(brixa::app::MapPathFromArguments(arguments));
    // The size the window takes when it is no longer maximised.
    window.resize(window.screen()->availableGeometry().size() * 4 / 5);
    window.showMaximized();
    return app.exec();
}
