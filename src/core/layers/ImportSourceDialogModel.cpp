/*
 * Carries an import from typed text and file choices to a finished layer. Browsing or scanning a
 * row fills the public fields, validate checks them, and choice turns them into the numbers and
 * paths that ReadSourceData takes. accept runs that chain in order and hands the result to
 * ImportSourceLayer, so the tile page is written only once the sources have been read. Numbers
 * stay as text in the fields until choice parses them, which is why choice relies on validate
 * having passed. load and save move the same fields through the settings store under shared keys.
 */
#include "layers/ImportSourceDialogModel.h"

#include "base/TypedNumber.h"
#include "io/FileBytes.h"
#include "io/SourceArrayReader.h"
#include "layers/ImportSourceLayer.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <tuple>

namespace brixa::layers {

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

// These tables are indexed by row number, so each must keep the order palette, tile, map.
constexpr const char* kPartNames[kSourcePartCount] = {"palette", "tile", "map"};
constexpr const char* kBinarySuffixes[kSourcePartCount] = {".pal.bin", ".img.bin", ".map.bin"};
constexpr const char* kGritSuffixes[kSourcePartCount] = {"Pal", "Tiles", "Map"};
// Words Brixa's default array names and most others carry, by part.
constexpr const char* kNameHints[kSourcePartCount] = {"pal", "tile", "map"};
constexpr int kMaxWidth = 65535;

// The size test comes first because the subtraction would wrap around for a text shorter than the
// ending. The comparison respects case, so callers that accept any case pass lowered text.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string lowered(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The empty test also guards the read of text[0]. A leading underscore passes, a leading digit
// does not: "_town2" is accepted, "2town" refused.
bool isIdentifier(const std::string& text) {
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0])))
        return false;
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// The file's name without folder and without the last extension (and
// without ".pal"/".img"/".map" before a ".bin").
std::string titleOf(const std::string& path) {
    std::string name = std::filesystem::path(path).filename().string();
    // The double suffixes are tried before the last dot, which alone would turn "town.map.bin"
    // into "town.map" and spoil the sibling names built from the title.
    for (const char* suffix : kBinarySuffixes)
        if (endsWith(name, suffix))
            return name.substr(0, name.size() - std::string(suffix).size());
    const std::size_t dot = name.rfind('.');
    // A dot in first place is part of the name, so ".tiles" stays whole, while "town.v2.c" loses
    // only ".c" and gives "town.v2".
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

const char* filterOf(SourceFormat format) {
    switch (format) {
    case SourceFormat::BrixaC:
        return "Source Files (.h,.c,.cpp)|*.h;*.cpp;*.c||";
    case SourceFormat::GritC:
        return "grit C Files (.c)|*.c||";
    case SourceFormat::GritAssembly:
        return "grit Assembly Files (.s)|*.s||";
    // Leaving the switch here reaches the return at the end, which also answers for a value
    // outside the enumerators.
    case SourceFormat::Binary:
        break;
    }
    return "Binary Files (.bin)|*.bin||";
}

const char* extensionOf(SourceFormat format) {
    switch (format) {
    case SourceFormat::BrixaC:
        return ".h";
    case SourceFormat::GritC:
        return ".c";
    case SourceFormat::GritAssembly:
        return ".s";
    case SourceFormat::Binary:
        break;
    }
    return ".bin";
}

// Joins the row's word and the field name, so key("File", 1) gives "TileFile". These are stored
// settings keys: after a change here, load would no longer find values saved earlier.
std::string key(const char* name, int row) {
    static constexpr const char* kRows[kSourcePartCount] = {"Palette", "Tile", "Map"};
    return std::string(kRows[row]) + name;
}

} // namespace

const char* ImportSourceDialogModel::formatName(SourceFormat format) {
    switch (format) {
    case SourceFormat::BrixaC:
        return "Brixa C export";
    case SourceFormat::GritC:
        return "grit C (-ftc)";
    case SourceFormat::GritAssembly:
        return "grit assembly (-fts)";
    case SourceFormat::Binary:
        break;
    }
    return "Binary files (.pal.bin, .img.bin, .map.bin)";
}

