// Butano's graphics folder for a map: per tile layer an 8-bit BMP whose
// colour index is bank x 16 + colour (as "bpp_4_manual" reads it) and its
// JSON; or, keeping Brixa's own tiles and cells, a regular_bg_tiles BMP, a
// bg_palette BMP and a header of bn::regular_bg_map_cell arrays.

#include "export/targets/ButanoLayout.h"
#include "export/targets/HexLines.h"
#include "export/targets/Targets.h"
#include "io/BmpWriter.h"

#include <cctype>
#include <set>

namespace brixa::exporting {

namespace {

// Butano's file names: a-z first, then a-z, 0-9 and "_", no C++ keyword.
std::string butanoName(const std::string& text) {
    // Bytes are replaced one for one, so "Sky 2" becomes "sky_2" and a UTF-8 letter of two bytes
    // becomes two underscores.
    std::string out;
    bool named = false;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        const bool kept = u < 0x80 && std::isalnum(u);
        named = named || kept;
        out += kept ? char(std::tolower(u)) : '_';
    }
    // Underscores alone would name nothing, so such a text gives an empty result, which callers
    // take as "no usable name". An empty text ends here too, before its first character is looked
    // at.
    if (!named)
        return {};
    // A leading digit or underscore gets the prefix: "2 Sky" becomes "bg_2_sky".
    if (out[0] < 'a' || out[0] > 'z')
        out.insert(0, "bg_");
    // Lowercasing can produce a keyword, as "Int" does, so the test runs on the finished name and
    // gives "int_bg".
    return IsCppKeyword(out) ? out + "_bg" : out;
}

// A layer with its output name and padded size. `layer` points into job.map.layers, so that vector
// must not be changed while items are in use.
struct ButanoItem {
    std::string name;
    const TargetLayer* layer;
    ButanoSize size;
};

// Names the output of each layer. A single layer uses the base name alone; with several, each adds
// its own part. On the base "world", two layers both called "sky" become world_sky and
// world_layer1, the number being the layer's index from 0.
std::vector<ButanoItem> itemsOf(TargetJob& job) {
    std::vector<ButanoItem> items;
    std::set<std::string> taken;
    for (std::size_t i = 0; i < job.map.layers.size(); ++i) {
        const TargetLayer& layer = job.map.layers[i];
        std::string name = job.baseName;
        if (job.map.layers.size() > 1) {
            std::string part = butanoName(layer.name);
            if (part.empty() || taken.count(job.baseName + "_" + part))
                part = "layer" + std::to_string(i);
            else if (part != layer.name)
                job.notes.push_back(RenameNote(layer.name, part, "the layer's part of the name"));
            name += "_" + part;
        }
        // The full name is stored because the test above looks up base and part joined.
        taken.insert(name);
        items.push_back({name, &layer, ButanoSizeOf(layer)});
    }
    return items;
}

std::string jsonBool(bool value) {
    return value ? "true" : "false";
}

// Rows bottom first, as the BMP holds them, drawn a cell row at a time.
void writeLayerBmp(const TargetMap& map, const ButanoItem& item, const TileRowTable& table,
                   base::ByteWriter& out) {
    const auto palette = map.rgbPalette();
    const int width = item.size.width * 8;
    const int height = item.size.height * 8;
    // The padded width is a multiple of 256 pixels, so the rows already meet the four-byte
    // alignment BMP asks for and need no filler.
    const std::vector<uint8_t> header = io::EncodeBmp8Header(width, height, palette.data());
    out.bytes(header.data(), header.size());
    const TargetLayer& layer = *item.layer;
    std::vector<uint8_t> row(std::size_t(width), 0);
    for (int py = height - 1; py >= 0; --py) {
        const int y = py / 8;
        // The buffer is reused, so clearing it keeps cells right of the layer and rows below it at
        // index 0. A layer 20 cells high, padded to 32, writes 96 empty pixel rows first and then
        // the last pixel row of cell row 19.
        std::fill(row.begin(), row.end(), 0);
        if (y < layer.height) {
            const uint16_t* entries = layer.entries.data() + std::size_t(y) * layer.width;
            for (int x = 0; x < layer.width; ++x) {
                // The lowest byte is the leftmost pixel, hence the shift by 8 * i.
                const uint64_t bytes = table.row(entries[x], py % 8);
                for (int i = 0; i < 8; ++i)
                    row[std::size_t(x * 8 + i)] = uint8_t(bytes >> (8 * i));
            }
        }
        out.bytes(row.data(), row.size());
    }
}

// The three reduction switches follow map.reduced together, so a map exported without reduction
// asks Butano's converter to merge nothing either. The "big" key is written only for big
// backgrounds.
std::string regularBgJson(const TargetMap& map, const ButanoItem& item) {
    const std::string reduced = jsonBool(map.reduced);
    std::string json = "{\n    \"type\": \"regular_bg\",\n    \"bpp_mode\": \"bpp_4_manual\",\n"
                       "    \"colors_count\": " +
                       std::to_string(map.paletteCount * kPaletteColours) +
                       ",\n    \"repeated_tiles_reduction\": " + reduced +
                       ",\n    \"flipped_tiles_reduction\": " + reduced +
                       ",\n    \"palette_reduction\": " + reduced;
    if (item.size.big)
        json += ",\n    \"big\": true";
    return json + "\n}\n";
}

// The tiles in order down a strip 8 pixels wide, colours 0..15.
void writeTilesBmp(const TargetMap& map, base::ByteWriter& out) {
    const auto palette = map.rgbPalette();
    // Three tiles make an image 24 pixels high, whose bottom row, written first, is the last row
    // of tile 2.
    const int height = int(map.tiles.size()) * 8;
    const std::vector<uint8_t> header = io::EncodeBmp8Header(8, height, palette.data());
    out.bytes(header.data(), header.size());
    for (int py = height - 1; py >= 0; --py) {
        const uint64_t bytes = tileRowBytes(map.tiles[std::size_t(py / 8)], py % 8, false, false);
        for (int i = 0; i < 8; ++i)
            out.u8(uint8_t(bytes >> (8 * i)));
    }
}

// Writes a C++ header with an array of cells and a map item for each layer. The base name and item
// names go into the symbols as they are, so they must be valid identifiers by now.
void writeCellsHeader(const TargetJob& job, const std::vector<ButanoItem>& items,
                      base::ByteWriter& out) {
    // The base name "world" gives the guard WORLD_MAP_H.
    std::string guard;
    for (char c : job.baseName + "_map_h")
        guard += char(std::toupper(static_cast<unsigned char>(c)));
    const auto text = [&out](const std::string& part) { out.bytes(part.data(), part.size()); };
    text("// The cells of the map " + job.map.mapName +
         " as Brixa reduced it, for\n"
         "// bn::regular_bg_item(bn::regular_bg_tiles_items::" +
         job.baseName + "_tiles,\n//     bn::bg_palette_items::" + job.baseName + "_palette, " +
         job.baseName + "_map::<layer>).\n\n#ifndef " + guard + "\n#define " + guard +
         "\n\n#include \"bn_regular_bg_map_cell.h\"\n#include \"bn_regular_bg_map_item.h\"\n\n"
         "namespace " +
         job.baseName + "_map\n{\n");
    for (const ButanoItem& item : items) {
        // The cells are padded to item.size, and the map item below is declared with the same
        // size; the two must stay in step or the item would describe a different grid from its
        // array.
        const std::vector<uint16_t> cells = ButanoCells(*item.layer, item.size);
        text("    // The layer \"" + item.layer->name + "\", " + std::to_string(item.layer->width) +
             " x " + std::to_string(item.layer->height) + " cells, padded to " +
             std::to_string(item.size.width) + " x " + std::to_string(item.size.height) +
             ".\n    alignas(4) inline constexpr bn::regular_bg_map_cell " + item.name + "_cells[" +
             std::to_string(cells.size()) + "] = {\n");
        WriteHexLines(out, cells.data(), cells.size(), {"        ", 16, ",", true, false, 0});
        text("    };\n    inline constexpr bn::regular_bg_map_item " + item.name + "(" + item.name +
             "_cells[0], bn::size(" + std::to_string(item.size.width) + ", " +
             std::to_string(item.size.height) + "), bn::compression_type::NONE, 1, " +
             jsonBool(item.size.big) + ");\n\n");
    }
    text("}\n\n#endif\n");
}

// Exports in one of two ways, chosen by the "variant" setting: images that Butano's converter
// turns into tiles and cells itself, or Brixa's finished tiles, palette and cells.
class ButanoTarget final : public ExportTarget {
public:
    std::string_view name() const override { return "butano"; }
    std::string_view title() const override { return "Butano"; }

