#pragma once

#include "export/ExportMap.h"

#include <string>

namespace brixa::platform {
class Services;
class SettingsStore;
} // namespace brixa::platform

namespace brixa::exporting {

inline constexpr const char* kTileOffsetHelpText =
    "Tile Index Offset allows you to offset the tile index (stored with each tile in your map) "
    "at export time.\n\nNOTE: it is the responsibility of the programmer to ensure that the "
    "tile data is loaded into the correct tile memory offset.\n\nWARNING: if the number of "
    "tiles in the map to be exported cannot fit into the reduced space caused by offsetting the "
    "data, the map export will abort, notifying you of the error.";
inline constexpr const char* kBankOffsetHelpText =
    "Bank Offset allows you to offset the palette index (stored with each tile in your map) at "
    "export time.\n\nNOTE: it is the responsibility of the programmer to ensure that the "
    "palette data is loaded into the correct palette memory offset.\n\nWARNING: if the number "
    "of palettes in the map to be exported cannot fit into the reduced space caused by "
    "offsetting the data, the map export will abort, notifying you of the error.";

// The Export dialog in front of the "Header" and "Binary" exports: folder,
// offsets, colour sliders and the map arrays' order, kept in the "Settings"
// section.
class ExportDialogModel {
public:
    enum class Mode { Header, Raw };

    explicit ExportDialogModel(Mode mode) : mode_(mode) {}

    std::string title(const std::string& programTitle) const;

    // Every control from the settings; the folder defaults to the home folder.
    void load(const platform::SettingsStore& settings);
    // OK: the folder, the slider positions and the tile offset.
    void save(platform::SettingsStore& settings) const;

    // "...": the folder browser; a chosen folder is stored at once.
    void chooseFolder(platform::Services& services, platform::SettingsStore& settings);
    // "Reset": both colour sliders back to 100; the bank offset stays.
    void resetColours();
    void showTileOffsetHelp(platform::Services& services, const std::string& programTitle) const;
    void showBankOffsetHelp(platform::Services& services, const std::string& programTitle) const;

    // The labels beside the sliders.
    std::string bankOffsetLabel() const { return std::to_string(bankOffset); }
    std::string saturationLabel() const { return std::to_string(saturation - 100) + "%"; }
    std::string luminanceLabel() const { return std::to_string(luminance - 100) + "%"; }

    // The tile offset edit's number (digits only; empty or too long gives 0).
    int tileOffset() const;
    // What the export runs with after OK: the folder with one trailing slash.
    ExportOptions options() const;

    std::string folder;
    int bankOffset = 0; // slider 0..15
    std::string tileOffsetText = "0";
    int saturation = 100;      // slider 0..200
    int luminance = 100;       // slider 0..200
    bool screenBlocks = false; // map arrays in screen-block order

private:
    Mode mode_;
};

} // namespace brixa::exporting
