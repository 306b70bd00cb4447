/*
 * Reads a palette, tiles and a map from source arrays or binary files and converts them to one
 * SourceData with the map in row-major order. ReadSourceData() first has PartReader fetch the raw
 * bytes of the three parts, then takes depth and map size from grit's comment where there is one.
 * The decoders follow in a fixed order, because later ones use fields that earlier steps set in
 * the same SourceData. The first step that fails writes the message and ends the read, and the
 * data may then be partly filled.
 */
#include "layers/ImportSourceData.h"

#include "io/FileBytes.h"
#include "io/GritSummary.h"
#include "io/SourceArrayReader.h"

#include <filesystem>
#include <map>
#include <string_view>
#include <system_error>

namespace brixa::layers {

namespace {

constexpr int kBlockSide = 32;
constexpr int kBlockEntries = kBlockSide * kBlockSide;
constexpr int kMaxSide = UINT16_MAX;
// Both tables are indexed by SourcePart, so their order must match that enum.
constexpr const char* kPartNames[kSourcePartCount] = {"palette", "tile", "map"};
constexpr const char* kGritSuffixes[kSourcePartCount] = {"Pal", "Tiles", "Map"};

std::string quoted(const std::string& text) {
    return "<" + text + ">";
}

// The size is asked for first so that an oversized file is refused before any of it is loaded. The
// error_code form reports a missing file as a message instead of throwing.
bool readFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& message) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        message = "The file " + quoted(path) + " could not be read: " + error.message() + ".";
        return false;
    }
    if (size > kMaxSourceFileBytes) {
        message = "The file " + quoted(path) + " is " + std::to_string(size) +
                  " bytes long, more than the " + std::to_string(kMaxSourceFileBytes >> 20) +
                  " MiB a layer's data can take.";
        return false;
    }
    if (!io::ReadWholeFile(path, bytes)) {
        message = "The file " + quoted(path) + " could not be read.";
        return false;
    }
    return true;
}

// One part's bytes, little-endian, and the size of the elements they came in.
struct PartBytes {
    std::vector<uint8_t> bytes;
    // Binary files leave this at 2, so the one-byte test in decodeMap() does not mark their maps
    // as affine.
    int elementBytes = 2;
    std::string origin; // "the array bgMap in <file>" or "the file <file>"
};

// Fetches the parts of one choice. Text files are kept by path, both as text and as parsed arrays,
// so a file that holds all three parts is read and parsed once. The choice is held by reference
// and must outlive the reader.
class PartReader {
public:
    explicit PartReader(const SourceChoice& choice) : choice_(choice) {}

    bool read(int part, PartBytes& out, std::string& message) {
        const std::string& path = choice_.paths[std::size_t(part)];
        // A binary file is one part from start to end, so its bytes are used as they are, with no
        // array lookup and no caching.
        if (choice_.format == SourceFormat::Binary) {
            out.origin = "the file " + quoted(path);
            return readFile(path, out.bytes, message);
        }
        const io::SourceArrays* arrays = parsed(path, message);
        if (!arrays)
            return false;
        const std::string name = choice_.arrayName(part);
        out.origin = "the array " + name + " in " + quoted(path);
        const io::SourceArray* array = arrays->find(name);
        if (!array) {
            message = "The file " + quoted(path) + " has no array named " + name + ".";
            const std::vector<std::string> names = arrays->definedNames();
            if (names.empty())
                message += " It holds no arrays of numbers.";
            else
                message += " Its arrays are: " + joined(names) + ".";
            return false;
        }
        // A header declares the array without values. Naming the line and the likely file ending
        // helps a user who picked the .h file.
        if (array->declaredOnly) {
            message = "The array " + name + " is only declared in " + quoted(path) + " (line " +
                      std::to_string(array->line) + "); its values are in the " +
                      (choice_.format == SourceFormat::GritAssembly ? ".s" : ".c") +
                      " file written with it. Choose that file.";
            return false;
        }
        // A parsing problem is reported for the array that was asked for, so a faulty array
        // elsewhere in the file does not stop the import.
        if (!array->problem.empty()) {
            message = "The " + std::string(kPartNames[part]) + " array " + name + " in " +
                      quoted(path) + " could not be read: " + array->problem + ".";
            return false;
        }
        // Each value is split low byte first, so the decoders see the same bytes whatever element
        // size was used. The 2-byte value 0x0C05 gives 05 0C, and the 4-byte value 0x12345678
        // gives 78 56 34 12.
        out.elementBytes = array->elementBytes;
        out.bytes.reserve(array->values.size() * std::size_t(array->elementBytes));
        for (uint32_t value : array->values)
            for (int i = 0; i < array->elementBytes; ++i)
                out.bytes.push_back(uint8_t(value >> (8 * i)));
        return true;
    }

