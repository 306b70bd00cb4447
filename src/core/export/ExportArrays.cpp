#include "export/ExportArrays.h"

#include "base/CArrayNames.h"

#include <algorithm>
#include <cctype>

namespace brixa::exporting {

using model::LayerKind;
using model::MapLayer;

ArrayCounts ArrayCounts::of(const ExportReduction& reduction) {
    return {reduction.paletteCount(),
            {reduction.tileCount(1), reduction.tileCount(2)},
            reduction.groupingUsed};
}

void setPaletteArrayValues(PlaceholderValues& values, const ArrayCounts& counts,
                           bool autoPadPalettes) {
    // Padding fixes the size at 256 whatever the palette count; without it 3 palettes give 3 * 16
    // = 48.
    values.set(Placeholder::ArraySize, autoPadPalettes ? 256 : counts.paletteCount * 16);
    values.set(Placeholder::TileCount, counts.tileCounts[0]);
    values.set(Placeholder::TileGroup, 1);
}

void setTileArrayValues(PlaceholderValues& values, const ArrayCounts& counts, int group) {
    // Only group 2 reads the second count; any other group number falls back to the first. With 5
    // tiles in the group the array size becomes 5 * 16 = 80.
    const int tiles = counts.tileCounts[group == 2 ? 1 : 0];
    values.set(Placeholder::TileGroup, group);
    values.set(Placeholder::TileCount, tiles);
    values.set(Placeholder::ArraySize, tiles * 16);
}

void setLayerArrayValues(PlaceholderValues& values, const MapLayer& layer) {
    values.set(Placeholder::LayerName, layer.nameString());
    values.set(Placeholder::Width, layer.width);
    values.set(Placeholder::Height, layer.height);
    values.set(Placeholder::Parallax, FormatParallax(layer.parallaxX));
    values.set(Placeholder::ArraySize, static_cast<long long>(layer.cellCount()));
}

void setMapArrayValues(PlaceholderValues& values, const MapLayer& layer) {
    setLayerArrayValues(values, layer);
    values.set(Placeholder::TileGroup, tileGroupOf(layer));
}

int MapArrayCount(const model::MapProject& project) {
    int count = 0;
    for (const MapLayer* layer = project.firstLayer; layer; layer = layer->next)
        count += layer->isGraphicsLayer() && layer->cells ? 1 : 0;
    return count;
}

bool NamesMapArraysAfterLayers(const ExportDefinition& definition,
                               const model::MapProject& project) {
    const DataFileTemplate& map = definition.file(DataKind::Map);
    const bool builtInExtern =
        map.externState == kNoExtern || map.externString == kDefaultMapExtern;
    return map.format == kDefaultMapFormat && builtInExtern && MapArrayCount(project) > 1;
}

ExportDefinition DefinitionForProject(ExportDefinition definition,
                                      const model::MapProject& project) {
    if (NamesMapArraysAfterLayers(definition, project)) {
        DataFileTemplate& map = definition.file(DataKind::Map);
        map.format = kDefaultLayeredMapFormat;
        map.externString = kDefaultLayeredMapExtern;
    }
    return definition;
}

namespace {

// The array name that a format template gives once expanded.
std::string declaredName(const ExportDefinition& definition, DataKind kind,
                         const PlaceholderValues& values) {
    // The two parts are joined with no array data between them, since only the declaration matters
    // for the name.
    const FormatParts parts = ExpandFormat(definition.file(kind).format, values);
    return base::DeclaredArrayName(parts.before + parts.after);
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    return text;
}

// Builds the subject of the warning; `clash` must not be empty, because its first element decides
// the wording. Arrays of one kind share a heading and are told apart by label, as in: The map
// layers "Main" and "Sky". Mixed arrays are given by their full descriptions, as in: The palette
// and the map layer "Main".
std::string describeArrays(const std::vector<const ExportedArray*>& clash, bool sameKind) {
    std::vector<std::string> items;
    const DataKind kind = clash.front()->kind;
    for (const ExportedArray* array : clash)
        items.push_back(sameKind ? array->label : array->holds);
    if (!sameKind) {
        std::string text = listed(items);
        // The descriptions start in lower case but open a sentence here. The cast is needed
        // because toupper is undefined for negative char values.
        text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
        return text;
    }
    switch (kind) {
    case DataKind::Map:
        return "The map layers " + listed(items);
    case DataKind::Collision:
        return "The collision layers " + listed(items);
    case DataKind::Tile:
        return "Tile groups " + listed(items);
    case DataKind::Palette:
        break;
    }
    return listed(items);
}

// Chooses advice that can really separate the names. Arrays of different kinds come from different
// templates, so renaming in the definition is enough. Arrays of one kind share a template, so only
// a placeholder can make their names differ. If the layer format already holds %layerName%, the
// layer names are what is left to change.
std::string howToTellApart(const ExportDefinition& definition, DataKind kind, bool sameKind) {
    if (!sameKind || kind == DataKind::Palette)
        return "Give these arrays different names in the export definition (Customize Export).";
    if (kind == DataKind::Tile)
        return "Put \"%tileGroup%\" into the tile format (Customize Export) so that each tile "
               "group's array has a name of its own.";
    const char* format = kind == DataKind::Map ? "map" : "collision";
    if (definition.file(kind).format.find("%layerName%") != std::string::npos)
        return "Give the layers different names.";
    return std::string("Put \"%layerName%\" into the ") + format +
           " format (Customize Export) so that each layer's array has a name of its own.";
}

} // namespace

// `values` is taken by copy, so the caller's set stays untouched while the setters overwrite it
// here. A placeholder that a setter does not write keeps its value from the array before; a
// collision layer, for instance, sees the %tileGroup% set last.
std::vector<ExportedArray> CSourceArrays(const ExportDefinition& definition,
                                         const model::MapProject& project,
                                         const ArrayCounts& counts, PlaceholderValues values) {
    std::vector<ExportedArray> arrays;
    setPaletteArrayValues(values, counts, definition.autoPadPalettes);
    arrays.push_back({DataKind::Palette, false, "the palette", "the palette",
                      declaredName(definition, DataKind::Palette, values)});
    for (int g = 1; g <= (counts.groupingUsed ? 2 : 1); ++g) {
        setTileArrayValues(values, counts, g);
        arrays.push_back({DataKind::Tile, false, "tile group " + std::to_string(g),
                          std::to_string(g), declaredName(definition, DataKind::Tile, values)});
    }
    // Layers are visited in their linked order. One that is neither an entity nor a collision
    // layer and has no cells adds no array.
    for (const MapLayer* layer = project.firstLayer; layer; layer = layer->next) {
        const std::string label = quoted(layer->nameString());
        if (layer->kind == LayerKind::Entity) {
            // The entity list's declaration is fixed.
            arrays.push_back({DataKind::Map, true, "the entity list", "the entity list", "list"});
        } else if (layer->kind == LayerKind::Collision) {
            setLayerArrayValues(values, *layer);
            arrays.push_back({DataKind::Collision, false, "the collision layer " + label, label,
                              declaredName(definition, DataKind::Collision, values)});
        } else if (layer->cells) {
            setMapArrayValues(values, *layer);
            arrays.push_back({DataKind::Map, false, "the map layer " + label, label,
                              declaredName(definition, DataKind::Map, values)});
        }
    }
    return arrays;
}

std::string DuplicateArrayNameWarning(const ExportDefinition& definition,
                                      const std::vector<ExportedArray>& arrays) {
    std::string warning;
    std::vector<std::string> reported;
    for (std::size_t i = 0; i < arrays.size(); ++i) {
        const std::string& name = arrays[i].name;
        if (name.empty() || std::find(reported.begin(), reported.end(), name) != reported.end())
            continue;
        std::vector<const ExportedArray*> clash;
        for (std::size_t j = i; j < arrays.size(); ++j) {
            if (arrays[j].name == name)
                clash.push_back(&arrays[j]);
        }
        if (clash.size() < 2)
            continue;
        const DataKind kind = clash.front()->kind;
        const bool sameKind = std::all_of(clash.begin(), clash.end(), [&](const ExportedArray* a) {
            return a->kind == kind && !a->entityList;
        });
        reported.push_back(name);
        if (!warning.empty())
            warning += "\n\n";
        warning += describeArrays(clash, sameKind) +
                   (clash.size() == 2 ? " would both" : " would all") +
                   " be exported as the array " + quoted(name) + ", which does not compile.\n\n" +
                   howToTellApart(definition, kind, sameKind);
    }
    return warning;
}

} // namespace brixa::exporting
