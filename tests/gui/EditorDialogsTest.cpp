// The editor's dialogs opened from the main window's menus as a user opens
// them: a new map with the chosen layers, a preference that the map view
// shows at its next repaint, an export written to the folder typed in, and
// the two tile-page tools.

#include "DialogTestSupport.h"
#include "PrivateSettings.h"
#include "StartedWindow.h"
#include "app/FrameCommands.h"
#include "gui/app/MainWindow.h"
#include "gui/app/MakeCllWizardDialog.h"
#include "gui/app/NewMapWizardDialog.h"
#include "gui/app/PreferencesDialog.h"
#include "gui/controls/ColorButton.h"
#include "gui/controls/PageTabCtrl.h"
#include "gui/export/ExportDialog.h"
#include "gui/export/ValidateTilesetDialog.h"
#include "io/BmpWriter.h"
#include "gui/view/MapCanvas.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using brixa::gui::MainWindow;
using brixa::testing::whenModalShown;

namespace {

// The menu item `path` (menu titles, then the item), as the menu bar holds it.
QAction* menuItem(MainWindow& window, const QStringList& path) {
    // The search starts at the menu titles and goes down one menu for each step of the path.
    QList<QAction*> items = window.menuBar()->actions();
    QAction* found = nullptr;
    for (const QString& step : path) {
        // Cleared for each step, so that a step without a match ends in null and does not pass on
        // the menu found before it.
        found = nullptr;
        // Only the part before a tab is compared, which leaves out a shortcut written into the
        // text: "&Header\tCtrl+H" would match "&Header". The ampersand counts, so paths must spell
        // it.
        for (QAction* action : items)
            if (action->text().section('\t', 0, 0) == step)
                found = action;
        if (!found)
            return nullptr;
        // A menu's own items are searched next. A plain item has no menu and leaves the list as it
        // is, which is harmless for the last step.
        if (found->menu())
            items = found->menu()->actions();
    }
    return found;
}

// Opens the menu bar's menu `title` with a click, which brings its items up
// to date, and closes it again.
void openAndClose(MainWindow& window, const QString& title) {
    QMenuBar* bar = window.menuBar();
    for (QAction* action : bar->actions()) {
        if (action->text() != title)
            continue;
        // The bar gets a real click in the middle of the title, so the menu opens the way it does
        // for a user.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
        QMenu* menu = action->menu();
        // A failed QVERIFY returns from this helper only, and the calling test runs on. The same
        // holds for the checks in choose().
        QVERIFY(QTest::qWaitFor([menu] { return menu->isVisible(); }));
        menu->hide();
    }
}

// Chooses the menu item once its dialog's steps are queued.
void choose(MainWindow& window, const QStringList& path) {
    // The dialog's steps must be queued with whenModalShown before this call, because trigger()
    // below runs the dialog and comes back only when it is closed. The tests rely on that when
    // they read their flags right afterwards.
    QAction* action = menuItem(window, path);
    QVERIFY2(action, qPrintable(path.join(" > ")));
    // Whether an item is enabled is brought up to date when its menu opens, so this has to come
    // before the check of isEnabled().
    openAndClose(window, path.front());
    // The message adds whether a view exists and whether the project has a first layer, to help
    // tell why an item is grey.
    QVERIFY2(
        action->isEnabled(),
        qPrintable(path.join(" > ") + QString(" view %1 layer %2")
                                          .arg(window.editor().viewExists)
                                          .arg(window.workspace().project.firstLayer != nullptr)));
    action->trigger();
}

// Finds a widget by its accessible name or by its "text" property, which lets a button be found by
// its caption. A class without that property yields an empty string there. The first match wins,
// and null means there is none. For a line edit the property is its contents, so a field that
// already holds the searched name matches too.
template <typename T> T* named(QWidget& dialog, const QString& name) {
    for (T* widget : dialog.findChildren<T*>())
        if (widget->accessibleName() == name || widget->property("text").toString() == name)
            return widget;
    return nullptr;
}

// Goes through key events and not setText(), so the field's validator and its signals for user
// edits take part. Delete empties the field first, even when `text` is empty. The field must
// exist.
void typeInto(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// The dialog must hold a button box with an OK button. click() does nothing on a disabled button,
// so the dialog would then stay open.
void pressOk(QDialog& dialog) {
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

// Pixels of the frame whose green stands well above their red and blue.
int greenish(const QImage& frame) {
    int count = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            // A pixel counts when green leads both others by more than 40: (0, 255, 0) does, (100,
            // 130, 100) does not, as 130 is below 140. The comparison adds 1 or 0.
            const QColor c = frame.pixelColor(x, y);
            count += c.green() > c.red() + 40 && c.green() > c.blue() + 40;
        }
    return count;
}

} // namespace

// Each test gets its own main window and follows one pattern: queue the steps for the dialog,
// choose the menu item, then check the workspace, the editor state or the settings once the dialog
// has closed.
class EditorDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first init(), whose clear() empties whatever settings store is in force
    // by then.
    void initTestCase() { UsePrivateSettingsAsBrixa(); }

