#pragma once

#include "export/BudgetVerdict.h"
#include "export/ExportDefinition.h"
#include "export/ExportMap.h"
#include "export/HardwareBudget.h"

#include <string>
#include <vector>

namespace brixa::exporting {

inline constexpr int kTileBytes = 32; // 8 x 8 pixels of 4 bits
inline constexpr int kCharacterBlockBytes = 16384;
inline constexpr int kBackgroundCharacterBlocks = 4;
inline constexpr int kScreenEntryBytes = 2;

// One figure of the budget as the user sees it.
struct BudgetRow {
    std::string name;
    std::string text;
    bool warning = false; // a limit is passed or the export would be refused
};

// Everything the budget view shows for the map and the current export
// definition and offsets.
struct BudgetReport {
    BudgetVerdict verdict;
    // Two exported arrays would share a name (see DuplicateArrayNameWarning).
    std::string arrayNameWarning;
    std::vector<BudgetRow> rows;
};

// "32 x 32", "64 x 32" ... the smallest GBA text background of 32 or 64
// tiles a side that holds the layer, or how the layer must be shown when none does.
std::string BackgroundSizeText(int width, int height);

BudgetReport MakeBudgetReport(const HardwareBudget& budget, const model::MapProject& project,
                              const ExportDefinition& definition, const ExportOptions& options);

} // namespace brixa::exporting
