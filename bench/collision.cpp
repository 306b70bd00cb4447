// Auto-generation of a collision layer for a full 1024-tile page against the
// 32 built-in collision tiles.

#include "io/CollisionGeneration.h"
#include "model/BuiltInCollisionPage.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace brixa;

model::Tileset collisionTiles() {
    model::Tileset tileset;
    tileset.id = 1;
    tileset.isCollisionTileset = true;
    tileset.image = model::BuiltInCollisionImage();
    model::ComputeTileMetrics(tileset);
    return tileset;
}

// 256 x 256 pixels: 1024 tiles of mixed opaque and transparent pixels.
model::Tileset tilePage() {
    model::Tileset tileset;
    tileset.id = 2;
    tileset.image.width = 256;
    tileset.image.height = 256;
    tileset.image.pixels.resize(256 * 256);
    uint32_t state = 12345;
    for (uint8_t& pixel : tileset.image.pixels) {
        // A linear congruential step that wraps modulo 2^32, so the fixed seed gives the same page
        // on every run. The pixel takes the top byte because the low bits of such a generator
        // repeat after short periods.
        state = state * 1664525u + 1013904223u;
        pixel = uint8_t(state >> 24);
    }
    model::ComputeTileMetrics(tileset);
    return tileset;
}

void BM_AutoGenerateCollision(benchmark::State& state) {
    model::Tileset collision = collisionTiles();
    const model::Tileset page = tilePage();
    model::MapProject project;
    // The project only points at the tileset, so `collision` is declared before it and outlives
    // it.
    project.collisionTileset = &collision;
    model::MapLayer layer;
    layer.kind = model::LayerKind::Collision;
    layer.width = 32;
    layer.height = 32;
    // cellCount() needs the width and height set above; make_unique then value-initialises the
    // 1024 cells.
    layer.cells = std::make_unique<model::TileCell[]>(layer.cellCount());
    // Argument 0 runs with the match filter off, 1 with it on.
    const bool matchFilter = state.range(0) != 0;
    for (auto _ : state) {
        io::AutoGenerateCollision(project, &layer, page, matchFilter);
        benchmark::DoNotOptimize(layer.cells[1023].tile);
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_AutoGenerateCollision)->Arg(0)->Arg(1);

} // namespace
