// What a new user sees first: the run script's demo map opened in the editor
// built beside its base ROM, drawn with its sky and hills layers, and Run Map
// offered in the Tools menu.

#include "MenuItems.h"
#include "PrivateSettings.h"
#include "gui/app/MainWindow.h"
#include "rom/RomAssembly.h"
#include "gui/view/MapCanvas.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using brixa::gui::MainWindow;

class DemoStartTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        UsePrivateSettingsAsBrixa();
    }

    void demoOpensWithItsLayersAndRunMapIsOffered() {
        const std::string buildFolder = BRIXA_BUILD_DIR;
        if (!brixa::rom::IsRunMapAvailable(buildFolder))
            QSKIP("the base ROM was not built (no ARM cross compiler)");

        // A copy, as the run script opens it.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QDir demo(QString(BRIXA_SOURCE_DIR) + "/examples/demo");
        for (const QString& name : demo.entryList(QDir::Files))
            QVERIFY(QFile::copy(demo.filePath(name), folder.filePath(name)));
        const QString map = folder.filePath("demo.brx");

        MainWindow window(brixa::app::StartupEnvironment{buildFolder, true});
        window.setStartupMapPath(map);
        window.resize(900, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(window.windowTitle(), "Brixa v0.99 - " + map + "[*]");

        QAction* runMap = menuItem(window, "Tools", "Run Map");
        QVERIFY2(runMap, "Tools > Run Map is missing");
        QVERIFY(runMap->isEnabled());

        // The top of the sky (the back layer) and the hills (the middle one)
        // both show.
        auto pixelsOf = [](const QImage& frame, QRgb colour) {
            int count = 0;
            for (int y = 0; y < frame.height(); ++y)
                for (int x = 0; x < frame.width(); ++x)
                    count += frame.pixel(x, y) == colour;
            return count;
        };
        QImage frame;
        QTRY_VERIFY_WITH_TIMEOUT(
            (frame = window.mapView()->grabFramebuffer().convertToFormat(QImage::Format_RGB32),
             pixelsOf(frame, qRgb(56, 104, 200)) > 1000),
            5000);
        QVERIFY2(pixelsOf(frame, qRgb(80, 160, 80)) > 200, "the hills are not drawn");
    }
};

QTEST_MAIN(DemoStartTest)
#include "DemoStartTest.moc"
