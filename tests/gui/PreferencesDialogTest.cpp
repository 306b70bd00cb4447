// The Preferences dialog as a user works through its four pages: the undo
// slider and its "Unlimited" question, the default folders greyed by their
// radio buttons, the screen size and the map view's drawing, a colour picked
// in the chooser, the console's backdrop switched off; OK writes it all,
// Cancel nothing.

#include "gui/app/PreferencesDialog.h"

#include "DialogTestSupport.h"
#include "gui/controls/ColorButton.h"
#include "gui/controls/PageTabCtrl.h"
#include "model/UndoHistory.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QtTest>

using brixa::app::PreferencesModel;
using brixa::gui::ColorButton;
using brixa::gui::PreferencesDialog;
using brixa::platform::MessageAnswer;

namespace {

// Drives the dialog with mouse and keyboard and finds its controls by the names a screen reader
// would get, or else by their text, taking the first match of the wanted type. Values travel from
// the settings into the model by load(), from there into the dialog, back into the model on OK,
// and reach the settings and the undo history when the test calls save(). The first test walks
// through the pages in tab order and checks what was saved; the second takes the other answer to
// the "Unlimited" question and cancels.
template <typename T> T* named(QWidget& dialog, const QString& name) {
    for (T* widget : dialog.findChildren<T*>())
        if (widget->accessibleName() == name || widget->accessibleName().startsWith(name + ": ") ||
            widget->property("text").toString() == name)
            return widget;
    // No match gives null. Some callers check for it, the others use the pointer at once, so a
    // renamed control can show up as a crash in the test.
    return nullptr;
}

// Clicks near the left edge, where the box or circle is drawn. Check boxes and radio buttons
// ignore clicks beyond their label, and the middle of a widget stretched by its layout may lie
// there.
void click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

void chooseTab(brixa::gui::PageTabCtrl& tabs, int index) {
    QTabBar* bar = tabs.tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QCOMPARE(tabs.currentIndex(), index);
}

} // namespace

class PreferencesDialogTest : public QObject {
    Q_OBJECT

private slots:
    void okWritesEveryPage() {
        brixa::testing::RecordingServices services;
        brixa::testing::MemorySettings settings;
        // Must be stored before load() reads them. The values differ from what is expected after
        // OK, apart from the folder, which has to come through unchanged.
        settings.writeString("Settings", "DefMapPath", "/maps");
        settings.writeInt("Settings", "UseDefMapPath", 1);
        settings.writeInt("Settings", "ScreenWidth", 240);
        settings.writeInt("Settings", "ScreenHeight", 160);
        settings.writeInt("Settings", "UndoLevels", 10);
        // Starts at a limit of 1, so the 15 found at the end can only have come from save().
        brixa::model::UndoHistory undo;
        undo.SetUndoLimit(1);

        PreferencesModel model;
        model.load(settings);
        PreferencesDialog dialog(model, services, "Brixa v0.99");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QString("Brixa v0.99 - Preferences"));
        QCOMPARE(brixa::testing::unnamedControls(dialog), QStringList());
        brixa::gui::PageTabCtrl& tabs = *dialog.tabs();
        QCOMPARE(tabs.count(), 4);
        QCOMPARE(tabs.tabBar()->tabText(3), QString(" Colors "));
        QCOMPARE(tabs.currentIndex(), 0);

