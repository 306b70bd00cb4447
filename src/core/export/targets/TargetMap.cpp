/*
 * Turns the workspace's project into the plain data the export targets write from. BuildTargetMap
 * refuses what the targets cannot hold, reduces the project, and encodes its palettes and layers
 * into a TargetMap. From that result inLayout() reorders a layer's entries and rgbPalette() widens
 * the colours, while TileRowTable unpacks the tiles through tileRowBytes so that a picture row can
 * be looked up by screen entry. PageFilesOf stands apart and works from the tile page registry and
 * the project's path.
 */
#include "export/targets/TargetMap.h"

#include "export/ExportMap.h"
#include "export/ExportPlaceholders.h"
#include "export/ScreenEntryEncoder.h"
#include "io/TilePagePath.h"

#include <filesystem>
#include <system_error>

namespace brixa::exporting {

std::vector<uint16_t> TargetLayer::inLayout(MapLayout layout) const {
    const LayoutOrder order(width, height, layout);
    // Asks the order and not the parameter, because LayoutOrder may settle on plain cell order for
    // a layer of one block.
    if (order.layout() == MapLayout::Cells)
        return entries;
    // Starts at 0 so that padding needs no writing. For a layer 33 cells wide, two blocks across,
    // entry 1024 opens the second block and takes cell 32; entry 1025 would be column 33, gets -1
    // and stays 0.
    std::vector<uint16_t> out(order.count(), 0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::ptrdiff_t cell = order.cellOf(i);
        if (cell >= 0)
            out[i] = entries[std::size_t(cell)];
    }
    return out;
}

std::array<uint8_t, kPaletteEntries * 3> TargetMap::rgbPalette() const {
    std::array<uint8_t, kPaletteEntries * 3> rgb{};
    for (int i = 0; i < kPaletteEntries; ++i) {
        const uint16_t colour = palette[std::size_t(i)];
        for (int channel = 0; channel < 3; ++channel) {
            const int c5 = (colour >> (5 * channel)) & 0x1F;
            // Adding c5 / 4 stretches the range to the full 255: 31 gives 248 + 7 = 255 and 16
            // gives 128 + 4 = 132. The added part is below 8, so shifting right by 3 gives the
            // 5-bit value back.
            rgb[std::size_t(i * 3 + channel)] = uint8_t(c5 * 8 + c5 / 4);
        }
    }
    return rgb;
}

int TargetMap::widestLayer() const {
    // A map without layers gives 0.
    int side = 0;
    for (const TargetLayer& layer : layers)
        side = std::max(side, layer.width);
    return side;
}

int TargetMap::tallestLayer() const {
    int side = 0;
    for (const TargetLayer& layer : layers)
        side = std::max(side, layer.height);
    return side;
}

// Flips by choosing the source pixel and leaves the target byte alone. A row starting with colours
// 1, 2 and then zeros gives 0x0201; flipped horizontally it gives 0x0102000000000000.
uint64_t tileRowBytes(const UniqueTile& tile, int y, bool horizontal, bool vertical) {
    const int sourceY = vertical ? kTileRows - 1 - y : y;
    uint64_t row = 0;
    for (int x = 0; x < 8; ++x)
        row |= uint64_t(tilePixel(tile, horizontal ? 7 - x : x, sourceY)) << (8 * x);
    return row;
}

// Makes room for at least one tile, which is blank when there are none, so row() can clamp any
// tile number to the last tile without going below 0. The size of rows_ is worked out from
// tileCount_, which therefore has to be declared before it.
TileRowTable::TileRowTable(const std::vector<UniqueTile>& tiles)
    : tileCount_(std::max<std::size_t>(tiles.size(), 1)), rows_(tileCount_ * 4 * kTileRows, 0) {
    // The flip number has horizontal in bit 0 and vertical in bit 1, the order of bits 10 and 11
    // of a screen entry, so row() can use those bits as an index directly.
    for (std::size_t t = 0; t < tiles.size(); ++t)
        for (int flip = 0; flip < 4; ++flip)
            for (int y = 0; y < kTileRows; ++y)
                rows_[(t * 4 + std::size_t(flip)) * kTileRows + std::size_t(y)] =
                    tileRowBytes(tiles[t], y, flip & 1, flip & 2);
}

std::vector<std::string> PageFilesOf(const model::Workspace& workspace) {
    std::vector<std::string> files;
    for (const auto& [id, tileset] : workspace.registry) {
        if (tileset->path.empty())
            continue;
        std::string file = io::TilePageFile(tileset->path, workspace.project.path);
        std::error_code error;
        // With an error code the test does not throw; a file that cannot be examined counts as
        // absent and is left out.
        if (std::filesystem::is_regular_file(file, error))
            files.push_back(std::move(file));
    }
    return files;
}

namespace {

std::string countRefusal(const char* what, int count, int limit) {
    return "The map needs " + std::to_string(count) + " " + what + "; a GBA background holds " +
           std::to_string(limit) + ".";
}

} // namespace

// `out` is not touched until the reduction has passed its checks, but the last refusal comes after
// it was filled, so its content is of use only when the result is true.
bool BuildTargetMap(const model::Workspace& workspace, int saturationDelta, int luminanceDelta,
                    TargetMap& out, std::string& refusal) {
    const model::MapProject& project = workspace.project;
    const model::TilesetRegistry& registry = workspace.registry;
    if (!hasUsableTilesets(project, registry)) {
        refusal = "There are no tiles in the project so there is nothing to export.";
        return false;
    }
    // Checked before reducing, because the tile count, the tile list and the encoder below all
    // take group 1 alone.
    for (const model::MapLayer* layer = project.firstLayer; layer; layer = layer->next) {
        if (layer->isGraphicsLayer() && tileGroupOf(*layer) == 2) {
            refusal = "The layer \"" + layer->nameString() +
                      "\" uses tile group 2; these exports hold one tile set. Put every layer "
                      "in tile group 1.";
            return false;
        }
    }
    ExportReduction reduction = reduceMap(project, registry, false);
    if (reduction.paletteCount() > kMaxPalettes) {
        refusal = countRefusal("palettes", reduction.paletteCount(), kMaxPalettes);
        return false;
    }
    if (reduction.tileCount(1) > kMaxTiles) {
        refusal = countRefusal("unique tiles", reduction.tileCount(1), kMaxTiles);
        return false;
    }
    if (reduction.tileErrorCount > 0 || reduction.paletteErrorCount > 0) {
        refusal = std::to_string(reduction.tileErrorCount + reduction.paletteErrorCount) +
                  " cells name a tile page that is not loaded or a tile outside their page.";
        return false;
    }

    // Starts afresh, so a TargetMap used before does not keep its old layers or banks.
    out = TargetMap{};
    out.mapPath = project.path;
    out.mapName = MapNameOf(project.path);
    out.reduced = !project.unoptimised;
    out.paletteCount = reduction.paletteCount();
    for (int p = 0; p < reduction.paletteCount(); ++p) {
        const auto colours = encodePalette(registry, reduction.uniquePalettes[std::size_t(p)],
                                           saturationDelta, luminanceDelta);
        // A palette that gives no colours leaves its bank at 0, and later banks keep their places:
        // bank 2 starts at entry 32 either way.
        if (colours)
            std::copy(colours->begin(), colours->end(),
                      out.palette.begin() + std::ptrdiff_t(p * kPaletteColours));
    }
    out.tiles = reduction.group(1).uniqueTiles;

    // Encodes from the same reduction the palettes and tiles were taken from, so the numbers in
    // the entries match their positions in `out`.
    const ScreenEntryEncoder encoder(reduction, registry, 1);
    for (const model::MapLayer* layer = project.firstLayer; layer; layer = layer->next) {
        // Skipped layers leave no gap: a position in out.layers is not the layer's position in the
        // project.
        if (!layer->isGraphicsLayer() || !layer->cells)
            continue;
        TargetLayer& target = out.layers.emplace_back();
        target.name = layer->nameString();
        target.width = layer->width;
        target.height = layer->height;
        target.entries.resize(layer->cellCount());
        for (std::size_t i = 0; i < layer->cellCount(); ++i)
            encoder.encode(layer->cells[i], target.entries[i]);
    }
    if (out.layers.empty()) {
        refusal = "The map has no tile layer to export.";
        return false;
    }
    return true;
}

} // namespace brixa::exporting
