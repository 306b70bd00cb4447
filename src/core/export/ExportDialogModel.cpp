/*
 * Holds the export dialog's state between the stored settings and the export itself. load() fills
 * the fields, the dialog's controls change them, and save() puts them back under the same setting
 * names. options() then turns them into the values the export runs with, normalising the folder
 * and recentring the colour sliders around zero. The tile offset stays text while it is edited,
 * and tileOffset() is the single place that turns it into a number, for both save() and options().
 */
#include "export/ExportDialogModel.h"

#include "base/SettingsTable.h"
#include "export/ExportPaths.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"

#include <algorithm>
#include <charconv>

namespace brixa::exporting {

using base::ReadSettingInt;
using base::Setting;
using base::WriteSettingInt;
using platform::MessageButtons;
using platform::MessageIcon;

std::string ExportDialogModel::title(const std::string& programTitle) const {
    return programTitle + (mode_ == Mode::Header ? " - Export To Header" : " - Export To Raw");
}

void ExportDialogModel::load(const platform::SettingsStore& settings) {
    folder = base::ReadSettingString(settings, Setting::ExportHeaderPath, DefaultExportFolder());
    // Clamped because a stored value may lie outside the slider's range; a stored 20 becomes 15.
    bankOffset = std::clamp(ReadSettingInt(settings, Setting::BankOffset), 0, 15);
    // A negative stored offset becomes 0, since tileOffset() accepts digits only.
    tileOffsetText = std::to_string(std::max(ReadSettingInt(settings, Setting::TileOffset), 0));
    saturation = std::clamp(ReadSettingInt(settings, Setting::Saturation), 0, 200);
    luminance = std::clamp(ReadSettingInt(settings, Setting::Luminance), 0, 200);
    screenBlocks = ReadSettingInt(settings, Setting::ExportScreenBlocks) != 0;
}

void ExportDialogModel::save(platform::SettingsStore& settings) const {
    base::WriteSettingString(settings, Setting::ExportHeaderPath, folder);
    WriteSettingInt(settings, Setting::BankOffset, bankOffset);
    WriteSettingInt(settings, Setting::Saturation, saturation);
    WriteSettingInt(settings, Setting::Luminance, luminance);
    WriteSettingInt(settings, Setting::ExportScreenBlocks, screenBlocks ? 1 : 0);
    // The parsed number is stored, not the text, so "12a" is saved as 0.
    WriteSettingInt(settings, Setting::TileOffset, tileOffset());
}

void ExportDialogModel::chooseFolder(platform::Services& services,
                                     platform::SettingsStore& settings) {
    if (auto chosen = services.chooseFolder("Save Path", folder)) {
        folder = *chosen;
        // Stored here and not left to save(), so the chosen folder is kept even when save() is
        // never called. A cancelled browser changes nothing.
        base::WriteSettingString(settings, Setting::ExportHeaderPath, folder);
    }
}

void ExportDialogModel::resetColours() {
    saturation = 100;
    luminance = 100;
}

void ExportDialogModel::showTileOffsetHelp(platform::Services& services,
                                           const std::string& programTitle) const {
    services.messageBox(programTitle + " - Tile Index Offset", kTileOffsetHelpText,
                        MessageIcon::Information, MessageButtons::Ok);
}

void ExportDialogModel::showBankOffsetHelp(platform::Services& services,
                                           const std::string& programTitle) const {
    services.messageBox(programTitle + " - Palette Bank Offset", kBankOffsetHelpText,
                        MessageIcon::Information, MessageButtons::Ok);
}

int ExportDialogModel::tileOffset() const {
    int value = 0;
    const char* begin = tileOffsetText.data();
    const char* end = begin + tileOffsetText.size();
    // Checked first because from_chars would accept a leading minus and stop quietly at the first
    // other character: "-5" would give -5 and "12a" would give 12. Here both give 0.
    if (std::find_if(begin, end, [](char c) { return c < '0' || c > '9'; }) != end)
        return 0;
    const auto result = std::from_chars(begin, end, value);
    // Empty text and a number too large for int both set an error code and end as 0.
    return result.ec == std::errc() ? value : 0;
}

ExportOptions ExportDialogModel::options() const {
    ExportOptions out;
    out.path = NormaliseExportFolder(folder);
    out.paletteBankOffset = bankOffset;
    out.tileIndexOffset = tileOffset();
    // The slider's middle, 100, means no change: 130 gives +30 and 0 gives -100.
    out.saturationDelta = saturation - 100;
    out.luminanceDelta = luminance - 100;
    out.mapLayout = screenBlocks ? MapLayout::ScreenBlocks : MapLayout::Cells;
    return out;
}

} // namespace brixa::exporting