    std::vector<TargetOption> options() const override {
        return {NameOption(),
                {"variant",
                 "Items",
                 {"regular_bg", "tiles"},
                 "regular_bg",
                 "regular_bg: a BMP and JSON per tile layer, reduced by Butano's converter; "
                 "tiles: Brixa's own reduction as regular_bg_tiles and bg_palette items with a "
                 "header of map cells"}};
    }

    std::string validName(const std::string& baseName) const override {
        return butanoName(baseName);
    }

    // Sizes are checked first, and the first layer refused ends the check. The tile estimate
    // applies only to regular_bg, where Butano's converter makes the tiles; the other variant
    // hands over Brixa's own.
    std::string refusal(const TargetMap& map, const TargetSettings& settings) const override {
        for (const TargetLayer& layer : map.layers) {
            std::string refusal = ButanoSizeRefusal(layer);
            if (!refusal.empty())
                return refusal;
        }
        if (settings.value("variant") == "regular_bg")
            return ButanoTileRefusal(map);
        return {};
    }

    bool write(TargetJob& job) const override {
        // wantedName is what was asked for and baseName what validName made of it. Equal names
        // give an empty note, which is not added.
        if (const std::string note = RenameNote(job.wantedName, job.baseName,
                                                "Butano's names are a-z first, then a-z, 0-9 "
                                                "and _");
            !note.empty())
            job.notes.push_back(note);
        // Call this once per export: itemsOf also appends rename notes to the job, and a second
        // call would repeat them.
        const std::vector<ButanoItem> items = itemsOf(job);
        const TargetMap& map = job.map;
        if (job.settings.value("variant") == "tiles") {
            const std::string tiles = "graphics/" + job.baseName + "_tiles";
            const std::string palette = "graphics/" + job.baseName + "_palette";
            const auto colours = map.rgbPalette();
            // Only the colour table of this 8 x 8 image matters, so its pixels are all index 0.
            const std::vector<uint8_t> swatch(64, 0);
            // The && chain stops at the first file that fails, and the false it returns leads
            // RunExportTarget to report output.failure().
            return job.output.file(tiles + ".bmp",
                                   [&map](base::ByteWriter& out) { writeTilesBmp(map, out); }) &&
                   job.output.file(tiles + ".json", std::string("{\n    \"type\": "
                                                                "\"regular_bg_tiles\",\n    "
                                                                "\"bpp_mode\": \"bpp_4\"\n}\n")) &&
                   job.output.file(palette + ".bmp",
                                   io::EncodeBmp8(swatch.data(), 8, 8, colours.data())) &&
                   job.output.file(palette + ".json",
                                   "{\n    \"type\": \"bg_palette\",\n    \"bpp_mode\": "
                                   "\"bpp_4\",\n    \"colors_count\": " +
                                       std::to_string(map.paletteCount * kPaletteColours) +
                                       "\n}\n") &&
                   job.output.file("include/" + job.baseName + "_map.h",
                                   [&job, &items](base::ByteWriter& out) {
                                       writeCellsHeader(job, items, out);
                                   });
        }
        // One table serves all the layers, because their entries index the same map.tiles.
        const TileRowTable table(map.tiles);
        for (const ButanoItem& item : items) {
            const std::string base = "graphics/" + item.name;
            // A failed file ends the export at once, so later layers are not attempted.
            if (!job.output.file(
                    base + ".bmp",
                    [&](base::ByteWriter& out) { writeLayerBmp(map, item, table, out); }) ||
                !job.output.file(base + ".json", regularBgJson(map, item)))
                return false;
        }
        return true;
    }
};

} // namespace

// The static object is built on the first call and keeps its address, which lets ExportTargets
// hold a plain pointer to it.
const ExportTarget& ButanoExportTarget() {
    static const ButanoTarget target;
    return target;
}

} // namespace brixa::exporting
