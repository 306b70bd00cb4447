#include "export/ExportDialogModel.h"

#include "app/SettingsKeys.h"
#include "export/ExportPaths.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"

#include <algorithm>
#include <charconv>

namespace brixa::exporting {

namespace s = app::settings;
using platform::MessageButtons;
using platform::MessageIcon;

std::string ExportDialogModel::title(const std::string& programTitle) const {
    return programTitle + (mode_ == Mode::Header ? " - Export To Header" : " - Export To Raw");
}

void ExportDialogModel::load(const platform::SettingsStore& settings) {
    folder = settings.readString(s::kSection, s::kExportHeaderPath, DefaultExportFolder());
    bankOffset = std::clamp(settings.readInt(s::kSection, s::kBankOffset, 0), 0, 15);
    tileOffsetText = std::to_string(std::max(settings.readInt(s::kSection, s::kTileOffset, 0), 0));
    saturation = std::clamp(settings.readInt(s::kSection, s::kSaturation, 100), 0, 200);
    luminance = std::clamp(settings.readInt(s::kSection, s::kLuminance, 100), 0, 200);
}

void ExportDialogModel::save(platform::SettingsStore& settings) const {
    settings.writeString(s::kSection, s::kExportHeaderPath, folder);
    settings.writeInt(s::kSection, s::kBankOffset, bankOffset);
    settings.writeInt(s::kSection, s::kSaturation, saturation);
    settings.writeInt(s::kSection, s::kLuminance, luminance);
    settings.writeInt(s::kSection, s::kTileOffset, tileOffset());
}

void ExportDialogModel::chooseFolder(platform::Services& services,
                                     platform::SettingsStore& settings) {
    if (auto chosen = services.chooseFolder("Save Path", folder)) {
        folder = *chosen;
        settings.writeString(s::kSection, s::kExportHeaderPath, folder);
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
    if (std::find_if(begin, end, [](char c) { return c < '0' || c > '9'; }) != end)
        return 0;
    const auto result = std::from_chars(begin, end, value);
    return result.ec == std::errc() ? value : 0;
}

ExportOptions ExportDialogModel::options() const {
    ExportOptions out;
    out.path = NormaliseExportFolder(folder);
    out.paletteBankOffset = bankOffset;
    out.tileIndexOffset = tileOffset();
    out.saturationDelta = saturation - 100;
    out.luminanceDelta = luminance - 100;
    return out;
}

} // namespace brixa::exporting
