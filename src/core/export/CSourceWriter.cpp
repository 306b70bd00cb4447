/*
 * Writes a map as C source: a palette file, a tile file, a map file and a file for each collision
 * layer. writeCSourceFiles prepares an ExportRun, refuses clashing array names and then calls the
 * file writers in turn. These share the placeholder values held by the run, so each array sets its
 * own values before its extern line and format template are expanded. The data functions only
 * write what goes between the two halves of a template.
 */
#include "export/CSourceWriter.h"

#include "export/ExportArrays.h"
#include "export/ScreenEntryEncoder.h"
#include "model/EntitySlot.h"

namespace brixa::exporting {

namespace {

using model::LayerKind;
using model::MapLayer;

constexpr std::size_t kValuesPerMapLine = 16;

// Writes a format template around the data that `writeData` produces.
template <typename WriteData>
void writeFormatted(ExportRun& run, ExportText& out, DataKind kind, WriteData&& writeData) {
    // The template is expanded before the data is written, so the placeholder values must be final
    // by now; what writeData changes has no effect on either half.
    const FormatParts parts = ExpandFormat(run.data(kind).format, run.values());
    out.text(parts.before);
    writeData(out);
    out.text(parts.after);
}

// Places ",\n" between lines.
class LineSeparator {
public:
    void next(ExportText& out) {
        if (!first_)
            out.plain(",\r\n");
        // The separator goes before each line but the first, so the last line ends without a comma
        // and empty data writes nothing.
        first_ = false;
    }

private:
    bool first_ = true;
};

void writePaletteData(ExportRun& run, ExportText& out) {
    const ExportOptions& options = run.options();
    LineSeparator lines;
    // Starts at the bank offset so that padding ends at the last hardware bank. With offset 2 and
    // 5 palettes the count reaches 7, and 9 zero palettes follow, 14 in all. The skipped banks
    // themselves are not written.
    int count = options.paletteBankOffset;
    for (PaletteKey key : run.reduction().uniquePalettes) {
        lines.next(out);
        const auto colours = encodePalette(run.workspace().registry, key, options.saturationDelta,
                                           options.luminanceDelta);
        for (int i = 0; i < kPaletteColours; ++i) {
            if (i > 0)
                out.plain(",");
            // A palette that cannot be encoded writes the word error for each colour, which keeps
            // the number of entries and marks the place in the source.
            if (colours)
                out.hex4((*colours)[std::size_t(i)]);
            else
                out.plain("error");
        }
        ++count;
    }
    if (!run.definition().autoPadPalettes)
        return;
    // The separator carries on from the loop above, so padding joins the real palettes without a
    // break in the commas.
    for (; count < kMaxPalettes; ++count) {
        lines.next(out);
        for (int i = 0; i < kPaletteColours; ++i) {
            if (i > 0)
                out.plain(",");
            out.hex4(0);
        }
    }
}

bool writePaletteFile(ExportRun& run) {
    // The array's values depend on whether padding is on, and must be set before both the extern
    // line and the template below use them.
    setPaletteArrayValues(run.values(), ArrayCounts::of(run.reduction()),
                          run.definition().autoPadPalettes);
    run.writeExtern(DataKind::Palette);

    return run.commitText(run.path(DataKind::Palette), [&](ExportText& out) {
        run.writeHeader(out, run.data(DataKind::Palette).includes);
        writeFormatted(run, out, DataKind::Palette,
                       [&](ExportText& text) { writePaletteData(run, text); });
    });
}

void writeTileData(const TileGroupReduction& group, ExportText& out) {
    LineSeparator lines;
    for (const UniqueTile& tile : group.uniqueTiles) {
        lines.next(out);
        for (int row = 0; row < kTileRows; ++row) {
            const uint32_t word = tile.rows[std::size_t(row)];
            if (row > 0)
                out.plain(",");
            // A tile row is one 32-bit word, written as two 16-bit values with the low half first:
            // 0x76543210 gives 3210, then 7654. In little-endian memory this restores the original
            // word.
            out.hex4(uint16_t(word & 0xFFFF));
            out.plain(",");
            out.hex4(uint16_t(word >> 16));
        }
    }
}

bool writeTileFile(ExportRun& run) {
    const ExportReduction& reduction = run.reduction();
    return run.commitText(run.path(DataKind::Tile), [&](ExportText& out) {
        const int groups = reduction.groupingUsed ? 2 : 1;
        for (int g = 1; g <= groups; ++g) {
            const TileGroupReduction& group = reduction.group(g);
            // Both groups go into one file as separate arrays, so the values are set anew for each
            // before its extern line and template. The file header is written for the first group
            // only.
            setTileArrayValues(run.values(), ArrayCounts::of(reduction), g);
            run.writeExtern(DataKind::Tile);
            if (g == 1)
                run.writeHeader(out, run.data(DataKind::Tile).includes);
            writeFormatted(run, out, DataKind::Tile,
                           [&](ExportText& text) { writeTileData(group, text); });
        }
    });
}

int entitiesInUse(const MapLayer& layer) {
    int count = 0;
    // The pointer test in the loop condition makes a layer without entity data count as 0.
    for (int slot = 0; layer.entities && slot < model::kEntitySlotCount; ++slot)
        count += model::ReadEntitySlot(layer, slot).inUse ? 1 : 0;
    return count;
}

// The list's declaration goes where the map arrays' go, so that C++ gives it
// external linkage too.
void writeEntityList(ExportRun& run, const MapLayer& layer, ExportText& out) {
    // The declared size counts the slots in use, and the loop below writes a row for exactly
    // those, so it matches the length that the compiler derives from the initialiser.
    run.writeExternLine(DataKind::Map, "extern const TEnemyList list[" +
                                           std::to_string(entitiesInUse(layer)) + "];");
    out.text("const TEnemyList list[]ALIGN4 = {\n\n");
    out.text("\t// Entity\tFacing\tPosX,\t\tPosY,\n");
    if (layer.entities) {
        for (int slot = 0; slot < model::kEntitySlotCount; ++slot) {
            const model::EntitySlot entity = model::ReadEntitySlot(layer, slot);
            if (!entity.inUse)
                continue;
            out.plain("\t");
            out.decimal(entity.type);
            out.plain(",\t\t\t");
            out.decimal(entity.facing);
            // Positions are written as shift expressions: a position of 5 becomes (5<<16), which
            // the compiler turns into 327680.
            out.plain(",\t\t(");
            out.decimal(entity.x);
            out.plain("<<16),\t(");
            out.decimal(entity.y);
            out.plain("<<16),");
            out.newline();
        }
    }
    out.text("};\n\n");
}

// Sixteen values per line whatever the width; a cell without a tile writes nothing.
void writeMapData(ExportRun& run, const MapLayer& layer, ExportText& out) {
    ExportReduction& reduction = run.reduction();
    const ExportOptions& options = run.options();
    const ScreenEntryEncoder encoder(reduction, run.workspace().registry, tileGroupOf(layer),
                                     options.paletteBankOffset, options.tileIndexOffset);
    // Maps each output position to a cell under the chosen layout, so that the loop need not know
    // the order of the cells.
    const LayoutOrder order(layer.width, layer.height, options.mapLayout);
    out.hex4Lines(order.count(), kValuesPerMapLine, [&](std::size_t i, uint16_t& entry) {
        const std::ptrdiff_t cell = order.cellOf(i);
        // A negative index is a position of the layout that has no cell in the layer. It gets a 0
        // entry so that later entries keep their places.
        if (cell < 0) {
            entry = 0;
            return true;
        }
        if (encoder.encode(layer.cells[std::size_t(cell)], entry))
            return true;
        // Returning false leaves the value out, and the count in the shared reduction records the
        // loss for whoever reads it after the export.
        ++reduction.tileErrorCount;
        return false;
    });
}

void writeMapArray(ExportRun& run, const MapLayer& layer, ExportText& out) {
    setMapArrayValues(run.values(), layer);
    // Taken from the same LayoutOrder that drives the data, so the size includes filler entries
    // that width times height would miss. It is set after setMapArrayValues so that this figure is
    // the one that stands.
    run.values().set(Placeholder::ArraySize,
                     static_cast<long long>(
                         LayoutOrder(layer.width, layer.height, run.options().mapLayout).count()));
    run.writeExtern(DataKind::Map);
    writeFormatted(run, out, DataKind::Map,
                   [&](ExportText& text) { writeMapData(run, layer, text); });
    // Depends only on a layer following in the list, even if that layer writes its data elsewhere.
    if (layer.next)
        out.text("\n\n");
}

void writeCollisionData(const MapLayer& layer, ExportText& out) {
    LineSeparator lines;
    for (int y = 0; y < layer.height; ++y) {
        // One line per map row, from the top row down and left to right. The map layout option is
        // not applied here, unlike in writeMapData.
        lines.next(out);
        for (int x = 0; x < layer.width; ++x) {
            if (x > 0)
                out.plain(",");
            out.hex4(model::CellAt(layer, x, y).flags);
        }
    }
}

// A collision file that cannot be written does not stop the export.
void writeCollisionFile(ExportRun& run, const MapLayer& layer) {
    // Comes first because the extern line, the path and the template that follow are all taken
    // from the run.
    run.setLayerValues(layer);
    run.writeExtern(DataKind::Collision);
    run.commitText(run.path(DataKind::Collision), [&](ExportText& out) {
        run.writeHeader(out, run.data(DataKind::Collision).includes);
        writeFormatted(run, out, DataKind::Collision,
                       [&](ExportText& text) { writeCollisionData(layer, text); });
    });
}

bool writeMapFile(ExportRun& run) {
    return run.commitText(run.path(DataKind::Map), [&](ExportText& out) {
        run.writeHeader(out, run.data(DataKind::Map).includes);
        for (const MapLayer* layer = run.workspace().project.firstLayer; layer;
             layer = layer->next) {
            // The kind is tested before the cells, so an entity layer is written even without
            // cells, while a layer of another kind without cells is skipped. A collision layer
            // adds nothing to this file's text; its own file is written while this one is still
            // being built.
            if (layer->kind == LayerKind::Entity)
                writeEntityList(run, *layer, out);
            else if (layer->kind == LayerKind::Collision)
                writeCollisionFile(run, *layer);
            else if (layer->cells)
                writeMapArray(run, *layer, out);
        }
    });
}

} // namespace

bool writeCSourceFiles(model::Workspace& workspace, const ExportOptions& options,
                       ExportReduction& reduction, const WriterSetup& setup) {
    ExportRun run(workspace, options, reduction, setup, OutputFormat::CSource);
    if (!run.prepare())
        return false;
    // Needs the definition and values of a prepared run, and comes before the first file writer so
    // that a clash stops the export before the arrays are written.
    const std::string clash = DuplicateArrayNameWarning(
        run.definition(), CSourceArrays(run.definition(), workspace.project,
                                        ArrayCounts::of(reduction), run.values()));
    if (!clash.empty()) {
        run.refuse(clash + "\n\nNothing was exported.");
        return false;
    }
    // The && chain stops at the first failure, so later files are not attempted.
    const bool complete = writePaletteFile(run) && writeTileFile(run) && writeMapFile(run);
    // finish is called after a failed write too, and takes true for failure, the reverse of
    // complete.
    return run.finish(!complete);
}

ExportWriter cSourceWriter(WriterSetup setup) {
    // The setup is moved into the returned function, which can therefore outlive the caller's
    // object; workspace, options and reduction arrive with each call.
    return [setup = std::move(setup)](model::Workspace& workspace, const ExportOptions& options,
                                      ExportReduction& reduction) {
        return writeCSourceFiles(workspace, options, reduction, setup);
    };
}

bool exportToHeaders(model::Workspace& workspace, const ExportOptions& options,
                     const WriterSetup& setup) {
    // Runs the shared export path with the C source writer plugged in; the setup is copied because
    // cSourceWriter takes it by value.
    return exportMap(workspace, options, cSourceWriter(setup));
}

} // namespace brixa::exporting
