// The video-memory plan as the user meets it in the Hardware Budget dock: a
// three-layer map's blocks named with their owners and its registers listed,
// a layer pinned to a screen block through Layer Properties (Ctrl+Shift+L)
// and taken back with Ctrl+Z, and the verdict turning red when a fourth
// layer added with Add New Layer finds no room.

#include "DialogTestSupport.h"
#include "MenuItems.h"
#include "PrivateSettings.h"
#include "StartedWindow.h"
#include "gui/app/BudgetDock.h"
#include "gui/app/MainWindow.h"
#include "gui/app/VideoMemoryPlanView.h"
#include "gui/controls/CaptionedLabel.h"
#include "gui/layers/AddLayerDialog.h"
#include "gui/layers/LayerPropertiesDialog.h"
#include "model/ProjectEditing.h"
#include "model/TilesetRegistration.h"
#include "gui/view/MapCanvas.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace brixa;
using brixa::gui::MainWindow;

namespace {

// A page of 1024 tiles that are all different, also under flips: every
// tile's top-left pixel is set and its bottom row is empty, and rows 2 and 3
// spell out its number in binary.
model::Tileset* registerManyTiles(model::Workspace& workspace) {
    auto tileset = std::make_unique<model::Tileset>();
    tileset->path = "many.bmp";
    model::IndexedImage& image = tileset->image;
    image.width = 256;
    image.height = 256;
    image.palette[3] = 255; // colour 1: red
    image.pixels.assign(std::size_t(image.width * image.height), 0);
    std::vector<uint8_t> rgba(image.pixels.size() * 4, 0);
    for (int tile = 0; tile < 1024; ++tile) {
        const int left = (tile % 32) * 8;
        const int top = (tile / 32) * 8;
        auto set = [&](int x, int y) {
            const std::size_t at = std::size_t((top + y) * image.width + left + x);
            image.pixels[at] = 1;
            rgba[at * 4] = 255;
            rgba[at * 4 + 3] = 255;
        };
        set(0, 0);
        for (int bit = 0; bit < 10; ++bit)
            if (tile >> bit & 1)
                set(bit % 8, 2 + bit / 8);
    }
    model::ComputeTileMetrics(*tileset);
    return model::RegisterTileset(workspace, std::move(tileset), std::move(rgba));
}

QString nameOf(QWidget* widget) {
    return widget ? widget->accessibleName() : QString("no widget");
}

// The register lines of the plan, as screen readers hear them.
QStringList registerLines(gui::VideoMemoryPlanView& plan) {
    QStringList lines;
    for (gui::CaptionedLabel* label : plan.findChildren<gui::CaptionedLabel*>())
        if (label != plan.verdict())
            lines << label->text();
    return lines;
}

bool isRed(QWidget* widget) {
    const QColor text = widget->palette().color(QPalette::WindowText);
    return text.red() > 150 && text.green() < 80;
}

} // namespace

class VideoMemoryPlanDockTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { UsePrivateSettingsAsBrixa(); }

    void thePlanNamesItsBlocksFollowsAPinAndTurnsRedForAFourthLayer() {
        MainWindow window;
        QVERIFY(showStartedWindow(window, 1000, 700));
        app::Editor& editor = window.editor();
        model::Workspace& ws = editor.workspace;
        model::Tileset* tiles = registerManyTiles(ws);
        QVERIFY(tiles);
        // From the back: Sky, Hills, Ground; Ground shows 1000 different tiles.
        model::MapLayer* ground =
            model::CreateLayer(ws, "Ground", 64, 64, 1.0f, 1.0f, model::LayerKind::Primary, true);
        QVERIFY(ground);
        QVERIFY(model::CreateLayer(ws, "Hills", 64, 64, 1.0f, 1.0f, model::LayerKind::Secondary,
                                   false));
        QVERIFY(
            model::CreateLayer(ws, "Sky", 64, 64, 1.0f, 1.0f, model::LayerKind::Secondary, false));
        for (model::MapLayer* layer = ws.project.firstLayer; layer; layer = layer->next)
            for (std::size_t i = 0; i < layer->cellCount(); ++i) {
                layer->cells[i].tileset = uint8_t(tiles->id);
                layer->cells[i].tile = uint16_t(layer == ground && i < 1000 ? i : 0);
            }
        ws.changes.projectChanged(); // the cells were written behind the history's back
        window.refreshCommandStates();

        gui::MapCanvas* canvas = window.mapView();
        canvas->setFocus();
        QTest::keyClick(canvas, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
        gui::BudgetDock& dock = *window.budgetDock();
        QTRY_VERIFY(dock.isVisible());
        gui::VideoMemoryPlanView& plan = *dock.planView();
        QTRY_VERIFY(plan.isVisible());

        // 1000 tiles of 32 bytes fill screen blocks 0 to 15; the maps come
        // from the top, the front layer's first.
        const QString tilesOwner = "tiles of \"Sky\", \"Hills\" and \"Ground\"";
        QCOMPARE(nameOf(plan.screenBlock(0)), "Screen block 0: " + tilesOwner);
        QCOMPARE(nameOf(plan.screenBlock(15)), "Screen block 15: " + tilesOwner);
        QCOMPARE(nameOf(plan.screenBlock(16)), QString("Screen block 16: free"));
        QCOMPARE(nameOf(plan.screenBlock(31)), QString("Screen block 31: map of \"Ground\""));
        QCOMPARE(nameOf(plan.screenBlock(24)), QString("Screen block 24: map of \"Hills\""));
        QCOMPARE(nameOf(plan.screenBlock(20)), QString("Screen block 20: map of \"Sky\""));
        QCOMPARE(nameOf(plan.charBlock(2)),
                 QString("Character block 2 (screen blocks 16 to 23): map of \"Sky\""));
        QCOMPARE(registerLines(plan),
                 (QStringList{"\"Sky\": BG0CNT 0xD402: priority 2, character block 0, screen "
                              "block 20, 16 colours, 64 x 64 tiles",
                              "\"Hills\": BG1CNT 0xD801: priority 1, character block 0, screen "
                              "block 24, 16 colours, 64 x 64 tiles",
                              "\"Ground\": BG2CNT 0xDC00: priority 0, character block 0, screen "
                              "block 28, 16 colours, 64 x 64 tiles"}));
        QCOMPARE(plan.verdict()->text(), QString("Video mode 0; 56576 of 65536 bytes used"));
        QVERIFY(!isRed(plan.verdict()));
        QCOMPARE(brixa::testing::unnamedControls(dock), QStringList());
        // A free block and an owned one look different.
        const QImage bar = plan.grab().toImage();
        const auto shown = [&](QLabel* block) {
            return bar.pixelColor(block->geometry().center() + QPoint(0, 6));
        };
        QVERIFY(shown(plan.screenBlock(16)) != shown(plan.screenBlock(31)));

        // Layer Properties on the active layer, Ground: its map pinned to
        // screen block 18 with the keyboard.
        bool dialogShown = false;
        brixa::testing::whenModalShown<gui::LayerPropertiesDialog>(
            [&](gui::LayerPropertiesDialog& dialog) {
                dialogShown = true;
                QComboBox* screen = nullptr;
                for (QComboBox* choice : dialog.findChildren<QComboBox*>())
                    if (choice->accessibleName() == "Screen block")
                        screen = choice;
                QVERIFY(screen);
                QCOMPARE(screen->currentText(), QString("Automatic"));
                screen->setFocus();
                for (int step = 0; step < 19; ++step)
                    QTest::keyClick(screen, Qt::Key_Down);
                QCOMPARE(screen->currentText(), QString("Block 18"));
                QTest::mouseClick(
                    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                    Qt::LeftButton);
            });
        canvas->setFocus();
        QTest::keyClick(canvas, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(dialogShown);
        QCOMPARE(ground->pinnedScreenBlock, int8_t(18));
        // Pinned first; the others from the top again.
        QTRY_COMPARE(nameOf(plan.screenBlock(18)), QString("Screen block 18: map of \"Ground\""));
        QCOMPARE(nameOf(plan.screenBlock(21)), QString("Screen block 21: map of \"Ground\""));
        QCOMPARE(nameOf(plan.screenBlock(28)), QString("Screen block 28: map of \"Hills\""));
        QCOMPARE(nameOf(plan.screenBlock(24)), QString("Screen block 24: map of \"Sky\""));
        QCOMPARE(nameOf(plan.screenBlock(16)), QString("Screen block 16: free"));
        QTRY_VERIFY(!registerLines(plan).isEmpty());
        QVERIFY(registerLines(plan).last().startsWith("\"Ground\": BG2CNT 0xD200:"));
        QCOMPARE(ws.undo.undoName(), std::string("Layer Properties"));

        // One step back and forth.
        canvas->setFocus();
        QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(nameOf(plan.screenBlock(31)), QString("Screen block 31: map of \"Ground\""));
        QCOMPARE(ground->pinnedScreenBlock, model::kUnpinned);
        QTest::keyClick(canvas, Qt::Key_Y, Qt::ControlModifier);
        QTRY_COMPARE(nameOf(plan.screenBlock(18)), QString("Screen block 18: map of \"Ground\""));

        // A fourth layer of the same size: the free blocks left (16, 17, 22
        // and 23) hold no 8192-byte map.
        bool addShown = false;
        brixa::testing::whenModalShown<gui::AddLayerDialog>([&](gui::AddLayerDialog& dialog) {
            addShown = true;
            QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        });
        QVERIFY(clickMenuItem(window, "Layers", "Add New Layer"));
        QTRY_VERIFY(addShown);
        QTRY_VERIFY(plan.verdict()->text().startsWith("Does not fit"));
        QCOMPARE(plan.verdict()->text(),
                 QString("Does not fit:\n\"BG_Layer\": its map (8192 bytes) does not fit in "
                         "video memory: 4096 bytes over"));
        QVERIFY(isRed(plan.verdict()));
        QVERIFY(plan.verdict()->accessibleName().contains("4096 bytes over"));
        QCOMPARE(nameOf(plan.screenBlock(16)), QString("Screen block 16: free"));
    }
};

QTEST_MAIN(VideoMemoryPlanDockTest)
#include "VideoMemoryPlanDockTest.moc"
