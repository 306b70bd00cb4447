#include "app/UndoLevelsPageModel.h"

#include "model/UndoHistory.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"

#include <algorithm>

namespace brixa::app {

namespace {

constexpr const char* kSection = "Settings";
constexpr const char* kUndoLevels = "UndoLevels";
// The page offers a deeper history than the one the program starts with.
constexpr int kPageDefaultLevels = 10;

} // namespace

void UndoLevelsPageModel::load(const platform::SettingsStore& settings) {
    const int stored = settings.readInt(kSection, kUndoLevels, kPageDefaultLevels);
    unlimited = stored < 0;
    position = unlimited ? 0 : std::min(stored / 5, kLastPosition);
}

void UndoLevelsPageModel::setUnlimited(bool checked, platform::Services& services,
                                       const std::string& programTitle) {
    if (!checked) {
        unlimited = false;
        return;
    }
    unlimited =
        services.messageBox(programTitle, kUnlimitedUndoQuestion, platform::MessageIcon::Warning,
                            platform::MessageButtons::YesNo) == platform::MessageAnswer::Yes;
}

void UndoLevelsPageModel::save(platform::SettingsStore& settings, model::UndoHistory& undo) const {
    settings.writeInt(kSection, kUndoLevels, levels());
    undo.SetUndoLimit(levels());
}

} // namespace brixa::app
