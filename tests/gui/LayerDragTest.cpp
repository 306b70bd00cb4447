// A layer row dragged to a new place in the layer bar changes the drawing
// order the map is saved with, and Undo takes the move back in one step.

#include "DialogTestSupport.h"
#include "PrivateSettings.h"
#include "StartedWindow.h"
#include "gui/app/LayerBarDock.h"
#include "gui/app/MainWindow.h"
#include "app/MapFileCommands.h"
#include "gui/layers/LayerBar.h"
#include "gui/layers/LayerRowWidget.h"
#include "model/ProjectEditing.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace brixa;
using gui::MainWindow;

namespace {

// Follows next from firstLayer, the bottom of the drawing order, up to the top. An empty project
// gives an empty list.
QStringList namesBottomUp(const model::MapProject& project) {
    QStringList names;
    for (const model::MapLayer* layer = project.firstLayer; layer; layer = layer->next)
        names << QString::fromStdString(layer->nameString());
    return names;
}

} // namespace

class LayerDragTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        UsePrivateSettingsAsBrixa();
        // A layout kept from an earlier run could hide the layer bar, and the drag needs its rows
        // on screen.
        QSettings().remove("Window/Layout");
    }

    void aDraggedRowChangesTheSavedOrderAndUndoesInOneStep() {
        MainWindow window;
        QVERIFY(showAndAwaitEngineStart(window, 900, 700));
        model::Workspace& ws = window.workspace();
        for (const char* name : {"clouds", "hills", "ground"}) // each goes to the bottom
            QVERIFY(model::CreateLayer(ws, name, 32, 20, 1.0f, 1.0f,
                                       std::string(name) == "ground" ? model::LayerKind::Primary
                                                                     : model::LayerKind::Secondary,
                                       false));
        window.refreshCommandStates();
        const QStringList before = namesBottomUp(ws.project);
        QCOMPARE(before, QStringList({"ground", "hills", "clouds"}));

        // Taken after the layers are made, so the difference below counts the drag alone.
        const std::size_t stepsBefore = ws.undo.size();
        auto* bar = window.layerBarDock()->findChild<gui::LayerBar*>();
        QVERIFY(bar);
        // The rows need not be there right after the refresh, so events are run until all three
        // are.
        QTRY_COMPARE(int(bar->visibleRows().size()), 3);
        // Rows top first: clouds, hills, ground. Ground goes to the top.
        gui::LayerRowWidget* top = bar->visibleRows()[0];
        gui::LayerRowWidget* bottom = bar->visibleRows()[2];
        const QPoint grip(3, 3);
        QTest::mousePress(bottom, Qt::LeftButton, {}, grip);
        // Mouse positions are relative to the row that was pressed, so the target is converted by
        // way of the screen. It lies above that row, which makes its y negative.
        const QPoint aboveTop = bottom->mapFromGlobal(top->mapToGlobal(QPoint(3, 2)));
        // A short move of ten pixels comes first, so the row sees the mouse travel before it
        // reaches the target.
        QTest::mouseMove(bottom, grip - QPoint(0, 10));
        QTest::mouseMove(bottom, aboveTop);
        QTest::mouseRelease(bottom, Qt::LeftButton, {}, aboveTop);
        // Only ground changes place, from first to last; hills and clouds keep their order.
        QCOMPARE(namesBottomUp(ws.project), QStringList({"hills", "clouds", "ground"}));
        QCOMPARE(QString::fromStdString(ws.project.activeLayer->nameString()), QString("ground"));
        QCOMPARE(ws.undo.size(), stepsBefore + 1);

        QTemporaryDir folder;
        ws.project.path = folder.filePath("dragged.brx").toStdString();
        QVERIFY(app::SaveMap(ws, false));
        {
            // A second workspace loads the map, so the order compared comes from the file and not
            // from the window's project.
            testing::RecordingServices services;
            testing::MemorySettings settings;
            platform::HeadlessTextures textures;
            model::Workspace reader{services, settings, textures};
            QVERIFY(app::LoadMap(reader, ws.project.path));
            QCOMPARE(namesBottomUp(reader.project), QStringList({"hills", "clouds", "ground"}));
            // Done while the services, settings and textures behind the reader still exist.
            model::ClearProject(reader, true);
        }

        // One Ctrl+Z puts the whole move back.
        QVERIFY(window.editor().execute(app::CommandId::Undo, app::CommandSurface::MainMenu));
        QCOMPARE(namesBottomUp(ws.project), before);
        // Undoing takes the step off ws.undo, so the count is back where it began.
        QCOMPARE(ws.undo.size(), stepsBefore);
    }
};

QTEST_MAIN(LayerDragTest)
#include "LayerDragTest.moc"
