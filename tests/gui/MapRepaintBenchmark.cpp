// The time of one full repaint of a large map: three 1024 x 1024 layers in a
// 1920 x 1080 view at zoom 1, drawn by the real canvas. Under the test
// command it runs once; for figures run the optimised build with
// "-iterations 20" (see the README). The figure that counts is the paint
// time it prints: building the list and running it to glFinish.

#include "PrivateSettings.h"
#include "model/BrushSet.h"
#include "model/ProjectEditing.h"
#include "model/TilesetRegistration.h"
#include "gui/platform/QtServices.h"
#include "qtcore/QtSettingsStore.h"
#include "view/DisplayState.h"
#include "gui/view/MapCanvas.h"
#include "view/MapView.h"

#include <QApplication>
#include <QMainWindow>
#include <QStandardPaths>
#include <QtTest>

using namespace brixa;

namespace {

model::Tileset* registerPage(model::Workspace& workspace, const char* path, uint8_t shade) {
    auto tileset = std::make_unique<model::Tileset>();
    tileset->path = path;
    tileset->image.width = 128;
    tileset->image.height = 128;
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const uint8_t index = uint8_t(1 + (x ^ y) % 15);
            tileset->image.pixels.push_back(index);
            rgba.insert(rgba.end(), {uint8_t(index * 16), shade, uint8_t(x * 2), 255});
        }
    }
    model::ComputeTileMetrics(*tileset);
    return model::RegisterTileset(workspace, std::move(tileset), std::move(rgba));
}

} // namespace

class MapRepaintBenchmark : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        UsePrivateSettingsAsBrixa();
    }

    void fullRepaintOfThreeLargeLayers() {
        QMainWindow window;
        auto* canvas = new gui::MapCanvas;
        window.setCentralWidget(canvas);
        gui::QtServices services(window);
        qtcore::QtSettingsStore settings;
        model::Workspace workspace(services, settings, *canvas);
        model::BrushSet brushes;
        workspace.brushes = &brushes;
        view::DisplayState display;
        view::MapView engine(workspace, display, brushes);
        canvas->setEngine(&engine);
        canvas->setFixedSize(1920, 1080);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        canvas->grabFramebuffer(); // makes the GL context, where there is one

        const model::Tileset* a = registerPage(workspace, "a.bmp", 40);
        const model::Tileset* b = registerPage(workspace, "b.bmp", 200);
        QVERIFY(a && b);
        for (const float parallax : {1.0f, 0.5f, 0.25f}) {
            auto layer = std::make_unique<model::MapLayer>();
            layer->kind =
                parallax == 1.0f ? model::LayerKind::Primary : model::LayerKind::Secondary;
            layer->width = layer->height = 1024;
            layer->parallaxX = layer->parallaxY = parallax;
            layer->cells = std::make_unique<model::TileCell[]>(layer->cellCount());
            for (int y = 0; y < 1024; ++y)
                for (int x = 0; x < 1024; ++x)
                    model::CellAt(*layer, x, y) = {uint16_t((x * 7 + y) % 256),
                                                   uint8_t((x / 128 + y / 128) % 2 ? b->id : a->id),
                                                   0,
                                                   0,
                                                   uint8_t(x % 3 == 0 ? model::kAttrHFlip : 0),
                                                   0};
            workspace.project.PushBack(std::move(layer));
        }
        workspace.project.activeLayer = workspace.project.firstLayer;
        display.mapZoom = 1.0f;
        display.scrollX = 3000;
        display.scrollY = 2000;

        double paintMs = 0.0;
        int paints = 0;
        QBENCHMARK {
            display.scrollX += 8; // panning: every repaint draws a new picture
            // The grab paints at once; its read-back of the picture is not
            // part of the paint time below.
            canvas->grabFramebuffer();
            paintMs += canvas->lastPaintMilliseconds();
            ++paints;
        }
        qInfo(
            "Frame, list building to the end of its drawing: %.2f ms per repaint over %d repaints",
            paintMs / paints, paints);
        canvas->setEngine(nullptr);
        model::ClearProject(workspace, true);
    }
};

QTEST_MAIN(MapRepaintBenchmark)
#include "MapRepaintBenchmark.moc"
