// The map page rendered as the editor renders it, offscreen: a framebuffer
// object on an offscreen surface, the engine's draw list run by the canvas's
// renderer, each frame waited for with glFinish. A 1536 x 864 view at zoom 1
// over three layers (a full primary layer, a parallax layer at half speed
// with half its cells drawn, one at quarter speed with a quarter drawn; the
// rest blank tiles) of 64, 1024 or 4096 cells a side, through a script:
// 100 middle-button pan steps of 16 pixels, 10 zoom steps in and 10 out,
// 100 single-cell paint clicks. Reports wall and process CPU time per frame
// (all threads, so the software rasteriser's too): median, 95th percentile
// and the worst wall time. `Plain` sends every visible quad every frame, as
// the canvas did before it kept pictures, and as it still does for layers
// whose placement is not whole. `Backgrounds*` lays the parallax layers
// below the primary layer instead of over it.
//
// Needs an X display and software OpenGL for the figures in the README:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1920x1080x24"
//   build/rel/bench/bench_map_render

#include "SilentServices.h"
#include "model/Brush.h"
#include "model/BrushSet.h"
#include "model/TilesetRegistration.h"
#include "view/DisplayState.h"
#include "gui/view/DrawListRenderer.h"
#include "view/EditingTools.h"
#include "gui/view/GlTileTexture.h"
#include "view/MapView.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLPaintDevice>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

namespace {

using namespace brixa;

constexpr int kViewWidth = 1536;
constexpr int kViewHeight = 864;

QGuiApplication& application() {
    static int argc = 1;
    static char name[] = "bench_map_render";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return app;
}

// Textures made in the offscreen context, as the canvas makes them.
class ContextTextures final : public platform::TextureUploader, protected QOpenGLFunctions {
public:
    ContextTextures() { initializeOpenGLFunctions(); }

    std::optional<int64_t> uploadRgba(const uint8_t* rgba, int width, int height) override {
        return int64_t(gui::MakeTileTexture(*this, rgba, width, height));
    }
    void deleteTexture(int64_t texture) override {
        const GLuint name = GLuint(texture);
        glDeleteTextures(1, &name);
    }
};

// An offscreen GL context with a framebuffer the size of the view.
struct Offscreen {
    Offscreen() {
        surface.create();
        context.create();
        context.makeCurrent(&surface);
        framebuffer = std::make_unique<QOpenGLFramebufferObject>(kViewWidth, kViewHeight);
        framebuffer->bind();
    }
    ~Offscreen() {
        framebuffer.reset();
        context.doneCurrent();
    }

    QGuiApplication& app = application(); // before anything of Qt's GUI
    QOffscreenSurface surface;
    QOpenGLContext context;
    std::unique_ptr<QOpenGLFramebufferObject> framebuffer;
};

// A 128 x 128 page of 256 tiles; tile 0 is blank (transparent), the others
// opaque in a pattern of their own.
model::Tileset* registerPage(model::Workspace& workspace) {
    auto tileset = std::make_unique<model::Tileset>();
    tileset->path = "page.bmp";
    tileset->image.width = 128;
    tileset->image.height = 128;
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const bool blank = x < 8 && y < 8;
            const uint8_t index = blank ? 0 : uint8_t(1 + (x ^ y) % 15);
            tileset->image.pixels.push_back(index);
            rgba.insert(rgba.end(), {uint8_t(index * 16), uint8_t(y * 2), uint8_t(x * 2),
                                     uint8_t(blank ? 0 : 255)});
        }
    model::ComputeTileMetrics(*tileset);
    return model::RegisterTileset(workspace, std::move(tileset), std::move(rgba));
}

double processCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double wallMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Which way up the layers lie: the full primary layer at the bottom with the
// parallax layers over it, or the parallax layers below it as backgrounds
// (the primary layer the one being edited either way).
enum class Stack { PrimaryBelow, BackgroundsBelow };

