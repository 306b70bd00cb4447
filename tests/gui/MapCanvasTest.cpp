// The map view on screen: tiles land on exact pixels at whole zooms, the
// sample map shows, and Qt input reaches the engine.

#include "gui/view/MapCanvas.h"

#include "PrivateSettings.h"
#include "app/MapFileCommands.h"
#include "model/BrushSet.h"
#include "model/ProjectEditing.h"
#include "model/TilesetRegistration.h"
#include "gui/platform/QtServices.h"
#include "gui/platform/ViewFont.h"
#include "qtcore/QtSettingsStore.h"
#include "view/DisplayState.h"
#include "view/MapView.h"
#include "view/TilePageLayout.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QStandardPaths>
#include <QtTest>
#include <algorithm>
#include <memory>

using namespace brixa;

namespace {

// A window holding the canvas over an engine of its own.
struct Editor {
    // setCentralWidget() hands the canvas to the window, which deletes it, so neither a caller's
    // canvas nor the default one is freed here.
    explicit Editor(gui::MapCanvas* view = new gui::MapCanvas) : canvas(view) {
        window.setCentralWidget(canvas);
        // The callback keeps a pointer to this Editor, so an Editor has to stay where it was
        // built.
        services.setRepaint([this] { canvas->requestFrame(); });
        workspace.brushes = &brushes;
        canvas->setEngine(&engine);
    }
    ~Editor() {
        // Members are destroyed in reverse order: the engine goes first and the window, with the
        // canvas in it, last. Detaching keeps the canvas from holding a pointer to a dead engine
        // in between.
        canvas->setEngine(nullptr);
        // Done in the destructor body, while the services, brushes and canvas that the workspace
        // refers to are still alive.
        model::ClearProject(workspace, true);
    }

    // Shows the window and waits for the GL context.
    bool show(int width, int height) {
        window.resize(width, height);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        canvas->grabFramebuffer(); // makes the GL context, where there is one
        // False means no textures can be uploaded. Tests check the result before they call
        // registerPage(), which needs the uploads.
        return canvas->readyForTextures();
    }

    // Grabbing draws the scene anew, so a test sets the display state first and calls this
    // afterwards. The RGB32 form has alpha 255 everywhere, which makes pixels comparable with
    // qRgb().
    QImage frame() { return canvas->grabFramebuffer().convertToFormat(QImage::Format_RGB32); }

    // The order of these members matters: services needs the window, workspace needs services,
    // settings and the canvas, and engine needs workspace, display and brushes. Each has to be
    // declared after what it refers to.
    QMainWindow window;
    gui::MapCanvas* canvas;
    gui::QtServices services{window};
    qtcore::QtSettingsStore settings;
    model::Workspace workspace{services, settings, *canvas};
    model::BrushSet brushes;
    view::DisplayState display;
    view::MapView engine{workspace, display, brushes};
};

// The page is 4 x 2 tiles of 8 x 8 pixels, an image of 32 x 16.
constexpr int kTilesAcross = 4;
constexpr int kTilesDown = 2;

// Pixel (x, y) of the tile page: most indices differ from their neighbours;
// every sixteenth one is transparent.
uint8_t pageIndex(int x, int y) {
    // A step right adds 7 and a step down 29, modulo 256, so a picture shifted by one pixel is
    // noticed. Pixel (0, 0) has index 3, (1, 0) has 10, and (11, 0) has 80, a multiple of 16 and
    // so transparent.
    return uint8_t((x * 7 + y * 29 + 3) % 256);
}

QRgb paletteColour(int index) {
    // Red is the index itself, so the 256 colours are distinct and a wrong pixel's red byte tells
    // which index was drawn. Red and green add up to 255, so no entry is black and none can pass
    // for the background. Index 3 gives (3, 252, 111).
    return qRgb(index, 255 - index, (index * 37) % 256);
}

// Fills the page twice from the same formulas, as indices with a palette and as RGBA bytes for the
// texture, so both describe one picture. Ownership passes to RegisterTileset(); callers get a
// plain pointer and check it for null.
model::Tileset* registerPage(model::Workspace& workspace) {
    auto tileset = std::make_unique<model::Tileset>();
    tileset->path = "page.bmp";
    model::IndexedImage& image = tileset->image;
    image.width = kTilesAcross * 8;
    image.height = kTilesDown * 8;
    std::vector<uint8_t> rgba;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t index = pageIndex(x, y);
            image.pixels.push_back(index);
            const QRgb colour = paletteColour(index);
            // Only the alpha marks a transparent pixel. Index 80 keeps its colour but gets alpha
            // 0, and index 81 gets 255.
            rgba.insert(rgba.end(), {uint8_t(qRed(colour)), uint8_t(qGreen(colour)),
                                     uint8_t(qBlue(colour)), uint8_t(index % 16 ? 255 : 0)});
        }
    }
    for (int i = 0; i < 256; ++i) {
        const QRgb colour = paletteColour(i);
        // The palette is a flat run of red, green and blue bytes: colour 5 takes entries 15, 16
        // and 17.
        image.palette[std::size_t(i) * 3] = uint8_t(qRed(colour));
        image.palette[std::size_t(i) * 3 + 1] = uint8_t(qGreen(colour));
        image.palette[std::size_t(i) * 3 + 2] = uint8_t(qBlue(colour));
    }
    // Needs the finished image size, and has to come before the move below, which leaves `tileset`
    // empty.
    model::ComputeTileMetrics(*tileset);
    return model::RegisterTileset(workspace, std::move(tileset), std::move(rgba));
}

