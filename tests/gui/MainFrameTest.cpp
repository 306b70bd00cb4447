// The editor's frame as a user meets it: menus, toolbar and keys made from the
// command table and greyed or checked as the engine's rules say, keys that
// stay in a text field, the layer bar's dock, the status bar and the About box.

#include "PrivateSettings.h"
#include "StartedWindow.h"
#include "gui/app/CommandActions.h"
#include "gui/app/LayerBarDock.h"
#include "gui/app/MainWindow.h"
#include "app/MapFileCommands.h"
#include "gui/controls/HyperlinkStatic.h"
#include "gui/layers/LayerBar.h"
#include "gui/layers/LayerRowWidget.h"
#include "model/ProjectEditing.h"
#include "qtcore/QtSettingsStore.h"
#include "gui/view/CanvasChoice.h"
#include "gui/view/MapCanvas.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <map>

using brixa::app::CommandId;
using brixa::gui::MainWindow;

namespace {

// Counts how often each command plugged in by a test ran.
struct RunCounter {
    std::map<CommandId, int> runs;
    // The handler only counts, so triggering SaveMap in a test writes no file. It holds a pointer
    // to this counter, which must therefore be alive whenever the window runs one of the commands.
    void plugIn(MainWindow& window, CommandId id) {
        window.editor().commands.setHandler(id, {[this, id] { ++runs[id]; }});
    }
    // Not const, because asking for a command that never ran adds an entry for it with the count
    // 0.
    int operator[](CommandId id) { return runs[id]; }
};

// Opens the menu as a click on the menu bar does and returns its items.
QList<QAction*> openMenu(MainWindow& window, const QString& text) {
    QMenuBar* bar = window.menuBar();
    for (QAction* action : bar->actions()) {
        if (action->text() != text)
            continue;
        // The titles are drawn by the menu bar and are not widgets of their own, so the click is
        // aimed at the middle of the title's rectangle.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
        QMenu* menu = action->menu();
        // By the time the menu is visible, whatever the window does on its opening has been done,
        // so the items returned carry their current states.
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }))
            return {};
        const QList<QAction*> items = menu->actions();
        // An open menu would take the mouse and keys of the next step. Hiding it does not delete
        // its actions, so the list stays usable.
        menu->hide();
        return items;
    }
    // With no such menu the list is empty, and item() then finds nothing in it.
    return {};
}

// Compares the whole text, with the ampersand and with the shortcut after the tab, as in "&Save
// Map\tCtrl+S". Gives null if no item has it.
QAction* item(const QList<QAction*>& items, const QString& text) {
    for (QAction* action : items)
        if (action->text() == text)
            return action;
    return nullptr;
}

// Separators become "|", so one comparison covers the items, their order and their grouping.
QStringList texts(const QList<QAction*>& items) {
    QStringList result;
    for (const QAction* action : items)
        result << (action->isSeparator() ? QString("|") : action->text());
    return result;
}

void addMap(MainWindow& window) {
    // A failed QVERIFY leaves only this helper. The failure is recorded, but the calling test goes
    // on with its next line.
    QVERIFY(brixa::model::CreateLayer(window.workspace(), "ground", 32, 20, 1.0f, 1.0f,
                                      brixa::model::LayerKind::Primary, false));
    window.refreshCommandStates();
}

// The widgets of the layer bar's rows that the bar's visible area cuts off.
QStringList clippedRowWidgets(MainWindow& window) {
    auto* bar = window.layerBarDock()->findChild<brixa::gui::LayerBar*>();
    // The callers expect an empty list, so a missing bar is returned as an entry and fails their
    // comparison.
    if (!bar)
        return {"no layer bar"};
    const QRect area = bar->viewport()->rect();
    QStringList clipped;
    for (brixa::gui::LayerRowWidget* row : bar->visibleRows()) {
        for (QWidget* part : row->findChildren<QWidget*>()) {
            if (!part->isVisible())
                continue;
            // A part's position is relative to its parent, so it is converted to the viewport's
            // coordinates before the two are compared. QRect::right() is the last column inside:
            // in an area 200 wide, a part 50 wide at x 150 ends at 199 and just fits.
            const QRect shown(part->mapTo(bar->viewport(), QPoint(0, 0)), part->size());
            // Rows scrolled out of view at the top or bottom are fine; cut
            // off at either side they are not.
            if (shown.left() < area.left() || shown.right() > area.right())
                clipped << row->accessibleName() + " / " + part->accessibleName();
        }
    }
    return clipped;
}

