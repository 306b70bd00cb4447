/*
 * Turns the measured budget of a map into the rows of text and warning flags that the budget view
 * shows. MakeBudgetReport first judges the counts against the limits, then checks the exported
 * array names, and last adds the rows in display order. The row helpers above it only format
 * figures; the limits on tiles, palettes and colours come from the verdict, so the rows and the
 * verdict agree. Tile memory and affine sizes are judged here instead.
 */
#include "export/BudgetReport.h"

#include "export/ExportArrays.h"
#include "export/ExportRun.h"
#include "export/VideoMemoryPlan.h"

#include <algorithm>

namespace brixa::exporting {

namespace {

// 32 or 64, or 0 when a background cannot be that long.
int backgroundSide(int tiles) {
    // Each side is rounded up on its own, so a 33 x 20 layer gets a 64 x 32 background.
    return tiles <= 32 ? 32 : tiles <= 64 ? 64 : 0;
}

std::string byTiles(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// 16-colour tiles with the tile offset before them, and 256-colour tiles of twice the size.
BudgetRow tileMemoryRow(const BudgetVerdict& verdict, const HardwareBudget& budget) {
    // used() includes the tile offset, so the tiles skipped before the map count as occupied
    // memory. Both groups are added together.
    int tiles = 0;
    for (const BudgetLimit& group : verdict.tileGroups)
        tiles += group.used();
    int bytes = tiles * kTileBytes;
    // A 256-colour tile has 8 bits per pixel and so takes 64 bytes. With 600 tiles of 16 colours
    // and 100 of 256 colours the sum is 19200 + 6400 = 25600 bytes.
    for (const model::BackgroundKind kind :
         {model::BackgroundKind::Regular8, model::BackgroundKind::Affine})
        bytes += (budget.tileCount(kind, 1) + budget.tileCount(kind, 2)) * 2 * kTileBytes;
    // Rounds up, since a partly filled block is still taken: 25600 bytes need 2 blocks, and the
    // warning starts at 65537 bytes. Map entries are not part of this sum.
    const int blocks = (bytes + kCharacterBlockBytes - 1) / kCharacterBlockBytes;
    std::string text = std::to_string(bytes) + " bytes in " + std::to_string(blocks) + " of " +
                       std::to_string(kBackgroundCharacterBlocks) + " character blocks of 16 KiB";
    return {"Tile memory", text, blocks > kBackgroundCharacterBlocks};
}

BudgetRow layerRow(const model::MapLayer& layer) {
    const std::string name = "Layer \"" + layer.nameString() + "\"";
    if (layer.background == model::BackgroundKind::Affine) {
        // One byte per entry, over the whole square.
        const int side = AffineSide(layer.width, layer.height);
        // A side of 0 means that no affine size fits, which is the one case where a layer row
        // warns.
        return {name,
                side ? std::to_string(side * side) + " bytes of affine map entries; an affine " +
                           byTiles(side, side) + " background"
                     : "not an affine size (" + byTiles(layer.width, layer.height) +
                           " tiles): affine maps are 16, 32, 64 or 128 tiles square",
                side == 0};
    }
    // Widened before the multiplication so that the byte count is computed in 64 bits.
    const long long bytes = static_cast<long long>(layer.cellCount()) * kScreenEntryBytes;
    return {name,
            std::to_string(bytes) + " bytes of screen entries; " +
                BackgroundSizeText(layer.width, layer.height),
            false};
}

// Where 256-colour layers take banks of the one palette, what is left for the 16-colour ones.
BudgetRow paletteMixRow(const HardwareBudget& budget) {
    const int deep = budget.deepPaletteCount();
    // Held at 0 when the 256-colour layers need more than all the banks: 18 banks leave 0, not -2,
    // and the row warns.
    const int left = std::max(0, kMaxPalettes - deep);
    return {"Palette mix",
            "256-colour layers fill " + std::to_string(deep) + " of the 16 banks (" +
                std::to_string(deep * kPaletteColours) + " colours); " + std::to_string(left) +
                (left == 1 ? " bank is" : " banks are") + " left for 16-colour layers",
            deep > kMaxPalettes};
}

std::string signedPercent(int delta) {
    // Only a positive value needs a sign added; to_string already writes the minus, and zero stays
    // plain.
    std::string text = delta > 0 ? "+" : "";
    text += std::to_string(delta);
    text += '%';
    return text;
}

// What the figures above assume of the export; the colour shifts change how
// the palettes look, not how many there are.
BudgetRow exportSettingsRow(const ExportOptions& options) {
    return {"Export settings",
            "bank offset " + std::to_string(options.paletteBankOffset) + ", tile offset " +
                std::to_string(options.tileIndexOffset) + ", saturation " +
                signedPercent(options.saturationDelta) + ", luminance " +
                signedPercent(options.luminanceDelta),
            false};
}

} // namespace

std::string BackgroundSizeText(int width, int height) {
    const int columns = backgroundSide(width);
    const int rows = backgroundSide(height);
    // Both sides must fit. One side over 64 tiles makes the whole layer count as larger than a
    // background, and the text then gives its real size.
    if (columns && rows)
        return "a " + byTiles(columns, rows) + " background";
    return "larger than one background (" + byTiles(width, height) +
           " tiles): the game must stream it into a 64 x 64 background as it scrolls";
}

BudgetReport MakeBudgetReport(const HardwareBudget& budget, const model::MapProject& project,
                              const ExportDefinition& written, const ExportOptions& options) {
    // The name check and the placeholder values use this project-specific definition, not the one
    // passed in.
    const ExportDefinition definition = DefinitionForProject(written, project);
    BudgetReport report;
    report.verdict = JudgeBudget(budget, {options.paletteBankOffset, options.tileIndexOffset});
    const BudgetVerdict& verdict = report.verdict;

    // The counts come from the budget because no export has run yet; the C source writer makes the
    // same check with the counts of its reduction.
    ArrayCounts counts{
        budget.paletteCount(), {budget.tileCount(1), budget.tileCount(2)}, budget.groupingUsed()};
    report.arrayNameWarning = DuplicateArrayNameWarning(
        definition, CSourceArrays(definition, project, counts,
                                  RunPlaceholderValues(project, options, definition.numAutoGen,
                                                       counts.paletteCount, CurrentLocalTime())));

    // The group rows come first, then palettes and the 256-colour limits. Each text already holds
    // the offset and the excess, so the flag only has to repeat whether the limit is passed.
    for (const BudgetLimit& group : verdict.tileGroups)
        report.rows.push_back({group.name, group.text(), group.over() > 0});
    report.rows.push_back(
        {verdict.palettes.name, verdict.palettes.text(), verdict.palettes.over() > 0});
    for (const BudgetLimit& limit : verdict.deepLimits)
        report.rows.push_back({limit.name, limit.text(), limit.over() > 0});
    // The mix matters only when both depths are in use. A non-empty deepLimits shows that some
    // 256-colour kind is.
    if (budget.kindUsed(model::BackgroundKind::Regular4) && !verdict.deepLimits.empty())
        report.rows.push_back(paletteMixRow(budget));
    report.rows.push_back(tileMemoryRow(verdict, budget));
    report.rows.push_back(exportSettingsRow(options));
    for (const model::MapLayer* layer = project.firstLayer; layer; layer = layer->next) {
        if (layer->isGraphicsLayer())
            report.rows.push_back(layerRow(*layer));
    }
    // Data errors and name clashes get a row only when they exist, and those rows always warn.
    if (budget.tileErrorCount() > 0)
        report.rows.push_back({"Data errors",
                               std::to_string(budget.tileErrorCount()) +
                                   " cells name a tileset or tile that does not exist",
                               true});
    if (!report.arrayNameWarning.empty())
        report.rows.push_back({"Export", report.arrayNameWarning, true});
    return report;
}

} // namespace brixa::exporting
