#include "app/NewMapWizardModel.h"

#include "base/TypedNumber.h"
#include "layers/LayerNames.h"
#include "model/LayerSizeUnit.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"

#include <cstdio>
#include <iterator>

namespace brixa::app {

namespace {

using platform::MessageButtons;
using platform::MessageIcon;

constexpr const char* kSection = "Settings";
constexpr int kMaxLayerSide = 1024;

constexpr int kPrimaryUnitCount = static_cast<int>(std::size(kPrimaryUnitNames));
constexpr int kSecondaryUnitCount = static_cast<int>(std::size(kSecondaryUnitNames));

// The settings of one secondary layer's group.
struct SecondaryKeys {
    const char* use;
    const char* name;
    const char* width;
    const char* height;
    const char* widthUnit;
    const char* heightUnit;
    const char* defaultName;
    const char* defaultValue;
};

constexpr SecondaryKeys kSecondKeys{"UseLayer2", "Layer2Name", "Parallax2A", "Parallax2B",
                                    "Units2A",   "Units2B",    "BG_Layer1",  "0.5"};
constexpr SecondaryKeys kThirdKeys{"UseLayer3", "Layer3Name", "Parallax3A", "Parallax3B",
                                   "Units3A",   "Units3B",    "BG_Layer2",  "0.25"};

int unitIndex(int stored, int count) {
    return stored >= 0 && stored < count ? stored : 0;
}

model::LayerSizeUnit primaryUnit(int index) {
    return static_cast<model::LayerSizeUnit>(unitIndex(index, kPrimaryUnitCount) + 1);
}

model::LayerSizeUnit secondaryUnit(int index) {
    return static_cast<model::LayerSizeUnit>(unitIndex(index, kSecondaryUnitCount));
}

std::string sizeMessage(ScreenTiles screen) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "Map sizes must be no smaller than (%i,%i) tiles and no larger than (%i,%i) "
                  "tiles.\n\nPlease choose a valid size.",
                  screen.width, screen.height, kMaxLayerSide, kMaxLayerSide);
    return text;
}

bool sizeFits(int width, int height, ScreenTiles screen) {
    return width >= screen.width && width <= kMaxLayerSide && height >= screen.height &&
           height <= kMaxLayerSide;
}

model::NewMapSecondLayer secondaryLayer(const NewMapWizardModel::SecondaryFields& fields,
                                        int primaryWidth, int primaryHeight, ScreenTiles screen) {
    const model::LayerAxis across =
        model::LayerAxisFromUnit(base::ParseTypedDecimal(fields.widthText),
                                 secondaryUnit(fields.widthUnit), primaryWidth, screen.width);
    const model::LayerAxis down =
        model::LayerAxisFromUnit(base::ParseTypedDecimal(fields.heightText),
                                 secondaryUnit(fields.heightUnit), primaryHeight, screen.height);
    return {fields.name, across.size, down.size, across.parallax, down.parallax};
}

std::optional<std::string> checkSecondary(const NewMapWizardModel::SecondaryFields& fields,
                                          int layerNumber, int primaryWidth, int primaryHeight,
                                          ScreenTiles screen) {
    const model::NewMapSecondLayer layer =
        secondaryLayer(fields, primaryWidth, primaryHeight, screen);
    auto factorFits = [](float factor) { return factor >= 0.0f && factor <= 2.0f; };
    const std::string number = std::to_string(layerNumber);
    if (!factorFits(layer.parallaxX) || !factorFits(layer.parallaxY))
        return "Layer " + number +
               " has an invalid parallax amount.  Parallax must be between 0.0 and 2.0.";
    if (!sizeFits(layer.width, layer.height, screen))
        return sizeMessage(screen);
    if (!layers::IsValidCName(fields.name))
        return "The name for layer " + number +
               " is not a valid C variable name.  Valid names consist of alphanumeric text and "
               "underscores.\n\nPlease enter a valid name to continue.";
    return std::nullopt;
}

// A secondary value as OK stores it: two decimals for a scroll factor, the
// whole number otherwise ("64.7" in tiles is remembered as "64").
std::string storedSecondaryValue(const std::string& text, int unit) {
    if (secondaryUnit(unit) != model::LayerSizeUnit::Parallax)
        return std::to_string(base::ParseTypedWholeNumber(text));
    char formatted[400];
    std::snprintf(formatted, sizeof formatted, "%0.2f", base::ParseTypedDecimal(text));
    return formatted;
}

void loadSecondary(const platform::SettingsStore& settings, const SecondaryKeys& keys,
                   NewMapWizardModel::SecondaryFields& fields) {
    fields.enabled = settings.readInt(kSection, keys.use, 0) != 0;
    fields.name = settings.readString(kSection, keys.name, keys.defaultName);
    fields.widthText = settings.readString(kSection, keys.width, keys.defaultValue);
    fields.heightText = settings.readString(kSection, keys.height, keys.defaultValue);
    fields.widthUnit =
        unitIndex(settings.readInt(kSection, keys.widthUnit, 0), kSecondaryUnitCount);
    fields.heightUnit =
        unitIndex(settings.readInt(kSection, keys.heightUnit, 0), kSecondaryUnitCount);
}

void saveSecondaryValues(platform::SettingsStore& settings, const SecondaryKeys& keys,
                         const NewMapWizardModel::SecondaryFields& fields) {
    settings.writeString(kSection, keys.width,
                         storedSecondaryValue(fields.widthText, fields.widthUnit));
    settings.writeString(kSection, keys.height,
                         storedSecondaryValue(fields.heightText, fields.heightUnit));
}

} // namespace