    void init() {
        // Cleared before the window is built, so that a map format or grid colour stored by one
        // test cannot reach the window of the next.
        QSettings().clear();
        window_ = std::make_unique<MainWindow>();
        QVERIFY(showExposedAndStarted(*window_, 900, 640));
    }

    // QTest calls this after a failed test as well, so a window never lives on into the next one.
    void cleanup() { window_.reset(); }

    void newMapWizardMakesTheChosenLayers() {
        MainWindow& window = *window_;
        // Set only when the queued steps have run to their end. A check that fails inside them
        // returns from the lambda alone, and the test notices through this flag.
        bool filled = false;
        whenModalShown<brixa::gui::NewMapWizardDialog>([&](brixa::gui::NewMapWizardDialog& wizard) {
            // Closes the wizard if a check below returns early. Without it the modal dialog would
            // stay up and choose() would not come back.
            auto closeOnFailure = qScopeGuard([&wizard] { wizard.reject(); });
            typeInto(named<QLineEdit>(wizard, "Primary layer name"), "Ground");
            typeInto(named<QLineEdit>(wizard, "Primary layer width"), "64");
            typeInto(named<QLineEdit>(wizard, "Primary layer height"), "32");
            QCheckBox* second = named<QCheckBox>(wizard, "Enable the second layer");
            QVERIFY(second);
            // The click lands near the left edge, on the tick box. A check box can be wider than
            // its box and label, and a click in the middle of the empty part would not toggle it.
            QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(6, second->height() / 2));
            typeInto(named<QLineEdit>(wizard, "Second layer name"), "Hills");
            // Has to come before OK: the guard would otherwise reject the dialog when the lambda
            // ends, after it was accepted.
            closeOnFailure.dismiss();
            filled = true;
            pressOk(wizard);
        });
        choose(window, {"&File", "&New Map Wizard..."});
        QVERIFY(filled);