// Looks only for emptiness, because okEnabled uses it as well as validate; formats and ranges are
// left to validate. The order of the tests decides which message appears when several fields are
// empty.
std::optional<DialogCheck> ImportSourceDialogModel::missingField() const {
    for (int row = 0; row < kRowCount; ++row)
        if (rows[std::size_t(row)].path.empty())
            return DialogCheck{"Give the " + std::string(kPartNames[row]) + " file."};
    if (usesArrayNames()) {
        for (int row = 0; row < kRowCount; ++row)
            if (rows[std::size_t(row)].arrayName.empty())
                return DialogCheck{"Choose the array the " + std::string(kPartNames[row]) +
                                   " is read from (\"<\" lists the arrays of the file)."};
    }
    if (usesSymbol() && symbol.empty())
        return DialogCheck{"Give the symbol base name grit gave the arrays: <name> in "
                           "<name>Pal, <name>Tiles and <name>Map."};
    if (needsMapWidth() && mapWidthText.empty())
        return DialogCheck{"Give the map width in cells: these files do not say how wide the "
                           "map is."};
    if (pagePath.empty())
        return DialogCheck{"Give the file the tile page is written to."};
    return std::nullopt;
}

std::optional<DialogCheck> ImportSourceDialogModel::validate() const {
    if (std::optional<DialogCheck> missing = missingField())
        return missing;
    if (usesSymbol() && !isIdentifier(symbol))
        return DialogCheck{"The symbol base name \"" + symbol +
                           "\" is not a C name: use letters, digits and _, not starting with a "
                           "digit."};
    // A width that was typed is checked for every format, even one that does not need it, because
    // choice passes it on regardless.
    if (!mapWidthText.empty()) {
        const int width = base::ParseTypedWholeNumber(mapWidthText);
        // Printing the number again and comparing it with the text accepts only the plain
        // spelling: "40" passes, but "040" cannot, since no number prints that way.
        if (width < 1 || width > kMaxWidth || std::to_string(width) != mapWidthText)
            return DialogCheck{"The map width must be a whole number of cells from 1 to " +
                               std::to_string(kMaxWidth) + "."};
    }
    for (const auto& [text, limit, name] :
         {std::tuple{&tileOffsetText, 1023, "tile offset"}, {&bankOffsetText, 15, "bank offset"}}) {
        // The same round trip refuses an empty offset, since no number prints as nothing. Zero is
        // allowed here, unlike for the width.
        const int value = base::ParseTypedWholeNumber(*text);
        if (value < 0 || value > limit || std::to_string(value) != *text)
            return DialogCheck{"The " + std::string(name) + " must be a whole number from 0 to " +
                               std::to_string(limit) + "."};
    }
    if (!endsWith(lowered(pagePath), ".png"))
        return DialogCheck{"The tile page is written as a PNG image: give a file name ending "
                           "in .png."};
    return std::nullopt;
}

// Copies every field whatever the format, so array names may be filled in for a grit import and a
// symbol for a Brixa one.
SourceChoice ImportSourceDialogModel::choice() const {
    SourceChoice choice;
    choice.format = format;
    for (int row = 0; row < kRowCount; ++row) {
        choice.paths[std::size_t(row)] = rows[std::size_t(row)].path;
        choice.arrayNames[std::size_t(row)] = rows[std::size_t(row)].arrayName;
    }
    choice.symbol = symbol;
    choice.bitsPerPixel = bitsPerPixel == 8 ? 8 : 4;
    // Zero stands for a width that was not given. It cannot be mistaken for a typed one, because
    // validate demands at least 1.
    choice.mapWidth = mapWidthText.empty() ? 0 : base::ParseTypedWholeNumber(mapWidthText);
    choice.screenBlocks = screenBlocks;
    choice.tileOffset = base::ParseTypedWholeNumber(tileOffsetText);
    choice.bankOffset = base::ParseTypedWholeNumber(bankOffsetText);
    return choice;
}

// Gives either the names or a problem text and shows nothing itself, so scan can report a failure
// while followBrowsedRow passes over it silently.
bool ImportSourceDialogModel::readArrays(int row, std::vector<std::string>& names,
                                         std::string& problem) const {
    const std::string& path = rows[std::size_t(row)].path;
    if (path.empty()) {
        problem = "Specify a file first";
        return false;
    }
    std::vector<uint8_t> bytes;
    std::error_code error;
    // The overload with an error code reports a missing file through error instead of throwing.
    const auto size = std::filesystem::file_size(path, error);
    if (error || !io::ReadWholeFile(path, bytes)) {
        problem = "File not found";
        return false;
    }
    if (size > kMaxSourceFileBytes) {
        problem = "File <" + path + "> is too large to hold a layer's data.";
        return false;
    }
    if (bytes.empty()) {
        problem = "File <" + path + "> is empty!";
        return false;
    }
    const std::string text(bytes.begin(), bytes.end());
    // A file without arrays still counts as read: the result is true with an empty list, which
    // callers must expect.
    names = io::ReadSourceArrays(text).definedNames();
    return true;
}

