// The two tool dialogs that work on a tile page file: Validate Tileset, which
// reports and stays open for the next check, and the Make .CLL Wizard, whose
// OK hands its choices to the collision-set project.

#include "DialogTestSupport.h"
#include "gui/app/MakeCllWizardDialog.h"
#include "gui/export/ValidateTilesetDialog.h"
#include "io/BmpWriter.h"
#include "model/Workspace.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using brixa::app::MakeCllWizardModel;
using brixa::exporting::ValidateTilesetDialogModel;
using brixa::gui::MakeCllWizardDialog;
using brixa::gui::ValidateTilesetDialog;

namespace {

// Matches either the visible text or the accessible name, so a line edit is found by its name
// whatever has been typed into it. The first match in findChildren order wins, and the result is
// null when nothing matches. Several callers use the result unchecked, so their strings must equal
// the dialog's wording exactly.
template <typename T> T* withText(QWidget& dialog, const QString& text) {
    for (T* widget : dialog.findChildren<T*>())
        if (widget->text() == text || widget->accessibleName() == text)
            return widget;
    return nullptr;
}

// Aims 6 pixels in from the left edge at mid-height, because a check box answers only on its box
// and text, and the centre of a wide one can be blank.
void click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Two tiles side by side: the first mixes palette banks 0 and 1, the second
// keeps to bank 0 with a single opaque pixel.
std::string writeTilePage(const QTemporaryDir& folder) {
    brixa::model::IndexedImage image;
    image.width = 16;
    image.height = 8;
    image.pixels.assign(16 * 8, 0);
    // The high four bits of a pixel are the palette bank and the low four the colour: columns 0-3
    // get bank 0, columns 4-7 bank 1, both colour 1. All 64 pixels of this tile are opaque, so it
    // never counts as nearly empty.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            image.pixels[y * 16 + x] = x < 4 ? 0x01 : 0x11;
    // Row 3, column 12 of the page is column 4 of the second tile: colour 5 in bank 0.
    image.pixels[3 * 16 + 12] = 0x05;
    const std::string path = folder.filePath("page.bmp").toStdString();
    std::string message;
    // An empty path stands for a failed write; the caller checks for it before opening the dialog.
    if (!brixa::io::WriteImageBmp(path, image, message))
        return {};
    return path;
}

// The workspace is declared last, so the three objects passed to it are built before it and
// destroyed after it.
struct Engine {
    brixa::testing::RecordingServices services;
    brixa::testing::MemorySettings settings;
    brixa::platform::HeadlessTextures textures;
    brixa::model::Workspace workspace{services, settings, textures};
};

} // namespace

class ToolDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void validateReportsAndStaysOpen() {
        QTemporaryDir folder;
        const std::string page = writeTilePage(folder);
        QVERIFY(!page.empty());
        Engine engine;
        ValidateTilesetDialogModel model;
        ValidateTilesetDialog dialog(model, engine.workspace);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QString("Brixa v0.99 - Validate Tileset"));
        QCOMPARE(brixa::testing::unnamedControls(dialog), QStringList());

        QPushButton* validate = withText<QPushButton>(dialog, "Validate");
        auto* threshold = withText<QLineEdit>(dialog, "Pixel count threshold");
        QVERIFY(!threshold->isEnabled());
        click(withText<QCheckBox>(dialog, "Tile contains"));
        QVERIFY(threshold->isEnabled());
        threshold->selectAll();
        // A zero counts as no threshold. No page has been picked yet either, but the last message
        // is about the threshold.
        QTest::keyClicks(threshold, "0");
        click(validate);
        QVERIFY(dialog.isVisible());
        QCOMPARE(engine.services.messages.back().text,
                 std::string("Please enter a pixel count threshold."));

        threshold->selectAll();
        // The letter is dropped as it is typed and the digit replaces the selected "0", leaving 2.
        QTest::keyClicks(threshold, "x2");
        QCOMPARE(threshold->text(), QString("2"));
        // The answer must be queued before the click, which opens the file dialog and returns only
        // after it is answered.
        engine.services.files.push_back(page);
        click(withText<QPushButton>(dialog, "Choose the tileset"));
        QCOMPARE(engine.services.fileDialogs.back(), std::string("Validate Tileset"));
        QCOMPARE(withText<QLineEdit>(dialog, "Tileset path")->text(), QString::fromStdString(page));
        click(validate);
        QVERIFY(dialog.isVisible());
        const brixa::testing::ShownMessage& report = engine.services.messages.back();
        QCOMPARE(report.caption, std::string("Brixa v0.99 - Error Report"));
        // The first tile is the one with mixed banks. The second has 1 opaque pixel, which is
        // within the limit of 2, while the first has 64 and is not counted there.
        QCOMPARE(report.text,
                 "Tileset: <" + page +
                     ">\n\nContains 1 tiles that are not valid 16 colour tiles.\n\nContains 1 "
                     "tiles that have 2 or fewer non-transparent pixels.\n* Since invalid 16 "
                     "colour tiles were detected, the checks for pixel counts may not be at all "
                     "accurate.");

        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close)->click();
        QVERIFY(!dialog.isVisible());
    }

    void makeCllWizardHandsOverItsChoices() {
        Engine engine;
        MakeCllWizardModel model;
        MakeCllWizardDialog dialog(model, engine.workspace);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QString("Brixa v0.99 - Make .CLL Wizard"));
        QCOMPARE(brixa::testing::unnamedControls(dialog), QStringList());

        auto* generate = withText<QCheckBox>(
            dialog, "Auto-generate ideal collision set when no .CLL data exists");
        auto* filter = withText<QCheckBox>(dialog, "Enable minimum match filtering (90%)");
        QVERIFY(generate->isChecked());
        QVERIFY(filter->isEnabled());
        // One click leaves the filter ticked, as the model shows at the end. Turning generation
        // off and on again only disables and enables the box, without losing its tick.
        click(filter);
        click(generate);
        QVERIFY(!filter->isEnabled());
        click(generate);
        QVERIFY(filter->isEnabled());

        auto* path = withText<QLineEdit>(dialog, "BG Tileset");
        path->setFocus();
        QTest::keyClicks(path, "/tiles/page.bmp");
        // The box starts ticked, so a single click turns loading off.
        click(withText<QCheckBox>(dialog, "Load existing .CLL if there is one"));
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(model.tilesetPath, std::string("/tiles/page.bmp"));
        QVERIFY(!model.loadExisting);
        QVERIFY(model.autoGenerate);
        QVERIFY(model.matchFilter);
    }
};

// QTEST_MAIN supplies main() with the QApplication that widgets need. The .moc include has to
// follow the class, since its Q_OBJECT sits in a .cpp file.
QTEST_MAIN(ToolDialogsTest)
#include "ToolDialogsTest.moc"