// The part of `image` inside `area` that has the colour `ink`, cropped to
// where the ink is, as a black and white picture.
QImage inkShape(const QImage& image, const QRect& area, QRgb ink) {
    // Starts as a null rectangle, which |= replaces by the first ink pixel's. The loops use <=
    // because QRect's right() and bottom() are the last pixels inside: 399 for a width of 400 from
    // 0.
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == ink)
                bounds |= QRect(x, y, 1, 1);
    // Without any ink the bounds stay empty and the result is a null image, so a caller has to
    // make sure there was something to compare.
    QImage shape(bounds.size(), QImage::Format_RGB32);
    for (int y = 0; y < bounds.height(); ++y)
        for (int x = 0; x < bounds.width(); ++x)
            shape.setPixel(x, y,
                           image.pixel(bounds.x() + x, bounds.y() + y) == ink
                               ? qRgb(0, 0, 0)
                               : qRgb(255, 255, 255));
    return shape;
}

// What a map cell shows: a tile of the page and its two flips. Both the layers and the expected
// pixels are made from it.
struct TestCell {
    int tile;
    bool hflip;
    bool vflip;
};

TestCell cellAt(int column, int row) {
    // Odd columns are flipped across, and rows 1, 4, 7 and so on upside down. Column 3, row 1
    // gives tile (3 + 3) % 8 = 6 with both flips.
    return {(column + row * 3) % (kTilesAcross * kTilesDown), column % 2 == 1, row % 3 == 1};
}

// A map of 7 x 5 cells over the tile page's tiles, flipped in turn, and
// one of 3 x 2 cells above it, half transparent.
void addTestLayers(Editor& editor, const model::Tileset& page) {
    for (const auto& [columns, rows] : {std::pair{7, 5}, std::pair{3, 2}}) {
        auto layer = std::make_unique<model::MapLayer>();
        layer->width = columns;
        layer->height = rows;
        layer->cells = std::make_unique<model::TileCell[]>(layer->cellCount());
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                // The shift by the layer's width gives the two layers different tiles where they
                // overlap: their first cells are tile 7 in the large layer and tile 3 in the small
                // one.
                const TestCell cell = cellAt(c + columns, r);
                // The values are positional, so a change to the order of TileCell's fields has to
                // be followed here.
                model::CellAt(*layer, c, r) = {uint16_t(cell.tile),
                                               uint8_t(page.id),
                                               0,
                                               0,
                                               uint8_t((cell.hflip ? model::kAttrHFlip : 0) |
                                                       (cell.vflip ? model::kAttrVFlip : 0)),
                                               0};
            }
        }
        // The raw pointer is taken before the layer is moved into the project. After the loop the
        // second, smaller layer is the active one.
        editor.workspace.project.activeLayer = layer.get();
        editor.workspace.project.PushBack(std::move(layer));
    }
}

} // namespace

