// What the user's machine spends on the map page in the editor's real window:
// the main window shown under the display server (Xvfb in the tests), a map
// of three layers, and the mouse driven as a user drives it: 100 pan drags of
// 16 pixels with the middle button, 20 wheel notches, a paint stroke of 500
// pointer moves. For each, the process's CPU time (every thread: the software
// OpenGL renderer's too) from the event until the view shows its frame, per
// event, as median and 95th percentile, and the longest wall time of one.
// The map view draws as it would on this machine, or as --drawing=raster or
// --drawing=opengl says.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/rel/bench/bench_window_frames --drawing=raster

#include "gui/PrivateSettings.h"
#include "gui/StartedWindow.h"
#include "gui/app/MainWindow.h"
#include "model/Brush.h"
#include "model/ProjectEditing.h"
#include "model/TilesetRegistration.h"
#include "gui/view/MapCanvas.h"

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

using namespace brixa;

namespace {

constexpr QSize kMapViewSize(1264, 735);

double processCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

const char* drawingName(gui::CanvasDrawing drawing) {
    return drawing == gui::CanvasDrawing::Raster ? "raster" : "opengl";
}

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
            tileset->image.palette[std::size_t(index) * 3] = uint8_t(index * 16);
            tileset->image.palette[std::size_t(index) * 3 + 1] = shade;
            rgba.insert(rgba.end(), {uint8_t(index * 16), shade, uint8_t(x * 2), 255});
        }
    }
    model::ComputeTileMetrics(*tileset);
    return model::RegisterTileset(workspace, std::move(tileset), std::move(rgba));
}

// The editor window with a map of three square layers (parallax 1, 1/2 and
// 1/4) of `side` cells, shown at zoom 1 from its top-left corner.
class BenchWindow {
public:
    explicit BenchWindow(int side) {
        if (!showStartedWindow(window, 1400, 900))
            return;
        app::Editor& editor = window.editor();
        const model::Tileset* a = registerPage(editor.workspace, "a.bmp", 40);
        const model::Tileset* b = registerPage(editor.workspace, "b.bmp", 200);
        int layerNumber = 0;
        for (const float parallax : {0.25f, 0.5f, 1.0f}) {
            const bool primary = parallax == 1.0f;
            model::MapLayer* layer = model::CreateLayer(
                editor.workspace, "layer " + std::to_string(++layerNumber), side, side, parallax,
                parallax, primary ? model::LayerKind::Primary : model::LayerKind::Secondary, true);
            if (!layer)
                return;
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x)
                    model::CellAt(*layer, x, y) = {
                        uint16_t((x * 7 + y) % 256),
                        uint8_t((x / 128 + y / 128) % 2 ? b->id : a->id), 0, 0,
                        uint8_t(x % 3 == 0 ? model::kAttrHFlip : 0), 0};
        }
        editor.display.mapZoom = 1.0f;
        editor.display.scrollX = 0;
        editor.display.scrollY = 0;
        editor.workspace.project.activeTilesetId = a->id;
        model::AddTilesetCell(*editor.brushes.find(a->id), 5, 0, *a);
        editor.workspace.undo.MarkClean();
        window.refreshCommandStates();
        fitMapView();
        QObject::connect(canvas(), &gui::MapCanvas::frameShown, [this] { ++frames; });
        canvas()->setFocus();
        settle();
        ready = true;
    }

    gui::MapCanvas* canvas() const { return window.mapView(); }

    // Grows or shrinks the window until the map view has the size measured.
    void fitMapView() {
        for (int attempt = 0; attempt < 3 && canvas()->size() != kMapViewSize; ++attempt) {
            const QSize difference = kMapViewSize - canvas()->size();
            window.resize(window.size() + difference);
            settle();
        }
    }

    void settle() {
        for (int i = 0; i < 20; ++i) {
            QApplication::processEvents();
            QTest::qWait(5);
        }
    }

    // Sends one event and waits for the frame it asks for (at most 100 ms:
    // an event may ask for none). Returns the process CPU time it took.
    template <typename Send> double timeEvent(Send send, double& wallMs) {
        QElapsedTimer wall;
        wall.start();
        const double before = processCpuMilliseconds();
        const int framesBefore = frames;
        send();
        // Asleep until the frame: a frame waits for the display's next
        // refresh, and spinning meanwhile would count as the editor's CPU.
        if (frames == framesBefore) {
            QEventLoop wait;
            const QMetaObject::Connection shown =
                QObject::connect(canvas(), &gui::MapCanvas::frameShown, &wait, &QEventLoop::quit);
            QTimer::singleShot(100, &wait, &QEventLoop::quit);
            wait.exec();
            QObject::disconnect(shown);
        }
        QApplication::processEvents();
        const double spent = processCpuMilliseconds() - before;
        wallMs = double(wall.nsecsElapsed()) / 1e6;
        return spent;
    }

    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), canvas()->mapToGlobal(QPointF(at)), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(canvas(), &event);
    }

    void wheel(QPoint at, int notches) {
        QWheelEvent event(QPointF(at), canvas()->mapToGlobal(QPointF(at)), QPoint(),
                          QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(canvas(), &event);
    }

    gui::MainWindow window;
    int frames = 0; // shown by the map view
    bool ready = false;
};

