// The layer bar in its dock beside the map view: a row per layer, the
// visibility button hiding the layer on screen, names typed into a row
// stored as C names, a name that is not one refused with the reason, and a
// click on a row that leaves the window's keys acting on the map.

#include "gui/layers/LayerBar.h"

#include "DialogTestSupport.h"
#include "PrivateSettings.h"
#include "StartedWindow.h"
#include "gui/app/LayerBarDock.h"
#include "gui/app/MainWindow.h"
#include "gui/controls/ToggleIconButton.h"
#include "gui/layers/LayerNameEdit.h"
#include "gui/layers/LayerRowWidget.h"
#include "model/BrushSet.h"
#include "model/ProjectEditing.h"
#include "model/TilesetRegistration.h"
#include "gui/platform/QtServices.h"
#include "qtcore/QtSettingsStore.h"
#include "view/DisplayState.h"
#include "gui/view/MapCanvas.h"
#include "view/MapView.h"

#include <QApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace brixa;

namespace {

// Tests the layer bar at two levels. Most tests use Window, a small frame that joins a map canvas,
// an engine, a workspace and the bar without the rest of the editor; the last two use the real
// MainWindow, because they depend on its menus and shortcuts. A test creates layers in the model,
// works the row widgets with mouse and keys, and reads the outcome from the layer, the row or a
// pixel of the canvas. Window has to be shown before a tileset is registered, since the canvas
// serves as the workspace's texture store and show() checks that it is ready.
constexpr QRgb kTileColour = qRgb(250, 40, 10);

// The map view with the layer bar docked at its left, over an engine of its own.
struct Window {
    // Runs after the default initializers below, so canvas and bar already exist. Both are raw
    // pointers because the main window and the dock take ownership of them as their child widgets.
    Window() {
        window.setCentralWidget(canvas);
        services.setRepaint([this] { canvas->requestFrame(); });
        workspace.brushes = &brushes;
        workspace.layerBar = &barModel;
        canvas->setEngine(&engine);
        auto* dock = new QDockWidget("Layer Bar", &window);
        dock->setWidget(bar);
        window.addDockWidget(Qt::LeftDockWidgetArea, dock);
        // Bounds and frame mask are switched off so that they cannot colour a pixel a test
        // samples.
        display.showLayerBounds = false;
        display.centreFrameMask = false;
        display.mapZoom = 2.0f;
    }
    // The canvas belongs to window, the first member and so the last destroyed, and outlives the
    // engine; it must let go of the engine here. The project is cleared while the services,
    // settings and canvas its workspace refers to are still alive.
    ~Window() {
        canvas->setEngine(nullptr);
        model::ClearProject(workspace, true);
    }

    // Waits for the window to be active as well as exposed, because keyboard focus depends on it.
    // False means a test cannot go on, be it for the window or for the textures.
    bool show() {
        window.resize(900, 600);
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowExposed(&window) || !QTest::qWaitForWindowActive(&window))
            return false;
        canvas->grabFramebuffer(); // makes the GL context, where there is one
        return canvas->readyForTextures();
    }
    // Grabbing renders the canvas anew, so a change in the model shows without waiting for a paint
    // event. RGB32 makes each pixel opaque, which lets it compare equal to a qRgb value.
    QRgb pixel(int x, int y) {
        return canvas->grabFramebuffer().convertToFormat(QImage::Format_RGB32).pixel(x, y);
    }
    gui::LayerRowWidget* row(int index) { return bar->visibleRows().at(std::size_t(index)); }

    // The order of these members matters: they are built from top to bottom, and later ones take
    // references to earlier ones, as workspace does to services, settings and the canvas, and
    // engine to workspace, display and brushes.
    QMainWindow window;
    gui::MapCanvas* canvas = new gui::MapCanvas;
    gui::QtServices services{window};
    qtcore::QtSettingsStore settings;
    model::Workspace workspace{services, settings, *canvas};
    model::BrushSet brushes;
    view::DisplayState display;
    view::MapView engine{workspace, display, brushes};
    layers::LayerBarModel barModel{workspace};
    QMenu layersMenu;
    gui::LayerBar* bar = new gui::LayerBar(barModel, [this] { return &layersMenu; });
};

