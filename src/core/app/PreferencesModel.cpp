/*
 * Hands the settings to each page's own model for reading and writing, and deals itself with the
 * recovery delay and the map drawing, which belong to no page model.
 */
#include "app/PreferencesModel.h"

#include "app/CrashRecovery.h"
#include "base/SettingsTable.h"

#include <algorithm>

namespace brixa::app {

void PreferencesModel::load(const platform::SettingsStore& settings) {
    undoLevels.load(settings);
    recoveryDelay = std::clamp(base::ReadSettingInt(settings, base::Setting::RecoveryDelay), 0,
                               kLongestRecoveryDelay);
    defaultPaths.load(settings);
    screenSize.load(settings);
    drawing = ReadMapDrawing(settings);
    colors.load(settings);
}

ScreenSizePageModel::Pixels PreferencesModel::save(platform::SettingsStore& settings,
                                                   model::UndoHistory& undo) const {
    undoLevels.save(settings, undo);
    // The field is public and may have left its range since load(), so it is clamped again: -5 is
    // stored as 0, which means no recovery copy.
    base::WriteSettingInt(settings, base::Setting::RecoveryDelay,
                          std::clamp(recoveryDelay, 0, kLongestRecoveryDelay));
    defaultPaths.save(settings);
    colors.save(settings);
    const ScreenSizePageModel::Pixels screen = screenSize.save(settings);
    WriteMapDrawing(settings, drawing);
    return screen;
}

} // namespace brixa::app
