// The Create New Map Wizard as a user fills it: the group boxes that switch
// each other on and off, edits that take digits only, a refusal that keeps
// the dialog open, and OK making the map with the chosen layers.

#include "gui/app/NewMapWizardDialog.h"

#include "DialogTestSupport.h"
#include "model/Workspace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using brixa::app::NewMapWizardModel;
using brixa::gui::NewMapWizardDialog;

namespace {

QLineEdit* edit(QWidget& dialog, const QString& name) {
    for (auto* field : dialog.findChildren<QLineEdit*>())
        if (field->accessibleName() == name)
            return field;
    return nullptr;
}

// Returns the nth box with this text, counting from 0, or null. nth goes down only on a text
// match, because && stops early otherwise: for nth 1 the first match lowers it to 0 and the second
// is returned.
QCheckBox* box(QWidget& dialog, const QString& text, int nth = 0) {
    for (auto* check : dialog.findChildren<QCheckBox*>())
        if (check->text() == text && nth-- == 0)
            return check;
    return nullptr;
}

// Types key by key instead of calling setText, which would bypass a validator. Characters the
// field refuses are simply missing afterwards. The field must not be null.
void typeInto(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// Clicks 6 pixels from the left edge at half height. A check box reacts only on its indicator and
// label, which the centre of a stretched box can miss.
void click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Follows the next links from firstLayer, so the names come in list order; an empty project gives
// an empty list.
std::vector<std::string> layerNames(const brixa::model::MapProject& project) {
    std::vector<std::string> names;
    for (const brixa::model::MapLayer* layer = project.firstLayer; layer; layer = layer->next)
        names.push_back(layer->nameString());
    return names;
}

} // namespace

class NewMapWizardDialogTest : public QObject {
    Q_OBJECT

private slots:
    void fillingTheWizardMakesTheChosenMap() {
        brixa::testing::RecordingServices services;
        brixa::testing::MemorySettings settings;
        brixa::platform::HeadlessTextures textures;
        brixa::model::Workspace workspace(services, settings, textures);

        NewMapWizardModel model;
        model.load(settings);
        // The dialog edits the model, and OK hands it to this function. accept gets 30 by 20 tiles
        // as the screen size; a refusal gives false and so keeps the dialog open for another try.
        NewMapWizardDialog dialog(model, services, workspace.title,
                                  [&](const NewMapWizardModel& filled) {
                                      return filled.accept(workspace, {30, 20}, {}) !=
                                             NewMapWizardModel::Outcome::Refused;
                                  });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QString("Brixa v0.99 - Create New Map Wizard"));
        QCOMPARE(brixa::testing::unnamedControls(dialog), QStringList());

        QCheckBox* secondEnable = box(dialog, "Enable", 0);
        QCheckBox* thirdEnable = box(dialog, "Enable", 1);
        QLineEdit* secondName = edit(dialog, "Second layer name");
        QLineEdit* thirdWidth = edit(dialog, "Third layer width");
        QVERIFY(secondEnable && thirdEnable && secondName && thirdWidth);
        // At the start only the second layer can be switched on: the third layer's own box stays
        // disabled until the second is ticked.
        QVERIFY(!secondName->isEnabled());
        QVERIFY(!thirdEnable->isEnabled());

        click(secondEnable);
        QVERIFY(secondName->isEnabled());
        QVERIFY(thirdEnable->isEnabled());
        // Ticking the second box unlocks the third layer's box but not its fields, which wait for
        // that box to be ticked as well.
        QVERIFY(!thirdWidth->isEnabled());
        click(thirdEnable);
        QVERIFY(thirdWidth->isEnabled());
        click(secondEnable);
        // Unticking the second layer also clears the third one's tick, not just its enabled state,
        // so both boxes have to be clicked again below.
        QVERIFY(!thirdEnable->isChecked());
        QVERIFY(!thirdEnable->isEnabled());
        QVERIFY(!thirdWidth->isEnabled());
        click(secondEnable);
        click(thirdEnable);

        // The primary size takes digits only.
        QLineEdit* width = edit(dialog, "Primary layer width");
        typeInto(width, "2a9");
        // The letter is dropped and 29 remains, one tile short of the minimum of 30. The height of
        // 20 is just enough, so the width alone causes the refusal.
        QCOMPARE(width->text(), QString("29"));
        typeInto(edit(dialog, "Primary layer height"), "20");
        QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        click(ok);
        QVERIFY(dialog.isVisible());
        QCOMPARE(int(services.messages.size()), 1);
        QCOMPARE(services.messages[0].text,
                 std::string("Map sizes must be no smaller than (30,20) tiles and no larger than "
                             "(1024,1024) tiles.\n\nPlease choose a valid size."));
        // A refused OK must leave the workspace as it was, without a partly made map.
        QVERIFY(workspace.project.firstLayer == nullptr);

