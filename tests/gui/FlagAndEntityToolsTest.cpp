// The flag and entity tools from the toolbar and their keys: a flag painted
// on the collision layer and an entity spawned and moved, both saved.

#include "DialogTestSupport.h"
#include "PrivateSettings.h"
#include "StartedWindow.h"
#include "gui/app/MainWindow.h"
#include "app/MapFileCommands.h"
#include "model/CollisionFlags.h"
#include "model/EntitySlot.h"
#include "model/ProjectEditing.h"
#include "gui/tools/EntitiesToolWindow.h"
#include "gui/tools/FlagsToolWindow.h"
#include "gui/view/MapCanvas.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using namespace brixa;
using gui::MainWindow;

namespace {

// Searches all descendants, not just direct children, and returns the first T whose accessible
// name matches exactly. No match gives null, so callers check the result before using it.
template <typename T> T* named(QWidget& window, const QString& name) {
    for (T* widget : window.findChildren<T*>())
        if (widget->accessibleName() == name)
            return widget;
    return nullptr;
}

// The match is on the whole tooltip, key included, as in "Flag Paint Mode (F5)", so rewording a
// tip or changing its shortcut makes this return null. The cast also gives null when the action's
// widget is not a QToolButton.
QToolButton* toolbarButton(MainWindow& window, const QString& tip) {
    for (QAction* action : window.toolbar()->actions())
        if (action->toolTip() == tip)
            return qobject_cast<QToolButton*>(window.toolbar()->widgetForAction(action));
    return nullptr;
}

// Walks the project's linked list and returns the first layer of that kind, so with several of one
// kind the list order decides.
model::MapLayer* layerOfKind(model::Workspace& ws, model::LayerKind kind) {
    for (model::MapLayer* layer = ws.project.firstLayer; layer; layer = layer->next)
        if (layer->kind == kind)
            return layer;
    return nullptr;
}

} // namespace

class FlagAndEntityToolsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Comes before the removal below, so that the layout is removed from the test's private
        // settings.
        UsePrivateSettingsAsBrixa();
        QSettings().remove("Window/Layout");
    }

    void aFlagIsPaintedAndAnEntitySpawnedMovedAndSaved() {
        // No question or warning is expected on the way; one would be closed
        // and reported instead of waiting for an answer.
        QStringList boxes;
        QTimer closer;
        // A modal box runs its own event loop, in which this timer still fires; reject() ends that
        // loop and lets the test go on. The list is declared before the timer, so it outlives the
        // lambda that refers to it.
        connect(&closer, &QTimer::timeout, [&boxes] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes << box->text();
                box->reject();
            }
        });
        closer.start(50);
        QTemporaryDir folder;
        const std::string path = folder.filePath("tools.brx").toStdString();
        MainWindow window;
        QVERIFY(showAndAwaitEngineStart(window, 900, 640));
        QVERIFY(makeActive(window));

        model::Workspace& ws = window.workspace();
        app::Editor& e = window.editor();
        QVERIFY(model::CreateLayer(ws, "ground", 40, 30, 1.0f, 1.0f, model::LayerKind::Primary,
                                   false));
        model::MapLayer* collision =
            model::CreateLayer(ws, "walls", 40, 30, 1.0f, 1.0f, model::LayerKind::Collision, false);
        QVERIFY(collision);
        QVERIFY(model::CreateLayer(ws, "things", 0, 0, 1.0f, 1.0f, model::LayerKind::Entity,
                                   false));
        e.display.centreFrameMask = false;
        // The pointer positions below depend on this zoom: a cell of 8 map pixels covers 16 view
        // pixels, and a drag of 40 view pixels is 20 map pixels.
        e.mapView.SetZoom(2.0f);
        // The layers were made directly through the model, so the command states are refreshed
        // before the toolbar button is expected to be enabled.
        window.refreshCommandStates();
        gui::MapCanvas* view = window.mapView();

        // Flag Paint from its button; its window comes up.
        QToolButton* flagButton = toolbarButton(window, "Flag Paint Mode (F5)");
        QVERIFY(flagButton && flagButton->isEnabled());
        ws.project.activeLayer = collision;
        QTest::mouseClick(flagButton, Qt::LeftButton);
        QCOMPARE(e.toolMode, view::ToolMode::FlagPaint);
        QVERIFY(flagButton->isChecked());
        auto* flags = window.findChild<gui::FlagsToolWindow*>();
        QVERIFY(flags);
        QTRY_VERIFY(flags->isVisible());
        auto* solid = named<QCheckBox>(*flags, "Solid");
        QVERIFY(solid);
        // Clicked near the left edge, on the box itself: the widget may be wider than its label,
        // and a click at its centre could then miss the part that reacts.
        QTest::mouseClick(solid, Qt::LeftButton, {}, QPoint(6, solid->height() / 2));
        QVERIFY(solid->isChecked());

        // Cell (3, 2): 16 pixels a cell.
        const QPoint cell(3 * 16 + 8, 2 * 16 + 8);
        // The point is (56, 40), the middle of the cell, so small offsets cannot reach a
        // neighbour.
        QTest::mouseMove(view, cell);
        QTest::mousePress(view, Qt::LeftButton, {}, cell);
        QTest::mouseRelease(view, Qt::LeftButton, {}, cell);
        QCOMPARE(model::CellAt(*collision, 3, 2).flags & model::kFlagSolid, model::kFlagSolid);
        // The whole flags value is compared here, not one bit, to show that the stroke left the
        // next cell untouched.
        QCOMPARE(model::CellAt(*collision, 4, 2).flags, uint16_t(0));

        // Entity Placement by its key on the map view; its window comes up.
        view->setFocus();
        QTRY_VERIFY(view->hasFocus());
        QTest::keyClick(view, Qt::Key_F6);
        QCOMPARE(e.toolMode, view::ToolMode::EntityPlacement);
        QVERIFY(toolbarButton(window, "Entity Placement Mode (F6)")->isChecked());
        auto* entities = window.findChild<gui::EntitiesToolWindow*>();
        QVERIFY(entities);
        QTRY_VERIFY(entities->isVisible());

        // Spawned under the pointer, then carried 40 x 20 pixels by the drag.
        const QPoint spawnAt(100, 80);
        QTest::mouseMove(view, spawnAt);
        auto* spawn = named<QPushButton>(*entities, "Spawn");
        QVERIFY(spawn);
        // click() sends no mouse event, so the pointer position last seen by the view is still the
        // spawn point.
        spawn->click();
        model::MapLayer* things = layerOfKind(ws, model::LayerKind::Entity);
        QVERIFY(things);
        // The entity layer was empty, so the first spawn is looked for in slot 0.
        const model::EntitySlot spawned = model::ReadEntitySlot(*things, 0);
        QVERIFY(spawned.inUse);
        // No press comes first: spawning already leaves the entity held by the pointer, and the
        // release puts it down.
        QTest::mouseMove(view, spawnAt + QPoint(40, 20));
        QTest::mouseRelease(view, Qt::LeftButton, {}, spawnAt + QPoint(40, 20));
        const model::EntitySlot moved = model::ReadEntitySlot(*things, 0);
        QVERIFY(moved.inUse);
        // Comparing differences keeps the check independent of where the entity sits relative to
        // the pointer.
        QCOMPARE(moved.x - spawned.x, 20); // view pixels at zoom 2
        QCOMPARE(moved.y - spawned.y, 10);

        // Set before saving, since the save call is given no path of its own.
        ws.project.path = path;
        QVERIFY(app::SaveMap(ws, false));

        // Read back without a window.
        testing::RecordingServices services;
        testing::MemorySettings settings;
        platform::HeadlessTextures textures;
        // A separate workspace, so what is checked below can come only from the saved file.
        model::Workspace reader{services, settings, textures};
        QVERIFY(app::LoadMap(reader, path));
        model::MapLayer* savedWalls = layerOfKind(reader, model::LayerKind::Collision);
        QVERIFY(savedWalls);
        QCOMPARE(model::CellAt(*savedWalls, 3, 2).flags & model::kFlagSolid, model::kFlagSolid);
        model::MapLayer* savedThings = layerOfKind(reader, model::LayerKind::Entity);
        QVERIFY(savedThings);
        QCOMPARE(model::ReadEntitySlot(*savedThings, 0), moved);
        // On failure the joined text shows what each closed box said.
        QCOMPARE(boxes.join(" / "), QString());
        model::ClearProject(reader, true);
    }
};

QTEST_MAIN(FlagAndEntityToolsTest)
#include "FlagAndEntityToolsTest.moc"