        const brixa::model::MapProject& project = window.workspace().project;
        QVERIFY(project.activeLayer);
        QCOMPARE(project.activeLayer->nameString(), std::string("Ground"));
        QCOMPARE(int(project.activeLayer->width), 64);
        // The layers are linked in order: the second layer comes before the active one, and the
        // collision layer, which the steps above did not ask for, comes after it.
        QVERIFY(project.activeLayer->prev);
        QCOMPARE(project.activeLayer->prev->nameString(), std::string("Hills"));
        QCOMPARE(int(project.activeLayer->prev->width), 47); // 0.5 x (64 - 30) + 30
        QVERIFY(project.activeLayer->next);
        QCOMPARE(project.activeLayer->next->nameString(), std::string("Collision"));
        // The [*] is Qt's placeholder for the mark of unsaved changes, and windowTitle() returns
        // it as written.
        QCOMPARE(window.windowTitle(), QString("Brixa v0.99 - New Map[*]"));
        // The export commands follow the new map.
        openAndClose(window, "&File");
        QVERIFY(menuItem(window, {"&File", "&Export Map As...", "&Header"})->isEnabled());
    }

    void aNewGridColourShowsAtTheNextRepaint() {
        MainWindow& window = *window_;
        whenModalShown<brixa::gui::NewMapWizardDialog>(
            [](brixa::gui::NewMapWizardDialog& wizard) { pressOk(wizard); });
        choose(window, {"&File", "&New Map Wizard..."});
        QVERIFY(window.workspace().project.firstLayer);
        brixa::gui::MapCanvas* view = window.mapView();
        // The picture before the change must hold no greenish pixel, so that those counted later
        // can be put down to the new grid colour.
        const QImage before = view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(greenish(before), 0);

        bool picked = false;
        whenModalShown<brixa::gui::PreferencesDialog>([&](brixa::gui::PreferencesDialog& pages) {
            auto closeOnFailure = qScopeGuard([&pages] { pages.reject(); });
            // Pages count from 0, so this is the fourth. The colour button has to be on the shown
            // page to take a mouse click.
            pages.tabs()->setCurrentIndex(3);
            auto* grid = named<brixa::gui::ColorButton>(pages, "Grid colour (Map View)");
            QVERIFY(grid);
            // Queued before the click, which returns only when the colour chooser has closed.
            // Until then the active modal window is the preferences dialog, which is no
            // QColorDialog, so the timer just tries again.
            whenModalShown<QColorDialog>([](QColorDialog& chooser) {
                chooser.setCurrentColor(QColor(0, 255, 0));
                chooser.accept();
            });
            QTest::mouseClick(grid, Qt::LeftButton, {}, grid->rect().center());
            QCOMPARE(grid->GetColour(), QColor(0, 255, 0));
            closeOnFailure.dismiss();
            picked = true;
            pressOk(pages);
        });
        choose(window, {"&File", "Preferences..."});
        QVERIFY(picked);
        QCOMPARE(window.editor().display.colours.mapGrid, (brixa::view::Rgba{0, 255, 0, 255}));
        const QImage after = view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        QVERIFY2(greenish(after) > 200, qPrintable(QString::number(greenish(after))));
        // The colour is stored as one integer with green in its second byte: 255 << 8 is 65280,
        // with red and blue at 0.
        QCOMPARE(QSettings().value("Settings/MapGridColor").toInt(), 255 << 8);
    }

    void exportHeaderWritesIntoTheFolderTypedIn() {
        MainWindow& window = *window_;
        QVERIFY(brixa::app::OpenMapFile(window.editor(), BRIXA_SOURCE_DIR "/examples/sample.brx"));
        QTemporaryDir out;
        QStringList results;
        QString firstText;
        // Used twice with the same captured variables, so `results` and `firstText` must be
        // emptied between the runs.
        const auto exportThroughTheDialog = [&] {
            whenModalShown<brixa::gui::ExportDialog>([&](brixa::gui::ExportDialog& dialog) {
                QCOMPARE(dialog.windowTitle(), QString("Brixa v0.99 - Export To Header"));
                typeInto(named<QLineEdit>(dialog, "Export Path"), out.path());
                // Queued before OK is pressed, since the export reports its outcome in a message
                // box that has to be closed for the test to go on.
                whenModalShown<QMessageBox>([&](QMessageBox& box) {
                    results << box.windowTitle();
                    // Keeps the text of the first box only, while every title is collected.
                    if (firstText.isEmpty())
                        firstText = box.text();
                    box.accept();
                });
                pressOk(dialog);
            });
            choose(window, {"&File", "&Export Map As...", "&Header"});
        };
        // A map format of the user's own would give its two tile layers one array name.
        QSettings().setValue("Exporting/MapFormat", "const u16 bgMap[%arraySize%] = {%data%};");
        exportThroughTheDialog();
        // Waits with events running, because the message box may still be due when choose()
        // returns. The title tells the outcome: "Export" here for a refusal, "Export Map" below
        // for success.
        QTRY_COMPARE(results, QStringList{"Brixa v0.99 - Export"});
        QVERIFY2(firstText.startsWith("The map layers \"BG_Layer0\" and \"BG_Layer1\" would "
                                      "both be exported as the array \"bgMap\""),
                 qPrintable(firstText));
        // The clash is found before anything is written, so the folder is still empty.
        QVERIFY(QDir(out.path()).isEmpty());

        // The built-in one names each layer's array after the layer.
        QSettings().remove("Exporting/MapFormat");
        results.clear();
        firstText.clear();
        exportThroughTheDialog();
        QTRY_COMPARE(results, QStringList{"Brixa v0.99 - Export Map"});
        QVERIFY2(firstText.contains("bgMap_BG_Layer0\n  bgMap_BG_Layer1"), qPrintable(firstText));
        const QStringList written = QDir(out.path()).entryList(QDir::Files);
        QVERIFY2(written.contains("BG_Externs.h"), qPrintable(written.join(", ")));
        QCOMPARE(QSettings().value("Settings/ExportHeaderPath").toString(), out.path());
    }

    void makeCllWizardBuildsTheCollisionProject() {
        MainWindow& window = *window_;
        QTemporaryDir folder;
        brixa::model::IndexedImage page;
        page.width = 32;
        page.height = 16;
        // One byte for each pixel, so the vector must hold width x height entries: 32 x 16 = 512.
        page.pixels.assign(32 * 16, 1);
        const std::string pagePath = folder.filePath("page.bmp").toStdString();
        std::string message;
        QVERIFY(brixa::io::WriteImageBmp(pagePath, page, message));

        whenModalShown<brixa::gui::MakeCllWizardDialog>([&](brixa::gui::MakeCllWizardDialog& w) {
            QCOMPARE(w.windowTitle(), QString("Brixa v0.99 - Make .CLL Wizard"));
            typeInto(named<QLineEdit>(w, "BG Tileset"), QString::fromStdString(pagePath));
            pressOk(w);
        });
        choose(window, {"&File", "Make .CLL Wizard..."});
        const brixa::model::MapProject& project = window.workspace().project;
        const brixa::model::MapLayer* tilePage =
            project.FindLayerByKind(brixa::model::LayerKind::Primary);
        QVERIFY(tilePage);
        QCOMPARE(tilePage->nameString(), std::string("BMP_tilepage"));
        // 32 pixels across make 4 tiles of 8.
        QCOMPARE(int(tilePage->width), 4);
        QVERIFY(project.collisionSetModified);
        QCOMPARE(window.windowTitle(), QString("Brixa v0.99 - New .CLL[*]"));
    }

    void validateTilesetOpensFromTheToolsMenu() {
        MainWindow& window = *window_;
        // Collects the dialog's title and then the message, so one comparison at the end checks
        // both texts and their order.
        QStringList seen;
        whenModalShown<brixa::gui::ValidateTilesetDialog>(
            [&](brixa::gui::ValidateTilesetDialog& d) {
                seen << d.windowTitle();
                // The message box comes up inside click(), so its step must already be queued.
                // d.reject() runs after the box has closed.
                whenModalShown<QMessageBox>([&seen](QMessageBox& box) {
                    seen << box.text();
                    box.accept();
                });
                // No path has been typed in, so the dialog asks for one and validates nothing.
                named<QPushButton>(d, "Validate")->click();
                d.reject();
            });
        choose(window, {"&Tools", "&Validate Tileset..."});
        QCOMPARE(seen, (QStringList{"Brixa v0.99 - Validate Tileset",
                                    "Please enter a valid path to a tileset."}));
    }

private:
    // Made in init() and destroyed in cleanup(), so it is set for the whole of each test.
    std::unique_ptr<MainWindow> window_;
};

QTEST_MAIN(EditorDialogsTest)
#include "EditorDialogsTest.moc"
