#include "export/BudgetReport.h"

#include "export/ExportArrays.h"
#include "export/ExportRun.h"

namespace brixa::exporting {

namespace {

// 32 or 64, or 0 when a background cannot be that long.
int backgroundSide(int tiles) {
    return tiles <= 32 ? 32 : tiles <= 64 ? 64 : 0;
}

std::string byTiles(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

BudgetRow tileMemoryRow(const BudgetVerdict& verdict) {
    int tiles = 0;
    for (const BudgetLimit& group : verdict.tileGroups)
        tiles += group.used();
    const int bytes = tiles * kTileBytes;
    const int blocks = (bytes + kCharacterBlockBytes - 1) / kCharacterBlockBytes;
    std::string text = std::to_string(bytes) + " bytes in " + std::to_string(blocks) + " of " +
                       std::to_string(kBackgroundCharacterBlocks) + " character blocks of 16 KiB";
    return {"Tile memory", text, blocks > kBackgroundCharacterBlocks};
}

BudgetRow layerRow(const model::MapLayer& layer) {
    const long long bytes = static_cast<long long>(layer.cellCount()) * kScreenEntryBytes;
    return {"Layer \"" + layer.nameString() + "\"",
            std::to_string(bytes) + " bytes of screen entries; " +
                BackgroundSizeText(layer.width, layer.height),
            false};
}

std::string signedPercent(int delta) {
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
    if (columns && rows)
        return "a " + byTiles(columns, rows) + " background";
    return "larger than one background (" + byTiles(width, height) +
           " tiles): the game must stream it into a 64 x 64 background as it scrolls";
}

BudgetReport MakeBudgetReport(const HardwareBudget& budget, const model::MapProject& project,
                              const ExportDefinition& written, const ExportOptions& options) {
    const ExportDefinition definition = DefinitionForProject(written, project);
    BudgetReport report;
    report.verdict = JudgeBudget(budget, {options.paletteBankOffset, options.tileIndexOffset});
    const BudgetVerdict& verdict = report.verdict;

    ArrayCounts counts{
        budget.paletteCount(), {budget.tileCount(1), budget.tileCount(2)}, budget.groupingUsed()};
    report.arrayNameWarning = DuplicateArrayNameWarning(
        definition, CSourceArrays(definition, project, counts,
                                  RunPlaceholderValues(project, options, definition.numAutoGen,
                                                       counts.paletteCount, CurrentLocalTime())));

    for (const BudgetLimit& group : verdict.tileGroups)
        report.rows.push_back({group.name, group.text(), group.over() > 0});
    report.rows.push_back(
        {verdict.palettes.name, verdict.palettes.text(), verdict.palettes.over() > 0});
    report.rows.push_back(tileMemoryRow(verdict));
    report.rows.push_back(exportSettingsRow(options));
    for (const model::MapLayer* layer = project.firstLayer; layer; layer = layer->next) {
        if (layer->isGraphicsLayer())
            report.rows.push_back(layerRow(*layer));
    }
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
