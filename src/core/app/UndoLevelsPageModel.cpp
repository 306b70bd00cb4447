/*
 * Moves the undo limits between the settings store, the page's fields and the live undo history.
 * Loading turns stored numbers into a valid slider position and memory size; saving turns them
 * back through levels().
 */
#include "app/UndoLevelsPageModel.h"

#include "base/SettingsTable.h"
#include "model/UndoHistory.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"

#include <algorithm>

namespace brixa::app {

namespace {

using base::Setting;

} // namespace

void UndoLevelsPageModel::load(const platform::SettingsStore& settings) {
    const int stored = base::ReadSettingInt(settings, Setting::UndoLevels);
    unlimited = stored < 0;
    // Integer division inverts levelsAt: 40 gives position 8, 12 gives 2 (10 levels), 3 gives 0 (1
    // level), and 200 is capped at 8. A negative value never reaches the division.
    position = unlimited ? 0 : std::min(stored / 5, kLastPosition);
    memoryMiB = std::clamp(base::ReadSettingInt(settings, Setting::UndoMemory), kMinMemoryMiB,
                           kMaxMemoryMiB);
}

void UndoLevelsPageModel::setUnlimited(bool checked, platform::Services& services,
                                       const std::string& programTitle) {
    if (!checked) {
        unlimited = false;
        return;
    }
    // The flag is assigned only after the answer arrives, so it keeps its former value while the
    // question is open.
    unlimited =
        services.messageBox(programTitle, kUnlimitedUndoQuestion, platform::MessageIcon::Warning,
                            platform::MessageButtons::YesNo) == platform::MessageAnswer::Yes;
}

void UndoLevelsPageModel::save(platform::SettingsStore& settings, model::UndoHistory& undo) const {
    // Unlimited is stored as -1, which load() recognises by its sign.
    base::WriteSettingInt(settings, Setting::UndoLevels, levels());
    base::WriteSettingInt(settings, Setting::UndoMemory, memoryMiB);
    undo.SetUndoLimit(levels());
    undo.SetMemoryBudgetMiB(memoryMiB);
}

} // namespace brixa::app