    // The text of a file already read (grit puts all parts in one file).
    const std::string* text(const std::string& path) const {
        const auto found = texts_.find(path);
        return found == texts_.end() ? nullptr : &found->second;
    }

private:
    // Lists at most 12 names and ends with dots when there are more, which keeps the message box
    // readable.
    static std::string joined(const std::vector<std::string>& names) {
        std::string text;
        for (std::size_t i = 0; i < names.size() && i < 12; ++i)
            text += (i > 0 ? ", " : "") + names[i];
        return names.size() > 12 ? text + ", ..." : text;
    }

    const io::SourceArrays* parsed(const std::string& path, std::string& message) {
        // A file that could not be read is not cached, so asking again tries the disk again. The
        // returned pointer survives later insertions, as std::map keeps its elements in place.
        if (const auto found = arrays_.find(path); found != arrays_.end())
            return &found->second;
        std::vector<uint8_t> bytes;
        if (!readFile(path, bytes, message))
            return nullptr;
        std::string& text = texts_[path];
        text.assign(bytes.begin(), bytes.end());
        return &arrays_.emplace(path, io::ReadSourceArrays(text)).first->second;
    }

    const SourceChoice& choice_;
    std::map<std::string, std::string> texts_;
    std::map<std::string, io::SourceArrays> arrays_;
};