bool ImportSourceDialogModel::scan(int row) {
    std::vector<std::string> names;
    std::string problem;
    // A failed read returns before the row is touched, so the earlier list and chosen name
    // survive.
    if (!readArrays(row, names, problem)) {
        workspace_.services.messageBox(workspace_.title, problem, MessageIcon::None,
                                       MessageButtons::Ok);
        return false;
    }
    SourceRow& source = rows[std::size_t(row)];
    source.arrayNames = names;
    if (std::find(names.begin(), names.end(), source.arrayName) != names.end())
        return true;
    // The first name is the fallback, and the loop replaces it with the first one containing the
    // part's hint. For the palette row, "townTiles" and "townPal" start with "townTiles" and end
    // with "townPal". An empty list clears the choice.
    source.arrayName = names.empty() ? "" : names.front();
    for (const std::string& name : names) {
        if (lowered(name).find(kNameHints[row]) != std::string::npos) {
            source.arrayName = name;
            break;
        }
    }
    return true;
}

void ImportSourceDialogModel::followBrowsedRow(int row) {
    // This is a reference into the row, not a copy: when the grit branch swaps a header for its
    // data file, the later uses of path see the new file.
    const std::string& path = rows[std::size_t(row)].path;
    if (format == SourceFormat::Binary) {
        const std::string title = titleOf(path);
        const std::string folder = std::filesystem::path(path).parent_path().string();
        // Choosing "town.img.bin" proposes "town.pal.bin" and "town.map.bin" in the same folder.
        // Only empty rows are filled, and whether the files exist is not tested.
        for (int other = 0; other < kRowCount; ++other) {
            if (rows[std::size_t(other)].path.empty())
                rows[std::size_t(other)].path =
                    (std::filesystem::path(folder) / (title + kBinarySuffixes[other])).string();
        }
    } else if (usesSymbol()) {
        // grit's header only declares the arrays: their values are in the
        // file written beside it.
        std::error_code error;
        const std::filesystem::path data = std::filesystem::path(path).replace_extension(
            format == SourceFormat::GritAssembly ? ".s" : ".c");
        // The header is exchanged only when the data file is really there; otherwise the row keeps
        // the header. This must precede the copying to the other rows, or they would receive the
        // header's path.
        if (endsWith(lowered(path), ".h") && std::filesystem::is_regular_file(data, error))
            rows[std::size_t(row)].path = data.string();
        for (SourceRow& other : rows)
            if (other.path.empty())
                other.path = path;
        std::vector<std::string> names;
        std::string problem;
        if (symbol.empty() && readArrays(row, names, problem)) {
            // The first match wins, because the symbol is tested again for every suffix:
            // "townTiles" gives "town" and ends the search. The length test leaves out a bare
            // "Pal" or "Map"; a bare "Tiles" yields an empty symbol, so the search goes on.
            for (const std::string& name : names)
                for (const char* suffix : kGritSuffixes)
                    if (symbol.empty() && endsWith(name, suffix) && name.size() > 3)
                        symbol = name.substr(0, name.size() - std::string(suffix).size());
        }
    } else {
        // The result is not needed: scan has already shown any problem, and the page path is
        // proposed either way.
        scan(row);
    }
    // A path already given is kept. Otherwise "gfx/town.c" proposes "gfx/town_page.png", beside
    // the source.
    if (pagePath.empty()) {
        const std::filesystem::path source(path);
        pagePath = (source.parent_path() / (titleOf(path) + "_page.png")).string();
    }
}

bool ImportSourceDialogModel::browse(int row) {
    platform::FileDialogRequest request;
    request.title = format == SourceFormat::Binary ? "Load Data" : "Load Header";
    request.filter = filterOf(format);
    request.defaultExtension = extensionOf(format);
    request.initialFile = rows[std::size_t(row)].path;
    const std::optional<std::string> path = workspace_.services.openFile(request);
    if (!path)
        return false;
    // The path has to be stored first, since followBrowsedRow reads it from the row.
    rows[std::size_t(row)].path = *path;
    followBrowsedRow(row);
    return true;
}

