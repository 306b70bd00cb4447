/*
 * Supplies the default export definition and moves a definition to and from the settings store.
 * One table, indexed by the numeric value of DataKind, holds the key prefix and default texts of
 * each kind; the constructor, the default lookups, and loading and saving all go through it.
 * Loading and saving build their per-kind keys with the same helper, so what one writes the other
 * finds again. The two normalising functions stand apart and turn out-of-range numbers into 0.
 */
#include "export/ExportDefinition.h"

#include "base/SettingsTable.h"
#include "platform/SettingsStore.h"

namespace brixa::exporting {

namespace {

// Key prefix and defaults of each data kind, in DataKind order.
struct KindKeys {
    // Becomes part of the stored key names, so changing a prefix would leave existing settings
    // unread and the defaults would appear instead.
    const char* prefix;
    const char* defaultFileName;
    const char* defaultFormat;
    const char* defaultExtern;
};
// Rows must keep the numeric order of DataKind, as they are picked by index alone. A kind added
// without a row would have null pointers here, and building a string from one is undefined.
constexpr KindKeys kKindKeys[kDataKindCount] = {
    {"Palette", "BG_Palette.cpp", kDefaultPaletteFormat, kDefaultPaletteExtern},
    {"Tile", "BG_Tiles.cpp", kDefaultTileFormat, kDefaultTileExtern},
    {"Map", "BG_Maps.cpp", kDefaultMapFormat, kDefaultMapExtern},
    {"Collision", "BG_Collisions.cpp", kDefaultCollisionFormat, kDefaultCollisionExtern},
};

// Joins prefix and field name: index 1 with "Format" gives "TileFormat".
std::string key(int index, const char* field) {
    return std::string(kKindKeys[index].prefix) + field;
}

} // namespace

// Fills in what the member initialisers cannot know, the texts that differ by kind. The includes
// stay empty, and every kind starts with its extern in file 1.
ExportDefinition::ExportDefinition() {
    for (int i = 0; i < kDataKindCount; ++i) {
        DataFileTemplate& data = files[std::size_t(i)];
        data.fileName = kKindKeys[i].defaultFileName;
        data.format = kKindKeys[i].defaultFormat;
        data.externState = kExternToFile1;
        data.externString = kKindKeys[i].defaultExtern;
    }
}

const char* DefaultFormatTemplate(DataKind kind) {
    return kKindKeys[std::size_t(kind)].defaultFormat;
}

const char* DefaultExternTemplate(DataKind kind) {
    return kKindKeys[std::size_t(kind)].defaultExtern;
}

int NormalisedNumAutoGen(int value) {
    // Out-of-range values are dropped to 0, not clamped to the nearest limit: 9999 stays 9999, but
    // 10000 and -1 both give 0.
    return value < 0 || value > kMaxNumAutoGen ? 0 : value;
}

int NormalisedExternState(int value) {
    return value == kExternToFile1 || value == kExternToFile2 ? value : kNoExtern;
}

ExportDefinition LoadExportDefinition(const platform::SettingsStore& settings) {
    const std::string section = base::kExportingSection;
    // A freshly built definition provides the fallback for each missing key, so a partly filled
    // section still yields usable templates.
    const ExportDefinition defaults;
    ExportDefinition out;
    for (int i = 0; i < kDataKindCount; ++i) {
        const DataFileTemplate& fallback = defaults.files[std::size_t(i)];
        DataFileTemplate& data = out.files[std::size_t(i)];
        data.fileName = settings.readString(section, key(i, "FileName"), fallback.fileName);
        data.includes = settings.readString(section, key(i, "Includes"), fallback.includes);
        data.format = settings.readString(section, key(i, "Format"), fallback.format);
        data.externState = settings.readInt(section, key(i, "ExternState"), fallback.externState);
        data.externString =
            settings.readString(section, key(i, "ExternString"), fallback.externString);
    }
    // The literal fallbacks, 1 here and 0 for the counter below, repeat the initialisers in
    // ExportDefinition and have to change together with them.
    out.autoPadPalettes = settings.readInt(section, "AutoPadPalettes", 1) != 0;
    out.file1Name = settings.readString(section, "File1Name", defaults.file1Name);
    out.file1Includes = settings.readString(section, "File1Includes", defaults.file1Includes);
    out.file2Name = settings.readString(section, "File2Name", defaults.file2Name);
    out.file2Includes = settings.readString(section, "File2Includes", defaults.file2Includes);
    out.numAutoGen = settings.readInt(section, kNumAutoGenKey, 0);
    return out;
}

void SaveExportDefinition(platform::SettingsStore& settings, const ExportDefinition& definition) {
    const std::string section = base::kExportingSection;
    for (int i = 0; i < kDataKindCount; ++i) {
        const DataFileTemplate& data = definition.files[std::size_t(i)];
        settings.writeString(section, key(i, "FileName"), data.fileName);
        settings.writeString(section, key(i, "Includes"), data.includes);
        settings.writeString(section, key(i, "Format"), data.format);
        settings.writeInt(section, key(i, "ExternState"), data.externState);
        settings.writeString(section, key(i, "ExternString"), data.externString);
        // Writes the palette-only choice right after the palette's own keys and just once,
        // although it belongs to the definition and not to a data file.
        if (i == 0)
            settings.writeInt(section, "AutoPadPalettes", definition.autoPadPalettes ? 1 : 0);
    }
    settings.writeString(section, "File1Name", definition.file1Name);
    settings.writeString(section, "File1Includes", definition.file1Includes);
    settings.writeString(section, "File2Name", definition.file2Name);
    settings.writeString(section, "File2Includes", definition.file2Includes);
    settings.writeInt(section, kNumAutoGenKey, definition.numAutoGen);
}

} // namespace brixa::exporting
