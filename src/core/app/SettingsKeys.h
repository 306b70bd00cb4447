/*
 * Gathers the section and key names of the settings as constants, so that code using them shares
 * one spelling.
 */
#pragma once

// Names of the settings the engine reads and writes. Section "Settings" holds
// the program's preferences; "Exporting" the export definition.
namespace brixa::app::settings {

// These strings are the names looked up in the stored settings. Changing one leaves values saved
// under the old name unread, while renaming the constant alone has no effect on them.
inline constexpr const char* kSection = "Settings";
inline constexpr const char* kExportingSection = "Exporting";

inline constexpr const char* kDefMapPath = "DefMapPath";
inline constexpr const char* kUseDefMapPath = "UseDefMapPath";
inline constexpr const char* kLastMapPath = "LastMapPath";
inline constexpr const char* kDefTilesetPath = "DefTilesetPath";
inline constexpr const char* kUseDefTilesetPath = "UseDefTilesetPath";
inline constexpr const char* kLastTilesetPath = "LastTilesetPath";
inline constexpr const char* kUndoLevels = "UndoLevels";
inline constexpr const char* kScreenWidth = "ScreenWidth";
inline constexpr const char* kScreenHeight = "ScreenHeight";

inline constexpr const char* kExportHeaderPath = "ExportHeaderPath";
inline constexpr const char* kBankOffset = "BankOffset";
inline constexpr const char* kTileOffset = "TileOffset";
inline constexpr const char* kSaturation = "Saturation";
inline constexpr const char* kLuminance = "Luminance";

} // namespace brixa::app::settings
