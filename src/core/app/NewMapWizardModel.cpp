/*
 * Holds the rules of the wizard that makes a new map: it loads remembered fields, checks them,
 * turns them into layer sizes and scroll factors, and creates the map. The typed text stays in the
 * fields, and validate(), layers() and videoModeText() each work the sizes out again from it for
 * the screen they are given. Secondary layers are measured against the primary one, so its size is
 * always computed first. accept() runs the whole sequence: check, offer to save the open map,
 * store the settings, create the layers.
 */
#include "app/NewMapWizardModel.h"

#include "base/SettingsTable.h"
#include "base/TypedNumber.h"
#include "export/VideoMemoryPlan.h"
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

using base::Setting;
// The largest side in tiles, for primary and secondary layers alike; the smallest is the screen's
// own size, passed in by the caller.
constexpr int kMaxLayerSide = 1024;

// Taken from the name lists, so adding a unit name also widens the range of indexes that unitIndex
// accepts. The cast keeps the comparison with a possibly negative stored value signed.
constexpr int kPrimaryUnitCount = static_cast<int>(std::size(kPrimaryUnitNames));
constexpr int kSecondaryUnitCount = static_cast<int>(std::size(model::kLayerSizeUnitNames));

// The settings of one secondary layer's group.
struct SecondaryKeys {
    Setting use;
    Setting name;
    // The width and height settings hold a tile count or a scroll factor, depending on the unit
    // settings beside them, so a value and its unit must be read and written together.
    Setting width;
    Setting height;
    Setting widthUnit;
    Setting heightUnit;
};

constexpr SecondaryKeys kSecondKeys{Setting::UseLayer2,  Setting::Layer2Name, Setting::Parallax2A,
                                    Setting::Parallax2B, Setting::Units2A,    Setting::Units2B};
constexpr SecondaryKeys kThirdKeys{Setting::UseLayer3,  Setting::Layer3Name, Setting::Parallax3A,
                                   Setting::Parallax3B, Setting::Units3A,    Setting::Units3B};

// Turns an index outside the list into 0, the first entry. With a count of 4, for example, 3 stays
// 3, while 4 and -1 both become 0.
int unitIndex(int stored, int count) {
    return stored >= 0 && stored < count ? stored : 0;
}

model::LayerSizeUnit primaryUnit(int index) {
    // The primary list leaves out the enum's value 0, so index 0 means enum value 1 and index 1
    // means 2. Reordering LayerSizeUnit or the primary names would break this offset.
    return static_cast<model::LayerSizeUnit>(unitIndex(index, kPrimaryUnitCount) + 1);
}

model::LayerSizeUnit secondaryUnit(int index) {
    // No offset here: the secondary list starts at the enum's value 0, so index and enum value are
    // the same.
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
    // Both ends are allowed. On a screen 30 tiles wide, widths 30 and 1024 pass, while 29 and 1025
    // are refused.
    return width >= screen.width && width <= kMaxLayerSide && height >= screen.height &&
           height <= kMaxLayerSide;
}

model::NewMapSecondLayer secondaryLayer(const NewMapWizardModel::SecondaryFields& fields,
                                        int primaryWidth, int primaryHeight, ScreenTiles screen) {
    // Each axis has its own unit, so a layer can have its width given as a scroll factor and its
    // height in tiles. Whichever was typed, the result carries both a size and a scroll factor for
    // the axis.
    const model::LayerAxis across =
        model::LayerAxisFromUnit(base::ParseTypedDecimal(fields.widthText),
                                 secondaryUnit(fields.widthUnit), primaryWidth, screen.width);
    const model::LayerAxis down =
        model::LayerAxisFromUnit(base::ParseTypedDecimal(fields.heightText),
                                 secondaryUnit(fields.heightUnit), primaryHeight, screen.height);
    return {fields.name, across.size, down.size, across.parallax, down.parallax, fields.background};
}

std::optional<std::string> checkSecondary(const NewMapWizardModel::SecondaryFields& fields,
                                          int layerNumber, int primaryWidth, int primaryHeight,
                                          ScreenTiles screen) {
    // Checks the same converted layer that layers() will later hand over, so what passes here is
    // what gets created. The first problem found is the one reported: scroll factor, then size,
    // then name.
    const model::NewMapSecondLayer layer =
        secondaryLayer(fields, primaryWidth, primaryHeight, screen);
    // 0.0 and 2.0 themselves are accepted, 2.01 is not. A factor that is not a number fails both
    // comparisons and is refused as well.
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
    // Large enough for any double: the biggest has 309 digits before the point, and the sign,
    // point, two decimals and terminator add only five characters. A factor typed as "1.5" is
    // stored as "1.50".
    char formatted[400];
    std::snprintf(formatted, sizeof formatted, "%0.2f", base::ParseTypedDecimal(text));
    return formatted;
}