struct Map {
    Map(int side, bool keepPictures, Stack stack) : keep(keepPictures) {
        workspace.brushes = &brushes;
        const model::Tileset* page = registerPage(workspace);
        struct Layer {
            float parallax;
            int drawnEvery; // one 4 x 4 block in this many is drawn
        };
        std::vector<Layer> shapes{Layer{1.0f, 1}, Layer{0.5f, 2}, Layer{0.25f, 4}};
        if (stack == Stack::BackgroundsBelow)
            std::reverse(shapes.begin(), shapes.end());
        model::MapLayer* primary = nullptr;
        for (const Layer shape : shapes) {
            auto layer = std::make_unique<model::MapLayer>();
            layer->kind =
                shape.parallax == 1.0f ? model::LayerKind::Primary : model::LayerKind::Secondary;
            layer->width = layer->height = uint16_t(side);
            layer->parallaxX = layer->parallaxY = shape.parallax;
            layer->cells = std::make_unique<model::TileCell[]>(layer->cellCount());
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    const bool drawn = ((x / 4) * 7 + (y / 4) * 3) % shape.drawnEvery == 0;
                    model::CellAt(*layer, x, y) = {
                        uint16_t(drawn ? 1 + (x * 7 + y) % 255 : 0), uint8_t(page->id), 0, 0, 0, 0};
                }
            if (shape.parallax == 1.0f)
                primary = layer.get();
            workspace.project.PushBack(std::move(layer));
        }
        workspace.project.activeLayer = primary;
        workspace.project.activeTilesetId = page->id;
        if (model::Brush* brush = brushes.find(page->id)) {
            *brush = {};
            model::AddTilesetCell(*brush, 3, 2, *page);
        }
        workspace.project.showMapGrid = false;
        display.mapZoom = 1.0f;
        display.centreFrameMask = false;
        display.showLayerBounds = false;
        view.tools = &tools;
        view.resize(kViewWidth, kViewHeight);
        view.KeepPictures(keep);
        renderer.initialize();
    }
    ~Map() { renderer.release(); }

    // One frame: the list built and run to the end of its GL work.
    void frame() {
        const double start = wallMs();
        view::DrawList list = view.Draw();
        listMs = wallMs() - start;
        {
            QOpenGLPaintDevice device(kViewWidth, kViewHeight);
            QPainter painter(&device);
            if (keep) {
                list =
                    renderer.paintChanges(painter, std::move(list), kViewWidth, kViewHeight, 1.0);
            } else {
                renderer.run(painter, list, kViewWidth, kViewHeight, 1.0);
            }
        }
        QOpenGLContext::currentContext()->functions()->glFinish();
        view.Recycle(std::move(list));
    }

    ContextTextures textures;
    bench::SilentServices services;
    bench::SilentSettings settings;
    model::Workspace workspace{services, settings, textures};
    model::BrushSet brushes;
    view::DisplayState display;
    view::MapView view{workspace, display, brushes};
    view::EditingTools tools{view};
    gui::DrawListRenderer renderer;
    bool keep;           // pictures kept, and only what changed drawn
    double listMs = 0.0; // building the last frame's list
};

// Per-frame figures of one scripted run.
struct Frames {
    std::vector<double> wall;
    std::vector<double> cpu;
    std::vector<double> list;

    template <typename Step> void time(Map& map, Step step) {
        const double wall0 = wallMs();
        const double cpu0 = processCpuMs();
        step();
        map.frame();
        wall.push_back(wallMs() - wall0);
        cpu.push_back(processCpuMs() - cpu0);
        list.push_back(map.listMs);
    }

    static double rank(std::vector<double> values, double fraction) {
        std::sort(values.begin(), values.end());
        const auto at = std::size_t(fraction * double(values.size() - 1) + 0.5);
        return values[std::min(at, values.size() - 1)];
    }

    void report(benchmark::State& state) const {
        state.counters["wall_med_ms"] = rank(wall, 0.5);
        state.counters["wall_p95_ms"] = rank(wall, 0.95);
        state.counters["wall_max_ms"] = *std::max_element(wall.begin(), wall.end());
        state.counters["cpu_med_ms"] = rank(cpu, 0.5);
        state.counters["cpu_p95_ms"] = rank(cpu, 0.95);
        state.counters["list_med_ms"] = rank(list, 0.5);
        state.counters["frames"] = double(wall.size());
    }
};