// One window for each map size, kept for the benchmarks that follow; it must
// go before the application does.
std::unique_ptr<BenchWindow>& currentWindow() {
    static std::unique_ptr<BenchWindow> window;
    return window;
}

BenchWindow& windowOf(int side) {
    static int currentSide = 0;
    std::unique_ptr<BenchWindow>& current = currentWindow();
    if (!current || currentSide != side) {
        current.reset();
        current = std::make_unique<BenchWindow>(side);
        currentSide = side;
    }
    return *current;
}

void report(benchmark::State& state, const BenchWindow& bench, std::vector<double> cpu,
            double longestWall) {
    state.SetLabel(drawingName(bench.canvas()->drawing()));
    std::sort(cpu.begin(), cpu.end());
    double total = 0.0;
    for (const double value : cpu)
        total += value;
    state.counters["cpu_ms_median"] = cpu[cpu.size() / 2];
    state.counters["cpu_ms_p95"] = cpu[std::min(cpu.size() - 1, cpu.size() * 95 / 100)];
    state.counters["cpu_ms_mean"] = total / double(cpu.size());
    state.counters["wall_ms_max"] = longestWall;
}

void BM_PanDrag(benchmark::State& state) {
    BenchWindow& bench = windowOf(int(state.range(0)));
    if (!bench.ready) {
        state.SkipWithError("the window did not start");
        return;
    }
    std::vector<double> cpu;
    double longestWall = 0.0;
    for (auto _ : state) {
        QPoint at(900, 500);
        bench.mouse(QEvent::MouseButtonPress, at, Qt::MiddleButton, Qt::MiddleButton);
        for (int step = 0; step < 100; ++step) {
            // Dragging left and up moves the view right and down, into the map.
            at -= QPoint(16, step % 2 ? 8 : 0);
            double wall = 0.0;
            cpu.push_back(bench.timeEvent(
                [&] { bench.mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::MiddleButton); },
                wall));
            longestWall = std::max(longestWall, wall);
        }
        bench.mouse(QEvent::MouseButtonRelease, at, Qt::MiddleButton, Qt::NoButton);
    }
    report(state, bench, cpu, longestWall);
}

void BM_WheelZoom(benchmark::State& state) {
    BenchWindow& bench = windowOf(int(state.range(0)));
    if (!bench.ready) {
        state.SkipWithError("the window did not start");
        return;
    }
    std::vector<double> cpu;
    double longestWall = 0.0;
    for (auto _ : state) {
        for (int notch = 0; notch < 20; ++notch) {
            double wall = 0.0;
            cpu.push_back(
                bench.timeEvent([&] { bench.wheel(QPoint(600, 360), notch < 10 ? 1 : -1); }, wall));
            longestWall = std::max(longestWall, wall);
        }
    }
    report(state, bench, cpu, longestWall);
}

void BM_PaintStroke(benchmark::State& state) {
    BenchWindow& bench = windowOf(int(state.range(0)));
    if (!bench.ready) {
        state.SkipWithError("the window did not start");
        return;
    }
    std::vector<double> cpu;
    double longestWall = 0.0;
    for (auto _ : state) {
        // Back and forth across the view, 3 pixels a move, a cell lower at each turn.
        QPoint at(40, 40);
        bench.mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        bench.mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        int direction = 1;
        for (int move = 0; move < 500; ++move) {
            at.rx() += 3 * direction;
            if (at.x() > 1200 || at.x() < 40) {
                direction = -direction;
                at.ry() += 8;
            }
            double wall = 0.0;
            cpu.push_back(bench.timeEvent(
                [&] { bench.mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }, wall));
            longestWall = std::max(longestWall, wall);
        }
        bench.mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    report(state, bench, cpu, longestWall);
}

// By map size, so each map's window is made once.
#define BRIXA_WINDOW_BENCHMARKS(side)                                                              \
    BENCHMARK(BM_PanDrag)->Arg(side)->Iterations(1)->Unit(benchmark::kMillisecond);                \
    BENCHMARK(BM_WheelZoom)->Arg(side)->Iterations(1)->Unit(benchmark::kMillisecond);              \
    BENCHMARK(BM_PaintStroke)->Arg(side)->Iterations(1)->Unit(benchmark::kMillisecond)
BRIXA_WINDOW_BENCHMARKS(1024);
BRIXA_WINDOW_BENCHMARKS(64);
BRIXA_WINDOW_BENCHMARKS(4096);

} // namespace

int main(int argc, char** argv) {
    // The window's canvas reads the choice as it starts.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--drawing=", 0) == 0)
            qputenv("BRIXA_MAP_DRAWING", QByteArray::fromStdString(argument.substr(10)));
    }
    QApplication application(argc, argv);
    UsePrivateSettingsAsBrixa();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    currentWindow().reset();
    benchmark::Shutdown();
    return 0;
}
