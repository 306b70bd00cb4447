// The Palette Remapper dock as an artist uses it beside the map: opened with
// its key, a swatch clicked and its colour changed in the colour chooser shows
// on the map page, in the overview and in the page's file, and Ctrl+Z takes
// it back; tiles picked on the tile page move into another bank and the map
// shows the same picture.

#include "gui/tools/PaletteRemapperDock.h"

#include "DialogTestSupport.h"
#include "MapViewInput.h"
#include "OverviewColour.h"
#include "PrivateSettings.h"
#include "StartedWindow.h"
#include "gui/app/MainWindow.h"
#include "gui/app/OverviewDock.h"
#include "app/TilesetCommands.h"
#include "io/ImageFile.h"
#include "model/Brush.h"
#include "model/ProjectEditing.h"
#include "model/Tileset.h"
#include "gui/tools/PaletteSwatches.h"
#include "gui/view/MapCanvas.h"
#include "view/TilePageLayout.h"

#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace brixa;
using brixa::gui::MainWindow;
using brixa::testing::whenModalShown;

namespace {

// Pixels on screen are compared with these exactly. Red and green are the colours of the two tiles
// below; blue is in neither until the chooser brings it.
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
const QColor kBlue(0, 0, 255);

// Tile 0 red (index 1), tile 1 green in bank 1 (index 18).
model::IndexedImage twoTilePage() {
    model::IndexedImage image;
    image.width = 16;
    image.height = 8;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            image.pixels.push_back(x < 8 ? 1 : 18);
    // A bank is 16 entries, so index 18 is entry 2 of bank 1. Each entry takes three palette
    // bytes: byte 3 is the red of entry 1, byte 55 the green of entry 18.
    image.palette[1 * 3] = 255;
    image.palette[18 * 3 + 1] = 255;
    return image;
}

// Reads the page afresh from disk, so the caller sees what was written and not what the editor
// holds in memory. A failed load only logs its message, and the caller still gets an image.
model::IndexedImage fileImage(const std::string& path) {
    model::Tileset read;
    read.path = path;
    std::vector<uint8_t> rgba;
    std::string message;
    if (!io::LoadImageFile(read, message, rgba))
        qWarning("%s", message.c_str());
    return read.image;
}

// Searches the children at any depth and returns the first of type T with that accessible name, or
// null.
template <typename T> T* named(QWidget& parent, const QString& name) {
    for (T* widget : parent.findChildren<T*>())
        if (widget->accessibleName() == name)
            return widget;
    return nullptr;
}

} // namespace

