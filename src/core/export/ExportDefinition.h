#pragma once

#include <array>
#include <string>

namespace brixa::platform {
class SettingsStore;
}

namespace brixa::exporting {

// Where a data file's extern declaration goes.
enum ExternState : int { kNoExtern = 0, kExternToFile1 = 1, kExternToFile2 = 2 };

// Default templates of the four data kinds (the line breaks are CR LF, as the
// template edits hold them).
inline constexpr const char* kDefaultPaletteFormat =
    "const u16 bgPalette[%arraySize%]ALIGN4 = \r\n{\r\n%data%\r\n};";
inline constexpr const char* kDefaultPaletteExtern = "extern const u16 bgPalette[%arraySize%];";
inline constexpr const char* kDefaultTileFormat =
    "const u16 bgTiles[%arraySize%]ALIGN4 = \r\n{\r\n%data%\r\n};";
inline constexpr const char* kDefaultTileExtern = "extern const u16 bgTiles[%arraySize%];";
inline constexpr const char* kDefaultMapFormat =
    "const u16 bgMap[%arraySize%]ALIGN4 = \r\n{\r\n%data%\r\n};";
inline constexpr const char* kDefaultMapExtern = "extern const u16 bgMap[%arraySize%];";
inline constexpr const char* kDefaultCollisionFormat =
    "const u16 bgCollision[%arraySize%]ALIGN4 = \r\n{\r\n%data%\r\n};";
inline constexpr const char* kDefaultCollisionExtern = "extern const u16 bgCollision[%arraySize%];";

// The map templates the export uses in place of the defaults above for a map
// of more than one tile layer: each layer's array takes its name as a suffix.
inline constexpr const char* kDefaultLayeredMapFormat =
    "const u16 bgMap_%layerName%[%arraySize%]ALIGN4 = \r\n{\r\n%data%\r\n};";
inline constexpr const char* kDefaultLayeredMapExtern =
    "extern const u16 bgMap_%layerName%[%arraySize%];";

// Default includes: each data file includes the extern file, so that its
// arrays take the extern declarations (C++ gives a const array without one
// internal linkage), and the extern file defines what the declarations use
// unless the game already has.
inline constexpr const char* kDefaultDataIncludes = "#include \"BG_Externs.h\"";
inline constexpr const char* kDefaultExternIncludes =
    "#ifndef BG_EXPORT_TYPES\r\n"
    "#define BG_EXPORT_TYPES\r\n"
    "typedef unsigned short u16;\r\n"
    "typedef struct { int type, facing, x, y; } TEnemyList;\r\n"
    "#endif\r\n"
    "#ifndef ALIGN4\r\n"
    "#define ALIGN4 __attribute__((aligned(4)))\r\n"
    "#endif";

inline constexpr int kMaxNumAutoGen = 9999;
inline constexpr const char* kNumAutoGenKey = "NumAutoGen";

// The four data files of an export, in the order the definition lists them.
enum class DataKind { Palette = 0, Tile = 1, Map = 2, Collision = 3 };
inline constexpr int kDataKindCount = 4;

// The templates and choices of one data file.
struct DataFileTemplate {
    std::string fileName;
    std::string includes = kDefaultDataIncludes;
    std::string format;
    int externState = kExternToFile1;
    std::string externString;

    friend bool operator==(const DataFileTemplate&, const DataFileTemplate&) = default;
};

// The user-editable text export definition, kept in the "Exporting" section.
struct ExportDefinition {
    std::array<DataFileTemplate, kDataKindCount> files;
    bool autoPadPalettes = true;
    std::string file1Name = "BG_Externs.h";
    std::string file1Includes = kDefaultExternIncludes;
    std::string file2Name = "BG_Externs2.h";
    std::string file2Includes;
    int numAutoGen = 0;

    ExportDefinition();

    DataFileTemplate& file(DataKind kind) { return files[std::size_t(kind)]; }
    const DataFileTemplate& file(DataKind kind) const { return files[std::size_t(kind)]; }

    friend bool operator==(const ExportDefinition&, const ExportDefinition&) = default;
};

// The default format and extern templates of a data kind (what "Reset" puts back).
const char* DefaultFormatTemplate(DataKind kind);
const char* DefaultExternTemplate(DataKind kind);

// NumAutoGen as the dialogs store it: 0 when below 0 or above 9999.
int NormalisedNumAutoGen(int value);
// Extern states other than 0, 1 and 2 mean no extern.
int NormalisedExternState(int value);

// Every field from the "Exporting" section, each with its default.
ExportDefinition LoadExportDefinition(const platform::SettingsStore& settings);
// Writes every field under its key.
void SaveExportDefinition(platform::SettingsStore& settings, const ExportDefinition& definition);

} // namespace brixa::exporting
