// An editor killed with SIGKILL after an edit: the next start offers its
// recovery copy, Restore shows the edited map as unsaved, and Save puts it
// in the map's own file and takes the copy away. The killed editor is this
// program started again as a child process.

#include "DialogTestSupport.h"
#include "PrivateSettings.h"
#include "gui/app/MainWindow.h"
#include "gui/view/MapCanvas.h"
#include "StartedWindow.h"

#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <cstring>
#include <memory>

using brixa::gui::MainWindow;

namespace {

constexpr const char* kKilledEditorFlag = "--edit-and-wait-to-be-killed";

QString recoveryFolder() {
    return qEnvironmentVariable("XDG_STATE_HOME") + "/brixa/recovery";
}

int recoveryFiles() {
    return int(QDir(recoveryFolder()).entryList(QDir::Files).size());
}

QAction* menuItem(QMenuBar& bar, const QStringList& path) {
    QList<QAction*> actions = bar.actions();
    QAction* found = nullptr;
    for (const QString& step : path) {
        found = nullptr;
        for (QAction* action : actions) {
            if (action->text().remove('&').section('\t', 0, 0).trimmed() == step) {
                found = action;
                break;
            }
        }
        if (!found)
            return nullptr;
        // As when the user opens it: the menu asks the engine what is enabled.
        if (found->menu()) {
            emit found->menu()->aboutToShow();
            actions = found->menu()->actions();
        }
    }
    return found;
}

bool startWindow(MainWindow& window, const QString& map) {
    if (!map.isEmpty())
        window.setStartupMapPath(map);
    return showAndAwaitEngineStart(window, 800, 600, 20000);
}

QImage frameOf(MainWindow& window) {
    window.mapView()->update();
    QTest::qWait(100);
    return window.mapView()->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
}

// The child: opens the map, flips its active layer from the menu, waits for
// the recovery copy (written a second after the edit) and says so.
int runKilledEditor(int argc, char** argv) {
    const QString map = QString::fromLocal8Bit(argv[2]);
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Vestrando Software");
    QApplication::setApplicationName("Brixa");
    QStandardPaths::setTestModeEnabled(true);
    // Beside the recovery folder, inside the parent's own folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       qEnvironmentVariable("XDG_STATE_HOME") + "/killed-editor-settings");
    QSettings().setValue("Settings/RecoveryDelay", 1);
    MainWindow window;
    if (!startWindow(window, map))
        return 2;
    QAction* flip = menuItem(*window.menuBar(), {"Layers", "Flip Active Layer", "Vertically"});
    if (!flip || !flip->isEnabled())
        return 3;
    flip->trigger();
    if (!QTest::qWaitFor([] { return recoveryFiles() == 2; }, 15000))
        return 4;
    std::puts("copy written");
    std::fflush(stdout);
    return app.exec(); // until killed
}

} // namespace

class RecoveryAfterKillTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        UsePrivateSettingsAsBrixa();
    }

    void aKilledEditorsEditIsRestoredAndSaved() {
        QTemporaryDir folder;
        const QDir demo(QString(BRIXA_SOURCE_DIR) + "/examples/demo");
        for (const QString& name : demo.entryList(QDir::Files))
            QVERIFY(QFile::copy(demo.filePath(name), folder.filePath(name)));
        const QString map = folder.filePath("demo.brx");
        QImage original;
        {
            MainWindow window;
            QVERIFY(startWindow(window, map));
            original = frameOf(window);
        }

        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {kKilledEditorFlag, map, "-platform", "xcb"});
        QVERIFY(child.waitForStarted());
        QByteArray said;
        QVERIFY(QTest::qWaitFor(
            [&] {
                said += child.readAllStandardOutput();
                return said.contains("copy written") || child.state() == QProcess::NotRunning;
            },
            40000));
        QVERIFY2(said.contains("copy written"), qPrintable(QString::number(child.exitCode())));
        child.kill(); // SIGKILL: nothing of the editor runs any more
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(recoveryFiles(), 2);

        // Started with the map on its command line, as the run script starts
        // it: after Restore nothing more is asked (a question answered No
        // would throw the restored work away).
        QString offer;
        auto askedAfter = std::make_shared<QString>();
        brixa::testing::whenModalShown<QMessageBox>(
            [&offer, askedAfter](QMessageBox& box) {
                offer = box.text();
                for (QAbstractButton* button : box.buttons())
                    if (button->text() == "Restore")
                        button->click();
                brixa::testing::whenModalShown<QMessageBox>(
                    [askedAfter](QMessageBox& next) {
                        *askedAfter = next.text();
                        for (QAbstractButton* button : next.buttons())
                            if (button->text().remove('&') == "No")
                                button->click();
                    },
                    100);
            },
            3000);
        MainWindow window;
        QVERIFY(startWindow(window, map));
        QCOMPARE(offer, "Brixa was closed while " + map + " had unsaved changes. Restore them?");
        QCOMPARE(*askedAfter, QString());
        QVERIFY(window.workspace().project.modified);
        QVERIFY(window.isWindowModified()); // the title's "*"
        const QImage restored = frameOf(window);
        QVERIFY(restored != original);

        QAction* save = menuItem(*window.menuBar(), {"File", "Save Map"});
        QVERIFY(save);
        save->trigger();
        QVERIFY(!window.workspace().project.modified);
        QVERIFY(!window.isWindowModified());
        QTRY_COMPARE_WITH_TIMEOUT(recoveryFiles(), 0, 5000);

        MainWindow reopened;
        QVERIFY(startWindow(reopened, map));
        QCOMPARE(frameOf(reopened), restored);
    }
};

int main(int argc, char** argv) {
    if (argc > 2 && std::strcmp(argv[1], kKilledEditorFlag) == 0)
        return runKilledEditor(argc, argv);
    QApplication app(argc, argv);
    RecoveryAfterKillTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "RecoveryAfterKillTest.moc"