// One long test, since each step starts from the state the one before left: the colour edit is
// undone before tile 1 is painted, and the move to bank 0 needs that tile in the brush and on the
// map.
class PaletteRemapperDockTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { UsePrivateSettingsAsBrixa(); }

    void aColourEditedInTheDockShowsOnTheMapAndUndoTakesItBack() {
        // Declared before the window, so it is destroyed after it and the page's file stays in
        // place while the window lives.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const std::string path = folder.filePath("page.png").toStdString();
        std::string message;
        QVERIFY2(io::WriteImageFile(path, twoTilePage(), message), message.c_str());

        MainWindow window;
        QVERIFY(showStartedWindow(window, 1200, 900));
        app::Editor& editor = window.editor();
        QCOMPARE(app::LoadTilesetFiles(editor.workspace, {path}), 1);
        const int id = editor.workspace.project.activeTilesetId;
        editor.workspace.undo.SetUndoLimit(10);
        model::MapLayer* layer = model::CreateLayer(editor.workspace, "ground", 20, 12, 1.0f, 1.0f,
                                                    model::LayerKind::Primary, true);
        QVERIFY(layer);
        for (std::size_t i = 0; i < layer->cellCount(); ++i)
            layer->cells[i] = {0, uint8_t(id), 0, 0, 0, 0};
        // At zoom 2 a tile of 8 pixels takes 16 on screen, on the map as on the tile page; the
        // positions below count on that. Mask and grids are off so that nothing of theirs falls on
        // a pixel that is read.
        editor.display.mapZoom = 2.0f;
        editor.display.tileZoom = 2.0f;
        editor.display.centreFrameMask = false;
        editor.display.showFrameMask = false;
        editor.workspace.project.showMapGrid = false;
        editor.workspace.project.showTileGrid = false;
        window.refreshCommandStates();
        editor.workspace.changes.projectChanged(); // made in code, not opened

        gui::MapCanvas* canvas = window.mapView();
        canvas->setFocus();
        // The point (56, 72), the middle of map cell (3, 4), which mapCell names for the overview.
        const QPoint cell(3 * 16 + 8, 4 * 16 + 8);
        QCOMPARE(shownAt(canvas, cell), kRed);
        // The overview beside it shows the map too.
        QTest::keyClick(canvas, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
        gui::OverviewPicture* overview = window.overviewDock()->picture();
        QTRY_VERIFY(!overview->pictureArea().isEmpty());
        const model::CellCoord mapCell{3, 4};
        QTRY_COMPARE(overviewColourOf(*overview, mapCell), kRed.rgb());

        // Tools > Palette Remapper's key opens the dock beside the map.
        auto* dock = window.findChild<gui::PaletteRemapperDock*>();
        QVERIFY(dock);
        QVERIFY(dock->isHidden());
        QTest::keyClick(canvas, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(dock->isVisible());
        QVERIFY(
            editor.state(app::CommandId::PaletteRemapper, app::CommandSurface::MainMenu).checked);
        QCOMPARE(dock->accessibleName(), QString("Palette Remapper"));
        QCOMPARE(brixa::testing::unnamedControls(*dock), QStringList());
        auto* pages = named<QComboBox>(*dock, "Tile Page");
        QVERIFY(pages);
        QCOMPARE(pages->currentText(), QString("page"));
        gui::PaletteSwatches* swatches = dock->swatches();
        QTRY_VERIFY(swatches->isVisible() && swatches->width() > 0);

        // A click on colour 1 of bank 0 chooses it.
        QTest::mouseClick(swatches, Qt::LeftButton, {}, swatches->swatchRect(1).center());
        QCOMPARE(swatches->chosen(), 1);
        auto* chosen = named<QLabel>(*dock, "Chosen Colour");
        QVERIFY(chosen);
        QCOMPARE(chosen->text(), QString("Bank 0, colour 1: #FF0000"));

        // Edit Colour opens the colour chooser at that colour; blue is picked.
        QColor offered;
        // Set up before the click, since the chooser is modal and holds the click until it is
        // closed; the handler answers it meanwhile, so offered is filled by the time it is
        // compared.
        whenModalShown<QColorDialog>([&offered](QColorDialog& chooser) {
            offered = chooser.currentColor();
            chooser.setCurrentColor(kBlue);
            chooser.accept();
        });
        auto* edit = named<QPushButton>(*dock, "Edit Colour");
        QVERIFY(edit);
        QTest::mouseClick(edit, Qt::LeftButton);
        QCOMPARE(offered, kRed);
        QCOMPARE(named<QLabel>(*dock, "Remapper Result")->text(),
                 QString("Bank 0 colour 1 is #0000FF now."));
        QTRY_COMPARE(shownAt(canvas, cell), kBlue);
        QTRY_COMPARE(overviewColourOf(*overview, mapCell), kBlue.rgb());
        QCOMPARE(chosen->text(), QString("Bank 0, colour 1: #0000FF"));
        // Entry 1 starts at byte 3, so in the file its red must be gone and its blue full: the
        // edit reaches the disk without a save command, and the undo below must rewrite the file
        // too.
        model::IndexedImage written = fileImage(path);
        QCOMPARE(int(written.palette[5]), 255);
        QCOMPARE(int(written.palette[3]), 0);
        QCOMPARE(QString::fromStdString(editor.workspace.undo.undoName()), QString("Edit Colour"));

        // Ctrl+Z in the map view takes the edit back everywhere.
        canvas->setFocus();
        QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(shownAt(canvas, cell), kRed);
        QTRY_COMPARE(overviewColourOf(*overview, mapCell), kRed.rgb());
        QTRY_COMPARE(chosen->text(), QString("Bank 0, colour 1: #FF0000"));
        written = fileImage(path);
        QCOMPARE(int(written.palette[3]), 255);
        QCOMPARE(int(written.palette[5]), 0);

        // Tile 1, picked on the tile page and painted, moves into bank 0 and
        // still shows green.
        QTest::keyClick(canvas, Qt::Key_Tab);
        QVERIFY(editor.display.tilePageShown);
        const QPoint tileOne(16 + 8, view::kTileImageTop + 8);
        QTest::mouseMove(canvas, tileOne);
        QTest::mouseClick(canvas, Qt::LeftButton, {}, tileOne);
        QCOMPARE(int(editor.brushes.find(id)->cellCount), 1);
        QTest::keyClick(canvas, Qt::Key_Space);
        QVERIFY(!editor.display.tilePageShown);
        QTest::mouseMove(canvas, cell);
        QTest::mouseClick(canvas, Qt::LeftButton, {}, cell);
        // The brush preview follows the pointer, so the pointer goes away to cell (15, 10) before
        // the painted cell is read. That cell took bank 1 from its tile, as 18 / 16 is 1.
        QTest::mouseMove(canvas, QPoint(15 * 16, 10 * 16));
        QCOMPARE(int(model::CellAt(*layer, 3, 4).palette), 1);
        QTRY_COMPARE(shownAt(canvas, cell), kGreen);

        auto* bank = named<QComboBox>(*dock, "Bank");
        QVERIFY(bank);
        QCOMPARE(bank->currentIndex(), 0); // the chosen swatch's bank
        QTest::mouseClick(named<QPushButton>(*dock, "Move Brush Tiles to Bank"), Qt::LeftButton);
        QCOMPARE(named<QLabel>(*dock, "Remapper Result")->text(),
                 QString("Moved 1 tile to bank 0: 1 of its 1 colour went into free entries."));
        // The bank is kept both on the map cell and for the tile in its page, and the move must
        // change the two together.
        QCOMPARE(int(model::CellAt(*layer, 3, 4).palette), 0);
        QCOMPARE(int(model::TilePaletteBank(*editor.workspace.registry.find(id), 1)), 0);
        // The cell was green before the move too, so a polling compare could pass at once on an
        // old frame; a fixed wait gives the view time to repaint first.
        QTest::qWait(50);
        QCOMPARE(shownAt(canvas, cell), kGreen);
        // Cell (4, 4) still holds tile 0: green went into a free entry, and the red of bank 0 was
        // left alone.
        QCOMPARE(shownAt(canvas, cell + QPoint(16, 0)), kRed);
        canvas->setFocus();
        // Undo puts the cell back into bank 1, and the picture must be the same from either bank.
        QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(int(model::CellAt(*layer, 3, 4).palette), 1);
        QCOMPARE(shownAt(canvas, cell), kGreen);
    }
};

QTEST_MAIN(PaletteRemapperDockTest)
#include "PaletteRemapperDockTest.moc"