view::PointerEvent pointer(int x, int y, view::MouseButton button, bool left, bool middle) {
    return view::PointerEvent{x, y, button, left, middle, {}};
}

enum class Script { Pan, Zoom, Paint };

void run(benchmark::State& state, Script script, bool keep, Stack stack = Stack::PrimaryBelow) {
    Offscreen offscreen;
    const int side = int(state.range(0));
    Map map(side, keep, stack);
    // Large maps are seen away from their corner.
    if (side >= 1024) {
        map.display.scrollX = 3000;
        map.display.scrollY = 2000;
    }
    const int cx = kViewWidth / 2;
    const int cy = kViewHeight / 2;
    double firstFrame = 0.0;
    for (auto _ : state) {
        Frames frames;
        const double first0 = wallMs();
        map.view.mouseMove(pointer(cx, cy, view::MouseButton::None, false, false));
        map.frame();
        firstFrame = wallMs() - first0;
        switch (script) {
        case Script::Pan: {
            map.view.mousePress(pointer(cx, cy, view::MouseButton::Middle, false, true));
            for (int step = 1; step <= 100; ++step)
                frames.time(map, [&] {
                    // Left and up, so large maps stay in sight.
                    const int x = cx - (step % 50) * 16 + 400;
                    map.view.mouseMove(
                        pointer(x, cy - (step % 20), view::MouseButton::None, false, true));
                });
            map.view.mouseRelease(pointer(cx, cy, view::MouseButton::Middle, false, false));
            break;
        }
        case Script::Zoom:
            map.view.SetZoom(0.25f);
            map.frame();
            for (int step = 0; step < 10; ++step)
                frames.time(map, [&] { map.view.ZoomIn(); });
            for (int step = 0; step < 10; ++step)
                frames.time(map, [&] { map.view.ZoomOut(); });
            break;
        case Script::Paint:
            for (int step = 0; step < 100; ++step)
                frames.time(map, [&] {
                    const int x = 100 + (step % 25) * 48;
                    const int y = 100 + (step / 25) * 64;
                    map.view.mouseMove(pointer(x, y, view::MouseButton::None, false, false));
                    map.view.mousePress(pointer(x, y, view::MouseButton::Left, true, false));
                    map.view.mouseRelease(pointer(x, y, view::MouseButton::Left, false, false));
                });
            break;
        }
        frames.report(state);
    }
    state.counters["first_frame_ms"] = firstFrame;
}

void Pan(benchmark::State& state) {
    run(state, Script::Pan, true);
}
void Zoom(benchmark::State& state) {
    run(state, Script::Zoom, true);
}
void Paint(benchmark::State& state) {
    run(state, Script::Paint, true);
}
void PlainPan(benchmark::State& state) {
    run(state, Script::Pan, false);
}
void PlainZoom(benchmark::State& state) {
    run(state, Script::Zoom, false);
}
void PlainPaint(benchmark::State& state) {
    run(state, Script::Paint, false);
}
void BackgroundsPan(benchmark::State& state) {
    run(state, Script::Pan, true, Stack::BackgroundsBelow);
}
void BackgroundsZoom(benchmark::State& state) {
    run(state, Script::Zoom, true, Stack::BackgroundsBelow);
}
void BackgroundsPaint(benchmark::State& state) {
    run(state, Script::Paint, true, Stack::BackgroundsBelow);
}
void PlainBackgroundsPan(benchmark::State& state) {
    run(state, Script::Pan, false, Stack::BackgroundsBelow);
}

#define MAP_SIDES ->Arg(64)->Arg(1024)->Arg(4096)->Iterations(1)->Unit(benchmark::kMillisecond)
BENCHMARK(Pan) MAP_SIDES;
BENCHMARK(Zoom) MAP_SIDES;
BENCHMARK(Paint) MAP_SIDES;
BENCHMARK(PlainPan)->Arg(1024)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainZoom)->Arg(1024)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainPaint)->Arg(1024)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BackgroundsPan)->Arg(1024)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BackgroundsZoom)->Arg(1024)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BackgroundsPaint)->Arg(1024)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainBackgroundsPan)->Arg(1024)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
