// The Export dialog in front of an export: the folder chosen with "...", the
// offset edit that takes digits only, the sliders and their labels, Customize
// Export with its pages, and an export written to the chosen folder.

#include "gui/export/ExportDialog.h"

#include "DialogTestSupport.h"
#include "app/MapFileCommands.h"
#include "gui/controls/PageTabCtrl.h"
#include "export/CSourceWriter.h"
#include "gui/export/CustomizeExportDialog.h"
#include "model/Workspace.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSlider>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

using brixa::exporting::ExportDialogModel;
using brixa::gui::CustomizeExportDialog;
using brixa::gui::ExportDialog;

namespace {

// Also accepts a name followed by ": ", because the value labels carry their value in the
// accessible name. "Saturation value" finds "Saturation value: 50%", while "Saturation" does not,
// as the colon must follow directly. The first match wins, and null means there is none.
template <typename T> T* named(QWidget& dialog, const QString& name) {
    for (T* widget : dialog.findChildren<T*>())
        if (widget->accessibleName() == name || widget->accessibleName().startsWith(name + ": "))
            return widget;
    return nullptr;
}

// Goes by the exact caption and returns the first button that has it, which matters for one as
// short as "?".
QPushButton* button(QWidget& dialog, const QString& text) {
    for (QPushButton* candidate : dialog.findChildren<QPushButton*>())
        if (candidate->text() == text)
            return candidate;
    return nullptr;
}

} // namespace

// Works on the dialogs without a main window: the services record messages and answer the folder
// chooser, and the settings live in memory, so a test can look at what was stored after each step.
class ExportDialogTest : public QObject {
    Q_OBJECT

private slots:
    void exportGoesToTheChosenFolderWithTheDialogsValues() {
        // These are declared before the workspace that is built on them, so they are destroyed
        // after it.
        brixa::testing::RecordingServices services;
        brixa::testing::MemorySettings settings;
        brixa::platform::HeadlessTextures textures;
        brixa::model::Workspace workspace(services, settings, textures);
        workspace.rememberRecentFiles = false;
        QVERIFY(brixa::app::LoadMap(workspace, BRIXA_SOURCE_DIR "/examples/sample.brx"));
        // Drops whatever loading the map had to say, so that the messages recorded from here on
        // come from the dialog and the export.
        services.messages.clear();

        QTemporaryDir out;
        ExportDialogModel model(ExportDialogModel::Mode::Header);
        // Loaded before the dialog is built on the model, so its controls start from the stored
        // values.
        model.load(settings);
        ExportDialog dialog(model, services, settings, workspace.title, "/opt/brixa");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QString("Brixa v0.99 - Export To Header"));
        QCOMPARE(brixa::testing::unnamedControls(dialog), QStringList());

        // The answer must be waiting before the click. With an empty queue the recording services
        // return no folder.
        services.folders.push_back(out.path().toStdString());
        QTest::mouseClick(named<QPushButton>(dialog, "Choose the export folder"), Qt::LeftButton);
        QCOMPARE(named<QLineEdit>(dialog, "Export Path")->text(), out.path());
        QCOMPARE(services.folderDialogs.at(0).first, std::string("Save Path"));
        // The chosen folder is kept at once, whatever becomes of the dialog.
        QCOMPARE(settings.strings.at({"Settings", "ExportHeaderPath"}), out.path().toStdString());

        auto* tileOffset = named<QLineEdit>(dialog, "Tile Index Offset");
        tileOffset->setFocus();
        tileOffset->selectAll();
        // The selected text is replaced by the first digit, and the letter is refused without
        // stopping the input: 1, x, 6 leaves 16.
        QTest::keyClicks(tileOffset, "1x6");
        QCOMPARE(tileOffset->text(), QString("16"));

        auto* saturation = named<QSlider>(dialog, "Saturation");
        saturation->setFocus();
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(saturation, Qt::Key_PageUp);
        // The label and the export count from 100, not from 0: a slider at 150 shows 50%, and the
        // saturation delta below is 50.
        QCOMPARE(saturation->value(), 150);
        QCOMPARE(named<QLabel>(dialog, "Saturation value")->text(), QString("50%"));
        // A screen reader hears the value, not only what it is about.
        QCOMPARE(QAccessible::queryAccessibleInterface(named<QLabel>(dialog, "Saturation value"))
                     ->text(QAccessible::Name),
                 QString("Saturation value: 50%"));
        auto* bank = named<QSlider>(dialog, "Bank Offset");
        bank->setFocus();
        QTest::keyClick(bank, Qt::Key_Right);
        QCOMPARE(named<QLabel>(dialog, "Bank offset value")->text(), QString("1"));

