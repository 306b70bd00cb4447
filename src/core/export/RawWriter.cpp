/*
 * Writes a reduced map as raw little-endian files: palettes first, then tiles, then screen
 * entries, with collision layers written while the map file is being filled. The ExportRun
 * supplies the options, paths and reduction, commits each file and collects the "#define" lines
 * for sizes and offsets. It must be prepared before the first file and finished after the last,
 * and a failed palette, tile or map file ends the sequence. Maps that use tile group 2 are refused
 * before the reduction is made.
 */
#include "export/RawWriter.h"

#include "base/ByteWriter.h"
#include "export/ScreenEntryEncoder.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace brixa::exporting {

namespace {

using model::LayerKind;
using model::MapLayer;

// The macro prefix of a raw file: its base name in upper case, every
// character other than a letter or digit turned into "_" ("BG_Maps.raw" ->
// "BG_MAPS_RAW").
std::string macroPrefix(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    for (char& c : name)
        c = std::isalnum(static_cast<unsigned char>(c))
                ? char(std::toupper(static_cast<unsigned char>(c)))
                : '_';
    // A macro name can't start with a digit or be empty, so "1map.raw" becomes "_1MAP_RAW", and a
    // path ending in "/" gives just "_".
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
        name.insert(0, "_");
    return name;
}

std::string defineLine(const std::string& macro, std::size_t value) {
    return "#define " + macro + " " + std::to_string(value);
}

// Nothing in a raw export is C, so the extern files get no declarations but
// the size in bytes of each raw file, under the kind's extern choice.
void writeSize(ExportRun& run, DataKind kind, std::size_t bytes) {
    run.writeExternLine(kind, defineLine(macroPrefix(run.path(kind)) + "_SIZE", bytes));
}

// The layer's name for a comment: letters, digits and "_" only.
std::string commentName(const MapLayer& layer) {
    std::string name = layer.nameString();
    std::erase_if(name,
                  [](char c) { return !std::isalnum(static_cast<unsigned char>(c)) && c != '_'; });
    return name;
}

bool writePaletteFile(ExportRun& run) {
    const ExportReduction& reduction = run.reduction();

    base::ByteWriter out;
    const ExportOptions& options = run.options();
    for (PaletteKey key : reduction.uniquePalettes) {
        const auto colours = encodePalette(run.workspace().registry, key, options.saturationDelta,
                                           options.luminanceDelta);
        // A palette that can't be encoded still takes its full bank, as zeros, because screen
        // entries refer to banks by position and the later ones must not move up.
        for (int i = 0; i < kPaletteColours; ++i)
            out.u16(colours ? (*colours)[std::size_t(i)] : 0);
    }
    // Zero banks fill the file up to kMaxPalettes, so its size doesn't depend on how many palettes
    // the map uses. With 3 palettes, the padding starts at bank 3.
    for (int count = reduction.paletteCount(); count < kMaxPalettes; ++count)
        out.zeros(kPaletteColours * 2);
    // The size has to be read before the next line moves the buffer away.
    writeSize(run, DataKind::Palette, out.buffer().size());
    return run.commit(run.path(DataKind::Palette), std::move(out.buffer()));
}

bool writeTileFile(ExportRun& run) {
    // Group 1 is the only one written; exportToRaw has turned away maps with layers in group 2.
    // Tiles go out in the order of uniqueTiles, so a tile's position in the file is its number.
    const TileGroupReduction& group = run.reduction().group(1);
    base::ByteWriter out;
    out.reserve(group.uniqueTiles.size() * kTileRows * 4);
    for (const UniqueTile& tile : group.uniqueTiles) {
        for (uint32_t word : tile.rows)
            out.u32(word); // low half first
    }
    writeSize(run, DataKind::Tile, out.buffer().size());
    return run.commit(run.path(DataKind::Tile), std::move(out.buffer()));
}

// A collision file that cannot be written does not stop the export.
void writeCollisionFile(ExportRun& run, const MapLayer& layer) {
    base::ByteWriter out;
    out.reserve(layer.cellCount() * 2);
    // One 16-bit value per cell, row by row as stored; the map layout option is not applied here,
    // unlike in the map file.
    for (std::size_t i = 0; i < layer.cellCount(); ++i)
        out.u16(layer.cells[i].flags);
    writeSize(run, DataKind::Collision, out.buffer().size());
    run.commit(run.path(DataKind::Collision), std::move(out.buffer()));
}

// The layer's entries after those of the layers before it, and where they
// lie in the map file; `written` counts the bytes of the map file so far.
void appendMapEntries(ExportRun& run, const MapLayer& layer, int index, base::ByteWriter& out,
                      std::size_t& written) {
    ExportReduction& reduction = run.reduction();
    const ScreenEntryEncoder encoder(reduction, run.workspace().registry, 1);
    // Offsets come from `written`, which starts at 0 for the map file and grows by the bytes each
    // layer really adds.
    const std::size_t start = written;
    // A run of entries at a time, written in place, little-endian, then cut
    // to the entries that were made.
    const std::size_t span = std::min<std::size_t>(out.capacity() / 2, 1 << 15);
    uint16_t entry = 0;
    const LayoutOrder order(layer.width, layer.height, run.options().mapLayout);
    for (std::size_t first = 0; first < order.count(); first += span) {
        const std::size_t last = std::min(order.count(), first + span);
        // Room for the whole run is added first and filled through raw pointers. Nothing else may
        // be appended to `out` until the run is done, since growth could move the buffer and leave
        // `begin` and `at` dangling.
        uint8_t* const begin = out.extend((last - first) * 2);
        uint8_t* at = begin;
        for (std::size_t i = first; i < last; ++i) {
            const std::ptrdiff_t cell = order.cellOf(i);
            // A negative cell is a place in the layout order with no map cell behind it; it gets
            // entry 0 so that the entries after it keep their positions.
            if (cell < 0)
                entry = 0;
            else if (!encoder.encode(layer.cells[std::size_t(cell)], entry)) {
                // A cell that can't be encoded is counted and leaves no gap: `at` stays put, so
                // the next entry takes its place and the layer ends up shorter than order.count()
                // entries.
                ++reduction.tileErrorCount;
                continue;
            }
            at[0] = uint8_t(entry);
            at[1] = uint8_t(entry >> 8);
            at += 2;
        }
        std::vector<uint8_t>& buffer = out.buffer();
        // Cuts off the part of the run that was not filled. With 100 entries in the run and 3
        // failed cells, 200 bytes were added, 194 filled, and the last 6 go. Shrinking does not
        // reallocate, so the subtraction on the next line still works.
        buffer.resize(buffer.size() - std::size_t(begin + (last - first) * 2 - at));
        written += std::size_t(at - begin);
    }
    const std::string macro =
        macroPrefix(run.path(DataKind::Map)) + "_LAYER" + std::to_string(index);
    run.writeExternLine(DataKind::Map,
                        defineLine(macro + "_OFFSET", start) + " /* " + commentName(layer) + " */");
    // The size is measured from what was written, not from width x height, so it stays right when
    // cells were dropped or the layout added padding.
    run.writeExternLine(DataKind::Map, defineLine(macro + "_SIZE", written - start));
}

bool writeMapFile(ExportRun& run) {
    std::size_t written = 0;
    const bool committed = run.commit(run.path(DataKind::Map), [&](base::ByteWriter& out) {
        int index = 0;
        for (const MapLayer* layer = run.workspace().project.firstLayer; layer;
             layer = layer->next) {
            // Layers without cells are passed over before numbering. `index` advances only for
            // graphics layers that are written, so the _LAYER numbers run 0, 1, 2 without gaps and
            // can differ from the layer's place in the project.
            if (!layer->cells)
                continue;
            if (layer->kind == LayerKind::Collision)
                writeCollisionFile(run, *layer);
            else if (layer->isGraphicsLayer())
                appendMapEntries(run, *layer, index++, out, written);
        }
    });
    // `written` is complete only after the commit has run the callback, so the file's total
    // follows the lines of its layers.
    writeSize(run, DataKind::Map, written);
    return committed;
}

bool usesTileGroup2(const model::MapProject& project) {
    for (const MapLayer* layer = project.firstLayer; layer; layer = layer->next) {
        // Cells are not looked at, so even an empty graphics layer in group 2 makes the map count
        // as using it.
        if (layer->isGraphicsLayer() && tileGroupOf(*layer) == 2)
            return true;
    }
    return false;
}

} // namespace

