// Help for a newcomer: the keyboard shortcuts window made from the command
// table, with its filter and every key the menus show, and the
// getting-started bar above the map view that stays away once dismissed.

#include "MenuItems.h"
#include "PrivateSettings.h"
#include "StartedWindow.h"
#include "gui/app/CommandActions.h"
#include "app/CommandTable.h"
#include "gui/app/IntroBar.h"
#include "app/KeyboardShortcuts.h"
#include "gui/app/MainWindow.h"
#include "gui/app/ShortcutsWindow.h"
#include "gui/view/MapCanvas.h"

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>
#include <map>

using namespace brixa;
using gui::MainWindow;

namespace {

// Opens real main windows and judges them by what their widgets show. Two tests reach the
// shortcuts window by different roads, one by running the command and one by triggering the Help
// menu item, then compare its rows with the command table and with the menus. shownRows flattens
// the two-level list into the text of one column, leaving out hidden groups and rows, so a filter
// shows up as missing entries. The tests share one settings store, cleared once at the start, and
// the last test dismisses the bar, so a test that needs the bar must run before it.
QStringList shownRows(QTreeWidget& list, int column) {
    QStringList rows;
    for (int g = 0; g < list.topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = list.topLevelItem(g);
        for (int i = 0; i < group->childCount(); ++i)
            if (!group->isHidden() && !group->child(i)->isHidden())
                rows << group->child(i)->text(column);
    }
    return rows;
}

// The caller owns the window, and resetting the pointer destroys it. A failed engine start is not
// reported here, so a test must check for itself what it needs.
std::unique_ptr<MainWindow> openWindow() {
    auto window = std::make_unique<MainWindow>();
    // The tests look at what the window shows, started or not.
    [[maybe_unused]] const bool started = showAndAwaitEngineStart(*window, 900, 640);
    return window;
}

} // namespace

class HelpAndIntroTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Comes before the removal because QSettings() picks its store from the application
        // settings in force when it is constructed.
        UsePrivateSettingsAsBrixa();
        QSettings().remove("Window/IntroDismissed");
    }

    void theShortcutsWindowListsEveryKeyOfTheTableAndFilters() {
        std::unique_ptr<MainWindow> window = openWindow();
        QVERIFY(window->editor().execute(app::CommandId::KeyboardShortcuts,
                                         app::CommandSurface::MainMenu));
        auto* shortcuts = qobject_cast<gui::ShortcutsWindow*>(window->shortcutsWindow());
        QVERIFY(shortcuts);
        QTRY_VERIFY(shortcuts->isVisible());
        QTreeWidget& list = *shortcuts->list();
        const QString keys = shownRows(list, 1).join(", ");
        // Both sides carry the separators so that only a whole key matches: with "F10, Ctrl+S"
        // listed, ", F1," is not found, while a bare "F1" would be found inside "F10".
        for (const app::CommandEntry& entry : app::CommandTable())
            for (const platform::KeyChord& chord : entry.keys)
                QVERIFY2(
                    (", " + keys + ", ")
                        .contains(", " + QString::fromStdString(app::KeyChordText(chord)) + ","),
                    app::KeyChordText(chord).c_str());
        QVERIFY(shownRows(list, 0).contains("Save Map"));
        QVERIFY(shownRows(list, 2).contains(app::kOnTheMapView));

        QTest::keyClicks(shortcuts->filterField(), "zoom");
        const QStringList commands = shownRows(list, 0);
        QVERIFY(commands.contains("Zoom In"));
        QVERIFY(!commands.contains("Save Map"));
        for (const QString& command : commands)
            QVERIFY2(command.contains("Zoom", Qt::CaseInsensitive) ||
                         command.contains("x"), // the "1x" ... "10x" items
                     qPrintable(command));
        shortcuts->filterField()->clear();
        QVERIFY(shownRows(list, 0).contains("Save Map"));
    }

    void everyKeyAMenuShowsIsListedForItsCommand() {
        std::unique_ptr<MainWindow> window = openWindow();
        QAction* help = menuItem(*window, "Help", "Keyboard Shortcuts");
        QVERIFY(help);
        help->trigger();
        auto* shortcuts = qobject_cast<gui::ShortcutsWindow*>(window->shortcutsWindow());
        QVERIFY(shortcuts);
        QTRY_VERIFY(shortcuts->isVisible());
        // A command can have several rows, so their keys are added up. Hidden rows count too,
        // unlike in shownRows.
        std::map<int, QStringList> listed; // command -> keys of its rows
        QTreeWidget& list = *shortcuts->list();
        for (int g = 0; g < list.topLevelItemCount(); ++g)
            for (int i = 0; i < list.topLevelItem(g)->childCount(); ++i) {
                const QTreeWidgetItem* row = list.topLevelItem(g)->child(i);
                listed[row->data(0, gui::ShortcutsWindow::kCommandRole).toInt()] +=
                    row->text(1).split(", ");
            }

        // Serves as a stack: submenus met on the way are pushed back on, so the loop reaches every
        // depth without recursion.
        std::vector<QMenu*> menus{window->contextMenu(app::MenuId::TilePage),
                                  window->contextMenu(app::MenuId::MapPage)};
        for (QAction* top : window->menuBar()->actions())
            menus.push_back(top->menu());
        int labelled = 0;
        while (!menus.empty()) {
            QMenu* menu = menus.back();
            menus.pop_back();
            QVERIFY(menu);
            for (QAction* item : menu->actions()) {
                if (item->menu()) {
                    menus.push_back(item->menu());
                    continue;
                }
                // The key follows a tab in the item's text: "Save\tCtrl+S" gives "Ctrl+S", and a
                // text without a tab gives an empty string and is skipped.
                const QString label = item->text().section('\t', 1);
                if (label.isEmpty())
                    continue;
                const std::optional<app::CommandId> command = gui::CommandActions::commandOf(*item);
                QVERIFY2(command, qPrintable(item->text()));
                // For a command with no row, the map's operator[] adds an empty list, so the check
                // fails with its message.
                QVERIFY2(listed[int(*command)].contains(label),
                         qPrintable(item->text() +
                                    " shows a key the shortcuts window does not "
                                    "list for it: " +
                                    listed[int(*command)].join(", ")));
                ++labelled;
            }
        }
        // Without this count the test would pass if no menu item showed a key at all.
        QVERIFY(labelled > 0);
    }

    void theGettingStartedBarSitsAboveTheMapViewUntilDismissed() {
        std::unique_ptr<MainWindow> window = openWindow();
        auto* bar = window->findChild<gui::IntroBar*>();
        QVERIFY(bar);
        QTRY_VERIFY(bar->isVisible());
        QWidget* view = window->mapView();
        // Both edges are mapped into window coordinates, since the bar and the view need not share
        // a parent.
        const int barBottom = bar->mapTo(window.get(), QPoint(0, bar->height())).y();
        QVERIFY(barBottom <= view->mapTo(window.get(), QPoint(0, 0)).y());
        QVERIFY(bar->accessibleDescription().contains("Space"));

        QTest::mouseClick(bar->shortcutsButton(), Qt::LeftButton);
        QTRY_VERIFY(window->shortcutsWindow() && window->shortcutsWindow()->isVisible());
        QTest::mouseClick(bar->dismissButton(), Qt::LeftButton);
        QVERIFY(!bar->isVisible());
        // The first window is gone before the second opens, so the dismissal has to come from
        // something that outlives a window.
        window.reset();

        std::unique_ptr<MainWindow> again = openWindow();
        auto* none = again->findChild<gui::IntroBar*>();
        // Either is accepted: a bar that was never made, or one that stays hidden.
        QVERIFY(!none || !none->isVisible());
    }
};

QTEST_MAIN(HelpAndIntroTest)
#include "HelpAndIntroTest.moc"