void loadSecondary(const platform::SettingsStore& settings, const SecondaryKeys& keys,
                   NewMapWizardModel::SecondaryFields& fields) {
    fields.enabled = base::ReadSettingInt(settings, keys.use) != 0;
    fields.name = base::ReadSettingString(settings, keys.name);
    fields.widthText = base::ReadSettingString(settings, keys.width);
    fields.heightText = base::ReadSettingString(settings, keys.height);
    // The index is brought into range on loading, so a damaged setting shows the first unit
    // instead of pointing past the end of the name list.
    fields.widthUnit =
        unitIndex(base::ReadSettingInt(settings, keys.widthUnit), kSecondaryUnitCount);
    fields.heightUnit =
        unitIndex(base::ReadSettingInt(settings, keys.heightUnit), kSecondaryUnitCount);
}

void saveSecondaryValues(platform::SettingsStore& settings, const SecondaryKeys& keys,
                         const NewMapWizardModel::SecondaryFields& fields) {
    // Only the stored copy is rounded or cut; the fields keep the typed text, and the map is made
    // from that.
    base::WriteSettingString(settings, keys.width,
                             storedSecondaryValue(fields.widthText, fields.widthUnit));
    base::WriteSettingString(settings, keys.height,
                             storedSecondaryValue(fields.heightText, fields.heightUnit));
}

} // namespace

void NewMapWizardModel::load(const platform::SettingsStore& settings) {
    primaryName = base::ReadSettingString(settings, Setting::Layer1Name);
    widthText = base::ReadSettingString(settings, Setting::DefMapWidth);
    heightText = base::ReadSettingString(settings, Setting::DefMapHeight);
    widthUnit = unitIndex(base::ReadSettingInt(settings, Setting::Units1A), kPrimaryUnitCount);
    heightUnit = unitIndex(base::ReadSettingInt(settings, Setting::Units1B), kPrimaryUnitCount);
    hasCollision = base::ReadSettingInt(settings, Setting::HasCollision) != 0;
    hasEntity = base::ReadSettingInt(settings, Setting::HasEntity) != 0;
    loadSecondary(settings, kSecondKeys, second);
    loadSecondary(settings, kThirdKeys, third);
    // Not read from the settings, so each load starts with an optimised map.
    unoptimised = false;
    // Run last, once both groups are loaded, to apply the rule that a third layer needs a second.
    // Settings that say second off and third on therefore end with both off.
    setSecondEnabled(second.enabled);
}

// Switching the second layer off takes the third with it; switching it on again does not bring the
// third back.
void NewMapWizardModel::setSecondEnabled(bool enabled) {
    second.enabled = enabled;
    if (!enabled)
        third.enabled = false;
}

void NewMapWizardModel::setThirdEnabled(bool enabled) {
    // A request to enable the third layer is dropped while the second is off.
    third.enabled = enabled && second.enabled;
}

NewMapWizardModel::PrimarySize NewMapWizardModel::primarySize(ScreenTiles screen) const {
    // The primary size is read as a whole number, unlike the secondary values, which may be
    // decimals. The 0 stands where secondaryLayer passes the primary layer's size, as the primary
    // layer has no other layer to be measured against.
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
    // Needed before the secondary checks, since their sizes are worked out from this one. A
    // disabled layer is not checked at all, so bad text left in its fields does not block the
    // wizard.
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
    // Nothing is refused here. accept() calls validate() with the same screen first, whereas
    // videoModeText() may pass on sizes that validate() would reject.
    const PrimarySize primary = primarySize(screen);
    model::NewMapLayers out;
    out.entityLayer = hasEntity;
    out.collisionLayer = hasCollision;
    out.primaryName = primaryName;
    out.primaryBackground = primaryBackground;
    out.width = primary.width;
    out.height = primary.height;
    // A disabled layer leaves its entry empty, and videoModeText() skips it for that reason.
    if (second.enabled)
        out.second = secondaryLayer(second, primary.width, primary.height, screen);
    if (third.enabled)
        out.third = secondaryLayer(third, primary.width, primary.height, screen);
    out.unoptimised = unoptimised;
    return out;
}

