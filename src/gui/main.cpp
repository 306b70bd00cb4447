#include "gui/app/EditorCommandLine.h"
#include "gui/app/MainWindow.h"
#include "app/Startup.h"
#include "qtcore/QtSettingsStore.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <cstdio>

namespace {

using brixa::gui::EditorCommandLine;

std::vector<std::string> argumentsOf(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

void print(std::FILE* out, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), out);
}

} // namespace

int main(int argc, char** argv) {
    // Help and version are answered before the window system is reached, so
    // they work without a display.
    {
        QCoreApplication console(argc, argv);
        const EditorCommandLine asked = brixa::gui::ReadEditorCommandLine(argumentsOf(argc, argv));
        if (asked.request == EditorCommandLine::Request::ShowHelp ||
            asked.request == EditorCommandLine::Request::ShowVersion) {
            print(stdout, asked.text);
            return 0;
        }
    }
    if (!brixa::gui::HasWindowSystem(argumentsOf(argc, argv))) {
        print(stderr, brixa::gui::NoWindowSystemMessage());
        return 1;
    }

    QApplication app(argc, argv);
    QApplication::setOrganizationName("Vestrando Software");
    QApplication::setApplicationName("Brixa");
    QApplication::setWindowIcon(QIcon(":/icons/brixa.svg"));
    // The installed brixa.desktop: how the desktop matches windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName("brixa");

    // QApplication has taken its own options out of argv by now; what is
    // left is the editor's.
    const EditorCommandLine asked = brixa::gui::ReadEditorCommandLine(argumentsOf(argc, argv));
    if (asked.request == EditorCommandLine::Request::Refuse) {
        print(stderr, asked.text);
        return brixa::gui::kCommandLineUsageError;
    }

    brixa::app::StartupEnvironment environment;
    {
        // Every start-up setting exists before any window reads one.
        brixa::qtcore::QtSettingsStore settings;
        environment = brixa::app::PrepareStartup(
            settings,
            brixa::app::RunningProgramPath(QApplication::applicationFilePath().toStdString()));
    }
    brixa::gui::MainWindow window(environment);
    window.setStartupMapPath(asked.mapPath);
    // The size the window takes when it is no longer maximised.
    window.resize(window.screen()->availableGeometry().size() * 4 / 5);
    window.showMaximized();
    return app.exec();
}
