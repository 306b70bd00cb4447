/*
 * Turns a reduced map into the data and text of grit's output files. MakeGritData runs first and
 * collects the tiles, one map per layer and the palette into a GritData, together with the lines
 * of the comment block. The assembly, C, header and binary writers then read that GritData without
 * changing it, so the symbols and sizes agree between the files of one export. The text writers
 * take their arrays from one shared list, in the order tiles, maps, palette. The layout helpers at
 * the end read the layout setting and check the layers against it, which has to happen before the
 * data is made.
 */
#include "export/targets/GritFiles.h"

#include "export/targets/HexLines.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace brixa::exporting {

namespace {

const char* typeName(int elementBytes) {
    return elementBytes == 4   ? "unsigned int"
           : elementBytes == 2 ? "unsigned short"
                               : "unsigned char";
}

// Must name the same width as typeName for an element size, since the header declares with
// typeName what the assembly defines with this directive.
const char* directive(int elementBytes) {
    return elementBytes == 4 ? ".word" : elementBytes == 2 ? ".hword" : ".byte";
}

std::size_t perLine(int elementBytes) {
    return elementBytes == 1 ? 16 : 8;
}

// The byte size rounded up to whole words, as grit declares and counts it.
std::size_t wordBytes(const GritArray& array) {
    // Three halves are 6 bytes and give (6 + 3) / 4 * 4 = 8; a size that is already a multiple of
    // 4 stays as it is.
    return (array.bytes() + 3) / 4 * 4;
}

// The array bound in elements after rounding up to words: three halves take 8 bytes, so the bound
// is 4. In the C source the element without a value is then zero by the rules of C.
std::size_t declaredCount(const GritArray& array) {
    return wordBytes(array) / std::size_t(array.elementBytes);
}

void text(base::ByteWriter& out, const std::string& part) {
    out.bytes(part.data(), part.size());
}

// Callers pass perLine as 0 because it depends on the element size and is filled in here. A 0 must
// not reach WriteHexLines, whose loop advances by perLine. The format is taken by value, so the
// caller's copy stays unchanged.
void writeValues(base::ByteWriter& out, const GritArray& array, HexLineFormat format) {
    format.perLine = perLine(array.elementBytes);
    if (array.elementBytes == 4)
        WriteHexLines(out, array.words.data(), array.words.size(), format);
    else
        WriteHexLines(out, array.halves.data(), array.halves.size(), format);
}

// Ends with the rule but does not begin with it: callers write the opening rule themselves. An
// empty line gets the bare prefix without a tab, which keeps trailing blanks out of the files.
std::string commentBlock(const GritData& data, const char* prefix, const char* rule) {
    std::string out = std::string(prefix) + "\n";
    for (const std::string& line : data.comment)
        out += std::string(prefix) + (line.empty() ? "" : "\t") + line + "\n";
    out += std::string(prefix) + "\n" + rule + "\n";
    return out;
}

const char* kAssemblyRule =
    "@=======================================================================";
const char* kCRule = "//======================================================================";

// The pointers refer into `data`, so the result must not outlive it or be kept while maps are
// added. Every text writer goes through this list, so a change of order here changes the assembly,
// the C source and the header together.
std::vector<const GritArray*> arraysOf(const GritData& data) {
    std::vector<const GritArray*> arrays = {&data.tiles};
    for (const GritArray& map : data.maps)
        arrays.push_back(&map);
    arrays.push_back(&data.palette);
    return arrays;
}

std::string upperCase(std::string text) {
    // The cast matters for characters above 127: where char is signed they would be negative, and
    // toupper is undefined for such values.
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A name for each layer's map among several: its own name as an identifier,
// or Layer<N> when it has none or another layer has it.
std::vector<std::string> layerParts(const TargetMap& map) {
    std::vector<std::string> parts;
    std::set<std::string> taken;
    for (std::size_t i = 0; i < map.layers.size(); ++i) {
        std::string part = CIdentifierFrom(map.layers[i].name);
        if (part.empty() || taken.count(part))
            part = "Layer" + std::to_string(i);
        taken.insert(part);
        parts.push_back(part);
    }
    return parts;
}

} // namespace

// `baseName` goes into symbols, the header guard and file names as it is, so it must already be a
// valid identifier. The maps and mapTitles are filled in step with map.layers, and later loops
// rely on index i meaning the same layer in all three.
GritData MakeGritData(const TargetMap& map, const std::string& baseName, MapLayout layout,
                      const std::string& program) {
    GritData data;
    data.baseName = baseName;
    data.layout = layout;
    data.tiles.symbol = baseName + "Tiles";
    data.tiles.elementBytes = 4;
    data.tiles.words.reserve(map.tiles.size() * kTileRows);
    // Each row of a tile is one 32-bit word, and the tiles follow each other without gaps, so a
    // tile's position in map.tiles is also its position in the array.
    for (const UniqueTile& tile : map.tiles)
        data.tiles.words.insert(data.tiles.words.end(), tile.rows.begin(), tile.rows.end());

    const std::vector<std::string> parts = layerParts(map);
    for (std::size_t i = 0; i < map.layers.size(); ++i) {
        // A single layer needs no part of its own. With the base name "level", one layer gives
        // levelMap, while layers Sky and Ground give levelSkyMap and levelGroundMap.
        const std::string title = map.layers.size() == 1 ? baseName : baseName + parts[i];
        // The reference holds only until the next emplace_back, which may move the arrays, so it
        // is used within this pass alone.
        GritArray& array = data.maps.emplace_back();
        array.symbol = title + "Map";
        array.elementBytes = 2;
        array.halves = map.layers[i].inLayout(layout);
        data.mapTitles.push_back(title);
    }
    data.palette.symbol = baseName + "Pal";
    data.palette.elementBytes = 2;
    data.palette.halves.assign(map.palette.begin(), map.palette.end());

    // Sizes are counted in cells and printed in pixels, 8 to a cell: a widest layer of 32 cells
    // prints 256. Width and height may come from different layers.
    data.comment.push_back(baseName + ", " + std::to_string(map.widestLayer() * 8) + "x" +
                           std::to_string(map.tallestLayer() * 8) + "@4, ");
    data.comment.push_back("+ palette " + std::to_string(data.palette.count()) +
                           " entries, not compressed");
    data.comment.push_back("+ " + std::to_string(map.tiles.size()) + " tiles" +
                           (map.reduced ? " (t|f|p reduced)" : "") + " not compressed");
    // The total is built as text and as a number side by side, and the two must take up the same
    // sizes. With a palette of 512 bytes, tiles of 320 and one map of 2048, the line reads "Total
    // size: 512 + 320 + 2048 = 2880". These are the plain byte sizes, without rounding to words.
    std::string total = "Total size: " + std::to_string(data.palette.bytes()) + " + " +
                        std::to_string(data.tiles.bytes());
    std::size_t sum = data.palette.bytes() + data.tiles.bytes();
    for (std::size_t i = 0; i < map.layers.size(); ++i) {
        const TargetLayer& layer = map.layers[i];
        // Asks LayoutOrder for the layout really used instead of printing `layout`: a layer that
        // fits in one screen block is stored row by row and so is reported as flat even when
        // screen blocks were requested.
        data.comment.push_back(
            std::string("+ regular map (") +
            (LayoutOrder(layer.width, layer.height, layout).layout() == MapLayout::ScreenBlocks
                 ? "in SBBs"
                 : "flat") +
            "), not compressed, " + std::to_string(layer.width) + "x" +
            std::to_string(layer.height) + " ");
        total += " + " + std::to_string(data.maps[i].bytes());
        sum += data.maps[i].bytes();
    }
    data.comment.push_back(total + " = " + std::to_string(sum));
    data.comment.push_back("");
    data.comment.push_back("Exported by " + program + " from " +
                           (map.mapName.empty() ? std::string("an unsaved map") : map.mapName) +
                           ", one map per tile layer:");
    for (std::size_t i = 0; i < map.layers.size(); ++i)
        data.comment.push_back("  " + data.maps[i].symbol + ": layer \"" + map.layers[i].name +
                               "\"");
    return data;
}

void WriteGritAssembly(const GritData& data, base::ByteWriter& out) {
    text(out, "\n@{{BLOCK(" + data.baseName + ")\n\n" + kAssemblyRule + "\n" +
                  commentBlock(data, "@", kAssemblyRule) + "\n");
    for (const GritArray* array : arraysOf(data)) {
        // For the ARM assembler .align 2 means a multiple of 2 to the power 2, so 4 bytes. It also
        // makes up the gap when the array before ended in the middle of a word.
        text(out, "\t.section .rodata\n\t.align\t2\n\t.global " + array->symbol + "\t\t@ " +
                      std::to_string(wordBytes(*array)) + " unsigned chars\n\t.hidden " +
                      array->symbol + "\n" + array->symbol + ":\n");
        // The format holds only a view of the lead, so this string has to live until writeValues
        // returns.
        const std::string lead = std::string("\t") + directive(array->elementBytes) + " ";
        writeValues(out, *array, {lead, 0, ",", false, true, 8});
        text(out, "\n");
    }
    text(out, "@}}BLOCK(" + data.baseName + ")\n");
}

void WriteGritCSource(const GritData& data, base::ByteWriter& out) {
    text(out, "\n//{{BLOCK(" + data.baseName + ")\n\n" + kCRule + "\n" +
                  commentBlock(data, "//", kCRule) + "\n");
    for (const GritArray* array : arraysOf(data)) {
        text(out,
             std::string("const ") + typeName(array->elementBytes) + " " + array->symbol + "[" +
                 std::to_string(declaredCount(*array)) +
                 "] __attribute__((aligned(4))) __attribute__((visibility(\"hidden\")))=\n{\n");
        // The trailing comma ends every line, the last one included, which a C initializer allows.
        writeValues(out, *array, {"\t", 0, ",", true, true, 0});
        text(out, "};\n\n");
    }
    text(out, "//}}BLOCK(" + data.baseName + ")\n");
}

std::string GritHeader(const GritData& data) {
    const std::string guard = "GRIT_" + upperCase(data.baseName) + "_H";
    std::string out = "\n//{{BLOCK(" + data.baseName + ")\n\n" + kCRule + "\n" +
                      commentBlock(data, "//", kCRule) + "\n#ifndef " + guard + "\n#define " +
                      guard + "\n\n";
    for (const GritArray* array : arraysOf(data)) {
        // Len is the exact byte size while the bound is rounded up to words: three halves give a
        // Len of 6 and a bound of 4. The type and bound must match those in WriteGritCSource, or
        // the C file and its header would conflict.
        out += "#define " + array->symbol + "Len " + std::to_string(array->bytes()) +
               "\nextern const " + typeName(array->elementBytes) + " " + array->symbol + "[" +
               std::to_string(declaredCount(*array)) + "];\n\n";
    }
    out += "#endif // " + guard + "\n\n//}}BLOCK(" + data.baseName + ")\n";
    return out;
}

std::vector<uint8_t> GritBinary(const GritArray& array) {
    base::ByteWriter out;
    out.reserve(array.bytes());
    // One of the two vectors is empty, so just one of these loops writes anything. Unlike the
    // declared sizes, the bytes are not filled up to a whole word.
    for (uint32_t word : array.words)
        out.u32(word);
    for (uint16_t half : array.halves)
        out.u16(half);
    return std::move(out.buffer());
}

bool WriteGritBinaries(const GritData& data, TargetOutput& output) {
    bool written = output.file(data.baseName + ".img.bin", GritBinary(data.tiles));
    // After the first failure the && skips the remaining files; those already handed to `output`
    // are not taken back here.
    for (std::size_t i = 0; i < data.maps.size(); ++i)
        written = written && output.file(data.mapTitles[i] + ".map.bin", GritBinary(data.maps[i]));
    return written && output.file(data.baseName + ".pal.bin", GritBinary(data.palette));
}

TargetOption GritLayoutOption() {
    return {"layout",
            "Map layout",
            {"sbb", "flat"},
            "sbb",
            "sbb: 32 x 32 screen blocks as the hardware reads maps wider or taller than 32 "
            "cells (grit -mLs); flat: row by row over the whole layer (-mLf)"};
}

MapLayout GritLayoutOf(const TargetSettings& settings) {
    // Everything but "flat" means screen blocks, a missing setting included, which agrees with the
    // option's default.
    return settings.value("layout") == "flat" ? MapLayout::Cells : MapLayout::ScreenBlocks;
}

std::string GritLayoutRefusal(const TargetMap& map, MapLayout layout) {
    if (layout != MapLayout::ScreenBlocks)
        return {};
    // The first layer that does not fit decides the message; the ones after it are not looked at.
    for (const TargetLayer& layer : map.layers) {
        std::string refusal = ScreenBlockRefusal(layer.name, layer.width, layer.height);
        if (!refusal.empty())
            return refusal;
    }
    return {};
}

} // namespace brixa::exporting
