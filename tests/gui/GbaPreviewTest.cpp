// The GBA Preview dock on the demo map: the console's picture equals the map
// page's target-screen frame at zoom 1 (both reduced to the console's 5 bits
// per channel) wherever the map page is scrolled to within the console's
// range, pans, scrolls and strokes made with the dock shown reach the
// console, a map the console cannot hold shows why until the edit is undone,
// and the dock is off until the user shows it.

#include "MapViewInput.h"
#include "MenuItems.h"
#include "PrivateSettings.h"
#include "StartedWindow.h"
#include "gui/app/MainWindow.h"
#include "model/Brush.h"
#include "model/TilesetRegistration.h"
#include "gui/preview/GbaPreviewDock.h"
#include "gui/preview/PreviewScreen.h"
#include "rom/RomAssembly.h"
#include "gui/view/MapCanvas.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

using namespace brixa;
using brixa::gui::MainWindow;

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 160;

// A tile page of 16 one-colour tiles, tile t in bank t; each bank's colours
// differ from every other bank's, and from those of a page with another seed.
model::Tileset* registerBankTiles(model::Workspace& workspace, const char* path, int seed) {
    auto tileset = std::make_unique<model::Tileset>();
    tileset->path = path;
    model::IndexedImage& image = tileset->image;
    image.width = 16 * 8;
    image.height = 8;
    for (int bank = 0; bank < 16; ++bank)
        for (int c = 0; c < 16; ++c) {
            uint8_t* rgb = image.palette.data() + std::size_t(bank * 16 + c) * 3;
            rgb[0] = uint8_t(seed + bank * 8);
            rgb[1] = uint8_t(c * 16);
            rgb[2] = uint8_t(255 - bank * 8);
        }
    std::vector<uint8_t> rgba;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t index = uint8_t((x / 8) * 16 + 1);
            image.pixels.push_back(index);
            const uint8_t* rgb = image.palette.data() + std::size_t(index) * 3;
            rgba.insert(rgba.end(), {rgb[0], rgb[1], rgb[2], 255});
        }
    model::ComputeTileMetrics(*tileset);
    return model::RegisterTileset(workspace, std::move(tileset), std::move(rgba));
}

QRgb fiveBits(QRgb colour) {
    return qRgb(qRed(colour) >> 3, qGreen(colour) >> 3, qBlue(colour) >> 3);
}

// The map page's target-screen frame, as the screen shows it.
QImage targetFrame(MainWindow& window) {
    gui::MapCanvas* canvas = window.mapView();
    const QImage frame = canvas->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    const qreal scale = frame.width() / qreal(canvas->width());
    const view::DisplayState& display = window.editor().display;
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            picture.setPixel(x, y,
                             fiveBits(frame.pixel(int((display.frameOriginX + x) * scale),
                                                  int((display.frameOriginY + y) * scale))));
    return picture;
}

// The preview as the screen shows it, one sample from the middle of each
// console pixel.
QImage previewPicture(gui::GbaPreviewDock& dock) {
    gui::PreviewScreen* screen = dock.screen();
    const QImage grab = screen->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = grab.width() / qreal(screen->width());
    const QRect area = screen->pictureArea();
    const int scale = screen->scale();
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            picture.setPixel(x, y,
                             fiveBits(grab.pixel(int((area.x() + x * scale + scale / 2) * ratio),
                                                 int((area.y() + y * scale + scale / 2) * ratio))));
    return picture;
}

// A pan, an edit or a scroll reaches the console within this time.
constexpr int kFollowMs = 250;

// Only the tile layers (the console draws neither the collision tint nor the
// entities) at zoom 1, with nothing drawn over them, and the ground active
// so that a pan moves the map pixel for pixel.
void showTileLayersAtZoom1(MainWindow& window) {
    app::Editor& editor = window.editor();
    model::MapProject& project = editor.workspace.project;
    for (model::MapLayer* layer = project.firstLayer; layer; layer = layer->next)
        if (!layer->isGraphicsLayer())
            layer->visible = 0;
    project.activeLayer = project.FindLayerByKind(model::LayerKind::Primary);
    project.showMapGrid = false;
    editor.display.mapZoom = 1.0f;
    editor.display.showFrameMask = false;
    editor.display.showLayerBounds = false;
    window.mapView()->update();
}

// A point of the map view beyond the target-screen frame, where the brush
// preview under the pointer stays out of the picture.
QPoint outsideTheFrame(MainWindow& window) {
    const view::DisplayState& display = window.editor().display;
    return QPoint(display.frameOriginX + kWidth + 40, display.frameOriginY + kHeight + 40);
}

