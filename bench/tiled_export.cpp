// Saving a 1024 x 1024 map of three layers (two 256 x 256 tile pages) for
// Tiled, as .tmx with zlib cells and as .tmj with CSV cells, next to saving
// the same map as .brx. Two maps: one painted as a map is, from blocks of
// tiles in their own banks with some flipped; and the worst case, random
// cells, where every bank of both pages is used outside its tiles' own and
// every cell carries collision flags, so the export writes all its bank
// tilesets, packs those flags beside the cells and zlib finds little to
// compress.

#include "SilentServices.h"
#include "app/MapFileCommands.h"
#include "io/ImageFile.h"
#include "io/tiled/TiledExport.h"
#include "model/ProjectEditing.h"
#include "model/TilesetRegistration.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace brixa;

enum class Cells { Painted, Random };

std::filesystem::path benchFolder() {
    static const std::filesystem::path folder = [] {
        auto made = std::filesystem::temp_directory_path() /
                    ("brixa-bench-tiled-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made);
        return made;
    }();
    return folder;
}

// The folder and what was written into it, removed when the program ends.
struct RemovedAtExit {
    std::filesystem::path folder;
    ~RemovedAtExit() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};
const RemovedAtExit kCleanUp{benchFolder()};

void addTileset(model::Workspace& workspace, int id) {
    auto tileset = std::make_unique<model::Tileset>();
    tileset->id = id;
    tileset->path = "tiles" + std::to_string(id) + ".bmp";
    tileset->image.width = 256;
    tileset->image.height = 256;
    tileset->image.pixels.resize(256 * 256);
    for (std::size_t i = 0; i < tileset->image.pixels.size(); ++i)
        tileset->image.pixels[i] = uint8_t(i * 17 + std::size_t(id));
    model::ComputeTileMetrics(*tileset);
    std::vector<uint8_t> rgba;
    std::string message;
    io::ExpandToRgba(tileset->image, tileset->path, rgba, message);
    model::RegisterTileset(workspace, std::move(tileset), std::move(rgba));
}

// Tile (x, y) of the painted map: 4 x 4 blocks of a page's tiles in their
// own bank, a block for each 32 x 32 area, every 7th cell mirrored.
model::TileCell paintedCell(const model::Workspace& workspace, int layer, int x, int y) {
    const int tilesetId = 1 + (x / 256 + layer) % 2;
    const int block = (x / 32 + (y / 32) * 7 + layer * 13) % 64;
    const int tile = (block / 8) * 4 * 32 + (block % 8) * 4 + (y % 4) * 32 + x % 4;
    const model::Tileset& page = *workspace.registry.find(tilesetId);
    model::TileCell cell;
    cell.tile = uint16_t(tile);
    cell.tileset = uint8_t(tilesetId);
    cell.palette = model::TilePaletteBank(page, tile);
    cell.attributes = (x + y) % 7 == 0 ? model::kAttrHFlip : 0;
    return cell;
}

bench::SilentWorkspace& threeLayerMap(Cells cells) {
    static bench::SilentWorkspace* maps[2] = {};
    bench::SilentWorkspace*& built = maps[int(cells)];
    if (!built) {
        auto* holder = new bench::SilentWorkspace;
        model::Workspace& workspace = holder->workspace;
        addTileset(workspace, 1);
        addTileset(workspace, 2);
        model::CreateLayer(workspace, "Main", 1024, 1024, 1.0f, 1.0f, model::LayerKind::Primary,
                           false);
        for (int i = 0; i < 2; ++i)
            model::CreateLayer(workspace, "Layer" + std::to_string(i), 1024, 1024, 0.5f, 0.5f,
                               model::LayerKind::Secondary, false);
        uint32_t seed = 7;
        int index = 0;
        for (model::MapLayer* layer = workspace.project.firstLayer; layer;
             layer = layer->next, ++index) {
            for (std::size_t c = 0; c < layer->cellCount(); ++c) {
                seed = seed * 1664525u + 1013904223u;
                layer->cells[c] =
                    cells == Cells::Random
                        ? model::TileCell{uint16_t(seed >> 22),     uint8_t(1 + (seed & 1)),
                                          uint8_t(seed >> 28),      uint16_t(seed),
                                          uint8_t((seed >> 8) & 3), 0}
                        : paintedCell(workspace, index, int(c % layer->width),
                                      int(c / layer->width));
            }
        }
        workspace.project.path =
            (benchFolder() / (cells == Cells::Random ? "random.brx" : "painted.brx")).string();
        built = holder;
    }
    return *built;
}

void BM_SaveBrx(benchmark::State& state) {
    model::Workspace& workspace = threeLayerMap(Cells(state.range(0))).workspace;
    for (auto _ : state) {
        if (!app::SaveMap(workspace, false))
            state.SkipWithError("save failed");
    }
    state.counters["FileMB"] =
        double(std::filesystem::file_size(workspace.project.path)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_SaveBrx)
    ->ArgName("random")
    ->Arg(0)
    ->Arg(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The conversion alone: the cells' GIDs and the tilesets' images in memory.
void BM_BuildTiledMap(benchmark::State& state) {
    model::Workspace& workspace = threeLayerMap(Cells(state.range(0))).workspace;
    const std::string path = (benchFolder() / "map.tmx").string();
    std::string message;
    for (auto _ : state) {
        io::tiled::TiledExport built;
        if (!io::tiled::BuildTiledExport(workspace.project, workspace.registry, path, {}, built,
                                         message))
            state.SkipWithError(message.c_str());
        benchmark::DoNotOptimize(built.map.layers.data());
    }
}
BENCHMARK(BM_BuildTiledMap)
    ->ArgName("random")
    ->Arg(0)
    ->Arg(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void exportTiled(benchmark::State& state, const char* file, io::tiled::CellEncoding encoding) {
    model::Workspace& workspace = threeLayerMap(Cells(state.range(0))).workspace;
    const std::string path = (benchFolder() / file).string();
    std::string message;
    for (auto _ : state) {
        if (!io::tiled::ExportTiledMap(workspace.project, workspace.registry, path,
                                       {encoding, false}, message))
            state.SkipWithError(message.c_str());
    }
    state.counters["FileMB"] = double(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
}

void BM_ExportTmxZlib(benchmark::State& state) {
    exportTiled(state, "map.tmx", io::tiled::CellEncoding::Zlib);
}
BENCHMARK(BM_ExportTmxZlib)
    ->ArgName("random")
    ->Arg(0)
    ->Arg(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_ExportTmjCsv(benchmark::State& state) {
    exportTiled(state, "map.tmj", io::tiled::CellEncoding::Csv);
}
BENCHMARK(BM_ExportTmjCsv)
    ->ArgName("random")
    ->Arg(0)
    ->Arg(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
