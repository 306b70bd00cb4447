// A recovery folder that refuses writes: after an edit the window says so
// above the map view and in the status bar, with the reason, and asks
// nothing; once the folder takes writes again a copy comes without another
// edit and the notice goes.

#include "PrivateSettings.h"
#include "StartedWindow.h"
#include "gui/app/MainWindow.h"
#include "gui/app/RecoveryNotice.h"
#include "gui/controls/CaptionedLabel.h"
#include "gui/view/MapCanvas.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

using brixa::gui::MainWindow;

namespace {

QAction* menuItem(QMenuBar& bar, const QStringList& path) {
    QList<QAction*> actions = bar.actions();
    QAction* found = nullptr;
    for (const QString& step : path) {
        found = nullptr;
        for (QAction* action : actions)
            if (action->text().remove('&').section('\t', 0, 0).trimmed() == step)
                found = action;
        if (!found)
            return nullptr;
        if (found->menu()) {
            emit found->menu()->aboutToShow();
            actions = found->menu()->actions();
        }
    }
    return found;
}

} // namespace

class RecoveryProblemNoticeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        UsePrivateSettingsAsBrixa();
    }

    void aFolderThatRefusesWritesIsToldUntilACopyIsWritten() {
        QTemporaryDir folder;
        const QDir demo(QString(BRIXA_SOURCE_DIR) + "/examples/demo");
        for (const QString& name : demo.entryList(QDir::Files))
            QVERIFY(QFile::copy(demo.filePath(name), folder.filePath(name)));
        QSettings().setValue("Settings/RecoveryDelay", 1);
        // A file where the recovery folder belongs: no copy can be made in it.
        const QString state = qEnvironmentVariable("XDG_STATE_HOME") + "/brixa";
        QVERIFY(QDir().mkpath(state));
        const QString blocker = state + "/recovery";
        {
            QFile file(blocker);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }

        MainWindow window;
        window.setStartupMapPath(folder.filePath("demo.brx"));
        QVERIFY(showAndAwaitEngineStart(window, 900, 700, 20000));
        brixa::gui::RecoveryNotice* notice = window.recoveryNotice();
        QVERIFY(notice);
        QVERIFY(notice->isHidden());
        QVERIFY(!notice->statusPane() || notice->statusPane()->isHidden());

        QAction* flip = menuItem(*window.menuBar(), {"Layers", "Flip Active Layer", "Vertically"});
        QVERIFY(flip && flip->isEnabled());
        flip->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(notice->isVisible(), 6000);
        QVERIFY(notice->text()->text().startsWith("Recovery copies cannot be written ("));
        QVERIFY2(notice->text()->text().contains("Not a directory"),
                 qPrintable(notice->text()->text()));
        QVERIFY(notice->statusPane() && notice->statusPane()->isVisible());
        QCOMPARE(notice->statusPane()->text(),
                 QString("Recovery copies cannot be written: Not a directory"));
        QCOMPARE(notice->statusPane()->parentWidget(), window.statusBar());
        // Above the map view, never over it; and no box to answer.
        QVERIFY(notice->mapTo(&window, QPoint(0, notice->height())).y() <=
                window.mapView()->mapTo(&window, QPoint(0, 0)).y());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        const QString told = notice->text()->text();
        QTest::qWait(2500); // more failed tries, the same words
        QCOMPARE(notice->text()->text(), told);

        QVERIFY(QFile::remove(blocker));
        QTRY_VERIFY_WITH_TIMEOUT(notice->isHidden(), 6000);
        QVERIFY(notice->statusPane()->isHidden());
        QTRY_COMPARE_WITH_TIMEOUT(QDir(blocker).entryList({"copy-*.brx"}, QDir::Files).size(),
                                  qsizetype(1), 5000);
        QVERIFY(window.workspace().project.modified);
    }
};

QTEST_MAIN(RecoveryProblemNoticeTest)
#include "RecoveryProblemNoticeTest.moc"