// Drags the map with the middle button until the frame's corner shows map
// pixel (x, y), then moves the pointer off the frame.
void panTo(MainWindow& window, int x, int y) {
    gui::MapCanvas* canvas = window.mapView();
    const view::MapPixel now = view::TargetScreenPosition(window.editor().display);
    const QPoint grip = outsideTheFrame(window);
    const QPoint release = grip - QPoint(x - now.x, y - now.y);
    moveWithButtons(canvas, grip, Qt::NoButton);
    QTest::mousePress(canvas, Qt::MiddleButton, {}, grip);
    moveWithButtons(canvas, release, Qt::MiddleButton);
    QTest::mouseRelease(canvas, Qt::MiddleButton, {}, release);
    moveWithButtons(canvas, outsideTheFrame(window), Qt::NoButton);
    const view::MapPixel panned = view::TargetScreenPosition(window.editor().display);
    QCOMPARE(QPoint(panned.x, panned.y), QPoint(x, y));
}

int differingPixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

} // namespace

class GbaPreviewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        UsePrivateSettingsAsBrixa();
        if (!rom::IsRunMapAvailable(BRIXA_BUILD_DIR))
            QSKIP("the base ROM was not built (no ARM cross compiler)");
        QVERIFY(demo_.isValid());
        const QDir source(QString(BRIXA_SOURCE_DIR) + "/examples/demo");
        for (const QString& name : source.entryList(QDir::Files))
            QVERIFY(QFile::copy(source.filePath(name), demo_.filePath(name)));
    }

    // In the order a user goes: the dock shown first, then the map page
    // panned, scrolled with the number pad, painted on, taken past what the
    // console holds and back with Undo; the console keeps up each time.
    void theConsoleFollowsTheMapPageWhileTheDockIsShown() {
        MainWindow window(app::StartupEnvironment{BRIXA_BUILD_DIR, true});
        window.setStartupMapPath(demo_.filePath("demo.brx"));
        QVERIFY(showStartedWindow(window, 1200, 800));

        gui::GbaPreviewDock* dock = window.previewDock();
        QVERIFY(dock->isHidden());
        QAction* item = menuItem(window, "View", "GBA Preview");
        QVERIFY(item);
        QVERIFY(item->isCheckable());
        const auto checked = [&window] {
            return window.editor()
                .state(app::CommandId::GbaPreview, app::CommandSurface::MainMenu)
                .checked;
        };
        QVERIFY(!checked());

        showTileLayersAtZoom1(window);
        gui::MapCanvas* canvas = window.mapView();
        canvas->setFocus();
        QTest::keyClick(canvas, Qt::Key_F7);
        QVERIFY(dock->isVisible());
        QVERIFY(checked());
        // The emulator's first start may take a while.
        QTRY_COMPARE_WITH_TIMEOUT(differingPixels(previewPicture(*dock), targetFrame(window)), 0,
                                  10000);

        // Panned with the middle button to where the back layers' quarter and
        // half speeds give fractions of a pixel, then on with the number pad.
        app::Editor& editor = window.editor();
        panTo(window, 37, 21);
        QTRY_COMPARE_WITH_TIMEOUT(differingPixels(previewPicture(*dock), targetFrame(window)), 0,
                                  kFollowMs);
        canvas->setFocus();
        QTest::keyClick(canvas, Qt::Key_3, Qt::KeypadModifier);
        const view::MapPixel padded = view::TargetScreenPosition(editor.display);
        QCOMPARE(QPoint(padded.x, padded.y), QPoint(47, 31));
        QTRY_COMPARE_WITH_TIMEOUT(differingPixels(previewPicture(*dock), targetFrame(window)), 0,
                                  kFollowMs);

        // A stroke of one colour across the sky, painted on the ground layer.
        model::MapProject& project = editor.workspace.project;
        model::Tileset* banks = registerBankTiles(editor.workspace, "banks.bmp", 0);
        QVERIFY(banks);
        project.activeTilesetId = banks->id;
        model::Brush& brush = *editor.brushes.find(banks->id);
        model::AddTilesetCell(brush, 9, 0, *banks);
        window.refreshCommandStates();
        // Registered here in code rather than opened, so the test says it.
        editor.workspace.changes.projectChanged();
        QTRY_COMPARE_WITH_TIMEOUT(differingPixels(previewPicture(*dock), targetFrame(window)), 0,
                                  10000);
        const QImage before = targetFrame(window);
        const QPoint origin(editor.display.frameOriginX, editor.display.frameOriginY);
        const QPoint from = origin + QPoint(20, 20);
        canvas->setFocus();
        QTest::mouseMove(canvas, from);
        QTest::mousePress(canvas, Qt::LeftButton, {}, from);
        for (int x = 28; x <= 100; x += 8)
            dragWithLeftButton(canvas, origin + QPoint(x, 20));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, origin + QPoint(100, 20));
        moveWithButtons(canvas, outsideTheFrame(window), Qt::NoButton);
        QTRY_VERIFY(differingPixels(targetFrame(window), before) > 600);
        QTRY_COMPARE_WITH_TIMEOUT(differingPixels(previewPicture(*dock), targetFrame(window)), 0,
                                  kFollowMs);

        // The arrow keys scroll the console's own view while the dock has the focus.
        dock->screen()->setFocus();
        QTest::keyPress(dock->screen(), Qt::Key_Right);
        QTRY_VERIFY(differingPixels(previewPicture(*dock), targetFrame(window)) > 0);
        QTest::keyRelease(dock->screen(), Qt::Key_Right);

        // One click of a brush of all sixteen banks: twenty palettes (the
        // demo's four and the page's sixteen), and the console holds sixteen.
        for (int bank = 0; bank < 16; ++bank)
            model::AddTilesetCell(brush, bank, 0, *banks);
        canvas->setFocus();
        const QPoint click = origin + QPoint(20, 60);
        QTest::mouseMove(canvas, click);
        QTest::mouseClick(canvas, Qt::LeftButton, {}, click);
        moveWithButtons(canvas, outsideTheFrame(window), Qt::NoButton);
        QTRY_VERIFY_WITH_TIMEOUT(dock->showsReason(), kFollowMs);
        const QString reason = "There are 20 unique palettes in your map, but a ROM image holds at "
                               "most 16.  Use fewer unique palettes on your map to run it.";
        QCOMPARE(dock->reasonLabel()->text(), reason);
        QVERIFY(dock->reasonLabel()->isVisible());
        QCOMPARE(dock->reasonLabel()->accessibleName(), "GBA Preview: " + reason);

        // Undone: the reason goes and the console shows the frame again.
        QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!dock->showsReason(), kFollowMs);
        QVERIFY(dock->screen()->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(differingPixels(previewPicture(*dock), targetFrame(window)), 0,
                                  kFollowMs);
    }

    // The map page's target-screen frame at zoom 1 against the console, at
    // scroll positions across the console's range, fractions of a pixel for
    // the back layers among them, with the sky cleared so that the console's
    // backdrop shows wherever the hills and the ground leave pixels clear.
    void theFrameShowsTheConsolesPixelsAcrossItsRange() {
        MainWindow window(app::StartupEnvironment{BRIXA_BUILD_DIR, true});
        window.setStartupMapPath(demo_.filePath("demo.brx"));
        QVERIFY(showStartedWindow(window, 1200, 800));
        showTileLayersAtZoom1(window);
        gui::MapCanvas* canvas = window.mapView();
        canvas->setFocus();
        QTest::keyClick(canvas, Qt::Key_F7);
        gui::GbaPreviewDock* dock = window.previewDock();
        QTRY_COMPARE_WITH_TIMEOUT(differingPixels(previewPicture(*dock), targetFrame(window)), 0,
                                  10000);

        // Every sky cell becomes a tile of no pixel from the ground's page
        // (written here in code, so the test says so): the first cell now
        // names the ground page's palette, whose colour 0 is the backdrop.
        app::Editor& editor = window.editor();
        model::MapProject& project = editor.workspace.project;
        model::MapLayer* sky = project.firstLayer;
        QVERIFY(sky && sky->isGraphicsLayer() && sky->parallaxX == 0.25f);
        const model::MapLayer* ground = project.FindLayerByKind(model::LayerKind::Primary);
        std::optional<model::TileCell> blank;
        for (std::size_t i = 0; i < ground->cellCount() && !blank; ++i) {
            const model::TileCell& cell = ground->cells[i];
            const model::Tileset* page = editor.workspace.registry.findByCellId(cell.tileset);
            if (page && page->drawsNothing(int(cell.tile)))
                blank = cell;
        }
        QVERIFY(blank);
        for (std::size_t i = 0; i < sky->cellCount(); ++i)
            sky->cells[i] = *blank;
        editor.workspace.changes.projectChanged();
        const model::Tileset* page = editor.workspace.registry.findByCellId(blank->tileset);
        const uint8_t* colour0 = page->image.palette.data() + std::size_t(blank->palette & 15) * 48;
        const QRgb backdrop = fiveBits(qRgb(colour0[0], colour0[1], colour0[2]));

        // The demo is 64 x 32 tiles: the console scrolls up to (272, 96).
        const QPoint positions[] = {{0, 0},  {37, 21},  {47, 31}, {101, 63},
                                    {3, 95}, {272, 96}, {271, 1}, {138, 50}};
        int backdropShown = 0;
        for (const QPoint& at : positions) {
            panTo(window, at.x(), at.y());
            QTRY_COMPARE_WITH_TIMEOUT(differingPixels(previewPicture(*dock), targetFrame(window)),
                                      0, 5000);
            const QImage frame = targetFrame(window);
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    backdropShown += frame.pixel(x, y) == backdrop;
        }
        QVERIFY2(backdropShown > 1000, qPrintable(QString::number(backdropShown)));
    }

    void theDockIsRememberedFromOneStartToTheNext() {
        {
            MainWindow window(app::StartupEnvironment{BRIXA_BUILD_DIR, true});
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.previewDock()->show();
            QVERIFY(window.close());
        }
        MainWindow window(app::StartupEnvironment{BRIXA_BUILD_DIR, true});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.previewDock()->isVisible());
        // Without a map the console has nothing to show, and says so.
        QTRY_VERIFY(window.previewDock()->showsReason());
        QCOMPARE(window.previewDock()->reasonLabel()->text(), "No map is open.");
    }

private:
    QTemporaryDir demo_;
};

QTEST_MAIN(GbaPreviewTest)
#include "GbaPreviewTest.moc"
