#pragma once

#include <string>

namespace brixa::model {
class UndoHistory;
}
namespace brixa::platform {
class Services;
class SettingsStore;
} // namespace brixa::platform

namespace brixa::app {

inline constexpr const char* kUnlimitedUndoQuestion =
    "Selecting this option gives brixa the freedom to potentially consume large amounts of "
    "memory.  If your system becomes low on memory, applications may begin to behave "
    "erratically or exhibit poor performance.  Are you sure you'd like to use this feature?";

// The "Undo Levels" page: the depth of the undo history as a slider of nine
// positions (1, 5, 10 ... 40 levels) or "Unlimited", and the memory the
// history may hold, whichever limit comes first.
class UndoLevelsPageModel {
public:
    static constexpr int kLastPosition = 8;
    static constexpr int kMinMemoryMiB = 16;
    static constexpr int kMaxMemoryMiB = 16384;

    void load(const platform::SettingsStore& settings);
    // The "Unlimited" box clicked into `checked`: ticking it asks first and
    // stays clear unless the answer is Yes.
    void setUnlimited(bool checked, platform::Services& services, const std::string& programTitle);
    // Writes the depth and the memory and gives them to the undo history at once.
    void save(platform::SettingsStore& settings, model::UndoHistory& undo) const;

    bool sliderEnabled() const { return !unlimited; }
    // The number beside the slider.
    std::string levelsLabel() const { return std::to_string(levelsAt(position)); }
    // -1 for unlimited, else the slider's number of levels.
    int levels() const { return unlimited ? -1 : levelsAt(position); }

    static int levelsAt(int position) { return position > 0 ? position * 5 : 1; }

    int position = 0; // 0..kLastPosition
    bool unlimited = true;
    int memoryMiB = 256;
};

} // namespace brixa::app
