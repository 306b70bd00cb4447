// A PNG tile page as an artist brings it in: a page taller than the view is
// added, scrolled to its last row on the tile page, and a tile picked there
// paints the map.

#include "MapViewInput.h"
#include "PrivateSettings.h"
#include "StartedWindow.h"
#include "gui/app/MainWindow.h"
#include "app/TilesetCommands.h"
#include "io/ImageFile.h"
#include "model/Brush.h"
#include "model/ProjectEditing.h"
#include "gui/view/MapCanvas.h"
#include "view/TilePageLayout.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>
#include <filesystem>

using namespace brixa;
using brixa::gui::MainWindow;

namespace {

// Runs a real main window over PNG tile pages written to a temporary folder and judges the result
// by the colours read back from the canvas. One test loads a page, scrolls it, picks a tile and
// paints with it, all through wheel, key and mouse events. The other rewrites the loaded file
// behind the editor and waits for the map to change, then undoes the reloads. Both lean on flat
// one-colour tiles, so a single pixel tells which tile is shown, and on a map zoom of 2, which
// makes an 8-pixel tile 16 pixels wide on screen.
constexpr int kAcross = 32; // a 256 x 512 page
constexpr int kDown = 64;
// Row 63, column 5: 63 * 32 + 5 = 2021. The number is too big for one byte, so a tile number cut
// to 8 bits anywhere along the way would fail the test.
constexpr int kMarkedTile = (kDown - 1) * kAcross + 5;
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);

// Every tile green (index 0x22) but one in the last row, red (0x11).
model::IndexedImage tallPage() {
    model::IndexedImage image;
    image.width = kAcross * 8;
    image.height = kDown * 8;
    // Pixels go in row by row, and the tile number is worked out from the pixel position. The
    // marked tile covers x 40 to 47 and y 504 to 511.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.pixels.push_back((y / 8) * kAcross + x / 8 == kMarkedTile ? 0x11 : 0x22);
    // The palette holds three bytes per colour, red first: index 0x11 has its red at byte 51, and
    // index 0x22 its green at byte 103.
    image.palette[0x11 * 3] = 255;
    image.palette[0x22 * 3 + 1] = 255;
    return image;
}

// A page of four tiles, tile 0 in the given colour of the palette.
std::vector<uint8_t> fourTilePng(uint8_t firstTileIndex) {
    model::IndexedImage image;
    image.width = 32;
    image.height = 8;
    // Just the first 8 pixels of a row belong to tile 0. The other three tiles stay green, so a
    // colour change is seen on the map only where a cell draws tile 0.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 32; ++x)
            image.pixels.push_back(x < 8 ? firstTileIndex : 0x22);
    image.palette[0x11 * 3] = 255;
    image.palette[0x22 * 3 + 1] = 255;
    image.palette[0x33 * 3 + 2] = 255;
    std::vector<uint8_t> bytes;
    std::string message;
    io::EncodePng8(image, bytes, message);
    return bytes;
}

// Truncates and refills the same file, so the path keeps its directory entry. The QFile closes on
// return, which flushes the bytes before a caller goes on. QVERIFY returns from the function it
// stands in, hence the void result.
void writeInPlace(const QString& path, const std::vector<uint8_t>& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
}

// Puts a different file under the old name, as programs do that save to a temporary first. The
// temporary lies in the same folder, so the rename stays within one file system and replaces the
// target in one step.
void writeAndRename(const QString& path, const std::vector<uint8_t>& bytes) {
    const QString temporary = path + ".part";
    writeInPlace(temporary, bytes);
    std::filesystem::rename(temporary.toStdString(), path.toStdString());
}

// One notch is 120 units of angle; negative notches scroll down. sendEvent delivers the event
// before it returns, so the new scroll position can be read straight away.
void turnWheel(QWidget* canvas, QPoint at, int notches) {
    QWheelEvent wheel(QPointF(at), canvas->mapToGlobal(QPointF(at)), QPoint(),
                      QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(canvas, &wheel);
}

} // namespace

class PngTilePageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Runs before the first test, so the settings are redirected before a window is built and
        // reads them.
        UsePrivateSettingsAsBrixa();
    }

    void aTallPngPageScrollsToItsLastRowAndItsTilePaintsTheMap() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const std::string path = folder.filePath("tall.png").toStdString();
        std::string message;
        QVERIFY2(io::WriteImageFile(path, tallPage(), message), message.c_str());

        MainWindow window;
        QVERIFY(showStartedWindow(window, 800, 600));

        app::Editor& editor = window.editor();
        QCOMPARE(app::LoadTilesetFiles(editor.workspace, {path}), 1);
        const model::Tileset* page =
            editor.workspace.registry.find(editor.workspace.project.activeTilesetId);
        QVERIFY(page);
        QCOMPARE(page->name, std::string("tall")); // the page just added is the chosen one
        model::MapLayer* layer = model::CreateLayer(editor.workspace, "ground", 20, 12, 1.0f, 1.0f,
                                                    model::LayerKind::Primary, true);
        QVERIFY(layer);
        for (std::size_t i = 0; i < layer->cellCount(); ++i)
            layer->cells[i] = {0, uint8_t(page->id), 2, 0, 0, 0}; // green everywhere
        editor.workspace.changes.projectChanged(); // as an opened map tells it
        // The pixel positions below count on 16-pixel tiles, which these zooms give. Masks and
        // grids are switched off because their lines could cover the pixels that are read.
        editor.display.mapZoom = 2.0f;
        editor.display.tileZoom = 2.0f;
        editor.display.centreFrameMask = false;
        editor.display.showFrameMask = false;
        editor.workspace.project.showMapGrid = false;
        editor.workspace.project.showTileGrid = false;
        window.refreshCommandStates();

        gui::MapCanvas* canvas = window.mapView();
        canvas->setFocus();
        // Tab is also Qt's key for moving the focus, so the test checks both that the page was
        // switched and that the canvas kept the focus for the keys that follow.
        QTest::keyClick(canvas, Qt::Key_Tab);
        QVERIFY(editor.display.tilePageShown);
        QVERIFY(canvas->hasFocus());
        // The last row lies below the view until the wheel brings it up.
        const int viewHeight = canvas->height();
        // Makes sure the test has something to scroll: 64 rows of 16 pixels are 1024, which must
        // reach well past the bottom of the view.
        QVERIFY(view::kTileImageTop + kDown * 16 > viewHeight + 100);
        // 64 notches are more than enough, so the scroll has to stop at its limit, where the last
        // row ends exactly at the lower edge of the view.
        turnWheel(canvas, QPoint(100, 100), -kDown);
        const int scroll = editor.mapView.tilePage.scroll().y;
        QCOMPARE(scroll, view::kTileImageTop + kDown * 16 - viewHeight);
        // The middle of column 5 in the last row: x is 88, and with the scroll at its limit y
        // comes to viewHeight - 8.
        const QPoint marked(5 * 16 + 8, view::kTileImageTop + (kDown - 1) * 16 - scroll + 8);
        QCOMPARE(shownAt(canvas, marked), kRed);
        QCOMPARE(shownAt(canvas, marked + QPoint(16, 0)), kGreen);

        QTest::mouseMove(canvas, marked);
        QTest::mouseClick(canvas, Qt::LeftButton, {}, marked);
        const model::Brush* brush = editor.brushes.find(page->id);
        QVERIFY(brush);
        QCOMPARE(int(brush->cellCount), 1);
        QCOMPARE(int(brush->cellTile[0]), kMarkedTile);

        // Back on the map page the picked tile paints where it is clicked.
        QTest::keyClick(canvas, Qt::Key_Space);
        QVERIFY(!editor.display.tilePageShown);
        // The middle of map cell (3, 4), which is (56, 72) in canvas pixels.
        const QPoint cell(3 * 16 + 8, 4 * 16 + 8);
        QCOMPARE(shownAt(canvas, cell), kGreen);
        QTest::mouseMove(canvas, cell);
        QTest::mouseClick(canvas, Qt::LeftButton, {}, cell);
        // Moves the pointer to cell (15, 10), so that nothing drawn under it can be mistaken for
        // the painted tile.
        QTest::mouseMove(canvas, QPoint(15 * 16, 10 * 16));
        QCOMPARE(int(model::CellAt(*layer, 3, 4).tile), kMarkedTile);
        QCOMPARE(shownAt(canvas, cell), kRed);
        QCOMPARE(shownAt(canvas, cell + QPoint(16, 0)), kGreen);
    }

    // Follows one map cell through three saves of its page: green at first, then red, blue and red
    // again. The last save in place comes after the rename, so it also shows that the page is
    // still watched once its file has been replaced by another.
    void aPageSavedByAnotherProgramShowsOnTheMapWithinTwoSeconds() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath("page.png");
        writeInPlace(path, fourTilePng(0x22));

        MainWindow window;
        QVERIFY(showStartedWindow(window, 800, 600));

        app::Editor& editor = window.editor();
        QCOMPARE(app::LoadTilesetFiles(editor.workspace, {path.toStdString()}), 1);
        const int id = editor.workspace.project.activeTilesetId;
        editor.workspace.undo.SetUndoLimit(10); // start-up keeps a single step
        model::MapLayer* layer = model::CreateLayer(editor.workspace, "ground", 20, 12, 1.0f, 1.0f,
                                                    model::LayerKind::Primary, true);
        QVERIFY(layer);
        for (std::size_t i = 0; i < layer->cellCount(); ++i)
            layer->cells[i] = {0, uint8_t(id), 2, 0, 0, 0};
        editor.display.mapZoom = 2.0f;
        editor.display.centreFrameMask = false;
        editor.display.showFrameMask = false;
        editor.workspace.project.showMapGrid = false;
        gui::MapCanvas* canvas = window.mapView();
        canvas->setFocus();
        const QPoint cell(3 * 16 + 8, 4 * 16 + 8);
        QCOMPARE(shownAt(canvas, cell), kGreen);
        QTest::qWait(700); // the watcher takes up pages it finds in the registry

        // Saved over the old file, then by a new file renamed over it, then over it again.
        writeInPlace(path, fourTilePng(0x11));
        // Polls while running the event loop, which lets the reload happen, and gives up after two
        // seconds.
        QTRY_COMPARE_WITH_TIMEOUT(shownAt(canvas, cell), kRed, 2000);
        writeAndRename(path, fourTilePng(0x33));
        QTRY_COMPARE_WITH_TIMEOUT(shownAt(canvas, cell), QColor(0, 0, 255), 2000);
        writeInPlace(path, fourTilePng(0x11));
        QTRY_COMPARE_WITH_TIMEOUT(shownAt(canvas, cell), kRed, 2000);
        // The cell still names the same tileset id: a reload swaps the pixels under the id and
        // leaves the map's cells alone.
        QCOMPARE(int(model::CellAt(*layer, 3, 4).tileset), id);
        QCOMPARE(int(editor.workspace.registry.find(id)->image.pixels[0]), 0x11);

        // Each reload is one undo step.
        QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(shownAt(canvas, cell), QColor(0, 0, 255));
        QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(shownAt(canvas, cell), kRed);
    }
};

QTEST_MAIN(PngTilePageTest)
#include "PngTilePageTest.moc"
