// File > Export Map As > Tiled Map as a user goes through it: the menus
// opened with the mouse, the file typed in, the options clicked, OK; the map
// and its tile pages written where the dialog said, the choices offered again
// the next time, and a file Tiled cannot take turned down with the dialog
// left open.

#include "gui/export/TiledExportDialog.h"

#include "DialogTestSupport.h"
#include "PrivateSettings.h"
#include "app/FrameCommands.h"
#include "gui/app/MainWindow.h"
#include "io/tiled/BrixaProperties.h"
#include "io/tiled/TiledFiles.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using brixa::gui::MainWindow;
using brixa::gui::TiledExportDialog;
using brixa::testing::whenModalShown;

namespace {

// Drops the shortcut that follows a tab but keeps the ampersand, so "&Open\tCtrl+O" is found as
// "&Open". Paths given to clickThrough must therefore spell the mnemonics exactly as the menus do.
QAction* itemOf(const QList<QAction*>& items, const QString& text) {
    for (QAction* action : items)
        if (action->text().section('\t', 0, 0) == text)
            return action;
    return nullptr;
}

// Clicks the menu bar's menu, then each item of the path in turn: submenus
// open, the last item runs.
void clickThrough(MainWindow& window, const QStringList& path) {
    QMenuBar* bar = window.menuBar();
    QAction* top = itemOf(bar->actions(), path.front());
    // A failing QVERIFY returns from this helper alone, and the calling test goes on. That is why
    // the tests check afterwards, with a flag or text set by the dialog's handler, that the dialog
    // really came up.
    QVERIFY2(top && top->menu(), qPrintable(path.front()));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
    QMenu* menu = top->menu();
    // Item positions are asked for and clicked only once the popup is visible, as clicks sent to a
    // menu that is not on screen would not act as a user's do.
    QVERIFY(QTest::qWaitFor([menu] { return menu->isVisible(); }));
    // Starts at 1 because the first name was the menu bar's. For File, Export Map As, Tiled Map,
    // step 1 opens the submenu and moves `menu` to it, and step 2 clicks the item that runs.
    for (qsizetype step = 1; step < path.size(); ++step) {
        QAction* item = itemOf(menu->actions(), path[step]);
        QVERIFY2(item && item->isEnabled(), qPrintable(path[step]));
        const QPoint at = menu->actionGeometry(item).center();
        QTest::mouseMove(menu, at);
        if (QMenu* submenu = item->menu()) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, at);
            QVERIFY(QTest::qWaitFor([submenu] { return submenu->isVisible(); }));
            menu = submenu;
        } else {
            // The dialog comes up out of this click, so a test must have set its whenModalShown
            // handler before calling clickThrough.
            QTest::mouseClick(menu, Qt::LeftButton, {}, at);
        }
    }
}

// The type is part of the search: "File" asked for as a QLineEdit cannot return a button or label
// of that name. Null means no match, which click() turns into a failed check.
template <typename T> T* named(QWidget& dialog, const QString& name) {
    for (T* widget : dialog.findChildren<T*>())
        if (widget->accessibleName() == name)
            return widget;
    return nullptr;
}

