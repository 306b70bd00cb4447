// A newcomer's first maps, from a first start with settings of its own: a map
// opened in a window as large as the screen shows its top-left corner at the
// view's top-left and keeps it there as the window changes size; a tile page
// opened before any map is what the New Map Wizard's map is painted from; and
// a layer added from the Layers menu is the one painted on next.

#include "DialogTestSupport.h"
#include "MenuItems.h"
#include "PrivateSettings.h"
#include "StartedWindow.h"
#include "gui/app/MainWindow.h"
#include "app/MapFileCommands.h"
#include "gui/app/NewMapWizardDialog.h"
#include "gui/layers/AddLayerDialog.h"
#include "model/ProjectEditing.h"
#include "model/TilesetRegistration.h"
#include "gui/view/MapCanvas.h"

#include <QDialogButtonBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace brixa;
using gui::MainWindow;

namespace {

const QRgb kCorner = qRgb(230, 40, 200);
const QRgb kGround = qRgb(40, 160, 60);

// A page of two tiles: 0 of the ground's colour, 1 of the corner's.
model::Tileset* registerTwoTiles(model::Workspace& workspace) {
    auto tileset = std::make_unique<model::Tileset>();
    tileset->path = "two.bmp";
    model::IndexedImage& image = tileset->image;
    image.width = 16;
    image.height = 8;
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool corner = x >= 8;
            image.pixels.push_back(corner ? 2 : 1);
            const QRgb colour = corner ? kCorner : kGround;
            rgba.insert(rgba.end(), {uint8_t(qRed(colour)), uint8_t(qGreen(colour)),
                                     uint8_t(qBlue(colour)), 255});
        }
    }
    for (const auto& [index, colour] : {std::pair{1, kGround}, {2, kCorner}}) {
        image.palette[std::size_t(index * 3)] = uint8_t(qRed(colour));
        image.palette[std::size_t(index * 3 + 1)] = uint8_t(qGreen(colour));
        image.palette[std::size_t(index * 3 + 2)] = uint8_t(qBlue(colour));
    }
    model::ComputeTileMetrics(*tileset);
    return model::RegisterTileset(workspace, std::move(tileset), std::move(rgba));
}

// Where the first cell of the map shows in the view's picture, as the colours
// of the first pixels inside cells (0, 0) and (1, 1) at the zoom of a first
// start (16 pixels a cell).
struct Corner {
    QRgb first;
    QRgb next;
};

Corner shownCorner(gui::MapCanvas& view) {
    const QImage frame = view.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    return {frame.pixel(4, 4), frame.pixel(16 + 4, 16 + 4)};
}

void clickOk(QDialog& dialog) {
    QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
}

} // namespace

class FirstMapTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        UsePrivateSettingsAsBrixa();
    }

    void init() { QSettings().remove("Window/Layout"); }

    void aMapShowsItsTopLeftCornerAtTheViewsTopLeftAtEverySize() {
        QTemporaryDir folder;
        const std::string path = folder.filePath("corner.brx").toStdString();
        {
            // Written without a window: the page needs no texture to be saved.
            testing::RecordingServices services;
            testing::MemorySettings settings;
            platform::HeadlessTextures textures;
            model::Workspace ws{services, settings, textures};
            model::Tileset* tiles = registerTwoTiles(ws);
            QVERIFY(tiles);
            model::MapLayer* ground = model::CreateLayer(ws, "ground", 120, 80, 1.0f, 1.0f,
                                                         model::LayerKind::Primary, false);
            QVERIFY(ground);
            for (std::size_t i = 0; i < ground->cellCount(); ++i)
                ground->cells[i] = {uint16_t(i == 0 ? 1 : 0), uint8_t(tiles->id), 0, 0, 0, 0};
            ws.project.path = path;
            QVERIFY(app::SaveMap(ws, false));
            model::ClearProject(ws, true);
        }

        // Started on the map, in a window that fills the screen.
        MainWindow window;
        window.setStartupMapPath(path);
        const QSize screen = window.screen()->availableGeometry().size();
        window.setWindowState(Qt::WindowMaximized);
        QVERIFY(showStartedWindow(window, screen.width(), screen.height()));
        gui::MapCanvas& view = *window.mapView();
        QCOMPARE(window.workspace().project.path, path);
        const auto cornerAtTopLeft = [&view] {
            const Corner corner = shownCorner(view);
            return corner.first == kCorner && corner.next == kGround;
        };
        QTRY_VERIFY2(cornerAtTopLeft(), "the first cell at the view's top-left");

        // Smaller, then as large again: the corner stays where it is.
        for (const QSize size : {QSize(700, 500), screen}) {
            window.setWindowState(Qt::WindowNoState);
            window.resize(size);
            QTRY_COMPARE(window.size(), size);
            QTRY_VERIFY2(cornerAtTopLeft(),
                         qPrintable(QString("at %1 x %2").arg(size.width()).arg(size.height())));
        }
    }

    void aTilePageOpenedBeforeAnyMapIsWhatTheNewMapIsPaintedFrom() {
        MainWindow window;
        QVERIFY(showStartedWindow(window, 1000, 700));
        model::Workspace& ws = window.workspace();
        gui::MapCanvas* view = window.mapView();

        // The page dropped on the empty view, as the getting-started bar's
        // first step opens one.
        const QString page = QString(BRIXA_SOURCE_DIR) + "/examples/demo/terrain.bmp";
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(page)});
        const QPointF middle = QRectF(view->rect()).center();
        QDragEnterEvent enter(middle.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(view, &enter);
        QDropEvent drop(middle, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(view, &drop);
        QTRY_VERIFY(ws.registry.hasNonCollision());
        const model::Tileset* terrain = ws.registry.firstNonCollision();
        const int terrainId = terrain->id;
        QVERIFY(!ws.project.firstLayer);

        view->setFocus();
        bool wizardShown = false;
        testing::whenModalShown<gui::NewMapWizardDialog>([&](gui::NewMapWizardDialog& wizard) {
            wizardShown = true;
            clickOk(wizard);
        });
        QTest::keyClick(view, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(wizardShown);
        model::MapLayer* primary = ws.project.FindLayerByKind(model::LayerKind::Primary);
        QVERIFY(primary);
        QCOMPARE(ws.registry.find(terrainId), terrain);
        QCOMPARE(int(primary->cells[0].tileset), terrainId);
        QCOMPARE(ws.project.activeTilesetId, terrainId);

        // Layers > Add New Layer, OK: the new layer is the active one.
        bool addShown = false;
        testing::whenModalShown<gui::AddLayerDialog>([&](gui::AddLayerDialog& dialog) {
            addShown = true;
            clickOk(dialog);
        });
        QVERIFY(clickMenuItem(window, "Layers", "Add New Layer"));
        QVERIFY(addShown);
        QTRY_COMPARE(ws.project.layerCount(), 3); // with the wizard's collision layer
        QVERIFY(ws.project.activeLayer);
        QCOMPARE(ws.project.activeLayer->nameString(), std::string("BG_Layer"));
        QCOMPARE(ws.project.activeLayer, ws.project.firstLayer);
    }
};

QTEST_MAIN(FirstMapTest)
#include "FirstMapTest.moc"