        // Undo Levels: 10 to begin with, one step right is 15.
        auto* slider = named<QSlider>(dialog, "Undo levels");
        auto* levels = named<QLabel>(dialog, "Number of undo levels");
        QCOMPARE(levels->text(), QString("10"));
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Right);
        QCOMPARE(levels->text(), QString("15"));
        auto* unlimited = named<QCheckBox>(dialog, "Unlimited");
        // The answer is queued before the click, because the question is asked and answered while
        // the click is being handled. "No" has to take the tick back and leave the slider usable.
        services.answers.push_back(MessageAnswer::No);
        click(unlimited);
        QVERIFY(!unlimited->isChecked());
        QVERIFY(slider->isEnabled());
        QCOMPARE(int(services.messages.size()), 1);
        QCOMPARE(services.messages[0].buttons, brixa::platform::MessageButtons::YesNo);
        // Recovery copies: 20 s to begin with; 0 switches them off.
        auto* recovery = named<QSpinBox>(dialog, "Seconds after the last edit before a recovery copy");
        QCOMPARE(recovery->value(), 20);
        recovery->setFocus();
        // With the 20 selected, the typed 0 replaces it instead of being inserted beside it.
        recovery->selectAll();
        QTest::keyClicks(recovery, "0");
        QCOMPARE(recovery->value(), 0);

        // Default Paths: "most recent" greys the folder but keeps it.
        chooseTab(tabs, 1);
        auto* mapFolder = named<QLineEdit>(dialog, "Default map folder");
        QVERIFY(mapFolder->isEnabled());
        // Taken by position among all radio buttons of the dialog; the text check below catches a
        // change in their order.
        auto* recent = dialog.findChildren<QRadioButton*>().at(0);
        QCOMPARE(recent->text(), QString("Always use most recent path"));
        click(recent);
        QVERIFY(!mapFolder->isEnabled());
        QVERIFY(!named<QPushButton>(dialog, "Choose the default map folder")->isEnabled());
        QCOMPARE(mapFolder->text(), QString("/maps"));

        // Screen Size.
        chooseTab(tabs, 2);
        auto* screenWidth = named<QLineEdit>(dialog, "Width in Pixels");
        QCOMPARE(screenWidth->text(), QString("240"));
        screenWidth->selectAll();
        // The letter is refused while the digits around it are kept, so 2x56 becomes 256.
        QTest::keyClicks(screenWidth, "2x56");
        QCOMPARE(screenWidth->text(), QString("256"));
        auto* screenHeight = named<QLineEdit>(dialog, "Height in Pixels");
        screenHeight->selectAll();
        QTest::keyClicks(screenHeight, "1920000");
        QCOMPARE(screenHeight->text(), QString("1920")); // four digits at most
        // The map view's drawing, chosen with the keyboard from its label.
        auto* drawing = named<QComboBox>(dialog, "Drawing of the map view");
        QVERIFY(drawing);
        QCOMPARE(drawing->currentText(), QString("Automatic"));
        // Qt delivers shortcuts to the active window, so the dialog must be active before Alt+D is
        // sent. The key goes to the dialog and not to the combo box, which shows that the label's
        // shortcut passes the focus on.
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(&dialog, Qt::Key_D, Qt::AltModifier);
        QVERIFY(drawing->hasFocus());
        // One step down from "Automatic" is the second entry, saved below as 1.
        QTest::keyClick(drawing, Qt::Key_Down);
        QCOMPARE(drawing->currentText(), QString("Software (raster)"));

        // Colors: pick a new grid colour in the chooser.
        chooseTab(tabs, 3);
        auto* grid = named<ColorButton>(dialog, "Grid colour (Map View)");
        QVERIFY(grid);
        // Has to be set up before the click on the button: the chooser is modal, so the click does
        // not return until something closes it.
        brixa::testing::whenModalShown<QColorDialog>([](QColorDialog& chooser) {
            chooser.setCurrentColor(QColor(1, 2, 3));
            chooser.accept();
        });
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->rect().center());
        QCOMPARE(grid->GetColour(), QColor(1, 2, 3));
        // The console's backdrop, shown until it is switched off.
        auto* backdrop = named<QCheckBox>(dialog, "Show the console's backdrop");
        QVERIFY(backdrop);
        QVERIFY(backdrop->isChecked());
        click(backdrop);
        QVERIFY(!backdrop->isChecked());

        // From here the dialog is done with, and the checks turn to what the model passes on.
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(model.save(settings, undo).width, 256);
        QCOMPARE(settings.ints.at({"Settings", "UndoLevels"}), 15);
        QCOMPARE(settings.ints.at({"Settings", "RecoveryDelay"}), 0);
        QCOMPARE(undo.undoLimit(), 15);
        // Neither stored beforehand nor touched in the dialog, so this is the default being
        // written out.
        QCOMPARE(settings.ints.at({"Settings", "UndoMemoryMiB"}), 256);
        // Went from 1 to 0 when "most recent" was chosen, while the greyed folder below is saved
        // all the same.
        QCOMPARE(settings.ints.at({"Settings", "UseDefMapPath"}), 0);
        QCOMPARE(settings.strings.at({"Settings", "DefMapPath"}), std::string("/maps"));
        QCOMPARE(settings.ints.at({"Settings", "ScreenWidth"}), 256);
        QCOMPARE(settings.ints.at({"Settings", "ScreenHeight"}), 1920);
        // Red sits in the lowest byte, then green, then blue: 1 + 2 * 256 + 3 * 65536 = 197121.
        QCOMPARE(settings.ints.at({"Settings", "MapGridColor"}), 1 | 2 << 8 | 3 << 16);
        QCOMPARE(settings.ints.at({"Settings", "ShowConsoleBackdrop"}), 0);
        QCOMPARE(settings.ints.at({"Settings", "MapDrawing"}), 1);
    }

    // With "Yes" the tick stays, and the slider and its number turn grey. The memory limit stays
    // enabled, since it still applies when the number of steps does not.
    void unlimitedAfterYesAndCancelWritesNothing() {
        brixa::testing::RecordingServices services;
        brixa::testing::MemorySettings settings;
        settings.writeInt("Settings", "UndoLevels", 10);
        PreferencesModel model;
        model.load(settings);
        PreferencesDialog dialog(model, services, "Brixa v0.99");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        services.answers.push_back(MessageAnswer::Yes);
        click(named<QCheckBox>(dialog, "Unlimited"));
        QVERIFY(named<QCheckBox>(dialog, "Unlimited")->isChecked());
        QVERIFY(!named<QSlider>(dialog, "Undo levels")->isEnabled());
        QVERIFY(!named<QLabel>(dialog, "Number of undo levels")->isEnabled());
        QVERIFY(named<QSpinBox>(dialog, "Undo memory in MiB")->isEnabled());

        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // The one entry stored at the start is still alone: loading the model adds no defaults to
        // the settings, and cancelling writes nothing.
        QCOMPARE(settings.ints.size(), std::size_t(1));
        QCOMPARE(settings.ints.at({"Settings", "UndoLevels"}), 10);
    }
};

QTEST_MAIN(PreferencesDialogTest)
#include "PreferencesDialogTest.moc"
