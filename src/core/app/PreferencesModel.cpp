#include "app/PreferencesModel.h"

namespace brixa::app {

void PreferencesModel::load(const platform::SettingsStore& settings) {
    undoLevels.load(settings);
    defaultPaths.load(settings);
    screenSize.load(settings);
    colors.load(settings);
}

ScreenSizePageModel::Pixels PreferencesModel::save(platform::SettingsStore& settings,
                                                   model::UndoHistory& undo) const {
    undoLevels.save(settings, undo);
    defaultPaths.save(settings);
    colors.save(settings);
    return screenSize.save(settings);
}

} // namespace brixa::app
