#pragma once

#include "export/ExportDefinition.h"
#include "export/ExportPlaceholders.h"
#include "export/ExportReduction.h"
#include "model/MapProject.h"

#include <array>
#include <string>
#include <vector>

namespace brixa::exporting {

// The counts the array templates can name.
struct ArrayCounts {
    int paletteCount = 0;
    std::array<int, 2> tileCounts = {}; // groups 1 and 2
    bool groupingUsed = false;

    static ArrayCounts of(const ExportReduction& reduction);
};

// The placeholder values of each array the C source writer declares, set
// before its templates are expanded.
void setPaletteArrayValues(PlaceholderValues& values, const ArrayCounts& counts,
                           bool autoPadPalettes);
void setTileArrayValues(PlaceholderValues& values, const ArrayCounts& counts, int group);
// The layer placeholders and %arraySize% of a map or collision array.
void setLayerArrayValues(PlaceholderValues& values, const model::MapLayer& layer);
void setMapArrayValues(PlaceholderValues& values, const model::MapLayer& layer);

// The number of tile layers that get a map array.
int MapArrayCount(const model::MapProject& project);

// The definition an export of `project` runs with. The built-in map templates
// name the map array "bgMap", which suits a map of one tile layer; for a map
// of more they are replaced by the layered ones, so that each layer's array
// has a name of its own. A definition the user wrote is used as it is.
ExportDefinition DefinitionForProject(ExportDefinition definition,
                                      const model::MapProject& project);
// True when DefinitionForProject names the map arrays after their layers.
bool NamesMapArraysAfterLayers(const ExportDefinition& definition,
                               const model::MapProject& project);

// One array of the C export and the name its template gives it.
struct ExportedArray {
    DataKind kind = DataKind::Map;
    bool entityList = false; // written with the maps under a name of its own
    std::string holds;       // "the palette", "tile group 2", "the map layer \"Main\"", ...
    std::string label;       // among arrays of its kind: "2", "\"Main\""
    std::string name;        // empty when the template declares no array name
};

// Every array the C export declares for the project, in the order it writes
// them; `values` holds the values the export run starts from.
std::vector<ExportedArray> CSourceArrays(const ExportDefinition& definition,
                                         const model::MapProject& project,
                                         const ArrayCounts& counts, PlaceholderValues values);

// What to tell the user when two of the arrays have the same name, which C
// does not compile: for each name that is taken more than once, the arrays,
// the name and how to tell them apart. Empty when every name differs.
std::string DuplicateArrayNameWarning(const ExportDefinition& definition,
                                      const std::vector<ExportedArray>& arrays);

} // namespace brixa::exporting
