#pragma once

#include "export/ExportDefinition.h"

#include <string>

namespace brixa::platform {
class Services;
class SettingsStore;
} // namespace brixa::platform

namespace brixa::exporting {

inline constexpr const char* kDefinitionFileFilter =
    "Brixa Export Definition Files (*.mdf)|*.mdf||";
inline constexpr const char* kDefinitionFileExtension = ".mdf";

// The tab texts of the five pages, in order.
inline constexpr const char* kCustomizePageTitles[5] = {"Palette File    ", "BG Tiles File    ",
                                                        "Map File    ", "Collision File    ",
                                                        "Miscellaneous    "};

// Reads a definition file into `definition` and tells the user what went
// wrong, if anything: "Invalid version" captioned with the application's name,
// an unreadable or damaged file as a warning captioned `caption`. True when
// the whole file was loaded.
bool ReadDefinitionFileTelling(platform::Services& services, const std::string& path,
                               const std::string& caption, ExportDefinition& definition);

// The Customize Export dialog: the export definition on five pages, saved to
// the "Exporting" section on OK, and to or from ".mdf" files by its buttons.
class CustomizeExportModel {
public:
    static std::string title(const std::string& programTitle) {
        return programTitle + " - Customize Text Export";
    }

    // Every page from the settings, with the defaults where nothing is stored.
    void load(const platform::SettingsStore& settings);
    // OK: every field under its key; Num AutoGen 0 when outside 0..9999.
    void save(platform::SettingsStore& settings) const;

    // The extern string, its label and its Reset are enabled for states 1 and 2.
    bool externControlsEnabled(DataKind kind) const {
        return definition.file(kind).externState != kNoExtern;
    }
    // The two "Reset" buttons of a file page.
    void resetFormat(DataKind kind) { definition.file(kind).format = DefaultFormatTemplate(kind); }
    void resetExtern(DataKind kind) {
        definition.file(kind).externString = DefaultExternTemplate(kind);
    }

    // "Export Def.": asks for a file and writes the pages to it. True when written.
    bool exportDefinition(platform::Services& services, const std::string& programTitle,
                          const std::string& programFolder) const;
    // "Import Def.": asks for a file and fills the pages from it. The settings
    // change only on OK. True when the whole file was loaded.
    bool importDefinition(platform::Services& services, const std::string& programTitle,
                          const std::string& programFolder);

    ExportDefinition definition;
};

} // namespace brixa::exporting