        // Two screens wide, 512 pixels high, a second layer in tiles.
        typeInto(width, "2");
        // findChild returns the first combo box it meets, so the next line makes sure it is the
        // one for the primary width.
        auto* widthUnit = dialog.findChild<QComboBox*>();
        QCOMPARE(widthUnit->accessibleName(), QString("Units of the primary width"));
        // Changing the unit leaves the typed number alone: 2 now counts screens of 30 tiles, which
        // gives the width of 60 checked below.
        widthUnit->setCurrentIndex(1);
        typeInto(edit(dialog, "Primary layer height"), "512");
        for (auto* list : dialog.findChildren<QComboBox*>())
            if (list->accessibleName() == "Units of the primary height")
                list->setCurrentIndex(2);
        typeInto(secondName, "Hills");
        typeInto(edit(dialog, "Second layer width"), "40");
        // This list has its own order of units: index 1 means tiles here, as the resulting width
        // of 40 shows, while in the primary width list it means screens.
        for (auto* list : dialog.findChildren<QComboBox*>())
            if (list->accessibleName() == "Units of the second layer width")
                list->setCurrentIndex(1);
        typeInto(edit(dialog, "Third layer name"), "Sky");
        click(ok);

        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The list runs from the third layer down to the primary one and ends with Collision. The
        // primary name was never typed, so the default shows. The extra parentheses keep the macro
        // from splitting the braces at their commas.
        QCOMPARE(layerNames(workspace.project),
                 (std::vector<std::string>{"Sky", "Hills", "BG_Layer0", "Collision"}));
        const brixa::model::MapLayer* primary = workspace.project.activeLayer;
        QVERIFY(primary);
        QCOMPARE(int(primary->width), 60);
        // 512 pixels at 8 pixels a tile are 64 tiles.
        QCOMPARE(int(primary->height), 64);
        // In the order just checked, the layer before the primary one is Hills, so prev is not
        // null here.
        QCOMPARE(int(primary->prev->width), 40);
        QCOMPARE(services.windowTitle, std::string("Brixa v0.99 - New Map"));
    }