std::string bytesText(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

// A short or even empty palette is accepted: colourCount tells how many colours came from the file
// and the rest stay 0.
bool decodePalette(const PartBytes& part, SourceData& data, std::string& message) {
    const std::size_t count = part.bytes.size() / 2;
    if (part.bytes.size() % 2 != 0 || count > data.palette.size()) {
        message = "The palette in " + part.origin + " holds " + bytesText(part.bytes.size()) +
                  "; a palette is 2 bytes a colour and at most 256 colours (512 bytes).";
        return false;
    }
    // Joins two bytes, low one first, and clears the top bit, which BGR555 does not use: FF FF
    // becomes 0x7FFF.
    for (std::size_t i = 0; i < count; ++i)
        data.palette[i] = uint16_t((part.bytes[2 * i] | part.bytes[2 * i + 1] << 8) & 0x7FFF);
    data.colourCount = int(count);
    return true;
}

bool decodeTiles(const PartBytes& part, SourceData& data, std::string& message) {
    // A tile is 8 x 8 pixels: 64 bytes at 8 bits per pixel, 32 at 4. A depth other than 8 is
    // handled as 4, here and in the loop below.
    const std::size_t tileBytes = data.bitsPerPixel == 8 ? 64 : 32;
    if (part.bytes.size() % tileBytes != 0) {
        message = "The tiles in " + part.origin + " are " + bytesText(part.bytes.size()) +
                  ", which is not a whole number of " + std::to_string(tileBytes) +
                  "-byte tiles (" + std::to_string(data.bitsPerPixel) + " bits per pixel).";
        return false;
    }
    const std::size_t tiles = part.bytes.size() / tileBytes;
    if (tiles > 32768) {
        message = "The tiles in " + part.origin + " are " + std::to_string(tiles) +
                  " tiles; a tile page holds at most 32768.";
        return false;
    }
    // Pixels are stored one per byte at either depth, so a tile takes 64 entries.
    data.tilePixels.resize(tiles * 64);
    for (std::size_t i = 0; i < data.tilePixels.size(); ++i) {
        // At 4 bits per pixel the low half of a byte is the left pixel: 0x21 gives pixel 1, then
        // pixel 2.
        data.tilePixels[i] = data.bitsPerPixel == 8
                                 ? part.bytes[i]
                                 : uint8_t(part.bytes[i / 2] >> (i % 2 == 0 ? 0 : 4) & 0x0F);
    }
    return true;
}

// The map's size and order: from grit's comment where it gives them, else
// from the width the user gave.
bool decodeMap(const PartBytes& part, const io::GritSummary& grit, const SourceChoice& choice,
               SourceData& data, std::string& message) {
    // Elements of one byte have no room for flip bits or a bank, so they mark the map as affine
    // even when grit's comment does not.
    data.affine = grit.affine || part.elementBytes == 1;
    std::vector<uint16_t> stored;
    if (data.affine) {
        // Each byte widens to one entry, so affine and regular maps share the size checks below.
        stored.assign(part.bytes.begin(), part.bytes.end());
    } else {
        if (part.bytes.size() % 2 != 0) {
            message = "The map in " + part.origin + " holds " + bytesText(part.bytes.size()) +
                      ", not a whole number of 2-byte screen entries.";
            return false;
        }
        stored.resize(part.bytes.size() / 2);
        for (std::size_t i = 0; i < stored.size(); ++i)
            stored[i] = uint16_t(part.bytes[2 * i] | part.bytes[2 * i + 1] << 8);
    }
    if (stored.empty()) {
        message = "The map in " + part.origin + " holds no entries.";
        return false;
    }
    if (stored.size() > io::kMaxSourceArrayValues) {
        message = "The map in " + part.origin + " holds " + std::to_string(stored.size()) +
                  " entries; a layer is imported with at most " +
                  std::to_string(io::kMaxSourceArrayValues) + ".";
        return false;
    }
    // When grit's comment describes a map, its order overrides the user's choice. Otherwise the
    // user's choice counts, except for affine maps, which are then read row by row.
    const bool blocks = grit.hasMap ? grit.screenBlocks : choice.screenBlocks && !data.affine;
    int width = grit.mapWidth > 0 ? grit.mapWidth : choice.mapWidth;
    // The entry count alone cannot tell 30 x 20 from 20 x 30, so a width is required.
    if (width <= 0) {
        message = "The map in " + part.origin + " does not say how wide it is: give the map " +
                  "width in cells.";
        return false;
    }
    width = std::min(width, kMaxSide);
    const std::size_t count = stored.size();
    // A height of 0 means it was not given; it is then worked out from the entry count.
    std::size_t height = std::size_t(grit.mapHeight);
    if (!blocks) {
        // With 600 entries and a width of 30 the height becomes 20. The remainder test comes
        // first, because the division would silently drop a partial row.
        if (height == 0) {
            if (count % std::size_t(width) != 0) {
                message = "The map in " + part.origin + " holds " + std::to_string(count) +
                          " entries, which is not a whole number of rows of " +
                          std::to_string(width) + " cells. Check the map width.";
                return false;
            }
            height = count / std::size_t(width);
        }
        // Matters when grit's comment gave the height: 30 x 21 cells need 630 entries, so a map of
        // 600 is refused.
        if (height * std::size_t(width) != count) {
            message = "The map in " + part.origin + " holds " + std::to_string(count) +
                      " entries, but " + std::to_string(width) + " x " + std::to_string(height) +
                      " cells need " + std::to_string(height * std::size_t(width)) + ".";
            return false;
        }
    } else {
        // Blocks are whole, so a partly used one counts in full: a width of 40 takes 2 blocks
        // across, and one row of blocks (the band) holds 2048 entries.
        const std::size_t across = (std::size_t(width) + kBlockSide - 1) / kBlockSide;
        const std::size_t band = across * kBlockEntries;
        if (height == 0) {
            if (count % band != 0) {
                message = "The map in " + part.origin + " holds " + std::to_string(count) +
                          " entries, which is not a whole number of rows of " +
                          std::to_string(across) + " screen blocks (" + std::to_string(band) +
                          " entries each) for a map " + std::to_string(width) +
                          " cells wide. Check the map width and the screen-block order.";
                return false;
            }
            // The height comes out as a multiple of 32: 4096 entries in bands of 2048 give 64
            // rows. Padding rows at the bottom cannot be told from map rows, so they are included.
            height = count / band * kBlockSide;
        }
        // A height of 40 rounds up to 2 rows of blocks and, at a width of 40, needs 4096 entries.
        // An exact match means that every cell of the map has an entry in the stored blocks.
        const std::size_t needed = (height + kBlockSide - 1) / kBlockSide * band;
        if (needed != count) {
            message = "The map in " + part.origin + " holds " + std::to_string(count) +
                      " entries, but " + std::to_string(width) + " x " + std::to_string(height) +
                      " cells in screen blocks need " + std::to_string(needed) + ".";
            return false;
        }
    }
    // Tested last because the height may have been worked out from the entry count just above;
    // past this point it fits an int.
    if (height > std::size_t(kMaxSide)) {
        message = "The map in " + part.origin + " would be " + std::to_string(height) +
                  " cells high; a layer is at most " + std::to_string(kMaxSide) + ".";
        return false;
    }
    data.width = width;
    data.height = int(height);
    // Entries already in row order are moved rather than copied; stored is not used after this.
    data.entries = blocks ? FromScreenBlocks(stored, data.width, data.height) : std::move(stored);
    return true;
}

// Takes the export's offsets off every regular entry.
bool removeOffsets(const SourceChoice& choice, SourceData& data, std::string& message) {
    // Affine entries are tile numbers alone, with no bank to correct, and are left as they are.
    if (data.affine || (choice.tileOffset == 0 && choice.bankOffset == 0))
        return true;
    for (std::size_t i = 0; i < data.entries.size(); ++i) {
        uint16_t& entry = data.entries[i];
        // The low ten bits of a regular entry are the tile and the top four the bank. With a tile
        // offset of 2 and a bank offset of 1, entry 0x1005 becomes tile 3, bank 0, which is
        // 0x0003.
        const int tile = (entry & 0x3FF) - choice.tileOffset;
        const int bank = (entry >> 12) - choice.bankOffset;
        // A negative result means the offsets do not fit this map. It has to stop here, as a
        // negative number would spill into the other bits when the entry is put together. When
        // both are too low, the message names the tile.
        if (tile < 0 || bank < 0) {
            const std::size_t width = std::size_t(data.width);
            message =
                "The map entry at column " + std::to_string(i % width) + ", row " +
                std::to_string(i / width) + " (" + EntryText(entry) + ") has " +
                (tile < 0 ? "tile " + std::to_string(entry & 0x3FF) + ", below the tile offset " +
                                std::to_string(choice.tileOffset)
                          : "bank " + std::to_string(entry >> 12) + ", below the bank offset " +
                                std::to_string(choice.bankOffset)) +
                ".";
            return false;
        }
        // The mask 0x0C00 carries the two flip bits over unchanged.
        entry = uint16_t(bank << 12 | (entry & 0x0C00) | tile);
    }
    return true;
}

} // namespace