        // The message must name the tile offset in its caption, so the first "?" in the dialog has
        // to be the one for that field.
        QTest::mouseClick(button(dialog, "?"), Qt::LeftButton);
        QCOMPARE(services.messages.back().caption, std::string("Brixa v0.99 - Tile Index Offset"));

        auto* screenBlocks = named<QCheckBox>(dialog, "Map arrays in screen-block order");
        QVERIFY(screenBlocks && !screenBlocks->isChecked());
        // Clicks near the left edge, on the box itself, since the widget may reach beyond its
        // label.
        QTest::mouseClick(screenBlocks, Qt::LeftButton, {}, QPoint(8, screenBlocks->height() / 2));
        QVERIFY(screenBlocks->isChecked());

        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Storing is a step of its own after OK: the dialog has put its values into the model by
        // now, and save() writes them to the settings.
        model.save(settings);
        // The settings keep the position of the slider, 150, while the options made from the same
        // model hold the difference, 50.
        QCOMPARE(settings.ints.at({"Settings", "Saturation"}), 150);
        QCOMPARE(settings.ints.at({"Settings", "TileOffset"}), 16);
        const brixa::exporting::ExportOptions options = model.options();
        QCOMPARE(options.saturationDelta, 50);
        QCOMPARE(options.paletteBankOffset, 1);
        // The options add a slash at the end of the folder, which the edit field and the settings
        // do not show.
        QCOMPARE(options.path, out.path().toStdString() + "/");
        QCOMPARE(settings.ints.at({"Settings", "ExportScreenBlocks"}), 1);
        QVERIFY(options.mapLayout == brixa::exporting::MapLayout::ScreenBlocks);

        // A map format of the user's own that gives the sample map's two tile
        // layers one array name: refused, nothing written, the user told how
        // to part them.
        settings.writeString("Exporting", "MapFormat", "const u16 bgMap[%arraySize%] = {%data%};");
        // The same options serve for both exports. Only the map format in the settings changes
        // between them, so the format alone decides whether the export is refused.
        QVERIFY(!brixa::exporting::exportToHeaders(workspace, options));
        QVERIFY(QDir(out.path()).isEmpty());
        QCOMPARE(services.messages.back().caption, std::string("Brixa v0.99 - Export"));
        QVERIFY(services.messages.back().text.starts_with(
            "The map layers \"BG_Layer0\" and \"BG_Layer1\" would both be exported as the "
            "array \"bgMap\""));
        // With %layerName% in the format each layer's array gets a name of its own, so nothing
        // clashes and the export goes through.
        settings.writeString("Exporting", "MapFormat",
                             "const u16 %layerName%[%arraySize%] = {%data%};");
        QVERIFY(brixa::exporting::exportToHeaders(workspace, options));
        const QStringList written = QDir(out.path()).entryList(QDir::Files);
        // A lower bound only, so further files do not break the test; the names are printed if it
        // fails.
        QVERIFY2(written.size() >= 4, qPrintable(written.join(", ")));
        QVERIFY(written.contains("BG_Externs.h"));

