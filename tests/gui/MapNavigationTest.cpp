// Finding one's way on the map page: the wheel zooms around the pointer, the
// status bar shows the zoom, a map opened after scrolling far away shows its
// top-left corner, and File > Close Map leaves an empty workspace.

#include "PrivateSettings.h"
#include "StartedWindow.h"
#include "gui/app/MainWindow.h"
#include "app/FrameCommands.h"
#include "app/MapFileCommands.h"
#include "model/ProjectEditing.h"
#include "model/TilesetRegistration.h"
#include "gui/view/MapCanvas.h"

#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

using namespace brixa;
using gui::MainWindow;

namespace {

// Drives a real main window with synthetic wheel, mouse and key events, then reads the outcome
// from the painted picture, the display state, the status bar and the window title. A fresh window
// is built before each test and dropped after it, so no test sees another's map. Layers and tiles
// go straight into the window's workspace. The two colours below are both the tile art and the
// pixel values looked for in the picture.
const QRgb kGround = qRgb(40, 160, 60);
const QRgb kMarker = qRgb(230, 40, 200);

// Two tiles side by side: tile 0 of the ground colour, tile 1 of the marker's.
model::Tileset* registerTwoTiles(model::Workspace& workspace) {
    auto tileset = std::make_unique<model::Tileset>();
    tileset->path = "two.bmp";
    tileset->image.width = 16;
    tileset->image.height = 8;
    tileset->image.pixels.resize(16 * 8);
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool marker = x >= 8;
            // The art is given twice, as palette indices here and as RGBA bytes below, in the same
            // row order: column 7 gets index 1 and the ground colour, column 8 index 2 and the
            // marker's.
            tileset->image.pixels[std::size_t(y * 16 + x)] = marker ? 2 : 1;
            const QRgb colour = marker ? kMarker : kGround;
            rgba.insert(rgba.end(),
                        {uint8_t(qRed(colour)), uint8_t(qGreen(colour)), uint8_t(qBlue(colour)), 255});
        }
    }
    // Three palette bytes per index: index 1 fills bytes 3 to 5, index 2 bytes 6 to 8. They must
    // agree with the RGBA colours above.
    for (const auto& [index, colour] : {std::pair{1, kGround}, {2, kMarker}}) {
        tileset->image.palette[std::size_t(index * 3)] = uint8_t(qRed(colour));
        tileset->image.palette[std::size_t(index * 3 + 1)] = uint8_t(qGreen(colour));
        tileset->image.palette[std::size_t(index * 3 + 2)] = uint8_t(qBlue(colour));
    }
    model::ComputeTileMetrics(*tileset);
    return model::RegisterTileset(workspace, std::move(tileset), std::move(rgba));
}

// Sends one wheel event; a delta of 120 is one notch, positive to zoom in. sendEvent delivers it
// before returning, so callers can compare the zoom on the next line.
void wheel(QWidget* view, QPoint at, int delta) {
    QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &event);
}

} // namespace

class MapNavigationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        UsePrivateSettingsAsBrixa();
    }

    void init() {
        // Must come before the window is built, so that no layout stored by an earlier window is
        // there to be restored.
        QSettings().remove("Window/Layout");
        window_ = std::make_unique<MainWindow>();
        QVERIFY(showAndAwaitEngineStart(*window_, 900, 640));
        QVERIFY(makeActive(*window_));
        app::Editor& e = window_->editor();
        e.display.centreFrameMask = false;
        e.display.showFrameMask = false;
        e.display.showLayerBounds = false;
    }

    void cleanup() { window_.reset(); }

    void theWheelKeepsTheCellUnderThePointerAndTheZoomShows() {
        model::Workspace& ws = window_->workspace();
        model::Tileset* tiles = registerTwoTiles(ws);
        QVERIFY(tiles);
        model::MapLayer* ground =
            model::CreateLayer(ws, "ground", 64, 64, 1.0f, 1.0f, model::LayerKind::Primary, false);
        QVERIFY(ground);
        ws.project.showMapGrid = false;
        // Cell (10, 6) alone gets tile 1, so marker-coloured pixels in the picture can only come
        // from that cell.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                model::CellAt(*ground, x, y) = {uint16_t(x == 10 && y == 6 ? 1 : 0),
                                                uint8_t(tiles->id), 0, 0, 0, 0};
        app::Editor& e = window_->editor();
        e.mapView.SetZoom(2.0f);
        gui::MapCanvas* view = window_->mapView();
        // The middle of cell (10, 6), 16 pixels a cell.
        const QPoint pointer(10 * 16 + 8, 6 * 16 + 8);
        // RGB32 makes every pixel opaque, as qRgb values are, so the two compare equal. View
        // positions serve directly as image positions, which holds at a device pixel ratio of 1.
        auto frame = [view] {
            return view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        };
        QCOMPARE(frame().pixel(pointer), kMarker);

        QTest::mouseMove(view, pointer);
        wheel(view, pointer, 120);
        QCOMPARE(e.display.mapZoom, 3.0f);
        QImage zoomed = frame();
        QCOMPARE(zoomed.pixel(pointer), kMarker);
        // The cell is 24 pixels wide now, around the pointer.
        QCOMPARE(zoomed.pixel(pointer + QPoint(16, 0)), kGround);
        // Half of 24 is 12, so 16 pixels to the right or upwards already lies in a neighbouring
        // cell.
        QCOMPARE(zoomed.pixel(pointer - QPoint(0, 16)), kGround);
        int markerPixels = 0;
        for (int y = 0; y < zoomed.height(); ++y)
            for (int x = 0; x < zoomed.width(); ++x)
                markerPixels += zoomed.pixel(x, y) == kMarker ? 1 : 0;
        // 576 pixels of the exact colour: the whole cell is in view, and its edges are not blended
        // with the ground.
        QCOMPARE(markerPixels, 24 * 24);

        // One notch at a time, however far the wheel turned in one event.
        wheel(view, pointer, -240);
        QCOMPARE(e.display.mapZoom, 2.0f);
        wheel(view, pointer, -120);
        QCOMPARE(e.display.mapZoom, 1.0f);
        // The pointer is over map pixel (84, 52). To stay under view position (168, 104) at zoom
        // 1, the map's corner has to move about 84 by 52 pixels into the view.
        QCOMPARE(frame().pixel(pointer), kMarker);

        QLabel* zoomPane = nullptr;
        for (QLabel* pane :
             window_->statusBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            if (pane->text().contains("Zoom"))
                zoomPane = pane;
        QVERIFY(zoomPane);
        QCOMPARE(zoomPane->text(), QString(" Zoom: 100%"));
        QTest::keyClick(view, Qt::Key_4);
        QCOMPARE(zoomPane->text(), QString(" Zoom: 400%"));
    }

    void aMapOpenedAfterScrollingFarAwayShowsItsTopLeft() {
        QTemporaryDir folder;
        const std::string path = folder.filePath("small.brx").toStdString();
        {
            // The author window is gone before the file is opened, so the map can only reach the
            // other window through the file.
            MainWindow author;
            model::Workspace& ws = author.workspace();
            QVERIFY(model::CreateLayer(ws, "ground", 32, 20, 1.0f, 1.0f, model::LayerKind::Primary,
                                       false));
            ws.project.path = path;
            QVERIFY(app::SaveMap(ws, false));
        }
        model::Workspace& ws = window_->workspace();
        QVERIFY(model::CreateLayer(ws, "wide", 1000, 30, 1.0f, 1.0f, model::LayerKind::Primary,
                                   false));
        ws.project.modified = false;
        app::Editor& e = window_->editor();
        // At zoom 1 the wide map spans 8000 pixels and the 32-cell one only 256, so keeping this
        // scroll would leave the opened map out of sight.
        e.display.scrollX = 7000;
        e.display.scrollY = 100;
        QVERIFY(app::OpenMapFile(e, path));
        QCOMPARE(e.display.scrollX, 0);
        QCOMPARE(e.display.scrollY, 0);
        // The view's corner shows the map's first cell once painted.
        window_->mapView()->grabFramebuffer();
        model::CellCoord corner;
        QVERIFY(e.mapView.CellUnder(1, 1, corner));
        QCOMPARE(corner.x, 0);
        QCOMPARE(corner.y, 0);
    }

    void closeMapLeavesAnEmptyWorkspace() {
        model::Workspace& ws = window_->workspace();
        QVERIFY(model::CreateLayer(ws, "ground", 32, 20, 1.0f, 1.0f, model::LayerKind::Primary,
                                   false));
        ws.project.modified = false;
        // The layer was added directly to the model, and a disabled action ignores its shortcut,
        // so the command states are brought up to date before Ctrl+W is pressed.
        window_->refreshCommandStates();
        QTest::keyClick(window_->mapView(), Qt::Key_W, Qt::ControlModifier);
        QTRY_VERIFY(ws.project.firstLayer == nullptr);
        // windowTitle() returns the text as set, with Qt's [*] placeholder for the modified mark
        // still in it.
        QCOMPARE(window_->windowTitle(), QString("Brixa v0.99[*]"));
    }

private:
    // Set by init and reset by cleanup; the tests use it without a null check.
    std::unique_ptr<MainWindow> window_;
};

QTEST_MAIN(MapNavigationTest)
#include "MapNavigationTest.moc"
