/*
 * Writes the reduced map as raw 16-bit palette, tile, map and collision files. `exportToRaw`
 * checks the tilesets, refuses tile group 2, reduces the map and hands over to `writeRawFiles`,
 * which prepares an `ExportRun` and writes the files in turn. Each file is built in memory and
 * then committed through the run, which also carries the reduction and the placeholder values.
 * Those values are set before the matching `writeExtern` call.
 */
#include "export/RawWriter.h"

#include "base/ByteWriter.h"
#include "export/ScreenEntryEncoder.h"

#include <vector>

namespace brixa::exporting {

namespace {

using model::LayerKind;
using model::MapLayer;

bool writePaletteFile(ExportRun& run) {
    const ExportReduction& reduction = run.reduction();
    PlaceholderValues& values = run.values();
    values.set(Placeholder::ArraySize, 256);
    values.set(Placeholder::TileCount, reduction.tileCount(1));
    values.set(Placeholder::TileGroup, 1);
    run.writeExtern(DataKind::Palette);

    base::ByteWriter out;
    const ExportOptions& options = run.options();
    for (PaletteKey key : reduction.uniquePalettes) {
        // A palette that yields no colours is written as zeros, so the palettes after it keep
        // their numbers.
        const auto colours = encodePalette(run.workspace().registry, key, options.saturationDelta,
                                           options.luminanceDelta);
        for (int i = 0; i < kPaletteColours; ++i)
            out.u16(colours ? (*colours)[std::size_t(i)] : 0);
    }
    // Unused palettes are filled with zeros up to kMaxPalettes, 32 bytes each; a longer list is
    // written whole, with no padding.
    for (int count = reduction.paletteCount(); count < kMaxPalettes; ++count)
        out.zeros(kPaletteColours * 2);
    return run.commit(run.path(DataKind::Palette), std::move(out.buffer()));
}

bool writeTileFile(ExportRun& run) {
    const TileGroupReduction& group = run.reduction().group(1);
    // The size counts 16-bit units: a tile has 8 rows of 32 bits, which makes 16, so 10 tiles give
    // 160.
    run.values().set(Placeholder::ArraySize, group.tileCount() * 16);
    run.writeExtern(DataKind::Tile);

    base::ByteWriter out;
    out.reserve(group.uniqueTiles.size() * kTileRows * 4);
    for (const UniqueTile& tile : group.uniqueTiles) {
        for (uint32_t word : tile.rows)
            out.u32(word); // low half first
    }
    return run.commit(run.path(DataKind::Tile), std::move(out.buffer()));
}

// A collision file that cannot be written does not stop the export.
void writeCollisionFile(ExportRun& run, const MapLayer& layer) {
    run.setLayerValues(layer);
    run.writeExtern(DataKind::Collision);
    base::ByteWriter out;
    out.reserve(layer.cellCount() * 2);
    for (std::size_t i = 0; i < layer.cellCount(); ++i)
        out.u16(layer.cells[i].flags);
    run.commit(run.path(DataKind::Collision), std::move(out.buffer()));
}

// Adds one layer's screen entries to the end of `out`, which gathers the graphics layers in list
// order for a single map file. The encoder reads tile group 1 only, so layers of group 2 must have
// been refused beforehand.
void appendMapEntries(ExportRun& run, const MapLayer& layer, base::ByteWriter& out) {
    run.setLayerValues(layer);
    run.values().set(Placeholder::TileGroup, tileGroupOf(layer));
    run.writeExtern(DataKind::Map);
    ExportReduction& reduction = run.reduction();
    const ScreenEntryEncoder encoder(reduction, run.workspace().registry, 1);
    // Written in place, little-endian, then cut to the entries that were made.
    std::vector<uint8_t>& bytes = out.buffer();
    const std::size_t start = bytes.size();
    bytes.resize(start + layer.cellCount() * 2);
    // Taken after the resize, which may move the buffer.
    uint8_t* at = bytes.data() + start;
    uint16_t entry = 0;
    for (std::size_t i = 0; i < layer.cellCount(); ++i) {
        // A cell that cannot be encoded is counted and leaves no gap: if the second of four cells
        // fails, three entries (6 bytes) are written and the later ones move up.
        if (!encoder.encode(layer.cells[i], entry)) {
            ++reduction.tileErrorCount;
            continue;
        }
        at[0] = uint8_t(entry);
        at[1] = uint8_t(entry >> 8);
        at += 2;
    }
    bytes.resize(std::size_t(at - bytes.data()));
}

bool writeMapFile(ExportRun& run) {
    base::ByteWriter out;
    for (const MapLayer* layer = run.workspace().project.firstLayer; layer; layer = layer->next) {
        // A layer without cells adds nothing to either kind of file.
        if (!layer->cells)
            continue;
        if (layer->kind == LayerKind::Collision)
            writeCollisionFile(run, *layer);
        else if (layer->isGraphicsLayer())
            appendMapEntries(run, *layer, out);
    }
    return run.commit(run.path(DataKind::Map), std::move(out.buffer()));
}

// A graphics layer in group 2 counts even when it has no cells.
bool usesTileGroup2(const model::MapProject& project) {
    for (const MapLayer* layer = project.firstLayer; layer; layer = layer->next) {
        if (layer->isGraphicsLayer() && tileGroupOf(*layer) == 2)
            return true;
    }
    return false;
}

} // namespace

bool writeRawFiles(model::Workspace& workspace, const ExportOptions& options,
                   ExportReduction& reduction, const WriterSetup& setup) {
    // The offsets are cleared in a copy, which matches the encoder being built without offsets.
    ExportOptions rawOptions = options;
    rawOptions.paletteBankOffset = 0;
    rawOptions.tileIndexOffset = 0;
    ExportRun run(workspace, rawOptions, reduction, setup, OutputFormat::Raw);
    if (!run.prepare())
        return false;
    // The first failure stops the chain, so later files are not attempted; `finish` is still
    // called and told of it.
    const bool complete = writePaletteFile(run) && writeTileFile(run) && writeMapFile(run);
    return run.finish(!complete);
}

bool exportToRaw(model::Workspace& workspace, const ExportOptions& options,
                 const WriterSetup& setup) {
    if (!checkTilesetsUsable(workspace, false))
        return false;
    // Checked before the reduction, so a refused map costs no reducing.
    if (usesTileGroup2(workspace.project)) {
        workspace.services.messageBox(workspace.caption("Export"), kRawGroupingText,
                                      platform::MessageIcon::Warning, platform::MessageButtons::Ok);
        return false;
    }
    ExportReduction reduction;
    {
        platform::ScopedWaitCursor wait(workspace.services);
        reduction = reduceMap(workspace.project, workspace.registry, false);
    }
    return writeRawFiles(workspace, options, reduction, setup);
}

} // namespace brixa::exporting
