// The Flags and Entities tool windows as a user meets them: the lists, boxes
// and buttons build what the tools use, and reserved entries cannot be chosen.

#include "PrivateSettings.h"
#include "app/MainWindow.h"
#include "model/CollisionFlags.h"
#include "tools/EntitiesToolWindow.h"
#include "tools/FlagsToolWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

using namespace brixa;
using namespace brixa::gui;
using brixa::gui::MainWindow;

namespace {

// Finds the first child of type Widget by accessible name, or gives null. A name followed by ": "
// and more also matches, because some widgets add their current value: "Cursor Tile Properties"
// still finds the label once it is called "Cursor Tile Properties: Out of bounds".
template <typename Widget> Widget* named(QWidget& window, const QString& accessibleName) {
    for (Widget* widget : window.findChildren<Widget*>())
        if (widget->accessibleName() == accessibleName ||
            widget->accessibleName().startsWith(accessibleName + ": "))
            return widget;
    return nullptr;
}

} // namespace

// The first test goes through the whole editor window. The other two build a tool window alone, on
// a local model and with counting callbacks, so that what a control does can be read straight from
// the model or the counters.
class ToolWindowsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first test, so the settings are switched before any
    // MainWindow is built.
    void initTestCase() {
        UsePrivateSettingsAsBrixa();
    }

    void theEditorShowsEachWindowOnlyWithItsTool() {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* flags = window.findChild<FlagsToolWindow*>();
        auto* entities = window.findChild<EntitiesToolWindow*>();
        // Both windows exist as children of the main window from the start and are only shown and
        // hidden, so these pointers hold for the whole test.
        QVERIFY(flags && entities);
        QVERIFY(!flags->isVisible());
        QVERIFY(!entities->isVisible());

        // The checks follow each mode change without running the event loop, so the windows have
        // to be shown or hidden within SetToolMode itself.
        view::EditingTools& tools = window.editor().tools;
        tools.SetToolMode(view::ToolMode::FlagPaint);
        QVERIFY(flags->isVisible());
        QVERIFY(!entities->isVisible());
        tools.SetToolMode(view::ToolMode::EntityPlacement);
        QVERIFY(!flags->isVisible());
        QVERIFY(entities->isVisible());
        tools.SetToolMode(view::ToolMode::Paint);
        QVERIFY(!flags->isVisible());
        QVERIFY(!entities->isVisible());
    }

    void flagsWindowBuildsTheValueFromItsControls() {
        view::FlagPaintSettings tool;
        view::FlagsWindowModel model(tool);
        // Counts how often the window asks for the focus to be given back; one click on a control
        // must ask exactly once.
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
        // Guards the pointers, since a control whose accessible name has changed comes back as
        // null.
        QVERIFY(solid && damage && markers && remove);
        QCOMPARE(markers->count(), 6);
        QCOMPARE(damage->itemText(3), QStringLiteral("Reserved 2"));
        QVERIFY(named<QPushButton>(window, "Add")->isChecked());

        // On the box itself: a check box answers clicks on its box and text only.
        QTest::mouseClick(solid, Qt::LeftButton, {}, QPoint(8, solid->height() / 2));
        // The flags window writes through to the tool's settings at once, with no step to confirm.
        QCOMPARE(tool.flagValue, model::kFlagSolid);
        QCOMPARE(focusRequests, 1);

        // Down once picks "Fire"; down twice more lands on "Reserved 2",
        // which snaps back to "None".
        damage->setFocus();
        QTest::keyClick(damage, Qt::Key_Down);
        // The damage type takes its own bits of the value: 0x4000 is added and the solid bit stays
        // set.
        QCOMPARE(tool.flagValue, uint16_t(model::kFlagSolid | 0x4000));
        QTest::keyClick(damage, Qt::Key_Down);
        QCOMPARE(damage->currentIndex(), 0);
        // Back at the first entry the damage bits are cleared, and again the solid bit is
        // untouched.
        QCOMPARE(tool.flagValue, model::kFlagSolid);

        // Add and Remove exclude each other, so pressing one must also release the other.
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(tool.flagPaintMode, view::FlagPaintMode::FlagRemove);
        QVERIFY(remove->isChecked());
        QVERIFY(!named<QPushButton>(window, "Add")->isChecked());

        // The text starts with a blank. The label shows it as given, while the accessible name
        // below has just one blank after the colon.
        window.setTileProperties(" Out of bounds");
        QCOMPARE(named<QLabel>(window, "Cursor Tile Properties")->text(),
                 QStringLiteral(" Out of bounds"));
        // Asks through the accessibility interface, which is where a screen reader gets the name.
        QCOMPARE(QAccessible::queryAccessibleInterface(
                     named<QLabel>(window, "Cursor Tile Properties"))
                     ->text(QAccessible::Name),
                 QStringLiteral("Cursor Tile Properties: Out of bounds"));
    }

    void entitiesWindowDescribesAndSpawnsTheListedEntry() {
        view::EntitiesWindowModel model;
        std::vector<int> spawned;
        int clones = 0;
        // Of the three callbacks the first records the type to spawn and the last counts clones.
        // The middle one does nothing here.
        EntitiesToolWindow window(
            model, {[&](int type) { spawned.push_back(type); }, [] {}, [&] { ++clones; }}, nullptr);
        QVERIFY(!window.isVisible());
        QCOMPARE(window.windowTitle(), QStringLiteral(" Entities"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        auto* list = named<QComboBox>(window, "Entity List");
        auto* description = named<QPlainTextEdit>(window, "Entity Description");
        QVERIFY(list && description);
        // The cast gives both sides the same type, as QCOMPARE expects.
        QCOMPARE(list->count(), int(view::kEntityCatalogue.size()));
        // The first entry is described before anything has been chosen.
        QCOMPARE(description->toPlainText(),
                 QString::fromUtf8(view::kEntityCatalogue[0].description));

        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(description->toPlainText(),
                 QString::fromUtf8(view::kEntityCatalogue[1].description));
        QTest::mouseClick(named<QPushButton>(window, "Spawn"), Qt::LeftButton);
        QTest::mouseClick(named<QPushButton>(window, "Clone Selected Entity"), Qt::LeftButton);
        // One Down moved the list from entry 0 to entry 1, and Spawn passes on that index. Cloning
        // goes through its own callback and adds nothing to this list.
        QCOMPARE(spawned, std::vector<int>{1});
        QCOMPARE(clones, 1);
    }
};

QTEST_MAIN(ToolWindowsTest)
#include "ToolWindowsTest.moc"