// One opaque tile of a single colour.
model::Tileset* registerSolidTile(model::Workspace& workspace) {
    auto tileset = std::make_unique<model::Tileset>();
    tileset->path = "solid.bmp";
    tileset->image.width = 8;
    tileset->image.height = 8;
    // Each pixel uses palette entry 1. An entry takes three bytes, so entry 1 starts at byte 1 x 3
    // = 3 and its red, green and blue are bytes 3, 4 and 5.
    tileset->image.pixels.assign(64, 1);
    tileset->image.palette[3] = uint8_t(qRed(kTileColour));
    tileset->image.palette[4] = uint8_t(qGreen(kTileColour));
    tileset->image.palette[5] = uint8_t(qBlue(kTileColour));
    // The same picture again as 64 x 4 = 256 bytes of RGBA, with alpha 255 so that nothing behind
    // the tile shines through.
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 64; ++i)
        rgba.insert(rgba.end(), {uint8_t(qRed(kTileColour)), uint8_t(qGreen(kTileColour)),
                                 uint8_t(qBlue(kTileColour)), 255});
    // Has to come before the registration, which moves the tileset away and leaves this pointer
    // null.
    model::ComputeTileMetrics(*tileset);
    return model::RegisterTileset(workspace, std::move(tileset), std::move(rgba));
}

// Presses OK on the message box once it is up and keeps its text.
void answerMessageBox(QString& text, int triesLeft = 300) {
    // A modal box holds up the code that opened it, so the answer must be queued before the typing
    // starts. The timer looks every 10 ms and rearms itself up to 300 times, about three seconds
    // in all; text is held by reference and must outlive that.
    QTimer::singleShot(10, [&text, triesLeft] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            // Giving up leaves text empty, and the caller notices by that.
            if (triesLeft > 0)
                answerMessageBox(text, triesLeft - 1);
            return;
        }
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
}

