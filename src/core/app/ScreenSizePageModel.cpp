/*
 * Holds the two texts of the screen size page and moves them between the settings and the view.
 * load fills them, with 0 for a size not stored, and size parses them afresh on each call, so
 * edits count at once.
 */
#include "app/ScreenSizePageModel.h"

#include "base/SettingsTable.h"
#include "base/TypedNumber.h"
#include "platform/SettingsStore.h"

namespace brixa::app {

namespace {

using base::Setting;

} // namespace

void ScreenSizePageModel::load(const platform::SettingsStore& settings) {
    widthText = std::to_string(base::ReadSettingInt(settings, Setting::ScreenWidth, 0));
    heightText = std::to_string(base::ReadSettingInt(settings, Setting::ScreenHeight, 0));
}

ScreenSizePageModel::Pixels ScreenSizePageModel::size() const {
    return {base::ParseTypedWholeNumber(widthText), base::ParseTypedWholeNumber(heightText)};
}

ScreenSizePageModel::Pixels ScreenSizePageModel::save(platform::SettingsStore& settings) const {
    // Parsed once, so the stored and the returned size agree.
    const Pixels pixels = size();
    base::WriteSettingInt(settings, Setting::ScreenWidth, pixels.width);
    base::WriteSettingInt(settings, Setting::ScreenHeight, pixels.height);
    return pixels;
}

} // namespace brixa::app
