// The GBA Preview dock on the demo map: the console's picture equals the map
// page's target-screen frame at zoom 1 (both reduced to the console's 5 bits
// per channel), a stroke painted with the mouse reaches the console, a map the
// console cannot hold shows why, and the dock is off until the user shows it.

#include "MapViewInput.h"
#include "MenuItems.h"
#include "PrivateSettings.h"
#include "StartedWindow.h"
#include "app/MainWindow.h"
#include "model/Brush.h"
#include "model/TilesetRegistration.h"
#include "preview/GbaPreviewDock.h"
#include "preview/PreviewScreen.h"
#include "rom/RomAssembly.h"
#include "view/GlCanvas.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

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
    gui::GlCanvas* canvas = window.mapView();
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

    void theConsoleShowsTheTargetScreenFrameAndFollowsEdits() {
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

        // Only the tile layers, at zoom 1, scrolled off the map's corner so
        // that the console has to start where the frame is. (A position where
        // the back layers' quarter and half speeds give whole pixels: the map
        // page draws a layer scrolled by a fraction of a pixel a pixel further
        // on than the console, which can only round down.)
        app::Editor& editor = window.editor();
        model::MapProject& project = editor.workspace.project;
        for (model::MapLayer* layer = project.firstLayer; layer; layer = layer->next)
            if (!layer->isGraphicsLayer())
                layer->visible = 0;
        project.showMapGrid = false;
        editor.display.mapZoom = 1.0f;
        editor.display.showFrameMask = false;
        editor.display.showLayerBounds = false;
        editor.display.scrollX = 40;
        editor.display.scrollY = 24;
        window.mapView()->update();

        gui::GlCanvas* canvas = window.mapView();
        canvas->setFocus();
        QTest::keyClick(canvas, Qt::Key_F7);
        QVERIFY(dock->isVisible());
        QVERIFY(checked());
        QTRY_COMPARE_WITH_TIMEOUT(differingPixels(previewPicture(*dock), targetFrame(window)), 0,
                                  10000);

        // A stroke of one colour across the sky, painted on the ground layer.
        model::Tileset* banks = registerBankTiles(editor.workspace, "banks.bmp", 0);
        QVERIFY(banks);
        project.activeLayer = project.FindLayerByKind(model::LayerKind::Primary);
        project.activeTilesetId = banks->id;
        model::AddTilesetCell(*editor.brushes.find(banks->id), 9, 0, *banks);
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
        QTest::mouseMove(canvas, origin + QPoint(kWidth + 40, kHeight + 40));
        QTRY_VERIFY(differingPixels(targetFrame(window), before) > 600);
        QTRY_COMPARE_WITH_TIMEOUT(differingPixels(previewPicture(*dock), targetFrame(window)), 0,
                                  2000);

        // The arrow keys scroll the console's own view while the dock has the focus.
        dock->screen()->setFocus();
        QTest::keyPress(dock->screen(), Qt::Key_Right);
        QTRY_VERIFY(differingPixels(previewPicture(*dock), targetFrame(window)) > 0);
        QTest::keyRelease(dock->screen(), Qt::Key_Right);

        // Seventeen palettes (the demo's four, twelve banks of one page, one
        // of another): the console holds sixteen.
        model::Tileset* more = registerBankTiles(editor.workspace, "more.bmp", 128);
        QVERIFY(more);
        model::MapLayer* ground = project.activeLayer;
        for (int bank = 0; bank < 12; ++bank)
            ground->cells[std::size_t(bank)] = {uint16_t(bank), uint8_t(banks->id), uint8_t(bank)};
        ground->cells[12] = {0, uint8_t(more->id), 0};
        editor.workspace.changes.projectChanged(); // written directly, not through an edit
        QTRY_VERIFY(dock->showsReason());
        const QString reason = "There are 17 unique palettes in your map, but a ROM image holds at "
                               "most 16.  Use fewer unique palettes on your map to run it.";
        QCOMPARE(dock->reasonLabel()->text(), reason);
        QVERIFY(dock->reasonLabel()->isVisible());
        QCOMPARE(dock->reasonLabel()->accessibleName(), "GBA Preview: " + reason);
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