bool writeRawFiles(model::Workspace& workspace, const ExportOptions& options,
                   ExportReduction& reduction, const WriterSetup& setup) {
    // The caller's options stay untouched; the copy has both offsets at 0, matching the encoder,
    // which is built with its default offsets of 0.
    ExportOptions rawOptions = options;
    rawOptions.paletteBankOffset = 0;
    rawOptions.tileIndexOffset = 0;
    ExportRun run(workspace, rawOptions, reduction, setup, OutputFormat::Raw);
    if (!run.prepare())
        return false;
    // The order matters through &&: once one file fails, the later ones are not attempted, and
    // finish() is told of the failure.
    const bool complete = writePaletteFile(run) && writeTileFile(run) && writeMapFile(run);
    return run.finish(!complete);
}

bool exportToRaw(model::Workspace& workspace, const ExportOptions& options,
                 const WriterSetup& setup) {
    if (!checkTilesetsUsable(workspace, false))
        return false;
    if (usesTileGroup2(workspace.project)) {
        workspace.services.messageBox(workspace.caption("Export"), kRawGroupingText,
                                      platform::MessageIcon::Warning, platform::MessageButtons::Ok);
        return false;
    }
    ExportReduction reduction;
    {
        // The wait cursor covers only the reduction; its scope ends before any file is written.
        platform::ScopedWaitCursor wait(workspace.services);
        reduction = reduceMap(workspace.project, workspace.registry, false);
    }
    return writeRawFiles(workspace, options, reduction, setup);
}

} // namespace brixa::exporting