// The field already holds the offered path, so it is emptied first or the new text would be mixed
// into the old. Key events are used instead of setText because QLineEdit emits textEdited only for
// a user's edits.
void typeInto(QLineEdit* field, const QString& text) {
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// Aims near the left edge, for a height of 20 at the point (8, 10). A check box or radio button
// may be stretched wider than its label, and a click on the empty part right of the label does not
// toggle it.
void click(QAbstractButton* button) {
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

QAbstractButton* buttonOf(QDialog& dialog, QDialogButtonBox::StandardButton which) {
    return dialog.findChild<QDialogButtonBox*>()->button(which);
}

} // namespace

class TiledExportDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first init(), so it is in force when init() clears the settings.
    void initTestCase() { UsePrivateSettingsAsBrixa(); }

    void init() {
        // Each test must start without stored choices: one expects compressed layer data to be
        // preselected, the other expects that no export path is stored at the end.
        QSettings().clear();
        window_ = std::make_unique<MainWindow>();
        // The spy is made before show() so that a start during the wait for exposure is still
        // counted. wait() sees only signals that arrive after it is called, hence the look at
        // count() first.
        QSignalSpy started(window_.get(), &MainWindow::engineStarted);
        window_->resize(900, 640);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QVERIFY(started.count() > 0 || started.wait(5000));
        QVERIFY(
            brixa::app::OpenMapFile(window_->editor(), BRIXA_SOURCE_DIR "/examples/sample.brx"));
    }

    // Qt Test calls this after a failed test as well, so a window never lives on into the next
    // init().
    void cleanup() { window_.reset(); }

    void theMapAndItsPagesGoWhereTheDialogSays() {
        MainWindow& window = *window_;
        QTemporaryDir out;
        const QString target = out.filePath("sample.tmj");
        QString offered;
        bool shown = false;
        // The handler works on the test's locals by reference. They stay alive because the test
        // waits for `shown` before it goes on.
        whenModalShown<TiledExportDialog>([&](TiledExportDialog& dialog) {
            shown = true;
            QCOMPARE(dialog.windowTitle(), QString("Brixa v0.99 - Export Tiled Map"));
            QCOMPARE(brixa::testing::unnamedControls(dialog), QStringList());
            offered = named<QLineEdit>(dialog, "File")->text();
            QVERIFY(named<QRadioButton>(dialog, "Compressed layer data")->isChecked());
            // The .tmj ending picks Tiled's JSON form, which the later checks for a "compression"
            // key and for .tsj files rely on.
            typeInto(named<QLineEdit>(dialog, "File"), target);
            click(named<QRadioButton>(dialog, "CSV layer data"));
            click(named<QCheckBox>(dialog, "Embed tilesets in the map"));
            click(buttonOf(dialog, QDialogButtonBox::Ok));
        });
        clickThrough(window, {"&File", "&Export Map As...", "&Tiled Map..."});
        QTRY_VERIFY(shown);
        QVERIFY2(offered.endsWith("/examples/sample.tmx"), qPrintable(offered));
        QTRY_VERIFY(QFile::exists(target));

        brixa::io::tiled::TiledMap read;
        std::string message;
        QVERIFY2(brixa::io::tiled::ReadTiledMap(target.toStdString(), read, message),
                 message.c_str());
        QCOMPARE(int(read.layers.size()), window.workspace().project.layerCount());
        // A tileset for each page, and one more for each bank cells show a
        // page's tiles in that is not the tiles' own.
        std::size_t pages = 0;
        // Adds 1 for a tileset without the bank property and 0 for one with it. Three tilesets of
        // which one carries the property give 2, which must equal the number of pages in the
        // registry.
        for (const auto& use : read.tilesets) {
            const auto& properties = use.tileset.properties;
            pages += std::none_of(properties.begin(), properties.end(), [](const auto& p) {
                return p.name == brixa::io::tiled::kPropBank;
            });
            QVERIFY2(use.source.empty(), "embedded");
            QVERIFY2(QFile::exists(QString::fromStdString(use.tileset.imagePath)),
                     use.tileset.imagePath.c_str());
        }
        QCOMPARE(pages, window.workspace().registry.size());
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // In Tiled's JSON form a layer with encoded data names its compression under this key,
        // while CSV cells are a plain array, so searching the raw text is enough.
        QVERIFY2(!file.readAll().contains("\"compression\""), "CSV cells are lists");
        QVERIFY(QDir(out.path()).entryList({"*.tsj"}).isEmpty());

        QCOMPARE(QSettings().value("Settings/TiledExportPath").toString(), target);
        QCOMPARE(QSettings().value("Settings/TiledExportCsv").toInt(), 1);
        QCOMPARE(QSettings().value("Settings/TiledExportEmbed").toInt(), 1);

        // The next time the dialog offers the same again.
        bool again = false;
        // A second dialog in the same window, closed with Cancel: only what it offers is of
        // interest, and no second export is wanted.
        whenModalShown<TiledExportDialog>([&](TiledExportDialog& dialog) {
            again = true;
            QCOMPARE(named<QLineEdit>(dialog, "File")->text(), target);
            QVERIFY(named<QRadioButton>(dialog, "CSV layer data")->isChecked());
            QVERIFY(named<QCheckBox>(dialog, "Embed tilesets in the map")->isChecked());
            click(buttonOf(dialog, QDialogButtonBox::Cancel));
        });
        clickThrough(window, {"&File", "&Export Map As...", "&Tiled Map..."});
        QTRY_VERIFY(again);
    }

    void aFileTiledCannotTakeIsTurnedDownAndTheDialogStays() {
        MainWindow& window = *window_;
        QTemporaryDir out;
        QString warning;
        bool stillOpen = false;
        whenModalShown<TiledExportDialog>([&](TiledExportDialog& dialog) {
            typeInto(named<QLineEdit>(dialog, "File"), out.filePath("sample.brx"));
            // Set from inside the dialog's own handler, before OK is clicked, because the warning
            // box opens on top of the dialog as a result of that click.
            whenModalShown<QMessageBox>([&](QMessageBox& box) {
                warning = box.text();
                box.accept();
            });
            click(buttonOf(dialog, QDialogButtonBox::Ok));
            QTRY_VERIFY(!warning.isEmpty());
            // Read after the warning has been answered and before Cancel, the only moment that
            // shows whether the refusal left the dialog open.
            stillOpen = dialog.isVisible();
            click(buttonOf(dialog, QDialogButtonBox::Cancel));
        });
        clickThrough(window, {"&File", "&Export Map As...", "&Tiled Map..."});
        QTRY_VERIFY(!warning.isEmpty());
        QVERIFY(stillOpen);
        QCOMPARE(warning, "\"" + out.filePath("sample.brx") +
                              "\" names no Tiled map format: use .tmx or .tmj.");
        // A refused name must leave no trace: no file in the folder, and no stored path that the
        // next dialog would offer. The settings check depends on init() having cleared them.
        QVERIFY(QDir(out.path()).isEmpty());
        QVERIFY(!QSettings().contains("Settings/TiledExportPath"));
    }

private:
    // Built anew in init() and destroyed in cleanup(), so it is valid only while a test runs.
    std::unique_ptr<MainWindow> window_;
};

QTEST_MAIN(TiledExportDialogTest)
#include "TiledExportDialogTest.moc"
