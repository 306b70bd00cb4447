// Painting in the editor window as a user does it: a stroke dragged with the
// mouse over the map shows the brush's tile, and Ctrl+Z brings the old tiles
// back on screen and in the status bar.

#include "DialogTestSupport.h"
#include "MapViewInput.h"
#include "PrivateSettings.h"
#include "StartedWindow.h"
#include "gui/app/MainWindow.h"
#include "gui/app/NewMapWizardDialog.h"
#include "gui/controls/CaptionedLabel.h"
#include "model/Brush.h"
#include "model/ProjectEditing.h"
#include "model/TilesetRegistration.h"
#include "gui/view/MapCanvas.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>
#include <QtTest>

using namespace brixa;
using brixa::gui::MainWindow;

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// Four tiles: 0 blank, 1 red, 2 green, 3 blue, each of one opaque index.
model::Tileset* registerColours(model::Workspace& workspace) {
    auto tileset = std::make_unique<model::Tileset>();
    tileset->path = "colours.bmp";
    model::IndexedImage& image = tileset->image;
    image.width = 32;
    image.height = 8;
    const uint8_t indices[4] = {0x00, 0x11, 0x22, 0x33};
    const QColor colours[4] = {Qt::black, kRed, QColor(0, 255, 0), kBlue};
    for (int i = 0; i < 4; ++i) {
        image.palette[std::size_t(indices[i]) * 3] = uint8_t(colours[i].red());
        image.palette[std::size_t(indices[i]) * 3 + 1] = uint8_t(colours[i].green());
        image.palette[std::size_t(indices[i]) * 3 + 2] = uint8_t(colours[i].blue());
    }
    std::vector<uint8_t> rgba;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const int tile = x / 8;
            image.pixels.push_back(indices[tile]);
            rgba.insert(rgba.end(), {uint8_t(colours[tile].red()), uint8_t(colours[tile].green()),
                                     uint8_t(colours[tile].blue()), uint8_t(tile == 0 ? 0 : 255)});
        }
    model::ComputeTileMetrics(*tileset);
    return model::RegisterTileset(workspace, std::move(tileset), std::move(rgba));
}

// The regions of the paint events a widget receives.
class PaintRegions : public QObject {
public:
    explicit PaintRegions(QWidget* widget) { widget->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return QObject::eventFilter(watched, event);
    }
};

// One stroke along a row, then the mouse away from it so the brush preview
// is not in the way.
void strokeAlongRow(gui::MapCanvas* canvas, int row, int from, int to) {
    QTest::mouseMove(canvas, centreOf(from, row));
    QTest::mousePress(canvas, Qt::LeftButton, {}, centreOf(from, row));
    for (int column = from + 1; column <= to; ++column)
        dragWithLeftButton(canvas, centreOf(column, row));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, centreOf(to, row));
    QTest::mouseMove(canvas, centreOf(15, 10));
}

} // namespace

class PaintStrokeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        UsePrivateSettingsAsBrixa();
    }

    // A blue map of 20 x 12 cells with a red brush, as if just opened.
    void openBlueMap(MainWindow& window) {
        QVERIFY(showStartedWindow(window, 800, 600));

        app::Editor& editor = window.editor();
        model::Tileset* colours = registerColours(editor.workspace);
        QVERIFY(colours);
        model::MapLayer* layer = model::CreateLayer(editor.workspace, "ground", 20, 12, 1.0f, 1.0f,
                                                    model::LayerKind::Primary, true);
        QVERIFY(layer);
        for (std::size_t i = 0; i < layer->cellCount(); ++i)
            layer->cells[i].tile = 3; // blue everywhere
        editor.workspace.changes.projectChanged(); // as an opened map tells it
        editor.display.mapZoom = 2.0f;
        editor.display.centreFrameMask = false;
        editor.display.showFrameMask = false;
        editor.workspace.project.showMapGrid = false;
        editor.workspace.project.activeTilesetId = colours->id;
        model::AddTilesetCell(*editor.brushes.find(colours->id), 1, 0, *colours); // red
        editor.workspace.undo.MarkClean();
        editor.workspace.project.modified = false;
        window.refreshCommandStates();
        window.mapView()->setFocus();
    }

    void aStrokeShowsOnTheMapAndCtrlZTakesItBack() {
        MainWindow window;
        openBlueMap(window);
        app::Editor& editor = window.editor();
        gui::MapCanvas* canvas = window.mapView();
        strokeAlongRow(canvas, 3, 2, 6);

        for (int column = 2; column <= 6; ++column)
            QCOMPARE(shownAt(canvas, column, 3), kRed);
        QCOMPARE(shownAt(canvas, 7, 3), kBlue);
        QCOMPARE(shownAt(canvas, 4, 2), kBlue);
        QVERIFY(editor.workspace.project.modified);

        QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
        for (int column = 2; column <= 7; ++column)
            QCOMPARE(shownAt(canvas, column, 3), kBlue);
    }

    // The status bar names the cell under a pointer that stays still as it is
    // now: after Ctrl+Z its old tile; after a new map nothing of the old one.
    void theCellUnderAStillPointerIsNamedAfterCtrlZAndANewMap() {
        MainWindow window;
        openBlueMap(window);
        gui::MapCanvas* canvas = window.mapView();
        gui::CaptionedLabel* cell = nullptr;
        for (auto* pane : window.statusBar()->findChildren<gui::CaptionedLabel*>())
            if (pane->caption() == "Cell")
                cell = pane;
        QVERIFY(cell);

        QTest::mouseMove(canvas, centreOf(4, 3));
        QTest::mouseClick(canvas, Qt::LeftButton, {}, centreOf(4, 3));
        QCOMPARE(shownAt(canvas, 4, 3), kRed);
        QTRY_COMPARE(cell->text(), QString(" (4, 3)  ground: colours tile 1 (0x1)"));

        QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
        // The brush preview still covers the cell on screen.
        QCOMPARE(model::CellAt(*window.workspace().project.activeLayer, 4, 3).tile, uint16_t(3));
        QTRY_COMPARE(cell->text(), QString(" (4, 3)  ground: colours tile 3 (0x3)"));

        bool wizardShown = false;
        testing::whenModalShown<gui::NewMapWizardDialog>([&](gui::NewMapWizardDialog& wizard) {
            wizardShown = true;
            QTest::mouseClick(wizard.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        });
        QTest::keyClick(canvas, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(wizardShown);
        // The wizard took the pointer from the view for a while: nothing is
        // named until it comes back, and then the new map's cell.
        QTRY_VERIFY2(!cell->text().contains("ground"), qPrintable(cell->text()));
        QVERIFY2(cell->text().isEmpty() || cell->text().startsWith(" (4, 3)  BG_Layer0"),
                 qPrintable(cell->text()));
        QTest::mouseMove(canvas, centreOf(5, 3));
        QTRY_VERIFY2(cell->text().startsWith(" (5, 3)  BG_Layer0"), qPrintable(cell->text()));
    }

    // On a fresh settings folder the history is deep enough for every stroke,
    // Ctrl+Y brings them back, and the title marks the map unsaved exactly
    // while it differs from the one opened.
    void threeStrokesComeOffWithCtrlZAndBackWithCtrlY() {
        MainWindow window;
        openBlueMap(window);
        gui::MapCanvas* canvas = window.mapView();
        QVERIFY(window.windowTitle().endsWith("[*]"));
        QVERIFY(!window.isWindowModified());

        const int rows[3] = {2, 5, 8};
        strokeAlongRow(canvas, rows[0], 1, 4);
        QTRY_VERIFY(window.isWindowModified());
        strokeAlongRow(canvas, rows[1], 3, 6);
        strokeAlongRow(canvas, rows[2], 5, 8);
        auto shows = [&](int strokes) {
            for (int i = 0; i < 3; ++i) {
                const int from = 1 + 2 * i;
                const QColor expected = i < strokes ? kRed : kBlue;
                if (shownAt(canvas, from, rows[i]) != expected ||
                    shownAt(canvas, from + 3, rows[i]) != expected)
                    return false;
            }
            return shownAt(canvas, 12, rows[0]) == kBlue;
        };
        QVERIFY(shows(3));
        // The buttons say what they would do.
        QAction* undo = window.toolbar()->actions()[9];
        QAction* redo = window.toolbar()->actions()[10];
        QTRY_COMPARE(undo->toolTip(), QString("Undo Paint"));
        QVERIFY(!redo->isEnabled());

        for (int left = 2; left >= 0; --left) {
            QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
            QVERIFY2(shows(left), qPrintable(QString("after undo to %1 strokes").arg(left)));
        }
        QTRY_VERIFY(!window.isWindowModified());
        QTRY_COMPARE(redo->toolTip(), QString("Redo Paint"));
        QVERIFY(redo->isEnabled());
        for (int done = 1; done <= 3; ++done) {
            QTest::keyClick(canvas, Qt::Key_Y, Qt::ControlModifier);
            QVERIFY2(shows(done), qPrintable(QString("after redo to %1 strokes").arg(done)));
        }
        QTRY_VERIFY(window.isWindowModified());
    }

    // The brush preview lies between the layer it paints and the layers
    // above: a layer above covers it where its tiles are, and the preview
    // shows through where they are blank.
    void aLayerAboveTheBrushPreviewCoversItOnScreen() {
        MainWindow window;
        openBlueMap(window);
        app::Editor& editor = window.editor();
        model::MapLayer* ground = editor.workspace.project.activeLayer;
        model::MapLayer* walls = model::CreateLayer(editor.workspace, "walls", 20, 12, 1.0f, 1.0f,
                                                    model::LayerKind::Secondary, false);
        QVERIFY(walls);
        QCOMPARE(editor.workspace.project.activeLayer, ground);
        // Made at the bottom; moved above the ground.
        editor.workspace.project.PushBack(editor.workspace.project.UnlinkLayer(walls));
        const uint8_t tileset = ground->cells[0].tileset;
        const auto green = [](int column, int row) { return (column + row) % 2 == 0; };
        for (int row = 0; row < 12; ++row)
            for (int column = 0; column < 20; ++column)
                model::CellAt(*walls, column,
                              row) = {uint16_t(green(column, row) ? 2 : 0), tileset, 0, 0, 0, 0};
        gui::MapCanvas* canvas = window.mapView();
        const QColor kGreen(0, 255, 0);
        // Every pixel of cells 4 to 10 of row 4, with the brush over `brushColumn`.
        const auto showsRow = [&](int brushColumn) {
            const QImage frame = canvas->grabFramebuffer();
            const qreal scale = frame.width() / qreal(canvas->width());
            for (int column = 4; column <= 10; ++column) {
                const QColor expected = green(column, 4)        ? kGreen
                                        : column == brushColumn ? kRed
                                                                : kBlue;
                for (int y = 4 * kCell; y < 5 * kCell; ++y)
                    for (int x = column * kCell; x < (column + 1) * kCell; ++x)
                        if (frame.pixelColor(int(x * scale), int(y * scale)) != expected)
                            return QString("cell %1: (%2, %3) shows %4")
                                .arg(column)
                                .arg(x)
                                .arg(y)
                                .arg(frame.pixelColor(int(x * scale), int(y * scale)).name());
            }
            return QString();
        };
        for (const int column : {6, 7, 8, 5}) {
            QTest::mouseMove(canvas, centreOf(column, 4));
            const QString wrong = showsRow(column);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        }
    }

    // Drawn in software, the window repaints only where the brush preview
    // was and where it went, and a change of the status bar leaves the map
    // view alone. (The GL surface is composed into the window whole.)
    void aPointerMoveRepaintsOnlyTheCellsThePreviewLeftAndEntered() {
        MainWindow window;
        openBlueMap(window);
        gui::MapCanvas* canvas = window.mapView();
        if (canvas->drawing() == gui::CanvasDrawing::OpenGL)
            QSKIP("the OpenGL surface repaints as a whole");
        QTest::mouseMove(canvas, centreOf(3, 3));
        QTest::qWait(50);
        PaintRegions regions(canvas);
        QTest::mouseMove(canvas, centreOf(4, 3));
        QTRY_VERIFY(!regions.painted.isEmpty());
        QTest::qWait(50);
        // The two cells, and the few pixels a preview's outline may reach
        // beyond them.
        const QRect cells(3 * kCell - 4, 3 * kCell - 4, 2 * kCell + 8, kCell + 8);
        QVERIFY2(cells.contains(regions.painted.boundingRect()),
                 qPrintable(QString("%1,%2 %3x%4")
                                .arg(regions.painted.boundingRect().x())
                                .arg(regions.painted.boundingRect().y())
                                .arg(regions.painted.boundingRect().width())
                                .arg(regions.painted.boundingRect().height())));
        QVERIFY(shownAt(canvas, 4, 3) != kBlue); // the preview is where the pointer is
        QCOMPARE(shownAt(canvas, 3, 3), kBlue);

        // The pictures of the cells the preview covers catch up a frame later;
        // let the view settle before the status bar changes.
        QTest::qWait(300);
        regions.painted = QRegion();
        window.statusBar()->showMessage("A message of the status bar");
        QTest::qWait(50);
        QVERIFY2(regions.painted.isEmpty(),
                 qPrintable(QString("%1,%2 %3x%4")
                                .arg(regions.painted.boundingRect().x())
                                .arg(regions.painted.boundingRect().y())
                                .arg(regions.painted.boundingRect().width())
                                .arg(regions.painted.boundingRect().height())));
    }

    // A paint after a stroke and a move of the mouse draws only around what
    // changed, and the frame is the one a window drawing everything shows.
    void aPaintDrawsOnlyWhatChangedAndShowsWhatAWholePaintShows() {
        MainWindow window;
        openBlueMap(window);
        gui::MapCanvas* canvas = window.mapView();
        strokeAlongRow(canvas, 3, 2, 6);
        QTest::mouseMove(canvas, centreOf(9, 7));
        QTest::mouseMove(canvas, centreOf(10, 7));
        const QImage partly = canvas->grabFramebuffer();
        const view::FrameDamage& damage = canvas->lastPaintDamage();
        QVERIFY(!damage.whole);
        qint64 area = 0;
        for (const view::PixelRect& rect : damage.rects)
            area += qint64(rect.right - rect.left) * (rect.bottom - rect.top);
        QVERIFY2(area < canvas->width() * canvas->height() / 20, qPrintable(QString::number(area)));

        // A framebuffer of a new size is drawn whole; back at the old size
        // with the pointer where it was, it must show the same.
        const QSize size = window.size();
        window.resize(size.width() + 8, size.height());
        QTRY_VERIFY(canvas->width() != partly.width() / partly.devicePixelRatio());
        canvas->grabFramebuffer();
        window.resize(size);
        QTRY_COMPARE(canvas->size(), partly.size() / partly.devicePixelRatio());
        QTest::mouseMove(canvas, centreOf(9, 7));
        QTest::mouseMove(canvas, centreOf(10, 7));
        const QImage whole = canvas->grabFramebuffer();
        QCOMPARE(partly, whole);
    }
};

QTEST_MAIN(PaintStrokeTest)
#include "PaintStrokeTest.moc"
