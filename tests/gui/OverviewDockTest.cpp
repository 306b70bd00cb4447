// The Overview dock on the demo map: off until shown, a stroke painted with
// the mouse on the map page shows in its picture, a click or drag in it moves
// the map page there, and the dock is remembered from one start to the next.

#include "gui/app/OverviewDock.h"

#include "MenuItems.h"
#include "OverviewColour.h"
#include "PrivateSettings.h"
#include "StartedWindow.h"
#include "gui/app/MainWindow.h"
#include "model/Brush.h"
#include "model/TilesetRegistration.h"
#include "gui/view/MapCanvas.h"
#include "view/MapOverview.h"
#include "gui/view/OverviewPicture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace brixa;
using brixa::gui::MainWindow;

namespace {

// Each cell of the stroke is checked not to show this colour before painting, so finding it there
// afterwards shows that the stroke arrived.
const QRgb kPaint = qRgb(255, 0, 255);

// A tile page of one tile in the paint colour.
model::Tileset* registerPaintTile(model::Workspace& workspace) {
    auto tileset = std::make_unique<model::Tileset>();
    tileset->path = "paint.bmp";
    model::IndexedImage& image = tileset->image;
    image.width = 8;
    image.height = 8;
    // Three bytes per palette entry, so entry 1 is bytes 3 to 5, and the 64 pixels below all hold
    // index 1.
    image.palette[3] = qRed(kPaint);
    image.palette[4] = qGreen(kPaint);
    image.palette[5] = qBlue(kPaint);
    image.pixels.assign(64, 1);
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 64; ++i)
        rgba.insert(rgba.end(),
                    {uint8_t(qRed(kPaint)), uint8_t(qGreen(kPaint)), uint8_t(qBlue(kPaint)), 255});
    // Measured before the move below, which hands the tileset over and leaves the local pointer
    // empty.
    model::ComputeTileMetrics(*tileset);
    return model::RegisterTileset(workspace, std::move(tileset), std::move(rgba));
}