std::string NewMapWizardModel::videoModeText(ScreenTiles screen) const {
    const model::NewMapLayers made = layers(screen);
    exporting::PlanRequest request;
    // One tile set with default values stands in for the map's tiles.
    request.tileSets.push_back({});
    // From the bottom: the third layer, the second, then the primary one.
    for (const auto* secondary : {&made.third, &made.second}) {
        if (*secondary)
            request.layers.push_back({(*secondary)->name, (*secondary)->background,
                                      (*secondary)->width, (*secondary)->height});
    }
    request.layers.push_back({made.primaryName, made.primaryBackground, made.width, made.height});
    const exporting::VideoMemoryPlan plan = exporting::PlanVideoMemory(request);
    // Must come before the mode is used: plan.mode serves as an index below, and a refused plan is
    // answered with its reasons instead.
    if (!plan.fits())
        return "No video mode shows these layers:\n" + plan.refusalText();
    // Indexed by mode number, so the order matters and only modes 0 to 2 have a text.
    static const char* const kModes[] = {
        "Video mode 0: up to four regular backgrounds",
        "Video mode 1: two regular backgrounds and an affine one (BG2)",
        "Video mode 2: two affine backgrounds (BG2 and BG3)"};
    return kModes[plan.mode];
}

void NewMapWizardModel::saveFields(platform::SettingsStore& settings) const {
    base::WriteSettingInt(settings, Setting::Units1A, widthUnit);
    base::WriteSettingInt(settings, Setting::Units1B, heightUnit);
    base::WriteSettingString(settings, Setting::DefMapWidth, widthText);
    base::WriteSettingString(settings, Setting::DefMapHeight, heightText);
    // The primary size above is stored just as typed, while these values are first rounded or cut
    // to suit their unit.
    saveSecondaryValues(settings, kSecondKeys, second);
    saveSecondaryValues(settings, kThirdKeys, third);
    base::WriteSettingInt(settings, kSecondKeys.widthUnit, second.widthUnit);
    base::WriteSettingInt(settings, kSecondKeys.heightUnit, second.heightUnit);
    base::WriteSettingInt(settings, kThirdKeys.widthUnit, third.widthUnit);
    base::WriteSettingInt(settings, kThirdKeys.heightUnit, third.heightUnit);
    base::WriteSettingString(settings, Setting::Layer1Name, primaryName);
    base::WriteSettingString(settings, kSecondKeys.name, second.name);
    base::WriteSettingString(settings, kThirdKeys.name, third.name);
}

NewMapWizardModel::Outcome NewMapWizardModel::accept(model::Workspace& workspace,
                                                     ScreenTiles screen,
                                                     const SaveMapFunction& saveMap) const {
    // Comes first, so a refused entry neither asks about the open map nor changes any setting.
    if (auto refusal = validate(screen)) {
        workspace.services.messageBox(workspace.title, *refusal, MessageIcon::Warning,
                                      MessageButtons::Ok);
        return Outcome::Refused;
    }
    // Giving up here leaves the settings untouched too, since nothing has been written yet.
    if (!QuerySaveChanges(workspace, saveMap))
        return Outcome::Abandoned;

    platform::SettingsStore& settings = workspace.settings;
    saveFields(settings);
    base::WriteSettingInt(settings, Setting::HasEntity, hasEntity ? 1 : 0);
    base::WriteSettingInt(settings, Setting::HasCollision, hasCollision ? 1 : 0);
    // The layers are built from the fields, not from the settings just stored, so a scroll factor
    // typed with three decimals is not rounded for this map.
    model::CreateNewMapLayers(workspace, layers(screen));
    base::WriteSettingInt(settings, kSecondKeys.use, second.enabled ? 1 : 0);
    base::WriteSettingInt(settings, kThirdKeys.use, third.enabled ? 1 : 0);
    workspace.services.setWindowTitle(
        workspace.caption(unoptimised ? "New Map  (Un-opt. mode)" : "New Map"));
    return Outcome::Created;
}

void NewMapWizardModel::showUnoptimisedHelp(platform::Services& services,
                                            const std::string& programTitle) {
    services.messageBox(programTitle, kUnoptimisedHelpText, MessageIcon::None, MessageButtons::Ok);
}

} // namespace brixa::app