// For grit the name is built from the symbol: "bg" with the map part gives "bgMap". The user's own
// names apply to the Brixa C format alone.
std::string SourceChoice::arrayName(int part) const {
    switch (format) {
    case SourceFormat::BrixaC:
        return arrayNames[std::size_t(part)];
    case SourceFormat::GritC:
    case SourceFormat::GritAssembly:
        return symbol + kGritSuffixes[part];
    case SourceFormat::Binary:
        break;
    }
    return "";
}

std::string EntryText(uint16_t entry) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "0x";
    // Goes from the top four bits down to the lowest, so the text has four digits, leading zeros
    // included.
    for (int shift = 12; shift >= 0; shift -= 4)
        text += kDigits[(entry >> shift) & 0xF];
    return text;
}

// Walks the cells of the result instead of the stored entries, so the padding of partly used
// blocks is left out.
std::vector<uint16_t> FromScreenBlocks(const std::vector<uint16_t>& stored, int width, int height) {
    std::vector<uint16_t> cells(std::size_t(width) * std::size_t(height));
    const std::size_t across = (std::size_t(width) + kBlockSide - 1) / kBlockSide;
    for (std::size_t y = 0; y < std::size_t(height); ++y) {
        for (std::size_t x = 0; x < std::size_t(width); ++x) {
            // For a map 40 wide, the cell at column 35, row 33 lies in block 1 * 2 + 1 = 3, at
            // index 3 * 1024 + 1 * 32 + 3 = 3107.
            const std::size_t block = (y / kBlockSide) * across + x / kBlockSide;
            const std::size_t at =
                block * kBlockEntries + (y % kBlockSide) * kBlockSide + x % kBlockSide;
            // A cell past the end of the stored entries becomes 0 instead of reading outside the
            // vector.
            cells[y * std::size_t(width) + x] = at < stored.size() ? stored[at] : 0;
        }
    }
    return cells;
}

