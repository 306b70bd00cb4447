// A project that has only grit's output starts in Brixa: Layers > Import
// Layer From > .h, .c, .cpp opens the dialog, the user picks grit assembly,
// types the files and the symbol, presses OK, and the map view shows the
// imported tiles with their banks and flips.

#include "DialogTestSupport.h"
#include "PrivateSettings.h"
#include "StartedWindow.h"
#include "gui/app/MainWindow.h"
#include "app/MapFileCommands.h"
#include "gui/layers/ImportSourceDialog.h"
#include "model/ProjectEditing.h"
#include "model/TilesetRegistration.h"
#include "gui/view/MapCanvas.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace brixa;
using gui::MainWindow;

namespace {

// grit -fts of a 16 x 8 image: tile 1 is colour 1 on its left half and 2 on
// its right, both cells drawn in bank 1 (red 0x001F, green 0x03E0), the
// second one h-flipped.
const char* kGritAssembly =
    "\n@{{BLOCK(hills)\n\n@\thills, 16x8@4, \n@\t+ palette 32 entries, not compressed\n"
    "@\t+ 2 tiles (t|f|p reduced) not compressed\n"
    "@\t+ regular map (flat), not compressed, 2x1 \n@\tTotal size: 64 + 64 + 4 = 132\n\n"
    "\t.section .rodata\n\t.align\t2\n\t.global hillsTiles\t\t@ 64 unsigned chars\n"
    "\t.hidden hillsTiles\nhillsTiles:\n"
    "\t.word 0x00000000,0x00000000,0x00000000,0x00000000,0x00000000,0x00000000,0x00000000,"
    "0x00000000\n"
    "\t.word 0x22221111,0x22221111,0x22221111,0x22221111,0x22221111,0x22221111,0x22221111,"
    "0x22221111\n\n"
    "\t.section .rodata\n\t.align\t2\n\t.global hillsMap\t\t@ 4 unsigned chars\n"
    "\t.hidden hillsMap\nhillsMap:\n\t.hword 0x1001,0x1401\n\n"
    "\t.section .rodata\n\t.align\t2\n\t.global hillsPal\t\t@ 64 unsigned chars\n"
    "\t.hidden hillsPal\nhillsPal:\n"
    "\t.hword 0x0000,0x0000,0x0000,0x0000,0x0000,0x0000,0x0000,0x0000\n"
    "\t.hword 0x0000,0x0000,0x0000,0x0000,0x0000,0x0000,0x0000,0x0000\n"
    "\t.hword 0x0000,0x001F,0x03E0,0x0000,0x0000,0x0000,0x0000,0x0000\n"
    "\t.hword 0x0000,0x0000,0x0000,0x0000,0x0000,0x0000,0x0000,0x0000\n\n"
    "@}}BLOCK(hills)\n";

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);

// A saved map of one primary layer of empty (transparent) cells.
bool writeEmptyMap(const std::string& path) {
    testing::RecordingServices services;
    testing::MemorySettings settings;
    platform::HeadlessTextures textures;
    model::Workspace ws{services, settings, textures};
    auto tileset = std::make_unique<model::Tileset>();
    tileset->path = "blank.bmp";
    tileset->image.width = 8;
    tileset->image.height = 8;
    tileset->image.pixels.assign(64, 0);
    model::ComputeTileMetrics(*tileset);
    model::Tileset* blank =
        model::RegisterTileset(ws, std::move(tileset), std::vector<uint8_t>(64 * 4, 0));
    model::MapLayer* ground =
        model::CreateLayer(ws, "ground", 40, 30, 1.0f, 1.0f, model::LayerKind::Primary, false);
    if (!blank || !ground)
        return false;
    for (std::size_t i = 0; i < ground->cellCount(); ++i)
        ground->cells[i] = {0, uint8_t(blank->id), 0, 0, 0, 0};
    ws.project.path = path;
    const bool saved = app::SaveMap(ws, false);
    model::ClearProject(ws, true);
    return saved;
}

// The control a screen reader names so (its own name, or its label's).
template <typename T> T* spokenAs(QWidget& dialog, const QString& name) {
    for (T* child : dialog.findChildren<T*>()) {
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(child);
        if (child->accessibleName() == name || (spoken && spoken->text(QAccessible::Name) == name))
            return child;
    }
    return nullptr;
}