void typeName(gui::LayerNameEdit* edit, const QString& text) {
    edit->setFocus();
    // A failure here marks the test as failed but returns only from this helper, so the calling
    // test runs on.
    QTRY_VERIFY(edit->hasFocus());
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

class LayerBarTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { UsePrivateSettingsAsBrixa(); }

    void theVisibilityButtonHidesTheLayerOnTheMap() {
        Window w;
        QVERIFY(w.show());
        model::Tileset* tile = registerSolidTile(w.workspace);
        QVERIFY(tile);
        model::MapLayer* primary = model::CreateLayer(w.workspace, "ground", 30, 20, 1, 1,
                                                      model::LayerKind::Primary, true);
        QVERIFY(primary);
        // The whole layer gets the one tile, so the sampled pixel does not depend on which cell it
        // falls in.
        for (std::size_t i = 0; i < primary->cellCount(); ++i)
            primary->cells[i] = {0, uint8_t(tile->id), 0, 0, 0, 0};
        w.workspace.project.showMapGrid = false;
        // Creating the layer may have set the flag; cleared here, it can later prove that the
        // click itself marks the project as modified.
        w.workspace.project.modified = false;
        QCOMPARE(w.bar->visibleRows().size(), std::size_t(1));
        QCOMPARE(w.pixel(21, 17), kTileColour);

        gui::ToggleIconButton* eye = w.row(0)->visibilityButton();
        QVERIFY(eye->state());
        QTest::mouseClick(eye, Qt::LeftButton);
        QVERIFY(!eye->state());
        QCOMPARE(primary->visible, uint8_t(0));
        QVERIFY(w.workspace.project.modified);
        QVERIFY(w.pixel(21, 17) != kTileColour);

        QTest::mouseClick(eye, Qt::LeftButton);
        QCOMPARE(w.pixel(21, 17), kTileColour);
    }

    void rowsShowTheTopLayerFirstAndClickingOneActivatesIt() {
        Window w;
        QVERIFY(w.show());
        QVERIFY(model::CreateLayer(w.workspace, "ground", 30, 20, 1, 1, model::LayerKind::Primary,
                                   true));
        // The primary layer and these 29 make the 30 rows. All 29 ask for the same name, and each
        // call must still give a layer.
        for (int i = 0; i < 29; ++i)
            QVERIFY(model::CreateLayer(w.workspace, "back", 30, 20, 1, 1,
                                       model::LayerKind::Secondary, false));
        QCOMPARE(w.bar->visibleRows().size(), std::size_t(30));
        QCOMPARE(testing::unnamedControls(*w.bar), QStringList());
        QVERIFY(w.row(0)->property("selectedRow").toBool());
        // Thirty rows do not fit: the bar scrolls to the one clicked last.
        QTRY_VERIFY(w.bar->verticalScrollBar()->maximum() > 0);
        gui::LayerRowWidget* last = w.row(29);
        w.bar->ensureWidgetVisible(last);
        // Three pixels in from the bottom right corner, so that the click meets the row itself and
        // not one of its controls.
        QTest::mouseClick(last, Qt::LeftButton, {}, QPoint(last->width() - 3, last->height() - 3));
        // Rows run opposite to the project's list: the bottom row, index 29, stands for
        // firstLayer.
        QCOMPARE(w.workspace.project.activeLayer, w.workspace.project.firstLayer);
        QVERIFY(last->property("selectedRow").toBool());
        QVERIFY(!w.row(0)->property("selectedRow").toBool());
    }

    void aTypedNameIsStoredAsACName() {
        Window w;
        QVERIFY(w.show());
        model::MapLayer* primary = model::CreateLayer(w.workspace, "ground", 30, 20, 1, 1,
                                                      model::LayerKind::Primary, true);
        model::MapLayer* back = model::CreateLayer(w.workspace, "back", 30, 20, 1, 1,
                                                   model::LayerKind::Secondary, false);
        w.workspace.project.modified = false;
        gui::LayerNameEdit* edit = w.row(0)->nameEdit();
        QCOMPARE(edit->text(), QString("ground"));

        // Everything typed stays in the field, PageDown included.
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        edit->selectAll();
        QTest::keyClicks(edit, "my ");
        QTest::keyClick(edit, Qt::Key_PageDown);
        QTest::keyClicks(edit, "layer 2");
        // PageDown must not have reached a command that changes the active layer, nor may it break
        // the name being typed.
        QCOMPARE(w.workspace.project.activeLayer, primary);
        // The spaces are still there: the text turns into a C name when Return commits it, from
        // "my layer 2" to "my_layer_2".
        QCOMPARE(edit->text(), QString("my layer 2"));
        QTest::keyClick(edit, Qt::Key_Return);

        QCOMPARE(QString::fromStdString(primary->nameString()), QString("my_layer_2"));
        QCOMPARE(edit->text(), QString("my_layer_2"));
        QVERIFY(w.workspace.project.modified);
        QCOMPARE(QString::fromStdString(back->nameString()), QString("back"));
    }

    void aNameThatIsNoCNameIsRefusedWithTheReason() {
        Window w;
        QVERIFY(w.show());
        model::MapLayer* primary = model::CreateLayer(w.workspace, "ground", 30, 20, 1, 1,
                                                      model::LayerKind::Primary, true);
        gui::LayerNameEdit* edit = w.row(0)->nameEdit();
        QString shown;
        answerMessageBox(shown);
        // Starts with a digit and contains a hyphen. Unlike a space, which becomes an underscore,
        // this is refused, and both the layer and the field end up with the old name.
        typeName(edit, "9-lives");
        QTRY_VERIFY(!shown.isEmpty());
        QCOMPARE(shown, QString("The layer name you have entered is not a valid C variable "
                                "name.  Valid names consist of alphanumeric text and "
                                "underscores.\n\nPlease enter a valid name to continue."));
        QCOMPARE(QString::fromStdString(primary->nameString()), QString("ground"));
        QTRY_COMPARE(edit->text(), QString("ground"));
    }

    void inTheEditorTheSettingsButtonOpensTheLayersMenuAndTheNameKeepsItsKeys() {
        gui::MainWindow window;
        QVERIFY(showAndAwaitEngineStart(window, 1000, 700));
        QVERIFY(makeActive(window));
        model::MapLayer* primary = model::CreateLayer(window.workspace(), "ground", 30, 20, 1, 1,
                                                      model::LayerKind::Primary, true);
        model::MapLayer* back = model::CreateLayer(window.workspace(), "back", 30, 20, 1, 1,
                                                   model::LayerKind::Secondary, false);
        auto* bar = window.layerBarDock()->findChild<gui::LayerBar*>();
        QVERIFY(bar);
        QCOMPARE(bar->visibleRows().size(), std::size_t(2));

        // The back layer's settings button selects its row, then opens the
        // menu bar's Layers menu just below itself.
        gui::ToggleIconButton* settings = bar->visibleRows()[1]->settingsButton();
        QMenu* menu = window.layersMenu();
        bool shownBelowButton = false;
        // Set up before the click, because the menu keeps the click from returning while it is
        // open. The timer fires inside that wait, measures the menu with two pixels of tolerance
        // and hides it, which lets the test go on. If the menu never appears, the flag stays
        // false.
        QTimer::singleShot(50, [&] {
            QTRY_VERIFY(menu->isVisible());
            const QPoint corner = settings->mapToGlobal(QPoint(0, settings->height()));
            shownBelowButton = std::abs(menu->geometry().top() - corner.y()) <= 2;
            menu->hide();
        });
        QTest::mouseClick(settings, Qt::LeftButton);
        QVERIFY(shownBelowButton);
        QCOMPARE(window.workspace().project.activeLayer, back);
        // The button does not stay pressed once the menu has closed.
        QVERIFY(!settings->state());

        // Ctrl+A in the name edit selects its text.
        gui::LayerNameEdit* edit = bar->visibleRows()[0]->nameEdit();
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(edit->selectedText(), QString("ground"));
        QTest::keyClicks(edit, "top b");
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(QString::fromStdString(primary->nameString()), QString("top_b"));
        // The typing triggered no layer command: transparency and visibility are as before, and
        // the back layer is still active although the name edited belongs to the other one.
        QCOMPARE(primary->alpha, uint8_t(0));
        QCOMPARE(primary->visible, uint8_t(1));
        QCOMPARE(window.workspace().project.activeLayer, back);
        window.workspace().project.modified = false; // no question on closing
    }

    void aClickOnARowLeavesTheWindowKeysToTheMapAndOnlyTheNameFieldTakesTyping() {
        gui::MainWindow window;
        QVERIFY(showAndAwaitEngineStart(window, 1000, 700));
        QVERIFY(makeActive(window));
        model::MapLayer* layer = model::CreateLayer(window.workspace(), "ground", 30, 20, 1, 1,
                                                    model::LayerKind::Primary, true);
        QVERIFY(layer);
        // A mark to follow through the flip: in a layer 20 cells high, row 0 ends up as row 19,
        // and undo brings the 7 back to row 0.
        model::CellAt(*layer, 0, 0).tile = 7;
        // The layer was made directly in the model, so the window is told to bring its command
        // states up to date.
        window.refreshCommandStates();
        auto* bar = window.layerBarDock()->findChild<gui::LayerBar*>();
        QVERIFY(bar);
        gui::LayerRowWidget* row = bar->visibleRows().front();
        gui::LayerNameEdit* name = row->nameEdit();
        const QPoint freeSpace(row->width() - 3, row->height() - 3);
        QVERIFY(!name->geometry().contains(freeSpace));

        // An edit of the map, then a click on the row and the window's keys.
        QVERIFY(window.editor().execute(app::CommandId::FlipLayerVertically,
                                        app::CommandSurface::MainMenu));
        QCOMPARE(int(model::CellAt(*layer, 0, 19).tile), 7);

        struct Case {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            std::function<bool()> done;
        };
        // Undo comes first, while the flip is still the latest edit. The other two each switch a
        // property of the layer away from its starting value.
        const Case cases[] = {
            {Qt::Key_Z, Qt::ControlModifier,
             [layer] { return model::CellAt(*layer, 0, 0).tile == 7; }},
            {Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier,
             [layer] { return layer->visible == 0; }},
            {Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier,
             [layer] { return layer->alpha != 0; }},
        };
        for (const Case& c : cases) {
            // Repeated for each key, so that every shortcut is tried right after a click on the
            // row.
            QTest::mouseClick(row, Qt::LeftButton, {}, freeSpace);
            QVERIFY(!name->hasFocus());
            QVERIFY(QApplication::focusWidget());
            // Sent where the keyboard is, as a key press would be.
            QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
            QVERIFY2(c.done(), qPrintable(QKeySequence(c.key | c.modifiers).toString()));
        }
        // None of the shortcuts left a letter in the name.
        QCOMPARE(QString::fromStdString(layer->nameString()), QString("ground"));

        // A click on the name field itself starts editing, and the field
        // keeps what is typed, its own Ctrl+A included.
        QTest::mouseClick(name, Qt::LeftButton, {}, name->rect().center());
        QVERIFY(name->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), "top");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QString::fromStdString(layer->nameString()), QString("top"));
        // Still set by the earlier Ctrl+Shift+T, so typing "top" did not switch it back.
        QVERIFY(layer->alpha != 0);
        window.workspace().project.modified = false; // no question on closing
    }
};

QTEST_MAIN(LayerBarTest)
#include "LayerBarTest.moc"
