// The layer dialogs over their models: a refused value keeps a dialog open
// with its message, the anchor grid follows the stretch boxes, the shift
// shows on the layer at once and Cancel takes it back, and the source
// import lists the arrays it finds.

#include "DialogTestSupport.h"
#include "MenuItems.h"
#include "PrivateSettings.h"
#include "StartedWindow.h"
#include "gui/layers/AddLayerDialog.h"
#include "gui/layers/ImportSourceDialog.h"
#include "gui/layers/ResizeLayerDialog.h"
#include "gui/layers/ShiftLayerDialog.h"
#include "model/ProjectEditing.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace brixa;
using testing::unnamedControls;

namespace {

// Each test makes its own, so nothing one dialog does to the layers reaches the next test. What a
// dialog reports through the services is kept in services.messages, where the test can read it
// back.
struct Map {
    Map() {
        primary =
            model::CreateLayer(workspace, "main", 128, 64, 1, 1, model::LayerKind::Primary, true);
    }
    // Runs before the members are destroyed, so the project is cleared while the services,
    // settings and textures its workspace was built on still exist.
    ~Map() { model::ClearProject(workspace, true); }

    // These three must stay above workspace: members are built in the order they are declared and
    // destroyed in reverse, and workspace is built from them.
    testing::RecordingServices services;
    testing::MemorySettings settings;
    platform::HeadlessTextures textures;
    model::Workspace workspace{services, settings, textures};
    // Belongs to the project, which the destructor clears. Adding a layer can change firstLayer,
    // so tests that mean this layer go through this pointer.
    model::MapLayer* primary = nullptr;
};

// Looks only at the name set on the edit itself. An edit that is named by its label alone gives
// null here and has to be found with spokenAs.
QLineEdit* editNamed(QWidget& dialog, const QString& name) {
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
        if (edit->accessibleName() == name)
            return edit;
    return nullptr;
}

// The text has to match exactly, with the ampersand of its access key ("&Collision"). The first
// match wins, and null means there is none.
template <typename T> T* childWithText(QWidget& dialog, const QString& text) {
    for (T* child : dialog.findChildren<T*>())
        if (child->text() == text)
            return child;
    return nullptr;
}

// The control a screen reader names so (its own name, or its label's).
template <typename T> T* spokenAs(QWidget& dialog, const QString& name) {
    for (T* child : dialog.findChildren<T*>()) {
        // The interface can answer with the label's text where the widget's own name is empty, so
        // both are asked. It can also be null, hence the check before its use.
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(child);
        if (child->accessibleName() == name || (spoken && spoken->text(QAccessible::Name) == name))
            return child;
    }
    return nullptr;
}

// The dialog must hold a QDialogButtonBox, since the result of the search is used directly.
QPushButton* okButton(QWidget& dialog) {
    return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}

} // namespace

class LayerDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { UsePrivateSettingsAsBrixa(); }

    void addLayerKeepsItselfOpenUntilTheSizeFits() {
        Map map;
        layers::AddLayerDialogModel model;
        // 30 and 20 are the smallest width and height in tiles this dialog will take, as the
        // message below repeats.
        gui::AddLayerDialog dialog(map.workspace, model, 30, 20);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QString("Brixa v0.99 - Add Layer"));
        QCOMPARE(unnamedControls(dialog), QStringList());
        QLineEdit* width = editNamed(dialog, "Width");
        QLineEdit* height = editNamed(dialog, "Height");
        QVERIFY(width && height);
        QCOMPARE(width->text(), QString("1.00"));
        // Puts the unit boxes on tiles, so that the numbers typed next are in the same unit as the
        // limits.
        for (QComboBox* unit : dialog.findChildren<QComboBox*>())
            unit->setCurrentText("Tiles");
        // 29 is one below the smallest width while 20 is just the smallest height, so the width
        // alone causes the refusal.
        width->setText("29");
        height->setText("20");
        okButton(dialog)->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(map.services.messages.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(map.services.messages[0].text),
                 QString("Map sizes must be no smaller than (30,20) tiles and no larger than "
                         "(1024,1024) tiles.\n\nPlease choose a valid size."));
        // Still only the layer that Map made: the refusal added nothing.
        QCOMPARE(map.workspace.project.layerCount(), 1);

        // The height still reads 20, so 30 by 20 sits exactly on the lower limit. This shows that
        // the limit itself is allowed and that a refused dialog can be put right and accepted.
        width->setText("30");
        okButton(dialog)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(map.workspace.project.layerCount(), 2);
        // The new layer is now first in the list, ahead of the 128 wide "main".
        QCOMPARE(int(map.workspace.project.firstLayer->width), 30);
    }

    void addLayerGreysTheSizeForACollisionLayer() {
        Map map;
        layers::AddLayerDialogModel model;
        gui::AddLayerDialog dialog(map.workspace, model, 30, 20);
        dialog.show();
        auto* collision = childWithText<QRadioButton>(dialog, "&Collision");
        QVERIFY(collision);
        collision->click();
        QVERIFY(!editNamed(dialog, "Width")->isEnabled());
        // No size was typed, so being accepted shows that a collision layer does not need one.
        okButton(dialog)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(map.workspace.project.firstLayer->kind, model::LayerKind::Collision);
    }

    void resizeAnchorsFollowTheStretchBoxes() {
        Map map;
        layers::ResizeLayerDialogModel model(map.workspace.project);
        gui::ResizeLayerDialog dialog(map.workspace, model);
        dialog.show();
        QCOMPARE(unnamedControls(dialog), QStringList());
        auto anchor = [&](const char* name) {
            for (QPushButton* button : dialog.findChildren<QPushButton*>())
                if (button->accessibleName() == name)
                    return button;
            // A lambda without a stated return type needs the same type from each return, and a
            // bare nullptr would have another.
            return static_cast<QPushButton*>(nullptr);
        };
        QVERIFY(anchor("Centre")->isChecked());
        anchor("Top left")->click();
        // A layer stretched from side to side has no left or right to hold on to. "Top left"
        // therefore loses its horizontal half and the choice moves to "Top".
        childWithText<QCheckBox>(dialog, "Stretch Data Horizontally")->click();
        QVERIFY(!anchor("Top left")->isEnabled());
        QVERIFY(!anchor("Left")->isEnabled());
        QVERIFY(anchor("Top")->isChecked());

        // Found by position: the first line edit the search returns is taken as the width, so a
        // field added ahead of it would break the test.
        QLineEdit* width = dialog.findChildren<QLineEdit*>().at(0);
        width->setText("256");
        okButton(dialog)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(int(map.primary->width), 256);
    }

    // Layers > Resize Active Layer twice in the editor: the second time the
    // dialog comes up with the anchor and stretch box chosen the first time.
    void resizeComesBackWithTheAnchorOfItsLastOk() {
        // The choice has to outlive the first dialog, so both rounds go through the window's menu
        // command instead of a dialog made here.
        gui::MainWindow window;
        QVERIFY(showStartedWindow(window, 1000, 700));
        model::Workspace& ws = window.workspace();
        QVERIFY(model::CreateLayer(ws, "main", 40, 30, 1, 1, model::LayerKind::Primary, true));
        ws.project.modified = false;
        // The layer was made directly in the model, so the window's commands are brought up to
        // date before the menu is used.
        window.refreshCommandStates();
        const auto anchor = [](QDialog& dialog, const char* name) {
            for (QPushButton* button : dialog.findChildren<QPushButton*>())
                if (button->accessibleName() == name)
                    return button;
            return static_cast<QPushButton*>(nullptr);
        };

        // Starts as false, so the check after the menu click also fails if the dialog never came
        // up.
        bool first = false;
        // Has to be set up before the menu item is clicked, because the modal dialog holds that
        // click up until this function has closed it.
        testing::whenModalShown<gui::ResizeLayerDialog>([&](gui::ResizeLayerDialog& dialog) {
            first = anchor(dialog, "Centre")->isChecked();
            QTest::mouseClick(anchor(dialog, "Bottom right"), Qt::LeftButton);
            // A click goes to the middle of a widget by default, which in a wide check box can lie
            // beyond its text. The point near the corner hits the box itself.
            QTest::mouseClick(childWithText<QCheckBox>(dialog, "Stretch Data Vertically"),
                              Qt::LeftButton, {}, QPoint(6, 6));
            QLineEdit* width = dialog.findChildren<QLineEdit*>().at(0);
            // With the old number selected, the typed digits replace it instead of being inserted
            // into it.
            width->selectAll();
            QTest::keyClicks(width, "50");
            QTest::mouseClick(okButton(dialog), Qt::LeftButton);
        });
        QVERIFY(clickMenuItem(window, "Layers", "Resize Active Layer"));
        QVERIFY(first);
        QCOMPARE(int(ws.project.activeLayer->width), 50);

        QStringList shown;
        testing::whenModalShown<gui::ResizeLayerDialog>([&](gui::ResizeLayerDialog& dialog) {
            // Each name stands for one outcome: "Centre" if the choice was forgotten, "Bottom
            // right" if the stretch did not move the anchor, and "Right" if both came back as they
            // were left.
            for (const char* name : {"Centre", "Right", "Bottom right"})
                if (anchor(dialog, name)->isChecked())
                    shown << name;
            if (childWithText<QCheckBox>(dialog, "Stretch Data Vertically")->isChecked())
                shown << "stretched down";
            dialog.reject();
        });
        QVERIFY(clickMenuItem(window, "Layers", "Resize Active Layer"));
        QCOMPARE(shown, QStringList({"Right", "stretched down"}));
    }

    void shiftMovesTheLayerAsTheButtonsArePressedAndCancelTakesItBack() {
        Map map;
        // Each cell gets its column plus one, so a tile tells where it came from, and 0 is left to
        // mean empty. Column 0 holds 1, column 127 holds 128, and the next row starts at 1 again.
        for (std::size_t i = 0; i < map.primary->cellCount(); ++i)
            map.primary->cells[i].tile = uint16_t(i % 128 + 1);
        layers::ShiftLayerDialogModel model(map.workspace);
        QVERIFY(model.isOpen());
        gui::ShiftLayerDialog dialog(map.workspace.title, model);
        dialog.show();
        QCOMPARE(unnamedControls(dialog), QStringList());
        QPushButton* right = nullptr;
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->accessibleName() == "Shift right")
                right = button;
        QVERIFY(right);
        for (int i = 0; i < 3; ++i)
            right->click();
        QCOMPARE(editNamed(dialog, "Horizontal shift in tiles")->text(), QString("3"));
        QCOMPARE(int(model::CellAt(*map.primary, 3, 0).tile), 1);
        // The columns left behind are emptied, not filled from the other side: wrapping round
        // would have put 126, the tile of column 125, here.
        QCOMPARE(int(model::CellAt(*map.primary, 0, 0).tile), 0);

        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        QCOMPARE(int(model::CellAt(*map.primary, 0, 0).tile), 1);
        // Column 3 held the moved 1 a moment ago, so its own 4 shows that overwritten tiles come
        // back as well as emptied ones.
        QCOMPARE(int(model::CellAt(*map.primary, 3, 0).tile), 4);
    }

    void importSourceListsTheArraysOfAFileAndWaitsForEveryFieldBeforeOk() {
        Map map;
        QTemporaryDir folder;
        const QString path = folder.filePath("map.h");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("const u16 bgPal[2] = {1, 2};\nconst u16 bgMap[4] = {0};\n");
        // Closing writes out what is still buffered, so the dialog finds the whole text on disk.
        file.close();
        layers::ImportSourceDialogModel model(map.workspace);
        gui::ImportSourceDialog dialog(map.workspace.title, model);
        dialog.show();
        // The layout is settled once the dialog is on screen, and the width measured below means
        // little before that.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(unnamedControls(dialog), QStringList());
        QVERIFY(!okButton(dialog)->isEnabled());

        // The path boxes show a path, not its last letters.
        QLineEdit* mapFile = spokenAs<QLineEdit>(dialog, "Map Data File:");
        QVERIFY(mapFile);
        QVERIFY(mapFile->width() >= 300);
        QTest::mouseClick(mapFile, Qt::LeftButton);
        QTest::keyClicks(mapFile, path);
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->accessibleName() == "Map Data File: read array names")
                QTest::mouseClick(button, Qt::LeftButton);
        QComboBox* names = spokenAs<QComboBox>(dialog, "Map Data File: array name");
        QVERIFY(names);
        QCOMPARE(names->count(), 2);
        // bgPal stands first in the file, yet bgMap is the one offered for the map data.
        QCOMPARE(names->currentText(), QString("bgMap"));
        // The map file and its array are filled in, but the other fields have not been touched, so
        // OK stays grey.
        QVERIFY(!okButton(dialog)->isEnabled());
    }
};

QTEST_MAIN(LayerDialogsTest)
#include "LayerDialogsTest.moc"