    // Choosing the kinds with the keyboard: the wizard names the video mode
    // they need as they change, or why none shows them, and OK makes the
    // layers of those kinds.
    void theBackgroundKindsNameTheVideoModeAndMakeTheLayers() {
        brixa::testing::RecordingServices services;
        brixa::testing::MemorySettings settings;
        brixa::platform::HeadlessTextures textures;
        brixa::model::Workspace workspace(services, settings, textures);
        NewMapWizardModel model;
        model.load(settings);
        NewMapWizardDialog dialog(model, services, workspace.title,
                                  [&](const NewMapWizardModel& filled) {
                                      return filled.accept(workspace, {30, 20}, {}) !=
                                             NewMapWizardModel::Outcome::Refused;
                                  });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Found by accessible name because its text changes with the chosen kinds; the same label
        // is read again after each change.
        QLabel* mode = nullptr;
        for (QLabel* label : dialog.findChildren<QLabel*>())
            if (label->accessibleName() == "Video mode")
                mode = label;
        QVERIFY(mode);
        QCOMPARE(mode->text(), QString("Video mode 0: up to four regular backgrounds"));
        // The cast gives both return statements the type QComboBox*; a bare nullptr would have a
        // different type, and the lambda's return type could not be deduced.
        const auto kindList = [&](const QString& name) {
            for (auto* list : dialog.findChildren<QComboBox*>())
                if (list->accessibleName() == name)
                    return list;
            return static_cast<QComboBox*>(nullptr);
        };

        // A 64 x 64 affine primary layer: mode 1.
        typeInto(edit(dialog, "Primary layer width"), "64");
        typeInto(edit(dialog, "Primary layer height"), "64");
        QComboBox* primary = kindList("Primary layer background");
        QVERIFY(primary);
        primary->setFocus();
        // End picks the last entry of a closed combo box, just as a user would from the keyboard,
        // so the dialog sees an ordinary change.
        QTest::keyClick(primary, Qt::Key_End);
        QCOMPARE(primary->currentText(), QString("Affine, 256 colours"));
        QCOMPARE(mode->text(),
                 QString("Video mode 1: two regular backgrounds and an affine one (BG2)"));
        // A second affine layer of a size no affine map has: refused, with the reason.
        click(box(dialog, "Enable", 0));
        QComboBox* second = kindList("Second layer background");
        // The second layer's list can take keys only once its Enable box is ticked, hence the
        // click first.
        QVERIFY(second && second->isEnabled());
        second->setFocus();
        QTest::keyClick(second, Qt::Key_End);
        // Only the opening words are compared, as the reasons follow them; on failure the whole
        // text is printed.
        QVERIFY2(mode->text().startsWith("No video mode shows these layers:"),
                 qPrintable(mode->text()));
        QVERIFY(mode->text().contains("affine maps are 16, 32, 64 or 128 cells square"));
        // Back to a regular 256-colour one: mode 1 again, and OK makes the layers.
        QTest::keyClick(second, Qt::Key_Up);
        QCOMPARE(second->currentText(), QString("Regular, 256 colours"));
        QCOMPARE(mode->text(),
                 QString("Video mode 1: two regular backgrounds and an affine one (BG2)"));
        click(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
        QVERIFY(!dialog.isVisible());
        const brixa::model::MapLayer* made = workspace.project.activeLayer;
        QVERIFY(made && made->prev);
        // The primary layer is the active one and the second layer comes just before it. The casts
        // to int let a failure print the values.
        QCOMPARE(int(made->background), int(brixa::model::BackgroundKind::Affine));
        QCOMPARE(int(made->prev->background), int(brixa::model::BackgroundKind::Regular8));
    }

    void questionMarkExplainsUnoptimisedMode() {
        brixa::testing::RecordingServices services;
        brixa::testing::MemorySettings settings;
        NewMapWizardModel model;
        model.load(settings);
        NewMapWizardDialog dialog(model, services, "Brixa v0.99",
                                  [](const NewMapWizardModel&) { return true; });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        for (auto* button : dialog.findChildren<QPushButton*>())
            if (button->text() == "?")
                click(button);
        // The services record the message instead of showing a box, so the click returns at once.
        // A count of 1 also shows that no second "?" button answered.
        QCOMPARE(int(services.messages.size()), 1);
        QCOMPARE(services.messages[0].icon, brixa::platform::MessageIcon::None);
        QVERIFY(dialog.isVisible());
        // Cancel closes without OK's work.
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        // The function passed in would have said true, so a rejected result shows that Cancel did
        // not go through it to accept.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // Tab walks each layer's fields as they are read: the name, the width,
    // the height, then the two unit lists.
    void tabGoesFromWidthToHeightInEveryGroup() {
        brixa::testing::RecordingServices services;
        brixa::testing::MemorySettings settings;
        NewMapWizardModel model;
        model.load(settings);
        NewMapWizardDialog dialog(model, services, "Brixa v0.99",
                                  [](const NewMapWizardModel&) { return false; });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Without an active window setFocus has no effect yet and QApplication::focusWidget() can
        // be null, which the loop below would dereference.
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // Tab skips disabled fields, so both extra layers are switched on, the second first
        // because it unlocks the third one's box.
        click(box(dialog, "Enable", 0));
        click(box(dialog, "Enable", 1));
        // The prefix for the units is kept apart because the primary one lacks the word "layer"
        // that the other two have.
        const struct {
            QString layer;
            QString units;
        } groups[] = {{"Primary layer", "Units of the primary"},
                      {"Second layer", "Units of the second layer"},
                      {"Third layer", "Units of the third layer"}};
        for (const auto& [layer, units] : groups) {
            QLineEdit* name = edit(dialog, layer + " name");
            QVERIFY(name);
            name->setFocus();
            QStringList reached;
            for (int step = 0; step < 4; ++step) {
                // Each Tab goes to the widget that has the focus at that moment, so the four steps
                // form one walk: from "Second layer name" to its width, its height, then "Units of
                // the second layer width" and the height units.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                reached << QApplication::focusWidget()->accessibleName();
            }
            QCOMPARE(reached, QStringList({layer + " width", layer + " height", units + " width",
                                           units + " height"}));
        }
    }
};

// Supplies main with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(NewMapWizardDialogTest)
#include "NewMapWizardDialogTest.moc"
