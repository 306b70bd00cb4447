#include "app/MainWindow.h"
#include "app/StartupArguments.h"

#include <QApplication>
#include <QIcon>
#include <QStringList>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Vestrando Software");
    QApplication::setApplicationName("Brixa");
    QApplication::setWindowIcon(QIcon(":/icons/brixa.svg"));
    // The installed brixa.desktop: how the desktop matches windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName("brixa");

    // QApplication has taken its own options out of the arguments by now.
    std::vector<std::string> arguments;
    const QStringList all = QApplication::arguments();
    for (qsizetype i = 1; i < all.size(); ++i)
        arguments.push_back(all[i].toStdString());

    brixa::gui::MainWindow window;
    window.setStartupMapPath(QString::fromStdString(brixa::app::MapPathFromArguments(arguments)));
    window.showMaximized();
    return app.exec();
}
