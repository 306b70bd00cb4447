#pragma once

#include "platform/SettingsStore.h"

#include <array>
#include <cstddef>
#include <string>

// Every value of the "Settings" section: its key, its type, the default a
// reader falls back to and whether start-up installs it. Code names a value by
// its `Setting` and never spells the key itself, so the table is the one
// place a key or a default is written.
namespace brixa::base {

inline constexpr const char* kSettingsSection = "Settings";
// The export definition's own section; its keys belong to the definition.
inline constexpr const char* kExportingSection = "Exporting";

enum class SettingType { Int, String };

// In the order of the table below (checked at compile time).
enum class Setting {
    CollisionTileColor,
    BrushWarningColor,
    MapGridColor,
    MapSelectionColor,
    MapDrawSelectionColor,
    CollisionFocusColor,
    CollisionActiveColor,
    CollisionInactiveColor,
    MapFocusColor,
    MapActiveColor,
    MapInactiveColor,
    TileGridColor,
    TileSelectionColor,
    TileDrawSelectionColor,
    TilesetFocusColor,
    TilesetActiveColor,
    TilesetInactiveColor,
    BrushAlphaValue,
    LayerAlphaValue,
    CollisionLayerAlphaValue,
    DefMapPath,
    UseDefMapPath,
    DefTilesetPath,
    UseDefTilesetPath,
    ScreenWidth,
    ScreenHeight,
    LastMapPath,
    LastTilesetPath,
    ClearColor,
    MapGrid,
    TileGrid,
    MapGridAlpha,
    TileGridAlpha,
    GbaMask,
    CenteredView,
    ShowLayerBounds,
    MapPageScale,
    TilePageScale,
    UndoLevels,
    UndoMemory,
    Layer1Name,
    Units1A,
    Units1B,
    DefMapWidth,
    DefMapHeight,
    HasCollision,
    HasEntity,
    UseLayer2,
    UseLayer3,
    Layer2Name,
    Layer3Name,
    Parallax2A,
    Parallax2B,
    Parallax3A,
    Parallax3B,
    Units2A,
    Units2B,
    Units3A,
    Units3B,
    ResizeAnchor,
    ResizeStretchAcross,
    ResizeStretchDown,
    ResizeKeepSize,
    ExportHeaderPath,
    BankOffset,
    TileOffset,
    Saturation,
    Luminance,
    ExportScreenBlocks,
    RecoveryDelay,
    ShowBackdrop,
    TiledExportPath,
    TiledExportCsv,
    TiledExportEmbed,
    MapDrawing,
};

struct SettingDefinition {
    Setting id;
    const char* name;
    SettingType type;
    int intDefault;            // Int values
    const char* stringDefault; // String values
    bool installedAtStartup;
};

// A colour as it is stored: red in bits 0-7, green 8-15, blue 16-23.
constexpr int StoredColour(int red, int green, int blue) {
    return red | green << 8 | blue << 16;
}

namespace detail {

constexpr SettingDefinition colour(Setting id, const char* name, int r, int g, int b) {
    return {id, name, SettingType::Int, StoredColour(r, g, b), "", true};
}
constexpr SettingDefinition integer(Setting id, const char* name, int value,
                                    bool atStartup = false) {
    return {id, name, SettingType::Int, value, "", atStartup};
}
constexpr SettingDefinition text(Setting id, const char* name, const char* value,
                                 bool atStartup = false) {
    return {id, name, SettingType::String, 0, value, atStartup};
}

} // namespace detail

// Start-up installs the entries marked so, in this order.
inline constexpr auto kSettingsTable = [] {
    using S = Setting;
    using namespace detail;
    constexpr bool kStartup = true;
    return std::array{
        colour(S::CollisionTileColor, "CollisionTileColor", 255, 255, 0),
        colour(S::BrushWarningColor, "BrushWarningColor", 255, 0, 0),
        colour(S::MapGridColor, "MapGridColor", 255, 255, 255),
        colour(S::MapSelectionColor, "MapSelectionColor", 255, 255, 0),
        colour(S::MapDrawSelectionColor, "MapDrawSelectionColor", 255, 0, 0),
        // The six tab colours are installed and read, but nothing draws with them.
        colour(S::CollisionFocusColor, "CollisionFocusColor", 255, 200, 26),
        colour(S::CollisionActiveColor, "CollisionActiveColor", 255, 128, 26),
        colour(S::CollisionInactiveColor, "CollisionInactiveColor", 0, 178, 200),
        colour(S::MapFocusColor, "MapFocusColor", 80, 200, 255),
        colour(S::MapActiveColor, "MapActiveColor", 255, 26, 26),
        colour(S::MapInactiveColor, "MapInactiveColor", 0, 60, 200),
        colour(S::TileGridColor, "TileGridColor", 255, 255, 255),
        colour(S::TileSelectionColor, "TileSelectionColor", 255, 255, 0),
        colour(S::TileDrawSelectionColor, "TileDrawSelectionColor", 255, 0, 0),
        colour(S::TilesetFocusColor, "TilesetFocusColor", 80, 200, 255),
        colour(S::TilesetActiveColor, "TilesetActiveColor", 255, 26, 26),
        colour(S::TilesetInactiveColor, "TilesetInactiveColor", 0, 60, 200),
        // Alphas 0..15.
        integer(S::BrushAlphaValue, "BrushAlphaValue", 11, kStartup),
        integer(S::LayerAlphaValue, "LayerAlphaValue", 8, kStartup),
        integer(S::CollisionLayerAlphaValue, "CollisionLayerAlphaValue", 8, kStartup),
        text(S::DefMapPath, "DefMapPath", "", kStartup),
        integer(S::UseDefMapPath, "UseDefMapPath", 0, kStartup),
        text(S::DefTilesetPath, "DefTilesetPath", "", kStartup),
        integer(S::UseDefTilesetPath, "UseDefTilesetPath", 0, kStartup),
        integer(S::ScreenWidth, "ScreenWidth", 240, kStartup),
        integer(S::ScreenHeight, "ScreenHeight", 160, kStartup),
        text(S::LastMapPath, "LastMapPath", ""),
        text(S::LastTilesetPath, "LastTilesetPath", ""),
        // Red, green, blue, alpha in 0.0..1.0.
        text(S::ClearColor, "ClearColor", "0 0 0 0"),
        integer(S::MapGrid, "MapGrid", 1),
        integer(S::TileGrid, "TileGrid", 0),
        integer(S::MapGridAlpha, "MapGridAlpha", 1),
        integer(S::TileGridAlpha, "TileGridAlpha", 1),
        integer(S::GbaMask, "GBA_Mask", 0),
        integer(S::CenteredView, "CenteredView", 0),
        integer(S::ShowLayerBounds, "ShowLayerBounds", 1),
        text(S::MapPageScale, "MapPageScale", "2.0"),
        text(S::TilePageScale, "TilePageScale", "2.0"),
        // -1 = unlimited (bounded by the memory below), else 1..40.
        integer(S::UndoLevels, "UndoLevels", -1),
        // What the undo history may hold, in MiB.
        integer(S::UndoMemory, "UndoMemoryMiB", 256),
        // The New Map Wizard's fields.
        text(S::Layer1Name, "Layer1Name", "BG_Layer0"),
        integer(S::Units1A, "Units1A", 0),
        integer(S::Units1B, "Units1B", 0),
        text(S::DefMapWidth, "DefMapWidth", "128"),
        text(S::DefMapHeight, "DefMapHeight", "64"),
        integer(S::HasCollision, "HasCollision", 1),
        integer(S::HasEntity, "HasEntity", 0),
        integer(S::UseLayer2, "UseLayer2", 0),
        integer(S::UseLayer3, "UseLayer3", 0),
        text(S::Layer2Name, "Layer2Name", "BG_Layer1"),
        text(S::Layer3Name, "Layer3Name", "BG_Layer2"),
        text(S::Parallax2A, "Parallax2A", "0.5"),
        text(S::Parallax2B, "Parallax2B", "0.5"),
        text(S::Parallax3A, "Parallax3A", "0.25"),
        text(S::Parallax3B, "Parallax3B", "0.25"),
        integer(S::Units2A, "Units2A", 0),
        integer(S::Units2B, "Units2B", 0),
        integer(S::Units3A, "Units3A", 0),
        integer(S::Units3B, "Units3B", 0),
        // The Resize Layer dialog's choices: the anchor (0..8, rows from the
        // top-left), the stretch boxes and how secondary layers follow.
        integer(S::ResizeAnchor, "ResizeAnchor", 4),
        integer(S::ResizeStretchAcross, "ResizeStretchAcross", 0),
        integer(S::ResizeStretchDown, "ResizeStretchDown", 0),
        integer(S::ResizeKeepSize, "ResizeKeepSize", 0),
        // The export dialog's values. The folder's default is the user's home
        // folder, which only the reader knows (ExportDialogModel).
        text(S::ExportHeaderPath, "ExportHeaderPath", ""),
        integer(S::BankOffset, "BankOffset", 0),
        integer(S::TileOffset, "TileOffset", 0),
        integer(S::Saturation, "Saturation", 100),
        integer(S::Luminance, "Luminance", 100),
        // 1: map arrays in screen-block order; 0: in the map's cell order.
        integer(S::ExportScreenBlocks, "ExportScreenBlocks", 0),
        // Seconds after the last edit before a recovery copy is written; 0: none.
        integer(S::RecoveryDelay, "RecoveryDelay", 20),
        // The map page shows the console's backdrop where no layer draws: 1, or
        // the background colour: 0.
        integer(S::ShowBackdrop, "ShowConsoleBackdrop", 1),
        // Export Map As > Tiled Map: the file last written, CSV cells rather
        // than zlib, tilesets inside the map rather than beside it.
        text(S::TiledExportPath, "TiledExportPath", ""),
        integer(S::TiledExportCsv, "TiledExportCsv", 0),
        integer(S::TiledExportEmbed, "TiledExportEmbed", 0),
        // How the map view is drawn, from the next start: 0 as suits the
        // machine, 1 in software, 2 with OpenGL (see app/MapDrawing.h).
        integer(S::MapDrawing, "MapDrawing", 0),
    };
}();

constexpr bool TableFollowsEnumOrder() {
    for (std::size_t i = 0; i < kSettingsTable.size(); ++i)
        if (kSettingsTable[i].id != Setting(i))
            return false;
    return true;
}
static_assert(TableFollowsEnumOrder(), "kSettingsTable must list the settings in enum order");
static_assert(kSettingsTable.back().id == Setting::MapDrawing, "every setting has a table entry");

constexpr const SettingDefinition& Definition(Setting id) {
    return kSettingsTable[std::size_t(id)];
}

// Reads with the table's default, or with the reader's own where a reader
// has a better one (the view passes its current value).
int ReadSettingInt(const platform::SettingsStore& store, Setting id);
int ReadSettingInt(const platform::SettingsStore& store, Setting id, int defaultValue);
std::string ReadSettingString(const platform::SettingsStore& store, Setting id);
std::string ReadSettingString(const platform::SettingsStore& store, Setting id,
                              const std::string& defaultValue);
void WriteSettingInt(platform::SettingsStore& store, Setting id, int value);
void WriteSettingString(platform::SettingsStore& store, Setting id, const std::string& value);

// Runs at every start before any window: each value marked for start-up is
// read with its default and written back, so a missing one is created and an
// existing one keeps its content.
void InstallDefaultSettings(platform::SettingsStore& store);

} // namespace brixa::base
