#include "app/ScreenSizePageModel.h"

#include "base/TypedNumber.h"
#include "platform/SettingsStore.h"

namespace brixa::app {

namespace {

constexpr const char* kSection = "Settings";

} // namespace

void ScreenSizePageModel::load(const platform::SettingsStore& settings) {
    widthText = std::to_string(settings.readInt(kSection, "ScreenWidth", 0));
    heightText = std::to_string(settings.readInt(kSection, "ScreenHeight", 0));
}

ScreenSizePageModel::Pixels ScreenSizePageModel::size() const {
    return {base::ParseTypedWholeNumber(widthText), base::ParseTypedWholeNumber(heightText)};
}

ScreenSizePageModel::Pixels ScreenSizePageModel::save(platform::SettingsStore& settings) const {
    const Pixels pixels = size();
    settings.writeInt(kSection, "ScreenWidth", pixels.width);
    settings.writeInt(kSection, "ScreenHeight", pixels.height);
    return pixels;
}

} // namespace brixa::app