bool ImportSourceDialogModel::browsePage() {
    platform::FileDialogRequest request;
    request.title = "Write Tile Page";
    request.filter = "PNG Images (*.png)|*.png||";
    request.defaultExtension = ".png";
    request.initialFile = pagePath;
    const std::optional<std::string> path = workspace_.services.saveFile(request);
    if (!path)
        return false;
    pagePath = *path;
    return true;
}

std::string ImportSourceDialogModel::layerName() const {
    switch (format) {
    case SourceFormat::BrixaC:
        return rows[MapDataRow].arrayName;
    case SourceFormat::GritC:
    case SourceFormat::GritAssembly:
        return symbol;
    case SourceFormat::Binary:
        break;
    }
    // Binary files carry no names, so the map file's title serves: "town.map.bin" names the layer
    // "town".
    return titleOf(rows[MapDataRow].path);
}

bool ImportSourceDialogModel::accept() {
    platform::Services& services = workspace_.services;
    // Everything below depends on this check, because choice parses the number fields without
    // testing them again.
    if (std::optional<DialogCheck> failed = validate()) {
        services.messageBox(workspace_.title, failed->text, failed->icon, MessageButtons::Ok);
        return false;
    }
    SourceData data;
    std::string message;
    // Reading comes before the question about replacing, so nobody is asked about a page that
    // unreadable sources could not produce.
    if (!ReadSourceData(choice(), data, message)) {
        services.messageBox(workspace_.title, message, MessageIcon::Warning, MessageButtons::Ok);
        return false;
    }
    std::error_code error;
    // An error while testing counts as no existing file, and the question is skipped. Any answer
    // but Yes keeps the dialog open with its fields unchanged.
    if (std::filesystem::exists(pagePath, error) &&
        services.messageBox(workspace_.title,
                            "The tile page <" + pagePath + "> exists already. Replace it?",
                            MessageIcon::Question, MessageButtons::YesNo) != MessageAnswer::Yes)
        return false;
    return ImportSourceLayer(workspace_, data, pagePath, layerName()) != nullptr;
}

void ImportSourceDialogModel::load(const platform::SettingsStore& settings) {
    // The stored number is range checked before the cast, so a damaged setting falls back to
    // BrixaC instead of becoming an invalid enumerator.
    const int stored = settings.readInt(kImportSourceSection, "Format", 0);
    format =
        stored >= 0 && stored < kSourceFormatCount ? SourceFormat(stored) : SourceFormat::BrixaC;
    // Only the path and the chosen name are restored; the list of arrays is not stored and is
    // filled again by a scan.
    for (int row = 0; row < kRowCount; ++row) {
        rows[std::size_t(row)].path =
            settings.readString(kImportSourceSection, key("File", row), "");
        rows[std::size_t(row)].arrayName =
            settings.readString(kImportSourceSection, key("Array", row), "");
    }
    symbol = settings.readString(kImportSourceSection, "Symbol", "");
    bitsPerPixel = settings.readInt(kImportSourceSection, "BitsPerPixel", 4) == 8 ? 8 : 4;
    mapWidthText = settings.readString(kImportSourceSection, "MapWidth", "");
    screenBlocks = settings.readInt(kImportSourceSection, "ScreenBlocks", 0) != 0;
    tileOffsetText = settings.readString(kImportSourceSection, "TileOffset", "0");
    bankOffsetText = settings.readString(kImportSourceSection, "BankOffset", "0");
    pagePath = settings.readString(kImportSourceSection, "TilePage", "");
}

// Keys and value types must match those in load. The numbers typed as text are stored as text, so
// they return exactly as entered.
void ImportSourceDialogModel::save(platform::SettingsStore& settings) const {
    settings.writeInt(kImportSourceSection, "Format", int(format));
    for (int row = 0; row < kRowCount; ++row) {
        settings.writeString(kImportSourceSection, key("File", row), rows[std::size_t(row)].path);
        settings.writeString(kImportSourceSection, key("Array", row),
                             rows[std::size_t(row)].arrayName);
    }
    settings.writeString(kImportSourceSection, "Symbol", symbol);
    settings.writeInt(kImportSourceSection, "BitsPerPixel", bitsPerPixel);
    settings.writeString(kImportSourceSection, "MapWidth", mapWidthText);
    settings.writeInt(kImportSourceSection, "ScreenBlocks", screenBlocks ? 1 : 0);
    settings.writeString(kImportSourceSection, "TileOffset", tileOffsetText);
    settings.writeString(kImportSourceSection, "BankOffset", bankOffsetText);
    settings.writeString(kImportSourceSection, "TilePage", pagePath);
}

} // namespace brixa::layers