bool ReadSourceData(const SourceChoice& choice, SourceData& data, std::string& message) {
    // Clears the results of an earlier read, since the decoders fill just the fields and palette
    // entries their files cover.
    data = SourceData{};
    PartReader reader(choice);
    // Indexed by SourcePart, whatever order the parts are read in.
    std::array<PartBytes, kSourcePartCount> parts;
    // The map first: grit's comment beside it tells the depth and the size.
    for (int part : {int(MapPart), int(PalettePart), int(TilePart)})
        if (!reader.read(part, parts[std::size_t(part)], message))
            return false;
    io::GritSummary grit;
    if (choice.format == SourceFormat::GritC || choice.format == SourceFormat::GritAssembly) {
        // The reader still holds this text from reading the map, so the file is not opened again.
        const std::string* text = reader.text(choice.paths[MapPart]);
        grit = io::ReadGritSummary(text ? std::string_view(*text) : std::string_view());
        // Has to come before decoding: compressed bytes could pass the size checks and turn into
        // meaningless tiles.
        if (!grit.compressedParts.empty()) {
            message = "grit compressed the " + grit.compressedParts + " in " +
                      quoted(choice.paths[MapPart]) +
                      "; only uncompressed data can be imported. Run grit without -Z, -gz, "
                      "-mz and -pz.";
            return false;
        }
        // Entries of such a map refer to metatiles instead of single tiles, so they cannot be used
        // as screen entries.
        if (grit.metatiled) {
            message = "The map in " + quoted(choice.paths[MapPart]) +
                      " is made of metatiles (grit -Mw/-Mh), which cannot be imported. Run "
                      "grit without them.";
            return false;
        }
    }
    // A depth other than 4 or 8 from grit's comment counts as not given, and the user's choice is
    // used. This must be set before decodeTiles() runs.
    data.bitsPerPixel =
        grit.bitsPerPixel == 4 || grit.bitsPerPixel == 8 ? grit.bitsPerPixel : choice.bitsPerPixel;
    // The order matters: removeOffsets() needs the entries, the width and the affine flag that
    // decodeMap() sets. The chain stops at the first failure, so its message is not overwritten.
    return decodePalette(parts[PalettePart], data, message) &&
           decodeTiles(parts[TilePart], data, message) &&
           decodeMap(parts[MapPart], grit, choice, data, message) &&
           removeOffsets(choice, data, message);
}

} // namespace brixa::layers
