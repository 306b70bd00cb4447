/*
 * Decides whether a map can go into a ROM image and, if so, packs it. PackMapForRom checks the
 * map's shape before the reduction, the palette and tile counts after it, and the byte size once
 * BuildRomBlock has run, trying the other layout for large layers if the first is too big. The
 * result carries either a refusal to show the user or the block with its error counts, so callers
 * must look at the refusal first. BuildRomImageInMemory takes the same path and merges the result
 * with a base ROM held in memory.
 */
#include "rom/RomPacking.h"

#include "export/ExportMap.h"
#include "export/StreamedMapLayout.h"

namespace brixa::rom {

namespace {

using exporting::ExportReduction;

// The header has one tile block and three tile-layer slots; a map that needs
// more would come out silently wrong, so it is refused before any work.
std::optional<RomRefusal> refuseMapShape(const model::MapProject& project) {
    int tileLayers = 0;
    bool grouping = false;
    for (const model::MapLayer* layer = project.firstLayer; layer; layer = layer->next) {
        if (!layer->isGraphicsLayer())
            continue;
        ++tileLayers;
        grouping = grouping || layer->tileGroup2;
    }
    // Tested before the layer count, so a map with four tile layers, one of them in group 2, is
    // told about grouping first.
    if (grouping)
        return RomRefusal{"Run Map",
                          "This map uses tile grouping, but a ROM image holds only one group of "
                          "tiles.  Set every layer to tile group 1 to run the map."};
    if (tileLayers > kRomTileLayerSlots)
        return RomRefusal{"Run Map", "This map has " + std::to_string(tileLayers) +
                                         " tile layers, but a ROM image holds at most 3.  Remove "
                                         "or merge layers to run the map."};
    return std::nullopt;
}

// Counts equal to the limits pass. Without the palette check, writePalettes would silently drop
// those beyond kMaxPalettes.
std::optional<RomRefusal> refuseReduction(const ExportReduction& reduction) {
    if (reduction.paletteCount() > exporting::kMaxPalettes)
        return RomRefusal{"Palette Overflow",
                          "There are " + std::to_string(reduction.paletteCount()) +
                              " unique palettes in your map, but a ROM image holds at most 16.  "
                              "Use fewer unique palettes on your map to run it."};
    if (reduction.tileCount(1) > exporting::kMaxTiles)
        return RomRefusal{"Tile Overflow",
                          "There are " + std::to_string(reduction.tileCount(1)) +
                              " unique tiles in your map, but a ROM image holds at most 1024.  "
                              "Use fewer unique tiles on your map to run it."};
    return std::nullopt;
}

// A tile layer that can go in either way.
bool hasLargeLayer(const model::MapProject& project) {
    for (const model::MapLayer* layer = project.firstLayer; layer; layer = layer->next)
        if (layer->isGraphicsLayer() && exporting::NeedsStreaming(layer->width, layer->height))
            return true;
    return false;
}

RomPacking refused(RomRefusal refusal) {
    RomPacking packing;
    packing.refusal = std::move(refusal);
    return packing;
}

} // namespace

// Takes over `workingBuffer` as storage for the first block. `large` is the layout to prefer, not
// a promise: the other one is used when the preferred block is over the limit and the other is
// smaller.
RomPacking PackMapForRom(const model::MapProject& project, const model::TilesetRegistry& registry,
                         RomStart start, std::vector<uint8_t> workingBuffer,
                         compress::Choice chunks, LargeLayers large) {
    if (!exporting::hasUsableTilesets(project, registry))
        return refused({"Export",
                        "There are no tiles in the project so there is nothing to export.",
                        platform::MessageIcon::Information});
    if (auto refusal = refuseMapShape(project))
        return refused(std::move(*refusal));

    ExportReduction reduction = exporting::reduceMap(project, registry, false);
    if (auto refusal = refuseReduction(reduction))
        return refused(std::move(*refusal));

    // Kept because every build adds its failed cells to the reduction. If the reduction found 2
    // errors and a build adds 3, a second build without the reset would end at 8 instead of 5.
    const int tileErrors = reduction.tileErrorCount;
    RomPacking packing;
    packing.block =
        BuildRomBlock(project, registry, reduction, start, std::move(workingBuffer), chunks, large);
    // Without a large layer both layouts give the same bytes, so a second build could not help.
    if (packing.block.bytes.size() > kRomDataLimit && hasLargeLayer(project)) {
        reduction.tileErrorCount = tileErrors;
        const LargeLayers other =
            large == LargeLayers::Streamed ? LargeLayers::Whole : LargeLayers::Streamed;
        // Gets an empty buffer because the first block now owns the working buffer's storage, and
        // both blocks must exist until their sizes are compared.
        RomBlock otherBlock = BuildRomBlock(project, registry, reduction, start, {}, chunks, other);
        if (otherBlock.bytes.size() < packing.block.bytes.size())
            packing.block = std::move(otherBlock);
    }
    // Tests whichever block was kept. A size of exactly 524288 passes; the base ROM, the fill and
    // the marker are not counted.
    if (packing.block.bytes.size() > kRomDataLimit)
        return refused({"Data Overflow",
                        "The map needs " + std::to_string(packing.block.bytes.size()) +
                            " bytes of ROM data, but a ROM image holds at most 524288.  Make the "
                            "layers smaller or use fewer unique tiles to run the map."});
    // Read only after building, since cells that fail to encode are counted there. Both layouts
    // encode the same cells, so the count fits either block.
    packing.paletteErrorCount = reduction.paletteErrorCount;
    packing.tileErrorCount = reduction.tileErrorCount;
    return packing;
}

// Asks for whole layers first, yet can still return a streamed layout when the whole one is over
// the limit. On refusal the image is empty; on success the error counts are not passed on.
RomImageBuild BuildRomImageInMemory(const model::MapProject& project,
                                    const model::TilesetRegistry& registry,
                                    const std::vector<uint8_t>& baseRom, RomStart start) {
    RomPacking packing =
        PackMapForRom(project, registry, start, {}, kRomChunkCompression, LargeLayers::Whole);
    if (packing.refusal)
        return {{}, std::move(packing.refusal)};
    return {MergeRomImage(baseRom, packing.block.bytes), std::nullopt};
}

} // namespace brixa::rom