// Checks the drawn map view pixel by pixel and its handling of Qt events. A test typically builds
// an Editor, shows it, registers the tile page, sets the display state directly and then grabs a
// frame. Expected pixels are worked out from pageIndex(), paletteColour() and cellAt(), the same
// functions that made the page and the cells, so a change to one of them moves both sides
// together. The Editors share no project, so tests don't depend on each other's maps.
class MapCanvasTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Each Editor opens a settings store, so this has to happen before the first one is built.
        UsePrivateSettingsAsBrixa();
    }

    void bothWaysOfDrawingShowTheSamePixels_data() {
        // QFETCH looks columns up by name and exact type. The names must match the variables in
        // the test, and the zooms need their f suffix to be stored as float.
        QTest::addColumn<bool>("tilePage");
        QTest::addColumn<float>("zoom");
        QTest::addColumn<int>("scroll");
        QTest::addColumn<QPoint>("pointer");
        QTest::newRow("map page: grid, bounds, frame mask, preview") << false << 1.0f << 0
                                                                     << QPoint(30, 20);
        QTest::newRow("map page at zoom 2, scrolled") << false << 2.0f << -13 << QPoint(101, 77);
        QTest::newRow("map page at zoom 0.5") << false << 0.5f << 6 << QPoint(12, 9);
        QTest::newRow("tile page: tabs, image, outline") << true << 2.0f << 0 << QPoint(40, 60);
    }

    // The same scene, drawn with QPainter by one canvas and with OpenGL by
    // another, shows the same pixels, after a move of the pointer too, but
    // for a few pixels where lines end.
    void bothWaysOfDrawingShowTheSamePixels() {
        QFETCH(bool, tilePage);
        QFETCH(float, zoom);
        QFETCH(int, scroll);
        QFETCH(QPoint, pointer);
        // Ends up with the QPainter frame at 0 and the OpenGL frame at 1, in the order of the loop
        // below.
        std::vector<QImage> frames;
        for (const gui::CanvasDrawing drawing :
             {gui::CanvasDrawing::Raster, gui::CanvasDrawing::OpenGL}) {
            // A new Editor for each way of drawing, so nothing cached by the first can reach the
            // second. The grabbed image outlives it.
            Editor editor(new gui::MapCanvas(drawing));
            QVERIFY(editor.show(400, 300));
            model::Tileset* page = registerPage(editor.workspace);
            QVERIFY(page);
            addTestLayers(editor, *page);
            // Puts tile (1, 1) into the page's brush, so there is a preview to draw on the map
            // page and an outline on the tile page.
            model::AddTilesetCell(*editor.brushes.find(page->id), 1, 1, *page);
            editor.workspace.project.activeTilesetId = page->id;
            editor.workspace.project.showMapGrid = true;
            editor.display.showLayerBounds = true;
            editor.display.showFrameMask = true;
            editor.display.centreFrameMask = true;
            editor.display.tilePageShown = tilePage;
            editor.display.mapZoom = zoom;
            editor.display.scrollX = scroll;
            // The opposite sign lets one column cover both directions: -13 scrolls x by -13 and y
            // by 13.
            editor.display.scrollY = -scroll;
            // Draws once before the pointer moves. The frame kept is the second one, so anything
            // that the first leaves behind would show as a difference.
            editor.frame();
            QMouseEvent move(QEvent::MouseMove, QPointF(pointer),
                             editor.canvas->mapToGlobal(QPointF(pointer)), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(editor.canvas, &move);
            frames.push_back(editor.frame());
        }
        // The loops below use the first frame's size for both, so the sizes must agree first.
        QCOMPARE(frames[0].size(), frames[1].size());
        int wrong = 0;
        QString first;
        for (int y = 0; y < frames[0].height(); ++y)
            for (int x = 0; x < frames[0].width(); ++x)
                if (frames[0].pixel(x, y) != frames[1].pixel(x, y)) {
                    // Only the first difference is described; later ones are just counted.
                    if (wrong++ == 0)
                        first = QString("(%1, %2): %3 against %4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(frames[0].pixel(x, y), 8, 16)
                                    .arg(frames[1].pixel(x, y), 8, 16);
                }
        // The ends of a few lines may fall a pixel apart; anything drawn
        // elsewhere or sampled otherwise differs in thousands.
        constexpr int kMostLineEnds = 32;
        // The allowance is 32 pixels in a view of 400 x 300, which has 120000.
        QVERIFY2(wrong <= kMostLineEnds,
                 qPrintable(QString("%1 pixels differ, first %2").arg(wrong).arg(first)));
    }

    void wholeZoomsDrawEveryMapPixelAsAnExactSquare_data() {
        QTest::addColumn<float>("zoom");
        QTest::addColumn<int>("scrollX");
        QTest::addColumn<int>("scrollY");
        QTest::newRow("zoom 1") << 1.0f << 0 << 0;
        QTest::newRow("zoom 2") << 2.0f << 0 << 0;
        // At zoom 2 the first screen column is map pixel 5, the second half of the tile's third
        // pixel, so squares are cut at the view's edge. The negative y leaves three empty rows
        // above the map.
        QTest::newRow("zoom 2, scrolled by odd pixels") << 2.0f << 5 << -3;
        QTest::newRow("zoom 3, scrolled") << 3.0f << -7 << 11;
    }

    void wholeZoomsDrawEveryMapPixelAsAnExactSquare() {
        QFETCH(float, zoom);
        QFETCH(int, scrollX);
        QFETCH(int, scrollY);
        Editor editor;
        QVERIFY(editor.show(640, 480));
        model::Tileset* page = registerPage(editor.workspace);
        QVERIFY(page);

        const int columns = 7, rows = 5;
        auto layer = std::make_unique<model::MapLayer>();
        layer->width = columns;
        layer->height = rows;
        layer->cells = std::make_unique<model::TileCell[]>(layer->cellCount());
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                // No shift of the column here, unlike in addTestLayers(): the check below calls
                // cellAt() with the plain column and row.
                const TestCell cell = cellAt(c, r);
                model::CellAt(*layer, c, r) = {uint16_t(cell.tile),
                                               uint8_t(page->id),
                                               0,
                                               0,
                                               uint8_t((cell.hflip ? model::kAttrHFlip : 0) |
                                                       (cell.vflip ? model::kAttrVFlip : 0)),
                                               0};
            }
        }
        editor.workspace.project.activeLayer = layer.get();
        editor.workspace.project.PushBack(std::move(layer));
        // The grid and the layer bounds would paint over tile pixels, and a centred frame would
        // place the map by the view's size rather than by the scroll set below.
        editor.workspace.project.showMapGrid = false;
        editor.display.showLayerBounds = false;
        editor.display.centreFrameMask = false;
        editor.display.mapZoom = zoom;
        editor.display.scrollX = scrollX;
        editor.display.scrollY = scrollY;

        const QImage frame = editor.frame();
        const int z = int(zoom);
        const int tile = 8 * z;
        // Where no tile draws, within what the console can show (the map
        // from its corner, at least a screen of 240 x 160), the console's
        // backdrop: colour 0 of the first cell's palette, bank 0. Beyond it
        // the background colour.
        const int consoleRight = std::max(columns * 8, 240) * z;
        // The map is 56 x 40 pixels, smaller than the screen, so the screen's size counts: at zoom
        // 2 the backdrop ends at 480 and 320.
        const int consoleBottom = std::max(rows * 8, 160) * z;
        int wrong = 0;
        QString first;
        // The part checked holds the whole map with some of its surroundings: at zoom 3 the map is
        // 168 x 120 pixels, and scrolled by -7 it ends at x = 175.
        for (int y = 0; y < std::min(frame.height(), 360); ++y) {
            for (int x = 0; x < std::min(frame.width(), 300); ++x) {
                const int mapX = x + scrollX, mapY = y + scrollY;
                const bool console =
                    mapX >= 0 && mapY >= 0 && mapX < consoleRight && mapY < consoleBottom;
                // Builds the expected colour from the back: black, then the backdrop inside the
                // console's area, then the tile's pixel if it is opaque.
                QRgb expected = console ? paletteColour(0) : qRgb(0, 0, 0);
                // The test for negative positions must precede the division, which rounds towards
                // zero: at zoom 3, -7 / 24 is 0 and would count as the first column.
                if (mapX >= 0 && mapY >= 0 && mapX < columns * tile && mapY < rows * tile) {
                    const TestCell cell = cellAt(mapX / tile, mapY / tile);
                    // At zoom 3 a tile is 24 wide. Map position 29 lies in column 1, where 5 / 3
                    // gives pixel 1; that column is flipped, so the page's pixel 6 is expected.
                    int px = (mapX % tile) / z, py = (mapY % tile) / z;
                    if (cell.hflip)
                        px = 7 - px;
                    if (cell.vflip)
                        py = 7 - py;
                    // Finds the tile's corner on the page: tile 6 is in column 2 and row 1, so its
                    // pixels start at (16, 8).
                    const int index = pageIndex((cell.tile % kTilesAcross) * 8 + px,
                                                (cell.tile / kTilesAcross) * 8 + py);
                    if (index % 16 != 0)
                        expected = paletteColour(index);
                }
                if (frame.pixel(x, y) != expected) {
                    if (wrong++ == 0)
                        first = QString("(%1, %2): %3 instead of %4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(frame.pixel(x, y), 0, 16)
                                    .arg(expected, 0, 16);
                }
            }
        }
        // No tolerance here: with whole zooms and no lines drawn, each pixel has one right colour.
        QVERIFY2(wrong == 0,
                 qPrintable(QString("%1 wrong pixels, first %2").arg(wrong).arg(first)));
    }

    void theSampleMapShowsItsLayers() {
        Editor editor;
        QVERIFY(editor.show(900, 600));
        // BRIXA_SOURCE_DIR has to be a string literal from the build, since it is joined to the
        // path at compile time.
        QVERIFY(app::LoadMap(editor.workspace, BRIXA_SOURCE_DIR "/examples/sample.brx"));
        editor.display.mapZoom = 2.0f;
        editor.display.centreFrameMask = true;
        const QImage frame = editor.frame();
        // Setting the variable to a file name keeps the frame as a picture; it doesn't affect the
        // checks.
        if (const QByteArray path = qgetenv("BRIXA_SCREENSHOT"); !path.isEmpty())
            frame.save(QString::fromLocal8Bit(path));
        // The 240 x 160 frame at zoom 2 is centred in the view.
        const int left = (editor.canvas->width() - 480) / 2;
        // The frame measures 480 x 320 at this zoom, so a canvas 900 wide puts its left edge at
        // 210.
        const int top = (editor.canvas->height() - 320) / 2;
        QCOMPARE(editor.display.frameOriginX, left);
        QCOMPARE(editor.display.frameOriginY, top);
        const model::MapLayer* primary =
            editor.workspace.project.FindLayerByKind(model::LayerKind::Primary);
        QVERIFY(primary);
        // A tile of 8 pixels covers 16 at zoom 2.
        const int width = primary->width * 16, height = primary->height * 16;
        QSet<QRgb> colours;
        int background = 0;
        for (int y = top + 2; y < top + height - 2; ++y) {
            // Stays 2 pixels inside the map, so lines along its edge add no colours, and stops at
            // the right end of the view for a map that is wider.
            for (int x = left + 2; x < std::min(frame.width(), left + width) - 2; ++x) {
                colours.insert(frame.pixel(x, y));
                background += frame.pixel(x, y) == qRgb(0, 0, 0);
            }
        }
        QVERIFY2(colours.size() > 8, qPrintable(QString::number(colours.size())));
        // Together the two limits rule out a blank or single-coloured view without fixing the
        // sample's exact look: more than 8 colours, and less than half the map's area black.
        QVERIFY(background < width * height / 2);
    }

    void tilePageShowsTheTilesetUnderItsTabsAndPicksWithTheMouse() {
        Editor editor;
        QVERIFY(editor.show(640, 480));
        model::Tileset* page = registerPage(editor.workspace);
        QVERIFY(page);
        editor.workspace.project.activeTilesetId = page->id;
        editor.display.tilePageShown = true;
        editor.display.tileZoom = 2.0f;
        // Pure red is no colour of the page, whose last entry is (255, 0, 219), so red pixels can
        // be counted as label text.
        editor.display.colours.tilesetActive = {255, 0, 0, 255};
        editor.display.colours.tileSelection = {0, 255, 0, 255};

        const QImage frame = editor.frame();
        // The image from (0, 33), each tileset pixel a 2 x 2 square.
        int wrong = 0;
        for (int y = 0; y < kTilesDown * 16; ++y) {
            for (int x = 0; x < kTilesAcross * 16; ++x) {
                // Two screen pixels share one page pixel in each direction. The rows start at 33,
                // just below the tab strip.
                const int index = pageIndex(x / 2, y / 2);
                const QRgb expected = index % 16 ? paletteColour(index) : qRgb(0, 0, 0);
                wrong += frame.pixel(x, 33 + y) != expected;
            }
        }
        QCOMPARE(wrong, 0);
        // The tab strip with the active tileset's label "page" in its colour.
        QCOMPARE(frame.pixel(300, 15), qRgb(240, 240, 240));
        int labelPixels = 0;
        // Covers the label's width with a few pixels to spare and stays inside the strip, so
        // nothing from the image is counted.
        for (int y = 2; y < 30; ++y)
            for (int x = 2; x < 7 + page->labelWidth + 2; ++x)
                labelPixels += frame.pixel(x, y) == qRgb(255, 0, 0);
        QVERIFY2(labelPixels > 15, qPrintable(QString::number(labelPixels)));
        QVERIFY(page->labelWidth > 10);

        // A click on tile (1, 1) picks it; its outline shows on the image.
        const QPoint cell(16 + 8, 33 + 16 + 8);
        QMouseEvent move(QEvent::MouseMove, QPointF(cell),
                         editor.canvas->mapToGlobal(QPointF(cell)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(editor.canvas, &move);
        QTest::mouseClick(editor.canvas, Qt::LeftButton, {}, cell);
        const model::Brush* brush = editor.brushes.find(page->id);
        QVERIFY(brush);
        QCOMPARE(int(brush->cellCount), 1);
        // Tiles are numbered row by row, so column 1 of row 1 is 1 * 4 + 1 = 5.
        QCOMPARE(int(brush->cellTile[0]), kTilesAcross + 1);
        // y = 49 is 33 + 16, the top edge of the picked tile, and x = 24 the middle of that edge.
        // The earlier frame has the bare image there.
        QVERIFY(editor.frame().pixel(24, 49) != frame.pixel(24, 49));
    }

    // Text drawn after a texture went up keeps the glyphs of the font: the
    // upload leaves the context's pixel unpacking as the text cache needs it.
    void tabLabelsKeepTheirGlyphsAfterTexturesAreUploaded() {
        Editor editor;
        QVERIFY(editor.show(640, 480));
        model::Tileset* page = registerPage(editor.workspace);
        QVERIFY(page);
        page->path = "Wide_Mix_iljQ90mw.bmp";
        // The path changed after registration, so the label has to be made again. The new name
        // mixes narrow and wide letters, which gives glyph pictures of different widths.
        model::NameTileset(editor.workspace, *page);
        editor.workspace.project.activeTilesetId = page->id;
        editor.display.tilePageShown = true;
        editor.display.colours.tilesetActive = {255, 0, 0, 255};
        const QRgb red = qRgb(255, 0, 0);
        // The area is the tab strip above the image. inkShape() crops to the letters, so where the
        // label starts doesn't matter.
        const QImage drawn = inkShape(editor.frame(), QRect(0, 0, 400, 32), red);

        // The same label drawn by Qt's own painter into an image.
        QImage reference(400, 40, QImage::Format_RGB32);
        reference.fill(Qt::black);
        {
            QPainter painter(&reference);
            painter.setFont(gui::MapViewFont());
            // Blended edges would not be pure red and inkShape() would miss them; without
            // antialiasing a pixel is either ink or not.
            painter.setRenderHint(QPainter::TextAntialiasing, false);
            painter.setPen(QColor(red));
            painter.drawText(QPoint(10, 25), QString::fromStdString(view::TabLabel(*page)));
        }
        const QImage expected = inkShape(reference, reference.rect(), red);
        // Two null images compare equal, so the reference must really contain text for the
        // comparison to mean anything.
        QVERIFY(expected.width() > 40);
        QCOMPARE(drawn, expected);
    }

    void qtInputReachesTheEngine() {
        Editor editor;
        QVERIFY(editor.show(640, 480));
        QMenu mapMenu;
        mapMenu.addAction("Zoom In");
        QMenu tileMenu;
        tileMenu.addAction("Zoom Out");
        // The tile page's menu comes first and the map page's second; the checks at the end tell
        // them apart.
        editor.canvas->setPopupMenus(&tileMenu, &mapMenu);
        auto* elsewhere = new QLineEdit;
        // The window takes ownership of the field. It is there as a second place for the keyboard
        // focus.
        editor.window.setMenuWidget(elsewhere);
        // Without a window manager the display may be slow to activate the
        // window; the application is told directly.
        editor.window.activateWindow();
        QApplication::setActiveWindow(&editor.window);
        QTRY_VERIFY(editor.window.isActiveWindow());
        elsewhere->show();
        elsewhere->setFocus();
        // Makes sure the focus starts outside the canvas, or the next check would pass without a
        // move.
        QCOMPARE(editor.window.focusWidget(), static_cast<QWidget*>(elsewhere));

        // Moving over the view takes the keyboard focus.
        QMouseEvent move(QEvent::MouseMove, QPointF(100, 100),
                         editor.canvas->mapToGlobal(QPointF(100, 100)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(editor.canvas, &move);
        QCOMPARE(editor.window.focusWidget(), static_cast<QWidget*>(editor.canvas));
        QCOMPARE(editor.engine.input.mouseX, 100);
        // A move Qt sends for a resting pointer (the layout changed under
        // it) leaves a text field its focus; a real move takes it.
        elsewhere->setFocus();
        // The same position as the move before it, which is what makes it a resting pointer; the
        // nudge below differs by a single pixel.
        QMouseEvent resting(QEvent::MouseMove, QPointF(100, 100),
                            editor.canvas->mapToGlobal(QPointF(100, 100)), Qt::NoButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(editor.canvas, &resting);
        QCOMPARE(editor.window.focusWidget(), static_cast<QWidget*>(elsewhere));
        QMouseEvent nudge(QEvent::MouseMove, QPointF(101, 100),
                          editor.canvas->mapToGlobal(QPointF(101, 100)), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(editor.canvas, &nudge);
        QCOMPARE(editor.window.focusWidget(), static_cast<QWidget*>(editor.canvas));

        // Press and release are sent apart so that the state in between, with the key held, can be
        // seen.
        QTest::keyPress(editor.canvas, Qt::Key_Control);
        QVERIFY(editor.engine.input.ctrlDown);
        QTest::keyRelease(editor.canvas, Qt::Key_Control);
        QVERIFY(!editor.engine.input.ctrlDown);

        // Tab stays in the view, where the window's keys make it switch pages.
        QTest::keyClick(editor.canvas, Qt::Key_Tab);
        QCOMPARE(editor.window.focusWidget(), static_cast<QWidget*>(editor.canvas));

        // Number pad 6 scrolls; the accessible name is the view's.
        QTest::keyClick(editor.canvas, Qt::Key_6, Qt::KeypadModifier);
        QCOMPARE(editor.display.scrollX, 20);
        QCOMPARE(editor.canvas->accessibleName(), QString("Map View"));

        // An angle of 120 is one notch of an ordinary wheel. The pixel delta is left empty, as
        // with a plain mouse.
        QWheelEvent wheel(QPointF(100, 100), editor.canvas->mapToGlobal(QPointF(100, 100)),
                          QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(editor.canvas, &wheel);
        QCOMPARE(editor.display.mapZoom, 3.0f);

        // The tools' cursors are the project's pictures.
        QCOMPARE(editor.canvas->cursor().shape(), Qt::ArrowCursor);
        editor.display.toolMode = view::ToolMode::FloodFill;
        // An empty layer is enough to make the project non-empty. The frame grabbed next lets the
        // view take up the new tool before its cursor is read.
        editor.workspace.project.PushBack(std::make_unique<model::MapLayer>());
        editor.canvas->grabFramebuffer();
        QCOMPARE(editor.canvas->cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(editor.canvas->cursor().pixmap().size(), QSize(32, 32));
        QCOMPARE(editor.canvas->cursor().hotSpot(), QPoint(6, 6));

        // The right button opens the map page's menu at the mouse.
        QTest::mouseClick(editor.canvas, Qt::RightButton, {}, QPoint(200, 150));
        // Waits for the menu, which may open only after the click has been handled.
        QTRY_VERIFY(mapMenu.isVisible());
        // Closed again so that no popup is left open when the test ends.
        mapMenu.hide();
        QVERIFY(!tileMenu.isVisible());
    }
};

QTEST_MAIN(MapCanvasTest)
#include "MapCanvasTest.moc"