// Gives null where the toolbar shows the action as something other than a tool button, or does not
// hold it.
QToolButton* buttonOf(MainWindow& window, QAction* action) {
    return qobject_cast<QToolButton*>(window.toolbar()->widgetForAction(action));
}

// Waits for the next message box, notes its caption and text, and presses `press`.
void answerBox(QStringList& seen, QMessageBox::StandardButton press, int triesLeft = 500) {
    // Call this before the step that opens the box: the box runs its own event loop, and this
    // timer fires inside it. With 500 further tries at 10 ms each it waits about five seconds,
    // then gives up without a word, so callers check the size of `seen`. That list is held by
    // reference and has to outlive the wait.
    QTimer::singleShot(10, [&seen, press, triesLeft] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (triesLeft > 0)
                answerBox(seen, press, triesLeft - 1);
            return;
        }
        // Noted before the click, since the box may be gone once it has been answered.
        seen << box->windowTitle() + ": " + box->text();
        // The box has to offer the button asked for, as the result is used directly.
        box->button(press)->click();
    });
}

// Plays a drag from a file manager as the widget sees it: first the enter event, which it has to
// accept, then the drop at its middle.
void dropFiles(QWidget& target, const QStringList& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    const QPointF middle = QRectF(target.rect()).center();
    QDragEnterEvent enter(middle.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
    // sendEvent returns once the widget has handled the event, so its answer can be read at once.
    // The events only point to `data`, which lives until this function ends.
    QApplication::sendEvent(&target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(middle, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&target, &drop);
    QVERIFY(drop.isAccepted());
}

// True when no pixel of the picture has a colour of its own (all greys).
bool looksGrey(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QColor colour = rgb.pixelColor(x, y);
            // The gap between the strongest and the weakest channel is 0 for a pure grey. Up to 24
            // still counts as grey, to allow a slight tint: (100, 110, 124) passes and (100, 110,
            // 125) does not.
            const int spread = std::max({colour.red(), colour.green(), colour.blue()}) -
                               std::min({colour.red(), colour.green(), colour.blue()});
            if (spread > 24)
                return false;
        }
    }
    // A picture without pixels ends here too and counts as grey, so a caller has to rule out an
    // empty picture first.
    return true;
}

} // namespace

class MainFrameTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { UsePrivateSettingsAsBrixa(); }

    // Each test starts with the bars where a first start puts them and no
    // recent maps.
    void init() {
        QSettings().remove("Window/Layout");
        QSettings().remove("Recent File List");
        openWindow();
    }

    // Runs after each test, a failed one included, so no window is left for the next test to trip
    // over.
    void cleanup() { window_.reset(); }

    // The drawing chosen in Preferences is the map view's at the next start;
    // Automatic draws in software where OpenGL itself runs in software.
    void theStoredDrawingDecidesTheMapViewsAtTheNextStart() {
        if (qgetenv("BRIXA_MAP_DRAWING") == "raster" || qgetenv("BRIXA_MAP_DRAWING") == "opengl")
            QSKIP("the environment chooses the drawing");
        using brixa::app::MapDrawing;
        using brixa::gui::CanvasDrawing;
        // Worked out by the same rule on the machine running the test, so the last case holds with
        // either kind of OpenGL.
        const CanvasDrawing automatic = brixa::app::IsSoftwareRenderer(brixa::gui::OpenGlRenderer())
                                            ? CanvasDrawing::Raster
                                            : CanvasDrawing::OpenGL;
        const std::pair<MapDrawing, CanvasDrawing> cases[] = {
            {MapDrawing::Software, CanvasDrawing::Raster},
            {MapDrawing::OpenGL, CanvasDrawing::OpenGL},
            {MapDrawing::Automatic, automatic},
        };
        // The setting is written before the window is made, because the window takes its drawing
        // from it at the start. Automatic comes last and is therefore the value left for the tests
        // that follow.
        for (const auto& [stored, drawing] : cases) {
            brixa::qtcore::QtSettingsStore settings;
            brixa::app::WriteMapDrawing(settings, stored);
            MainWindow next;
            QCOMPARE(next.mapView()->drawing(), drawing);
        }
    }

    void menuBarHoldsTheTablesMenusInOrder() {
        QStringList titles;
        for (QAction* action : window_->menuBar()->actions())
            titles << action->text();
        QCOMPARE(titles, QStringList({"&File", "&Edit", "&View", "&Layers", "&Tools", "&Help"}));

        const QStringList file = texts(openMenu(*window_, "&File"));
        // The text after each tab is the shortcut shown at the right of the item, so this checks
        // the keys along with the names.
        QCOMPARE(file.mid(0, 4), QStringList({"&New Map Wizard...\tCtrl+N", "&Open Map...\tCtrl+O",
                                              "&Close Map\tCtrl+W", "Open &Tilesets...\tCtrl+T"}));
        QVERIFY(file.contains("&Save Map\tCtrl+S"));
        QVERIFY(file.contains("Save Map &As...\tCtrl+Shift+S"));
        QVERIFY(file.contains("&Export Map As..."));
        QCOMPARE(file.last(), QString("E&xit"));
        // Exit stands apart from the rest.
        QCOMPARE(file[file.size() - 2], QString("|"));

        const QList<QAction*> tools = openMenu(*window_, "&Tools");
        // Without the base ROM image beside the program there is no Run Map.
        QCOMPARE(texts(tools),
                 QStringList({"&Palette Remapper\tCtrl+Shift+P", "&Validate Tileset..."}));
        // The remapper is a dock shown beside the map, so its item is a check mark.
        QAction* remapper = item(tools, "&Palette Remapper\tCtrl+Shift+P");
        QVERIFY(remapper->isEnabled());
        QVERIFY(remapper->isCheckable());
        QVERIFY(!remapper->isChecked());
    }

    void menuItemsFollowTheEnginesRulesWhenTheMenuOpens() {
        RunCounter counter;
        // Only SaveMap is triggered below. The others get a handler as well, so that a grey item
        // cannot be put down to a missing one.
        for (CommandId id : {CommandId::SaveMap, CommandId::DeleteActiveLayer,
                             CommandId::FlipLayerVertically, CommandId::Undo})
            counter.plugIn(*window_, id);

        QList<QAction*> file = openMenu(*window_, "&File");
        QVERIFY(!item(file, "&Save Map\tCtrl+S")->isEnabled());
        QVERIFY(!item(file, "Save Map &As...\tCtrl+Shift+S")->isEnabled());
        QList<QAction*> layers = openMenu(*window_, "&Layers");
        QVERIFY(!item(layers, "Delete Active Layer")->isEnabled());
        QAction* flip = item(layers, "&Flip Active Layer");
        QVERIFY(flip && flip->menu());
        // The item that opens the submenu is itself grey, so the flips inside cannot be reached.
        QVERIFY(!flip->isEnabled());
        QVERIFY(!item(openMenu(*window_, "&Edit"), "&Undo\tCtrl+Z")->isEnabled());

        addMap(*window_);
        // The menus are opened again rather than read from the earlier lists, since their states
        // are settled as they open.
        file = openMenu(*window_, "&File");
        QVERIFY(item(file, "&Save Map\tCtrl+S")->isEnabled());
        layers = openMenu(*window_, "&Layers");
        QVERIFY(item(layers, "Delete Active Layer")->isEnabled());
        QVERIFY(item(layers, "&Flip Active Layer")->isEnabled());
        // The entries inside follow the rule as well, though the submenu itself has not been
        // opened.
        QVERIFY(item(layers, "&Flip Active Layer")->menu()->actions().first()->isEnabled());

        item(file, "&Save Map\tCtrl+S")->trigger();
        QCOMPARE(counter[CommandId::SaveMap], 1);
    }

    void recentMapsAreListedInTheFileMenuAndOpenFromThere() {
        QTemporaryDir folder;
        const std::string older = folder.filePath("older.brx").toStdString();
        const std::string newer = folder.filePath("newer.brx").toStdString();
        brixa::model::Workspace& ws = window_->workspace();
        QVERIFY(brixa::model::CreateLayer(ws, "ground", 32, 20, 1.0f, 1.0f,
                                          brixa::model::LayerKind::Primary, false));
        // older is saved first and newer second, so newer ends up on top as number 1 and older
        // moves down to number 2.
        for (const std::string& path : {older, newer}) {
            ws.project.path = path;
            QVERIFY(brixa::app::SaveMap(ws, false)); // each save goes to the top of the list
        }
        // With the project emptied, a map that is open after the click can only have come from the
        // file.
        brixa::model::ClearProject(ws, false);

        const QList<QAction*> file = openMenu(*window_, "&File");
        QAction* first = item(file, "&1 " + QString::fromStdString(newer));
        QVERIFY(first);
        QVERIFY(item(file, "&2 " + QString::fromStdString(older)));
        // The item named "Recent File" is hidden as soon as there are maps to list in its place.
        QVERIFY(!item(file, "Recent File")->isVisible());

        first->trigger();
        QCOMPARE(ws.project.path, newer);
        // "[*]" is Qt's place for the mark of unsaved changes. windowTitle() returns it as
        // written, even though the title bar does not show it so.
        QCOMPARE(window_->windowTitle(), QString::fromStdString("Brixa v0.99 - " + newer + "[*]"));
        QVERIFY(item(openMenu(*window_, "&File"), "&Save Map\tCtrl+S")->isEnabled());
    }

    void mapPagePopupComesFromTheTableWithTheViewsCheckMarks() {
        QMenu* popup = window_->contextMenu(brixa::app::MenuId::MapPage);
        QVERIFY(popup);
        const QStringList top = texts(popup->actions());
        QCOMPARE(top.mid(0, 3),
                 QStringList({"&Zoom Level", "Zoom In\tInsert", "Zoom Out\tDelete"}));
        QVERIFY(top.contains("Visual Aids"));
        QVERIFY(top.contains("\"Solo\" Active Layer\tF10"));
        QVERIFY(texts(window_->contextMenu(brixa::app::MenuId::TilePage)->actions())
                    .contains("&Clear Brush         \tEsc"));

        brixa::model::MapProject& project = window_->workspace().project;
        // Both values are tried, so a check mark that never changes fails in one of the rounds.
        for (const bool shown : {true, false}) {
            // Set directly in the project and announced to nobody: the menu has to pick it up when
            // it opens.
            project.showMapGrid = shown;
            // popup() returns at once, where exec() would hold the test up until the menu is
            // closed.
            popup->popup(window_->mapView()->mapToGlobal(QPoint(40, 40)));
            QVERIFY(QTest::qWaitFor([popup] { return popup->isVisible(); }));
            QMenu* aids = item(popup->actions(), "Visual Aids")->menu();
            // No mouse rests on the item here, so the submenu is opened by hand. Its check marks
            // are read only after it has come up.
            aids->popup(popup->mapToGlobal(QPoint(popup->width(), 0)));
            QVERIFY(QTest::qWaitFor([aids] { return aids->isVisible(); }));
            QAction* grid = item(aids->actions(), "&Grid\tG");
            QVERIFY(grid && grid->isEnabled());
            QCOMPARE(grid->isChecked(), shown);
            // The submenu is closed before the menu it belongs to, so the second round starts with
            // neither on screen.
            aids->hide();
            popup->hide();
        }
    }

    void viewMenuChecksTheBarsThatAreShown() {
        QList<QAction*> view = openMenu(*window_, "&View");
        QAction* toolbarItem = item(view, "&Toolbar");
        QAction* statusItem = item(view, "&Status Bar");
        QVERIFY(toolbarItem->isChecked() && statusItem->isChecked());

        toolbarItem->trigger();
        // isHidden() tells whether the bar itself was hidden, whereas isVisible() would also be
        // false because of a hidden parent.
        QVERIFY(window_->toolbar()->isHidden());
        statusItem->trigger();
        QVERIFY(window_->statusBar()->isHidden());
        // The check marks are read from a freshly opened menu, because they follow the bars and
        // not only the clicks on the items.
        view = openMenu(*window_, "&View");
        QVERIFY(!item(view, "&Toolbar")->isChecked());
        QVERIFY(!item(view, "&Status Bar")->isChecked());
        item(view, "&Toolbar")->trigger();
        QVERIFY(!window_->toolbar()->isHidden());
    }

    void toolbarHasTheTablesButtonsTipsAndLooks() {
        QToolBar* toolbar = window_->toolbar();
        QStringList layout;
        for (QAction* action : toolbar->actions())
            layout << (action->isSeparator() ? QString("|") : action->toolTip());
        QCOMPARE(layout, QStringList({"New Map",
                                      "Open Map",
                                      "|",
                                      "Open Tilesets",
                                      "|",
                                      "Save Map",
                                      "Export Header",
                                      "Export Binary",
                                      "|",
                                      "Undo",
                                      "Redo",
                                      "|",
                                      "Add Layer",
                                      "Resize Layer",
                                      "|",
                                      "Unique Tile Count",
                                      "|",
                                      "Paint Mode (F1)",
                                      "Detail Paint (F2)",
                                      "Rubber Stamp Mode (F3)",
                                      "Flood Fill Mode (F4)",
                                      "Flag Paint Mode (F5)",
                                      "Entity Placement Mode (F6)"}));
        // This is the size the pictures are asked for below, so each is compared at the size the
        // toolbar draws it.
        QCOMPARE(toolbar->iconSize(), QSize(32, 31));
        // Every button has its picture, lit under the mouse and grey when disabled.
        for (QAction* action : toolbar->actions()) {
            if (action->isSeparator())
                continue;
            const QIcon icon = action->icon();
            const QImage normal = icon.pixmap(QSize(32, 31), QIcon::Normal).toImage();
            const QImage hot = icon.pixmap(QSize(32, 31), QIcon::Active).toImage();
            const QImage grey = icon.pixmap(QSize(32, 31), QIcon::Disabled).toImage();
            // The tip is passed along so that a failure names the button. This check has to come
            // before looksGrey, which takes an empty picture for a grey one.
            QVERIFY2(!normal.isNull() && normal.size() == QSize(32, 31),
                     qPrintable(action->toolTip()));
            QVERIFY2(!looksGrey(normal), qPrintable(action->toolTip()));
            QVERIFY2(hot != normal, qPrintable(action->toolTip()));
            QVERIFY2(looksGrey(grey), qPrintable(action->toolTip()));
        }

        RunCounter counter;
        for (CommandId id : {CommandId::SaveMap, CommandId::FlagPaintTool})
            counter.plugIn(*window_, id);
        // No menu is opened in this part, so the states are refreshed by hand before the buttons
        // are read.
        window_->refreshCommandStates();
        // Places in the layout listed above, counted from 0 with the separators included: "Save
        // Map" is 5 and "Flag Paint Mode (F5)" is 21. A button or separator added ahead of them
        // moves both.
        QAction* save = toolbar->actions()[5];
        QAction* flag = toolbar->actions()[21];
        QCOMPARE(save->statusTip(), QString("Save the map"));
        QVERIFY(!save->isEnabled());
        QVERIFY(!flag->isEnabled());
        // grab() draws the button as it stands in the window, so this checks what the user sees
        // and not just the icon's grey picture.
        QVERIFY(looksGrey(buttonOf(*window_, save)->grab().toImage()));

        addMap(*window_);
        QVERIFY(save->isEnabled());
        QVERIFY(!looksGrey(buttonOf(*window_, save)->grab().toImage()));
        // Flag Paint is offered with a map, as the other tools are.
        QVERIFY(flag->isEnabled());
        QVERIFY(!looksGrey(buttonOf(*window_, flag)->grab().toImage()));
        QTest::mouseClick(buttonOf(*window_, save), Qt::LeftButton);
        QCOMPARE(counter[CommandId::SaveMap], 1);
        // Asks the button and not its action, because the button is what a screen reader meets in
        // the toolbar.
        QAccessibleInterface* spoken =
            QAccessible::queryAccessibleInterface(buttonOf(*window_, save));
        QVERIFY(spoken);
        QCOMPARE(spoken->text(QAccessible::Name), QString("Save Map"));
    }

    void keysReachTheMapViewOnlyWhileItHasTheFocus() {
        RunCounter counter;
        for (CommandId id :
             {CommandId::Grid, CommandId::ToggleLayerVisibility, CommandId::NextBrush,
              CommandId::ZoomOut, CommandId::GridAlpha, CommandId::FlagPaintTool,
              CommandId::ToggleLayerAlpha, CommandId::ZoomIn, CommandId::Zoom1x})
            counter.plugIn(*window_, id);
        addMap(*window_);
        // A plain text field takes the layer bar's place in the dock, so typing can be tried in
        // the same window as the map view.
        auto* field = new QLineEdit;
        field->setAccessibleName("Layer Name");
        window_->layerBarDock()->setLayerBar(field);
        QApplication::clipboard()->setText("pasted");

        field->setFocus();
        // The focus can arrive a little after it is asked for, and keys sent before that would
        // prove nothing.
        QTRY_VERIFY(field->hasFocus());
        // On the map view "g" switches the grid and ">" picks the next brush; here both have to
        // end up as text. Pasting makes it "g>pasted", Left steps in front of the "d" and Delete
        // removes it, which leaves "g>paste".
        QTest::keyClicks(field, "g>");
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Left);
        QTest::keyClick(field, Qt::Key_Delete);
        QCOMPARE(field->text(), QString("g>paste"));
        // Ctrl+A has to select the field's text, and the count of ToggleLayerAlpha is checked
        // below to have stayed at 0.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(field->selectedText(), QString("g>paste"));
        // A Ctrl chord no text field uses works from anywhere in the window.
        QTest::keyClick(field, Qt::Key_G, Qt::ControlModifier);
        // The other counts stay at 0, so the keys typed before this one reached the field alone.
        QCOMPARE(counter[CommandId::GridAlpha], 1);
        QCOMPARE(counter[CommandId::Grid], 0);
        QCOMPARE(counter[CommandId::ToggleLayerVisibility], 0);
        QCOMPARE(counter[CommandId::ToggleLayerAlpha], 0);
        QCOMPARE(counter[CommandId::NextBrush], 0);
        QCOMPARE(counter[CommandId::ZoomOut], 0);

        QWidget* view = window_->mapView();
        view->setFocus();
        QTRY_VERIFY(view->hasFocus());
        QTest::keyClick(view, Qt::Key_G);
        QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        // ">" is typed with Shift on many keyboards, so the key is sent with that modifier, as a
        // real press would send it.
        QTest::keyClick(view, Qt::Key_Greater, Qt::ShiftModifier);
        QTest::keyClick(view, Qt::Key_Delete);
        QTest::keyClick(view, Qt::Key_F5);
        // The zoom keys of other editors.
        QTest::keyClick(view, Qt::Key_Equal, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(counter[CommandId::ZoomIn], 1);
        QCOMPARE(counter[CommandId::Zoom1x], 1);
        // Two, because both Delete and Ctrl+Minus zoom out.
        QCOMPARE(counter[CommandId::ZoomOut], 2);
        QCOMPARE(counter[CommandId::Grid], 1);
        QCOMPARE(counter[CommandId::ToggleLayerVisibility], 1);
        QCOMPARE(counter[CommandId::NextBrush], 1);
        QCOMPARE(counter[CommandId::FlagPaintTool], 1);
        // The field is still in the window but without the focus, so Delete and the letters sent
        // to the map view left its text alone.
        QCOMPARE(field->text(), QString("g>paste"));
    }

    void layerBarDocksAtTheLeftOrRightOnly() {
        brixa::gui::LayerBarDock* dock = window_->layerBarDock();
        QCOMPARE(window_->dockWidgetArea(dock), Qt::LeftDockWidgetArea);
        QCOMPARE(dock->allowedAreas(), Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
        QVERIFY(dock->isVisible());
        // The dock has to end about where the map's area begins; the ten pixels are slack for the
        // gap between them.
        QVERIFY(dock->geometry().right() < window_->centralWidget()->geometry().left() + 10);
        QCOMPARE(window_->mapView()->accessibleName(), QString("Map View"));
    }

    void layerBarOpensWideEnoughToShowItsRowsWhole() {
        using brixa::model::LayerKind;
        brixa::model::Workspace& ws = window_->workspace();
        QVERIFY(
            brixa::model::CreateLayer(ws, "Ground", 64, 32, 1.0f, 1.0f, LayerKind::Primary, false));
        // One layer of each kind is made, since the rows of different kinds need not hold the same
        // widgets.
        QVERIFY(brixa::model::CreateLayer(ws, "Hills", 48, 26, 0.5f, 0.5f, LayerKind::Secondary,
                                          false));
        QVERIFY(brixa::model::CreateLayer(ws, "Collision", 0, 0, 1.0f, 1.0f, LayerKind::Collision,
                                          false));
        QVERIFY(
            brixa::model::CreateLayer(ws, "Entities", 0, 0, 1.0f, 1.0f, LayerKind::Entity, false));
        window_->refreshCommandStates();
        // Tried again until the list is empty, as the rows may be laid out only after the refresh.
        // If it fails, the message names the widgets that are cut off.
        QTRY_COMPARE(clippedRowWidgets(*window_), QStringList());
        QVERIFY(window_->layerBarDock()->geometry().right() <
                window_->centralWidget()->geometry().left() + 10);

        // More layers than fit bring the scroll bar, which takes no row's room.
        for (int i = 0; i < 12; ++i)
            QVERIFY(brixa::model::CreateLayer(ws, "Far", 40, 24, 0.25f, 0.25f, LayerKind::Secondary,
                                              false));
        auto* bar = window_->layerBarDock()->findChild<brixa::gui::LayerBar*>();
        QTRY_VERIFY(bar->verticalScrollBar()->isVisible());
        // The scroll bar narrows the viewport, so the same check now shows that the rows still fit
        // beside it.
        QTRY_COMPARE(clippedRowWidgets(*window_), QStringList());
    }

    void statusBarHasItsPanes() {
        QStatusBar* bar = window_->statusBar();
        QVERIFY(bar->minimumHeight() >= 22);
        // Only labels placed directly in the bar count as panes; a label inside another widget
        // would upset the count and the positions used below.
        const QList<QLabel*> panes =
            bar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(panes.size(), 5);
        QCOMPARE(panes[0]->text(), QString("Ready"));
        QVERIFY(panes[0]->minimumWidth() >= 70);
        QVERIFY(panes[1]->minimumWidth() >= 170);
        QVERIFY(panes[2]->minimumWidth() >= 70);
        // The zoom is a factor, so 1.0 reads " Zoom: 100%". It is rounded to whole per cent, and
        // the second percent sign is plain text.
        QCOMPARE(panes[4]->text(),
                 QString(" Zoom: %1%").arg(std::lround(window_->editor().display.mapZoom * 100)));
        // The prompts pane takes what the others leave.
        QVERIFY(panes[0]->width() > bar->width() / 2);
        QVERIFY(!panes[2]->isEnabled());
        // The budget's pane shows only while a map is open.
        QVERIFY(panes[3]->accessibleName().startsWith("Hardware budget"));
    }

    void aboutBoxOpensFromTheHelpMenuAndCloses() {
        QString caption, homepage;
        // Both start at the value that fails below. If the function run by the timer stops early,
        // the test cannot pass by accident.
        bool linkOpen = false, linkFocused = true;
        // Has to be set up before trigger(), which does not return while the box is open. The box
        // is examined and closed from inside its own event loop.
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QDialog*>(QApplication::activeModalWidget()));
            auto* about = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            caption = about->windowTitle();
            for (auto* link : about->findChildren<brixa::gui::HyperlinkStatic*>())
                if (link->text() == "Brixa Homepage")
                    linkOpen = link->isVisible();
            // Return where the keyboard focus is closes the box; on a link it
            // would open the link instead.
            QTRY_VERIFY(about->focusWidget());
            QWidget* focus = about->focusWidget();
            linkFocused = qobject_cast<brixa::gui::HyperlinkStatic*>(focus) != nullptr;
            // Both branches close the box. Left open, it would keep trigger() from ever returning.
            if (linkFocused)
                about->reject();
            else
                QTest::keyClick(focus, Qt::Key_Return);
        });
        QAction* about = item(openMenu(*window_, "&Help"), "&About Brixa...");
        QVERIFY(about && about->isEnabled());
        about->trigger();
        QCOMPARE(caption, QString("About Brixa v0.99"));
        QVERIFY(linkOpen);
        QVERIFY(!linkFocused);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(window_->isVisible());
    }

    void droppedImagesReachTheEngineAndABadOneIsReported() {
        const QString images = QString(BRIXA_TEST_DATA) + "/images/";
        // Counted first, because the test is about what the drop adds and not about how many
        // tilesets a new window has.
        const std::size_t tilesetsBefore = window_->workspace().registry.size();
        QStringList seen;
        // Set up before the drop, as the box for the bad image can appear while the drop is still
        // being handled.
        answerBox(seen, QMessageBox::Ok);
        // The bad image comes first, so the one tileset gained below shows that the rest of the
        // list is still loaded after an error.
        dropFiles(*window_->mapView(),
                  {images + "bad_bmp1_128x64.bmp", images + "ok_bmp8_128x64.bmp"});
        QTRY_COMPARE(seen.size(), 1);
        QVERIFY2(seen[0].startsWith("Brixa v0.99 - Tile Load Error: "), qPrintable(seen[0]));
        QTRY_COMPARE(window_->workspace().registry.size(), tilesetsBefore + 1);

        // A page that is no file at all is not taken.
        QMimeData web;
        web.setUrls({QUrl("https://example.invalid/map.brx")});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &web, Qt::LeftButton, {});
        QApplication::sendEvent(window_->mapView(), &enter);
        QVERIFY(!enter.isAccepted());
    }

    void closingWithCancelKeepsTheMapAndTheWindow() {
        addMap(*window_);
        // Closing asks about unsaved changes, so the map is marked as changed to bring the
        // question up.
        window_->workspace().project.MarkModified();
        QStringList seen;
        // Set up ahead of close(), which waits for the answer to its question.
        answerBox(seen, QMessageBox::Cancel);
        // close() returns false when the window refuses to go, which is what Cancel has to bring
        // about.
        QVERIFY(!window_->close());
        QCOMPARE(seen.size(), 1);
        QVERIFY(window_->isVisible());
        QVERIFY(window_->workspace().project.firstLayer != nullptr);
        QVERIFY(window_->layerBarDock()->isVisible());

        // No closes without saving. The answer is added to the same list, so the count of 2 shows
        // that the question was asked a second time.
        answerBox(seen, QMessageBox::No);
        QVERIFY(window_->close());
        QCOMPARE(seen.size(), 2);
        // The closed window is still held by window_, so its project can be looked at after
        // close().
        QVERIFY(window_->workspace().project.firstLayer == nullptr);
    }

    void layerBarItemHidesAndShowsTheDockAndTheLayoutIsKept() {
        QAction* layerBar = item(openMenu(*window_, "&View"), "Layer Bar");
        QVERIFY(layerBar->isChecked());
        layerBar->trigger();
        QVERIFY(window_->layerBarDock()->isHidden());
        QVERIFY(!item(openMenu(*window_, "&View"), "Layer Bar")->isChecked());
        // Moved while it is hidden, so that the place and the hidden state both have to be carried
        // over to the next window.
        window_->addDockWidget(Qt::RightDockWidgetArea, window_->layerBarDock());
        QVERIFY(window_->close());

        // The next window comes up as this one was left.
        openWindow();
        QVERIFY(window_->layerBarDock()->isHidden());
        QAction* again = item(openMenu(*window_, "&View"), "Layer Bar");
        QVERIFY(!again->isChecked());
        // Showing the bar again has to bring it up at the right, where it was last put, and not in
        // its first place at the left.
        again->trigger();
        QVERIFY(window_->layerBarDock()->isVisible());
        QCOMPARE(window_->dockWidgetArea(window_->layerBarDock()), Qt::RightDockWidgetArea);
        // The second round carries over a visible bar, after the first did so with a hidden one.
        QVERIFY(window_->close());
        openWindow();
        QVERIFY(window_->layerBarDock()->isVisible());
        QCOMPARE(window_->dockWidgetArea(window_->layerBarDock()), Qt::RightDockWidgetArea);
        window_->addDockWidget(Qt::LeftDockWidgetArea, window_->layerBarDock());

        // Closed from its own title bar, the bar loses its check mark too.
        window_->layerBarDock()->close();
        QVERIFY(!item(openMenu(*window_, "&View"), "Layer Bar")->isChecked());
        QVERIFY(window_->close());
    }

private:
    void openWindow() {
        // The new window is built before the assignment destroys the old one. A test that wants
        // its layout carried over therefore closes the old window before calling this.
        window_ = std::make_unique<MainWindow>();
        QVERIFY(showAndAwaitEngineStart(*window_, 1000, 700));
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        // Keyboard focus goes to the active window only, and the tests that send keys depend on
        // it.
        QVERIFY(makeActive(*window_));
    }

    // Held by pointer so that a test can replace the window half way through. It is null from
    // cleanup() until the next init().
    std::unique_ptr<MainWindow> window_;
};

QTEST_MAIN(MainFrameTest)
#include "MainFrameTest.moc"