// A move changes no button itself, so the event's own button is none while the held buttons say
// left, which is how Qt reports a drag.
void moveWithLeftButton(QWidget* widget, const QPoint& to) {
    QMouseEvent move(QEvent::MouseMove, QPointF(to), widget->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

} // namespace

class OverviewDockTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests, and a failed check here skips them. The demo is opened from a
    // copy, so the one in the source tree stays as it is.
    void initTestCase() {
        UsePrivateSettings();
        QApplication::setOrganizationName("Vestrando Software");
        QApplication::setApplicationName("Brixa");
        QVERIFY(demo_.isValid());
        const QDir source(QString(BRIXA_SOURCE_DIR) + "/examples/demo");
        for (const QString& name : source.entryList(QDir::Files))
            QVERIFY(QFile::copy(source.filePath(name), demo_.filePath(name)));
    }

    // Has to stay ahead of the other test: it expects a hidden dock, and both share the settings
    // set up once in initTestCase, where the other test leaves the dock shown.
    void aStrokeShowsInTheOverviewAndAClickInItMovesTheView() {
        MainWindow window(app::StartupEnvironment{BRIXA_BUILD_DIR, true});
        window.setStartupMapPath(demo_.filePath("demo.brx"));
        QVERIFY(showStartedWindow(window, 1200, 800));

        gui::OverviewDock* dock = window.overviewDock();
        QVERIFY(dock->isHidden());
        QCOMPARE(dock->accessibleName(), "Overview");
        QCOMPARE(dock->picture()->accessibleName(), "Overview");
        QAction* item = menuItem(window, "View", "Overview");
        QVERIFY(item);
        QVERIFY(item->isCheckable());
        QVERIFY(!item->isChecked());
        gui::MapCanvas* canvas = window.mapView();
        canvas->setFocus();
        QTest::keyClick(canvas, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(dock->isVisible());
        QVERIFY(
            window.editor().state(app::CommandId::Overview, app::CommandSurface::MainMenu).checked);
        gui::OverviewPicture* picture = dock->picture();
        QTRY_VERIFY(!picture->pictureArea().isEmpty());
        // With a reduction of 16, cells 2 and 3 would both read picture column 1 (20 / 16 and 28 /
        // 16), and one cell's paint could pass for the other's.
        QVERIFY(picture->overview().reduction() <= 8); // every cell has a pixel of its own
        // At 400 % the map page shows a corner of the demo, not most of it.
        QTest::keyClick(canvas, Qt::Key_4);
        QCOMPARE(window.editor().display.mapZoom, 4.0f);

        // A stroke of the paint tile along a row of the ground layer.
        app::Editor& editor = window.editor();
        model::MapProject& project = editor.workspace.project;
        model::Tileset* paint = registerPaintTile(editor.workspace);
        QVERIFY(paint);
        project.activeLayer = project.FindLayerByKind(model::LayerKind::Primary);
        project.activeTilesetId = paint->id;
        model::AddTilesetCell(*editor.brushes.find(paint->id), 0, 0, *paint);
        window.refreshCommandStates();
        editor.workspace.changes.projectChanged(); // registered in code, not opened
        const QPoint origin(editor.display.frameOriginX, editor.display.frameOriginY);
        // A cell is 32 pixels at this zoom, so rowY lies 112 pixels below the frame origin, half a
        // cell into the fourth row.
        const float cellSize = 8.0f * editor.display.mapZoom;
        const int rowY = origin.y() + int(cellSize * 3.5f);
        std::vector<model::CellCoord> stroke;
        // CellUnder turns each point into a map cell, so the overview is asked about the cells the
        // mouse really crosses, wherever the view is scrolled.
        for (int i = 1; i <= 8; ++i) {
            model::CellCoord cell;
            QVERIFY(editor.mapView.CellUnder(origin.x() + int(cellSize * (i + 0.5f)), rowY, cell));
            stroke.push_back(cell);
            QVERIFY(overviewColourOf(*picture, cell) != kPaint);
        }
        QTest::mouseMove(canvas, QPoint(origin.x() + int(cellSize * 1.5f), rowY));
        QTest::mousePress(canvas, Qt::LeftButton, {},
                          QPoint(origin.x() + int(cellSize * 1.5f), rowY));
        for (int i = 2; i <= 8; ++i)
            moveWithLeftButton(canvas, QPoint(origin.x() + int(cellSize * (i + 0.5f)), rowY));
        QTest::mouseRelease(canvas, Qt::LeftButton, {},
                            QPoint(origin.x() + int(cellSize * 8.5f), rowY));
        // Polled, because the overview need not have caught up when the button is released.
        for (const model::CellCoord& cell : stroke)
            QTRY_COMPARE(overviewColourOf(*picture, cell), kPaint);

        // A click far from the marked part moves the map page there.
        const QRectF area = picture->pictureArea();
        const int scrollX = editor.display.scrollX;
        const int scrollY = editor.display.scrollY;
        const QPoint target =
            (area.topLeft() + QPointF(area.width() * 0.7, area.height() * 0.7)).toPoint();
        // Only a target outside the marked part gives the click a reason to scroll; it is expected
        // right of and below that part, so both scroll values must grow.
        QVERIFY(!picture->markedArea().contains(target));
        QTest::mouseClick(picture, Qt::LeftButton, {}, target);
        QVERIFY(editor.display.scrollX > scrollX);
        QVERIFY(editor.display.scrollY > scrollY);
        QTRY_VERIFY(picture->markedArea().contains(target));

        // Dragging takes the view along.
        const int clickedX = editor.display.scrollX;
        const int clickedY = editor.display.scrollY;
        const QPoint back =
            (area.topLeft() + QPointF(area.width() * 0.4, area.height() * 0.4)).toPoint();
        // The press lands on the point clicked before and the release at 40 % of the picture, up
        // and to the left, so both scroll values must fall below those after the click.
        QTest::mousePress(picture, Qt::LeftButton, {}, target);
        moveWithLeftButton(picture, back);
        QTest::mouseRelease(picture, Qt::LeftButton, {}, back);
        QVERIFY(editor.display.scrollX < clickedX);
        QVERIFY(editor.display.scrollY < clickedY);
        QTRY_VERIFY(picture->markedArea().contains(back));
    }

    // Two windows one after the other stand for two starts; the inner scope destroys the first
    // before the second is built, so the second must learn of the dock from what was stored.
    void theDockIsRememberedFromOneStartToTheNext() {
        {
            MainWindow window(app::StartupEnvironment{BRIXA_BUILD_DIR, true});
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.overviewDock()->show();
            QVERIFY(window.close());
        }
        MainWindow window(app::StartupEnvironment{BRIXA_BUILD_DIR, true});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.overviewDock()->isVisible());
        QVERIFY(window.overviewDock()->picture()->pictureArea().isEmpty()); // no map
    }

private:
    QTemporaryDir demo_;
};

// QTEST_MAIN makes the application object before the test object; the .moc file below is needed
// because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(OverviewDockTest)
#include "OverviewDockTest.moc"