        // Reopening shows what OK kept.
        ExportDialogModel reopened(ExportDialogModel::Mode::Raw);
        // A model in another mode reads the same settings, so the folder and values kept for the
        // header export show up for the raw one too.
        reopened.load(settings);
        // Never shown: the values of the controls can be read without a window on the screen.
        ExportDialog again(reopened, services, settings, workspace.title, "/opt/brixa");
        QCOMPARE(again.windowTitle(), QString("Brixa v0.99 - Export To Raw"));
        QCOMPARE(named<QLineEdit>(again, "Export Path")->text(), out.path());
        QCOMPARE(named<QSlider>(again, "Saturation")->value(), 150);
        // Luminance was not touched and still stands at 100, so saving did not mix up the sliders.
        QCOMPARE(named<QSlider>(again, "Luminance")->value(), 100);
        QCOMPARE(named<QSlider>(again, "Bank Offset")->value(), 1);
        QCOMPARE(named<QLineEdit>(again, "Tile Index Offset")->text(), QString("16"));
        QVERIFY(named<QCheckBox>(again, "Map arrays in screen-block order")->isChecked());
    }

    void customizeExportEditsTheDefinitionOnItsPages() {
        brixa::testing::RecordingServices services;
        brixa::testing::MemorySettings settings;
        ExportDialogModel model(ExportDialogModel::Mode::Header);
        model.load(settings);
        ExportDialog dialog(model, services, settings, "Brixa v0.99", "/opt/brixa");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        // Tells whether the steps ran at all, since whenModalShown gives up silently when no such
        // window comes up.
        bool seen = false;
        brixa::testing::whenModalShown<CustomizeExportDialog>([&](CustomizeExportDialog& pages) {
            seen = true;
            // Closes the dialog when a check below returns early; otherwise the click that opened
            // it would not come back.
            auto closeOnFailure = qScopeGuard([&pages] { pages.reject(); });
            QCOMPARE(pages.windowTitle(), QString("Brixa v0.99 - Customize Text Export"));
            QCOMPARE(brixa::testing::unnamedControls(pages), QStringList());
            brixa::gui::PageTabCtrl& tabs = *pages.tabs();
            QCOMPARE(tabs.count(), 5);
            // The trailing spaces belong to the tab's text, and the comparison is exact.
            QCOMPARE(tabs.tabBar()->tabText(2), QString("Map File    "));
            // Each tab is shown whole, none behind scroll arrows.
            for (int i = 0; i < tabs.count(); ++i)
                QVERIFY2(tabs.tabBar()->rect().contains(tabs.tabBar()->tabRect(i)),
                         qPrintable(tabs.tabBar()->tabText(i)));
            // Brings up the map page, the third counted from 0, before its controls are typed into
            // and clicked.
            tabs.setCurrentIndex(2);

            // Whatever is typed, Reset puts the map template back.
            auto* format = named<QPlainTextEdit>(pages, "map format string");
            // Taken before the typing, as the text that Reset has to bring back.
            const QString original = format->toPlainText();
            format->setFocus();
            QTest::keyClicks(format, "garbage");
            QVERIFY(format->toPlainText() != original);
            QTest::mouseClick(named<QPushButton>(pages, "Reset the map format string"),
                              Qt::LeftButton);
            QCOMPARE(format->toPlainText(), original);

            // No externs greys the extern string.
            auto* externString = named<QPlainTextEdit>(pages, "map extern format string");
            QVERIFY(externString->isEnabled());
            QRadioButton* noExterns = nullptr;
            // Searches this page only, so that a radio button with the same caption on another
            // page cannot be taken for it.
            for (auto* radio : tabs.page(2)->findChildren<QRadioButton*>())
                if (radio->text() == "Don't create externs")
                    noExterns = radio;
            QVERIFY(noExterns);
            QTest::mouseClick(noExterns, Qt::LeftButton, {}, QPoint(6, noExterns->height() / 2));
            QVERIFY(!externString->isEnabled());

            tabs.setCurrentIndex(4);
            auto* counter = named<QLineEdit>(pages, "Num AutoGen");
            counter->selectAll();
            QTest::keyClicks(counter, "12345");
            // Dismissed before OK, or the guard would reject the dialog after it was accepted.
            closeOnFailure.dismiss();
            pages.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        // Returns once the customize dialog has closed, so the flag and the settings can be
        // checked straight away.
        QTest::mouseClick(button(dialog, "Customize Export"), Qt::LeftButton);
        QVERIFY(seen);
        QCOMPARE(settings.ints.at({"Exporting", "NumAutoGen"}), 0);
        // 0 stands for the choice "Don't create externs" clicked above.
        QCOMPARE(settings.ints.at({"Exporting", "MapExternState"}), 0);
        // The stored format has \r\n at its line ends, although the text edit gives its contents
        // with \n alone. The typed "garbage" is gone, as Reset came before OK.
        QCOMPARE(settings.strings.at({"Exporting", "MapFormat"}),
                 std::string("const u16 bgMap[%arraySize%]ALIGN4 = \r\n{\r\n%data%\r\n};"));
        // The pages' values were already in the settings before this, so they do not depend on an
        // OK in the export dialog.
        dialog.reject();
    }
};

QTEST_MAIN(ExportDialogTest)
#include "ExportDialogTest.moc"
