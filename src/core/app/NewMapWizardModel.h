#pragma once

#include "app/QuerySaveChanges.h"
#include "model/LayerSizeUnit.h"
#include "model/NewMap.h"
#include "model/Workspace.h"

#include <optional>
#include <string>

namespace brixa::platform {
class Services;
class SettingsStore;
} // namespace brixa::platform

namespace brixa::app {

inline constexpr const char* kUnoptimisedHelpText =
    "Un-optimized mode will allow you to only load a single tileset.\nAt export time, this "
    "tileset will be dumped with no attempt to remove any redundant or unused tiles or "
    "palettes.\n\nAll other Brixa features will remain intact.";

// The target screen in tiles, which bounds the size of every new layer.
struct ScreenTiles {
    int width = 30;
    int height = 20;
};

// The entries of the primary layer's unit lists, in their order: the last
// three of a secondary layer's (model::kLayerSizeUnitNames).
inline constexpr const char* kPrimaryUnitNames[] = {"Tiles", "Screens", "Pixels"};

// The rules of the Create New Map Wizard, without any window: its fields as
// typed, which groups are enabled, the checks of OK in their order, the
// settings it remembers and the new map it makes.
class NewMapWizardModel {
public:
    // A secondary layer's group of fields.
    struct SecondaryFields {
        bool enabled = false;
        std::string name;
        std::string widthText;
        std::string heightText;
        int widthUnit = 0; // index into model::kLayerSizeUnitNames
        int heightUnit = 0;
        model::BackgroundKind background = model::BackgroundKind::Regular4;
    };

    enum class Outcome {
        Refused,   // a field failed its check (message shown); the dialog stays open
        Abandoned, // the open map was not let go; the dialog closes, nothing changed
        Created,   // the new map is there; the dialog closes
    };

    static std::string caption(const std::string& programTitle) {
        return programTitle + " - Create New Map Wizard";
    }

    // Every field from the settings, then the group rules.
    void load(const platform::SettingsStore& settings);

    // The "Enable" boxes. Switching the second layer off switches the third
    // off too; the third can only be switched on while the second is on.
    void setSecondEnabled(bool enabled);
    void setThirdEnabled(bool enabled);
    bool secondGroupEnabled() const { return second.enabled; }
    bool thirdEnableBoxEnabled() const { return second.enabled; }
    bool thirdGroupEnabled() const { return third.enabled; }

    // The first failing check of OK, as the text of a warning; nothing when
    // every field is fine. Only enabled secondary layers are checked.
    std::optional<std::string> validate(ScreenTiles screen) const;

    // The new map's layers from the fields; meaningful once validate() passed.
    model::NewMapLayers layers(ScreenTiles screen) const;

    // The video mode the layers' background kinds need ("Video mode 1: ..."),
    // or why no mode shows them.
    std::string videoModeText(ScreenTiles screen) const;

    // OK: the checks (a refusal is shown as a warning), the question about
    // the open map, the settings, the new layers and the window title.
    Outcome accept(model::Workspace& workspace, ScreenTiles screen,
                   const SaveMapFunction& saveMap) const;

    // The "?" button beside "Use un-optimized mode".
    static void showUnoptimisedHelp(platform::Services& services, const std::string& programTitle);

    std::string primaryName;
    model::BackgroundKind primaryBackground = model::BackgroundKind::Regular4;
    std::string widthText;
    std::string heightText;
    int widthUnit = 0; // index into kPrimaryUnitNames
    int heightUnit = 0;
    bool hasCollision = true;
    bool hasEntity = false;
    SecondaryFields second;
    SecondaryFields third;
    bool unoptimised = false;

private:
    struct PrimarySize {
        int width = 0;
        int height = 0;
    };

    PrimarySize primarySize(ScreenTiles screen) const;
    // The settings written before the map is made, the field texts as OK
    // rewrites them.
    void saveFields(platform::SettingsStore& settings) const;
};

} // namespace brixa::app
