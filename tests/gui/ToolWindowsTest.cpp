// The Flags and Entities tool windows as a user meets them: the lists, boxes
// and buttons build what the tools use, and reserved entries cannot be chosen.

#include "PrivateSettings.h"
#include "StartedWindow.h"
#include "gui/app/MainWindow.h"
#include "model/CollisionFlags.h"
#include "model/ProjectEditing.h"
#include "gui/tools/EntitiesToolWindow.h"
#include "gui/tools/FlagsToolWindow.h"
#include "gui/view/MapCanvas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QToolBar>
#include <QtTest>

using namespace brixa;
using namespace brixa::gui;
using brixa::gui::MainWindow;

namespace {

// Looks at accessible names only, not at visible text. A name followed by a colon, a space and a
// value matches too, so a label that announces its current value can still be found by its fixed
// part. The result is null when nothing matches.
template <typename Widget> Widget* named(QWidget& window, const QString& accessibleName) {
    for (Widget* widget : window.findChildren<Widget*>())
        if (widget->accessibleName() == accessibleName ||
            widget->accessibleName().startsWith(accessibleName + ": "))
            return widget;
    return nullptr;
}

} // namespace

// The first two tests drive the tool windows through a whole MainWindow. The last two build one
// tool window alone, from a model and callbacks, so its effects can be read without an editor.
class ToolWindowsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other slots, so each MainWindow below is created with the
    // private settings already in place.
    void initTestCase() {
        UsePrivateSettingsAsBrixa();
    }

    void theEditorShowsEachWindowOnlyWithItsTool() {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Both windows exist as children of the main window before their tools are chosen;
        // changing tools shows and hides them.
        auto* flags = window.findChild<FlagsToolWindow*>();
        auto* entities = window.findChild<EntitiesToolWindow*>();
        QVERIFY(flags && entities);
        QVERIFY(!flags->isVisible());
        QVERIFY(!entities->isVisible());

        view::EditingTools& tools = window.editor().tools;
        tools.SetToolMode(view::ToolMode::FlagPaint);
        QVERIFY(flags->isVisible());
        QVERIFY(!entities->isVisible());
        // Going straight from one tool to the other must swap the windows, without passing through
        // Paint. The change takes effect within the call, so nothing here waits.
        tools.SetToolMode(view::ToolMode::EntityPlacement);
        QVERIFY(!flags->isVisible());
        QVERIFY(entities->isVisible());
        tools.SetToolMode(view::ToolMode::Paint);
        QVERIFY(!flags->isVisible());
        QVERIFY(!entities->isVisible());
    }

    // F5 and F6 on the map view, as a user picks the tools: each window opens
    // inside the screen below the menus and bars, over the map view's corner
    // where the view is on the screen, and F1 puts both away again.
    void eachWindowOpensBesideTheMapViewAndGoesWithItsTool() {
        // In the second case the window starts at x = 1000 and is 900 wide: on a screen 1280
        // pixels wide, for example, only 280 of its columns would show.
        const struct {
            QPoint at;
            QSize size;
            bool viewOnScreen;
        } cases[] = {
            {{0, 0}, {1200, 900}, true},
            // Most of the view lies past the screen's right edge.
            {{1000, 60}, {900, 640}, false},
        };
        for (const auto& c : cases) {
            MainWindow window;
            window.move(c.at);
            QVERIFY(showStartedWindow(window, c.size.width(), c.size.height()));
            model::Workspace& ws = window.workspace();
            for (auto kind :
                 {model::LayerKind::Primary, model::LayerKind::Collision, model::LayerKind::Entity})
                QVERIFY(model::CreateLayer(ws, "layer", 40, 30, 1.0f, 1.0f, kind, false));
            // The layers were added through the model and not by a menu command, so the window is
            // told to bring its command states up to date before any key is pressed.
            window.refreshCommandStates();
            QWidget* view = window.mapView();
            view->setFocus();
            // Focus can arrive after setFocus returns, and the keys below go to whichever widget
            // has it.
            QTRY_VERIFY(view->hasFocus());
            const QRect screen = view->screen()->availableGeometry();
            // The rectangles are all in global coordinates, so they can be compared with the frame
            // of a separate top-level window.
            const QRect viewRect(view->mapToGlobal(QPoint(0, 0)), view->size());
            const QRect menus(window.menuBar()->mapToGlobal(QPoint(0, 0)),
                              window.menuBar()->size());
            const QRect bar(window.toolbar()->mapToGlobal(QPoint(0, 0)), window.toolbar()->size());
            auto* flags = window.findChild<FlagsToolWindow*>();
            auto* entities = window.findChild<EntitiesToolWindow*>();
            QVERIFY(flags && entities);

            // The casts in the first entry settle the tuple's type as a key and two QWidget
            // pointers, so the second entry can be written plainly. The order matters: F6 is
            // pressed while the Flags window is open, which tests that it gives way.
            for (auto [key, shown, other] : {std::tuple{Qt::Key_F5, static_cast<QWidget*>(flags),
                                                        static_cast<QWidget*>(entities)},
                                             {Qt::Key_F6, entities, flags}}) {
                QTest::keyClick(QApplication::focusWidget(), key);
                QTRY_VERIFY(shown->isVisible());
                QVERIFY(!other->isVisible());
                // The frame includes the title bar and borders, so a window whose title bar
                // covered the toolbar would fail too.
                const QRect placed = shown->frameGeometry();
                const QString where = QString("%1 at %2,%3 %4x%5, view at %6,%7")
                                          .arg(shown->windowTitle())
                                          .arg(placed.x())
                                          .arg(placed.y())
                                          .arg(placed.width())
                                          .arg(placed.height())
                                          .arg(viewRect.x())
                                          .arg(viewRect.y());
                QVERIFY2(screen.contains(placed), qPrintable(where));
                QVERIFY2(!placed.intersects(menus) && !placed.intersects(bar), qPrintable(where));
                QVERIFY2(placed.top() >= viewRect.top(), qPrintable(where));
                // Where most of the view is off the screen, staying inside the screen takes
                // precedence, and only the checks above apply.
                if (c.viewOnScreen)
                    QVERIFY2(viewRect.contains(placed), qPrintable(where));
                // The keyboard stays with the map view for the next tool key.
                QCOMPARE(QApplication::focusWidget(), view);
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
            QCOMPARE(window.editor().toolMode, view::ToolMode::Paint);
            QVERIFY(!flags->isVisible());
            QVERIFY(!entities->isVisible());
            model::ClearProject(ws, false);
        }
    }

    // The window writes through its model into the paint settings, so the checks read the settings
    // object to see what the tool would paint with.
    void flagsWindowBuildsTheValueFromItsControls() {
        view::FlagPaintSettings tool;
        view::FlagsWindowModel model(tool);
        int focusRequests = 0;
        FlagsToolWindow window(
            model, [&] { ++focusRequests; }, nullptr);
        QVERIFY(!window.isVisible());
        QCOMPARE(window.windowTitle(), QStringLiteral(" Flags"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        auto* solid = named<QCheckBox>(window, "Solid");
        auto* damage = named<QComboBox>(window, "Damage Type");
        auto* markers = named<QComboBox>(window, "Markers");
        auto* remove = named<QPushButton>(window, "Remove");
        QVERIFY(solid && damage && markers && remove);
        QCOMPARE(markers->count(), 6);
        QCOMPARE(damage->itemText(3), QStringLiteral("Reserved 2"));
        QVERIFY(named<QPushButton>(window, "Add")->isChecked());

        // On the box itself: a check box answers clicks on its box and text only.
        QTest::mouseClick(solid, Qt::LeftButton, {}, QPoint(8, solid->height() / 2));
        // The tick adds the solid bit and asks for the focus to be handed back exactly once,
        // through the callback given to the window.
        QCOMPARE(tool.flagValue, model::kFlagSolid);
        QCOMPARE(focusRequests, 1);

        // Down once picks "Fire"; down twice more lands on "Reserved 2",
        // which snaps back to "None".
        damage->setFocus();
        // The step from entry 0 to entry 1 puts 0x4000 into the value and leaves the solid bit as
        // it was.
        QTest::keyClick(damage, Qt::Key_Down);
        QCOMPARE(tool.flagValue, uint16_t(model::kFlagSolid | 0x4000));
        // One more press leaves entry 1 for an entry that cannot be chosen. The box returns to
        // entry 0, and the 0x4000 goes with it, so only the solid bit remains.
        QTest::keyClick(damage, Qt::Key_Down);
        QCOMPARE(damage->currentIndex(), 0);
        QCOMPARE(tool.flagValue, model::kFlagSolid);

        // Add and Remove exclude each other: pressing one releases the other and changes the paint
        // mode.
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(tool.flagPaintMode, view::FlagPaintMode::FlagRemove);
        QVERIFY(remove->isChecked());
        QVERIFY(!named<QPushButton>(window, "Add")->isChecked());

        window.setTileProperties(" Out of bounds");
        QCOMPARE(named<QLabel>(window, "Cursor Tile Properties")->text(),
                 QStringLiteral(" Out of bounds"));
        // This is the name a screen reader is given: the label's fixed name with the current text
        // after it. The text's leading space does not end up doubled after the colon.
        QCOMPARE(QAccessible::queryAccessibleInterface(
                     named<QLabel>(window, "Cursor Tile Properties"))
                     ->text(QAccessible::Name),
                 QStringLiteral("Cursor Tile Properties: Out of bounds"));
    }

    void entitiesWindowDescribesAndSpawnsTheListedEntry() {
        view::EntitiesWindowModel model;
        std::vector<int> spawned;
        int clones = 0;
        // The callbacks record what the buttons ask for: the first receives the type to spawn, the
        // last counts clone requests. Nothing is placed on a map here.
        EntitiesToolWindow window(
            model, {[&](int type) { spawned.push_back(type); }, [] {}, [&] { ++clones; }}, nullptr);
        QVERIFY(!window.isVisible());
        QCOMPARE(window.windowTitle(), QStringLiteral(" Entities"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        auto* list = named<QComboBox>(window, "Entity List");
        auto* description = named<QPlainTextEdit>(window, "Entity Description");
        QVERIFY(list && description);
        // The list has as many rows as the catalogue, and the descriptions checked below tie rows
        // 0 and 1 to the entries with the same numbers.
        QCOMPARE(list->count(), int(view::kEntityCatalogue.size()));
        QCOMPARE(description->toPlainText(),
                 QString::fromUtf8(view::kEntityCatalogue[0].description));

        list->setFocus();
        // One step down moves from row 0 to row 1, so both the description and the later spawn
        // must follow the new row.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(description->toPlainText(),
                 QString::fromUtf8(view::kEntityCatalogue[1].description));
        QTest::mouseClick(named<QPushButton>(window, "Spawn"), Qt::LeftButton);
        QTest::mouseClick(named<QPushButton>(window, "Clone Selected Entity"), Qt::LeftButton);
        // Exactly one spawn, of type 1: the Clone button must not count as a spawn as well.
        QCOMPARE(spawned, std::vector<int>{1});
        QCOMPARE(clones, 1);
    }
};

// The tests need a QApplication, which QTEST_MAIN creates before it runs the slots in the order
// they are declared.
QTEST_MAIN(ToolWindowsTest)
#include "ToolWindowsTest.moc"