void NewMapWizardModel::load(const platform::SettingsStore& settings) {
    primaryName = settings.readString(kSection, "Layer1Name", "BG_Layer0");
    widthText = settings.readString(kSection, "DefMapWidth", "128");
    heightText = settings.readString(kSection, "DefMapHeight", "64");
    widthUnit = unitIndex(settings.readInt(kSection, "Units1A", 0), kPrimaryUnitCount);
    heightUnit = unitIndex(settings.readInt(kSection, "Units1B", 0), kPrimaryUnitCount);
    hasCollision = settings.readInt(kSection, "HasCollision", 1) != 0;
    hasEntity = settings.readInt(kSection, "HasEntity", 0) != 0;
    loadSecondary(settings, kSecondKeys, second);
    loadSecondary(settings, kThirdKeys, third);
    unoptimised = false;
    setSecondEnabled(second.enabled);
}

void NewMapWizardModel::setSecondEnabled(bool enabled) {
    second.enabled = enabled;
    if (!enabled)
        third.enabled = false;
}

void NewMapWizardModel::setThirdEnabled(bool enabled) {
    third.enabled = enabled && second.enabled;
}

NewMapWizardModel::PrimarySize NewMapWizardModel::primarySize(ScreenTiles screen) const {
    const model::LayerAxis across = model::LayerAxisFromUnit(
        base::ParseTypedWholeNumber(widthText), primaryUnit(widthUnit), 0, screen.width);
    const model::LayerAxis down = model::LayerAxisFromUnit(
        base::ParseTypedWholeNumber(heightText), primaryUnit(heightUnit), 0, screen.height);
    return {across.size, down.size};
}

std::optional<std::string> NewMapWizardModel::validate(ScreenTiles screen) const {
    // Names are checked as typed: unlike the Add Layer dialog, the wizard
    // does not turn blanks into underscores first.
    if (!layers::IsValidCName(primaryName))
        return std::string(
            "The primary layer name you have entered is not a valid C variable name.  Valid "
            "names consist of alphanumeric text and underscores.\n\nPlease enter a valid name to "
            "continue.");
    const PrimarySize primary = primarySize(screen);
    if (!sizeFits(primary.width, primary.height, screen))
        return sizeMessage(screen);
    if (second.enabled) {
        if (auto refusal = checkSecondary(second, 2, primary.width, primary.height, screen))
            return refusal;
    }
    if (third.enabled) {
        if (auto refusal = checkSecondary(third, 3, primary.width, primary.height, screen))
            return refusal;
    }
    return std::nullopt;
}

model::NewMapLayers NewMapWizardModel::layers(ScreenTiles screen) const {
    const PrimarySize primary = primarySize(screen);
    model::NewMapLayers out;
    out.entityLayer = hasEntity;
    out.collisionLayer = hasCollision;
    out.primaryName = primaryName;
    out.width = primary.width;
    out.height = primary.height;
    if (second.enabled)
        out.second = secondaryLayer(second, primary.width, primary.height, screen);
    if (third.enabled)
        out.third = secondaryLayer(third, primary.width, primary.height, screen);
    out.unoptimised = unoptimised;
    return out;
}

void NewMapWizardModel::saveFields(platform::SettingsStore& settings) const {
    settings.writeInt(kSection, "Units1A", widthUnit);
    settings.writeInt(kSection, "Units1B", heightUnit);
    settings.writeString(kSection, "DefMapWidth", widthText);
    settings.writeString(kSection, "DefMapHeight", heightText);
    saveSecondaryValues(settings, kSecondKeys, second);
    saveSecondaryValues(settings, kThirdKeys, third);
    settings.writeInt(kSection, kSecondKeys.widthUnit, second.widthUnit);
    settings.writeInt(kSection, kSecondKeys.heightUnit, second.heightUnit);
    settings.writeInt(kSection, kThirdKeys.widthUnit, third.widthUnit);
    settings.writeInt(kSection, kThirdKeys.heightUnit, third.heightUnit);
    settings.writeString(kSection, "Layer1Name", primaryName);
    settings.writeString(kSection, kSecondKeys.name, second.name);
    settings.writeString(kSection, kThirdKeys.name, third.name);
}

NewMapWizardModel::Outcome NewMapWizardModel::accept(model::Workspace& workspace,
                                                     ScreenTiles screen,
                                                     const SaveMapFunction& saveMap) const {
    if (auto refusal = validate(screen)) {
        workspace.services.messageBox(workspace.title, *refusal, MessageIcon::Warning,
                                      MessageButtons::Ok);
        return Outcome::Refused;
    }
    if (!QuerySaveChanges(workspace, saveMap))
        return Outcome::Abandoned;

    platform::SettingsStore& settings = workspace.settings;
    saveFields(settings);
    settings.writeInt(kSection, "HasEntity", hasEntity ? 1 : 0);
    settings.writeInt(kSection, "HasCollision", hasCollision ? 1 : 0);
    model::CreateNewMapLayers(workspace, layers(screen));
    settings.writeInt(kSection, kSecondKeys.use, second.enabled ? 1 : 0);
    settings.writeInt(kSection, kThirdKeys.use, third.enabled ? 1 : 0);
    workspace.services.setWindowTitle(
        workspace.caption(unoptimised ? "New Map  (Un-opt. mode)" : "New Map"));
    return Outcome::Created;
}

void NewMapWizardModel::showUnoptimisedHelp(platform::Services& services,
                                            const std::string& programTitle) {
    services.messageBox(programTitle, kUnoptimisedHelpText, MessageIcon::None, MessageButtons::Ok);
}

} // namespace brixa::app
