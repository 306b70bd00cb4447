// The hardware budget as the user meets it: off on the first start, shown
// with Ctrl+Shift+B; painting a seventeenth palette turns its figure to a
// warning, tints the cells past the limit on the map page and fills in the
// status bar, and Ctrl+Z takes all of it back.

#include "gui/app/BudgetDock.h"

#include "DialogTestSupport.h"
#include "MapViewInput.h"
#include "PrivateSettings.h"
#include "StartedWindow.h"
#include "app/FrameCommands.h"
#include "gui/app/MainWindow.h"
#include "gui/controls/WrappingButton.h"
#include "model/Brush.h"
#include "model/ProjectEditing.h"
#include "model/TilesetRegistration.h"
#include "gui/view/MapCanvas.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QtTest>

using namespace brixa;
using brixa::gui::MainWindow;

namespace {

const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 255, 0);

// A tile page of two tiles, blank and one drawn in colour index `index`
// and shown as `shown`; `bankColour(bank)` gives colour 1 of each bank.
template <typename BankColour>
model::Tileset* registerTiles(model::Workspace& workspace, const char* path, uint8_t index,
                              const QColor& shown, BankColour bankColour) {
    auto tileset = std::make_unique<model::Tileset>();
    tileset->path = path;
    model::IndexedImage& image = tileset->image;
    image.width = 16;
    image.height = 8;
    for (int bank = 0; bank < 16; ++bank) {
        const QColor colour = bankColour(bank);
        const std::size_t at = std::size_t(bank * 16 + (index & 0x0F)) * 3;
        image.palette[at] = uint8_t(colour.red());
        image.palette[at + 1] = uint8_t(colour.green());
        image.palette[at + 2] = uint8_t(colour.blue());
    }
    std::vector<uint8_t> rgba;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const bool drawn = x >= 8;
            image.pixels.push_back(drawn ? index : 0);
            rgba.insert(rgba.end(),
                        {uint8_t(drawn ? shown.red() : 0), uint8_t(drawn ? shown.green() : 0),
                         uint8_t(drawn ? shown.blue() : 0), uint8_t(drawn ? 255 : 0)});
        }
    model::ComputeTileMetrics(*tileset);
    return model::RegisterTileset(workspace, std::move(tileset), std::move(rgba));
}

QLabel* figure(gui::BudgetDock& dock, const QString& name) {
    return dock.findChild<QLabel*>(name);
}

// What of the dock's texts does not show whole at the dock's width: a text
// wider than the part of the dock in view, one cut short at the bottom, or a
// scroll bar across. Empty when everything shows.
QString clippedText(gui::BudgetDock& dock) {
    auto* scroll = dock.findChild<QScrollArea*>();
    if (!scroll)
        return "no scroll area";
    if (scroll->horizontalScrollBar()->isVisible())
        return "a scroll bar across";
    const QRect inView = scroll->viewport()->rect();
    for (QLabel* label : dock.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        const QRect at(label->mapTo(scroll->viewport(), QPoint(0, 0)), label->size());
        const int needed =
            label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
        if (at.right() > inView.right() || label->height() < needed ||
            (!label->wordWrap() && label->width() < label->sizeHint().width()))
            return QString("\"%1\" at %2..%3 of %4")
                .arg(label->text())
                .arg(at.left())
                .arg(at.right())
                .arg(inView.right());
    }
    return {};
}

QString budgetPane(MainWindow& window) {
    for (QLabel* pane : window.statusBar()->findChildren<QLabel*>())
        if (pane->accessibleName().startsWith("Hardware budget"))
            return pane->isVisible() ? pane->text() : QString();
    return "no pane";
}

} // namespace

class BudgetDockTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { UsePrivateSettingsAsBrixa(); }

    void aSeventeenthPaletteIsWarnedOfAndTintedUntilItIsUndone() {
        MainWindow window;
        QVERIFY(showStartedWindow(window, 900, 600));
        gui::BudgetDock& dock = *window.budgetDock();
        QVERIFY(dock.isHidden()); // off on the first start

        app::Editor& editor = window.editor();
        model::Workspace& ws = editor.workspace;
        // Sixteen banks of different colours, and a page whose tile is in a
        // bank of a seventeenth colour.
        model::Tileset* sixteen = registerTiles(ws, "sixteen.bmp", 0x01, kBlue,
                                                [](int bank) { return QColor(bank * 15, 100, 0); });
        model::Tileset* another =
            registerTiles(ws, "another.bmp", 0x11, kGreen, [](int) { return QColor(7, 7, 250); });
        QVERIFY(sixteen && another);
        model::MapLayer* layer =
            model::CreateLayer(ws, "ground", 20, 12, 1.0f, 1.0f, model::LayerKind::Primary, true);
        QVERIFY(layer);
        for (std::size_t i = 0; i < layer->cellCount(); ++i) {
            layer->cells[i].tileset = uint8_t(sixteen->id);
            layer->cells[i].tile = 1;
            layer->cells[i].palette = uint8_t(i < 16 ? i : 0);
        }
        ws.changes.projectChanged(); // the cells were written behind the history's back
        editor.display.mapZoom = 2.0f;
        editor.display.centreFrameMask = false;
        editor.display.showFrameMask = false;
        ws.project.showMapGrid = false;
        editor.display.showLayerBounds = false;
        ws.project.activeTilesetId = another->id;
        model::AddTilesetCell(*editor.brushes.find(another->id), 1, 0, *another);
        window.refreshCommandStates();
        QCOMPARE(budgetPane(window), QString("Tiles 1/1024  Palettes 16/16"));

        gui::MapCanvas* canvas = window.mapView();
        canvas->setFocus();
        QTest::keyClick(canvas, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_VERIFY(dock.isVisible());
        QTest::keyClick(canvas, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(editor.display.showOverBudgetCells);
        QTRY_COMPARE(figure(dock, "Unique palettes")->text(), QString("16 of 16"));
        QVERIFY(dock.warningButton()->isHidden());

        QTest::mouseMove(canvas, centreOf(2, 5));
        QTest::mousePress(canvas, Qt::LeftButton, {}, centreOf(2, 5));
        for (int column = 3; column <= 6; ++column)
            dragWithLeftButton(canvas, centreOf(column, 5));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, centreOf(6, 5));
        QTest::mouseMove(canvas, centreOf(15, 10)); // the brush preview out of the way

        QTRY_COMPARE(figure(dock, "Unique palettes")->text(), QString("17 of 16, over by 1"));
        QCOMPARE(figure(dock, "Unique palettes")->accessibleName(),
                 QString("Unique palettes: 17 of 16, over by 1"));
        QVERIFY(figure(dock, "Unique palettes")->palette().color(QPalette::WindowText).red() > 150);
        QVERIFY(dock.warningButton()->isVisible());
        // At the width the dock comes up with, the warning and every figure
        // wrap instead of running out of sight.
        QTRY_COMPARE(clippedText(dock), QString());
        QVERIFY(dock.warningButton()->textLabel()->text().contains("first cell past the limit"));
        QCOMPARE(brixa::testing::unnamedControls(dock), QStringList());
        QVERIFY(dock.warningButton()->accessibleName().contains("Unique palettes: 17 of 16"));
        QCOMPARE(budgetPane(window), QString("Tiles 1/1024  Palettes 17/16"));
        // The painted cells carry the seventeenth palette: tinted red over green.
        for (int column = 2; column <= 6; ++column) {
            const QColor tinted = shownAt(canvas, column, 5);
            QVERIFY2(tinted.red() > 80 && tinted.green() < 200,
                     qPrintable(QString("%1: %2").arg(column).arg(tinted.name())));
        }
        QCOMPARE(shownAt(canvas, 7, 5), kBlue);
        QCOMPARE(shownAt(canvas, 3, 0), kBlue); // the sixteen come first

        // The warning scrolls the map page to the first tinted cell, (2, 5).
        editor.display.scrollX = 4000;
        editor.display.scrollY = 4000;
        QSignalSpy scrolled(&dock, &gui::BudgetDock::scrolledToOverBudgetCell);
        QTest::mouseClick(dock.warningButton(), Qt::LeftButton);
        QCOMPARE(scrolled.count(), 1);
        const QPoint first =
            centreOf(2, 5) - QPoint(editor.display.scrollX, editor.display.scrollY);
        QVERIFY2(canvas->rect().contains(first),
                 qPrintable(QString("%1, %2").arg(first.x()).arg(first.y())));
        editor.display.scrollX = 0;
        editor.display.scrollY = 0;

        canvas->setFocus();
        QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(figure(dock, "Unique palettes")->text(), QString("16 of 16"));
        QVERIFY(dock.warningButton()->isHidden());
        QCOMPARE(budgetPane(window), QString("Tiles 1/1024  Palettes 16/16"));
        for (int column = 2; column <= 6; ++column)
            QCOMPARE(shownAt(canvas, column, 5), kBlue);
    }

    // What the map costs on the cartridge: worked out once the dock shows,
    // "…" from the moment a stroke changes the map until the figures of the
    // painted map are ready, and stored as they are once None is chosen.
    void theCartridgeFiguresFollowPaintingAndTheChosenCompression() {
        MainWindow window;
        QVERIFY(showStartedWindow(window, 900, 600));
        app::Editor& editor = window.editor();
        model::Workspace& ws = editor.workspace;
        model::Tileset* blue =
            registerTiles(ws, "blue.bmp", 0x01, kBlue, [](int) { return QColor(0, 0, 250); });
        model::Tileset* green =
            registerTiles(ws, "green.bmp", 0x02, kGreen, [](int) { return QColor(0, 250, 0); });
        QVERIFY(blue && green);
        model::MapLayer* layer =
            model::CreateLayer(ws, "ground", 20, 12, 1.0f, 1.0f, model::LayerKind::Primary, true);
        QVERIFY(layer);
        for (std::size_t i = 0; i < layer->cellCount(); ++i) {
            layer->cells[i].tileset = uint8_t(blue->id);
            layer->cells[i].tile = 1;
        }
        ws.changes.projectChanged();
        editor.display.mapZoom = 2.0f;
        editor.display.centreFrameMask = false;
        editor.display.showFrameMask = false;
        ws.project.showMapGrid = false;
        ws.project.activeTilesetId = green->id;
        model::AddTilesetCell(*editor.brushes.find(green->id), 1, 0, *green);
        window.refreshCommandStates();

        gui::MapCanvas* canvas = window.mapView();
        canvas->setFocus();
        QTest::keyClick(canvas, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
        gui::BudgetDock& dock = *window.budgetDock();
        QTRY_VERIFY(dock.isVisible());
        auto total = [&] {
            QLabel* label = figure(dock, "ROM bytes of the map");
            return label ? label->text() : QString("no figure");
        };
        QTRY_VERIFY(total() != QString("…") && total() != QString("no figure"));
        const QString before = total();
        QLabel* ground = figure(dock, "Cartridge: Map ground");
        QVERIFY(ground);
        QVERIFY2(ground->text().startsWith("480 bytes raw, ") && ground->text().contains("(lz77)"),
                 qPrintable(ground->text()));

        QTest::mouseMove(canvas, centreOf(2, 5));
        QTest::mousePress(canvas, Qt::LeftButton, {}, centreOf(2, 5));
        for (int column = 3; column <= 6; ++column)
            dragWithLeftButton(canvas, centreOf(column, 5));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, centreOf(6, 5));
        QTRY_COMPARE(total(), QString("…"));
        // One more palette and one more tile, and a map LZ77 packs less well.
        QTRY_VERIFY(total() != QString("…"));
        QVERIFY2(total().toInt() > before.toInt(), qPrintable(before + " then " + total()));
        QVERIFY(figure(dock, "Cartridge: Tiles, group 1")->text().startsWith("64 bytes raw, "));

        auto* compression = dock.findChild<QComboBox*>();
        QVERIFY(compression);
        QCOMPARE(compression->accessibleName(), QString("Compression"));
        compression->setFocus();
        QTest::keyClick(compression, Qt::Key_Home);
        QCOMPARE(compression->currentText(), QString("None"));
        QTRY_VERIFY(figure(dock, "Cartridge: Map ground") &&
                    figure(dock, "Cartridge: Map ground")->text() ==
                        QString("480 bytes raw, stored as they are"));
        QCOMPARE(total(), QString::number(2 * 32 + 2 * 32 + 480));
        QTRY_COMPARE(clippedText(dock), QString());
        QCOMPARE(brixa::testing::unnamedControls(dock), QStringList());
    }

    // A map from the New Map Wizard before any tile page: its cells are
    // empty, not errors, and the dock says nothing in red.
    void aNewMapWithoutTilePagesHasNoDataErrors() {
        MainWindow window;
        QVERIFY(showStartedWindow(window, 900, 600));
        gui::MapCanvas* canvas = window.mapView();
        canvas->setFocus();
        bool wizardShown = false;
        brixa::testing::whenModalShown<QDialog>([&](QDialog& wizard) {
            wizardShown = true;
            QTest::mouseClick(wizard.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        });
        QTest::keyClick(canvas, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(wizardShown);
        QVERIFY(window.workspace().project.firstLayer);

        gui::BudgetDock& dock = *window.budgetDock();
        QTest::keyClick(canvas, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_VERIFY(dock.isVisible());
        QTRY_VERIFY(figure(dock, "Unique palettes"));
        QCOMPARE(figure(dock, "Data errors"), nullptr);
        QVERIFY(dock.warningButton()->isHidden());
        for (QLabel* label : dock.findChildren<QLabel*>())
            QVERIFY2(label->palette().color(QPalette::WindowText).red() < 150 ||
                         !label->isVisible(),
                     qPrintable(label->text()));
    }

    // The demo's three tile layers get map arrays of their own names under
    // the built-in export definition, so a new user is not greeted with a
    // warning about array names.
    void theDemoOpensWithoutAnArrayNameWarning() {
        MainWindow window;
        QVERIFY(showStartedWindow(window, 900, 600));
        QVERIFY(app::OpenMapFile(window.editor(), BRIXA_SOURCE_DIR "/examples/demo/demo.brx"));
        gui::MapCanvas* canvas = window.mapView();
        canvas->setFocus();
        if (window.budgetDock()->isHidden())
            QTest::keyClick(canvas, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
        gui::BudgetDock& dock = *window.budgetDock();
        QTRY_VERIFY(dock.isVisible());
        QTRY_VERIFY(figure(dock, "Layer \"Ground\"") != nullptr);
        QCOMPARE(figure(dock, "Export"), nullptr);
    }
};

QTEST_MAIN(BudgetDockTest)
#include "BudgetDockTest.moc"