// Opens Layers, then its "Import Layer From" submenu, then clicks the item.
bool clickImportFromSource(MainWindow& window) {
    QMenuBar* bar = window.menuBar();
    for (QAction* top : bar->actions()) {
        if (!top->menu() || top->text().remove('&') != "Layers")
            continue;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
        QMenu* layers = top->menu();
        if (!QTest::qWaitFor([layers] { return layers->isVisible(); }))
            return false;
        for (QAction* item : layers->actions()) {
            if (!item->menu() || !item->text().remove('&').startsWith("Import Layer From"))
                continue;
            QTest::mouseClick(layers, Qt::LeftButton, {}, layers->actionGeometry(item).center());
            QMenu* from = item->menu();
            if (!QTest::qWaitFor([from] { return from->isVisible(); }))
                return false;
            for (QAction* source : from->actions()) {
                if (source->text().remove('&').startsWith(".h, .c, .cpp")) {
                    QTest::mouseClick(from, Qt::LeftButton, {},
                                      from->actionGeometry(source).center());
                    return true;
                }
            }
        }
    }
    return false;
}

void typeInto(QWidget* field, const QString& text) {
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

// What a user does in the dialog, ending with a click on OK; what went
// differently when something did.
QString fillAndConfirm(gui::ImportSourceDialog& dialog, const QString& source,
                       const QString& page) {
    if (!QTest::qWaitForWindowActive(&dialog))
        return "the dialog never became active";
    QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    if (ok->isEnabled())
        return "OK was enabled before any field was filled";
    // The dialog opens on its first field, the format: two down is grit assembly.
    QComboBox* format = spokenAs<QComboBox>(dialog, "Written By:");
    if (!format || QApplication::focusWidget() != format)
        return "the dialog did not open on the format";
    QTest::keyClick(format, Qt::Key_Down);
    QTest::keyClick(format, Qt::Key_Down);
    if (format->currentText() != "grit assembly (-fts)")
        return "the format is " + format->currentText();
    for (const char* row : {"Palette File:", "Tile Data File:", "Map Data File:"}) {
        QLineEdit* edit = spokenAs<QLineEdit>(dialog, row);
        if (!edit)
            return QString("no field ") + row;
        typeInto(edit, source);
    }
    if (ok->isEnabled())
        return "OK was enabled before the symbol was given";
    QLineEdit* symbol = spokenAs<QLineEdit>(dialog, "Symbol Base Name:");
    QLineEdit* pageField = spokenAs<QLineEdit>(dialog, "Tile Page To Write:");
    if (!symbol || !pageField)
        return "no symbol or tile page field";
    typeInto(symbol, "hills");
    typeInto(pageField, page);
    if (!ok->isEnabled())
        return "OK stayed grey once every field was filled";
    QTest::mouseClick(ok, Qt::LeftButton);
    return dialog.isVisible() ? "the dialog stayed open after OK" : "";
}

} // namespace

class ImportSourceLayerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { UsePrivateSettingsAsBrixa(); }

    void gritAssemblyImportedFromTheMenuShowsItsTilesInTheView() {
        QSettings().remove("Window/Layout");
        QTemporaryDir folder;
        const QString source = folder.filePath("hills.s");
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kGritAssembly);
        file.close();
        const std::string mapPath = folder.filePath("level.brx").toStdString();
        QVERIFY(writeEmptyMap(mapPath));

        MainWindow window;
        window.setStartupMapPath(mapPath);
        QVERIFY(showStartedWindow(window, 1000, 700));
        model::Workspace& ws = window.workspace();
        QCOMPARE(ws.project.layerCount(), 1);

        QString failure = "the dialog was never shown";
        testing::whenModalShown<gui::ImportSourceDialog>([&](gui::ImportSourceDialog& dialog) {
            failure = fillAndConfirm(dialog, source, folder.filePath("hills_page.png"));
            if (!failure.isEmpty())
                dialog.reject();
        });
        QVERIFY(clickImportFromSource(window));
        QTRY_VERIFY2(failure.isEmpty(), qPrintable(failure));
        QTRY_COMPARE(ws.project.layerCount(), 2);
        QCOMPARE(ws.project.firstLayer->nameString(), std::string("hills"));
        QVERIFY(QFile::exists(folder.filePath("hills_page.png")));

        // At a first start's zoom a cell is 16 pixels: the first cell shows
        // red on its left, the flipped second one green on its left.
        gui::MapCanvas& view = *window.mapView();
        const auto shows = [&view](int x, int y, QRgb colour) {
            return view.grabFramebuffer().convertToFormat(QImage::Format_RGB32).pixel(x, y) ==
                   colour;
        };
        QTRY_VERIFY(shows(3, 4, kRed));
        QVERIFY(shows(12, 4, kGreen));
        QVERIFY(shows(16 + 3, 4, kGreen));
        QVERIFY(shows(16 + 12, 4, kRed));
    }
};

QTEST_MAIN(ImportSourceLayerTest)
#include "ImportSourceLayerTest.moc"
