/*
 * Checks the state behind the new map wizard without opening a window. Stored settings become text
 * fields and unit choices, validate answers with a refusal text or nothing, and layers turns the
 * same fields into sizes in tiles. The accept tests run the whole path against a workspace that
 * records messages, settings and window titles. There the input is judged first, then unsaved
 * changes are asked about, and settings and layers change after both have passed. The third layer
 * depends on the second, so a test that switches on both through the setters must enable the
 * second first.
 */
#include "app/NewMapWizardModel.h"

#include "fakes/TestWorkspace.h"
#include "model/ProjectEditing.h"

#include <gtest/gtest.h>

namespace brixa::app {
namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
using testing::RecordedMessage;

// The screen measured in tiles. It is the lower bound for a layer's size and also the length of
// one Screens unit, so a width of 2 screens is 60 tiles.
constexpr ScreenTiles kGbaScreen{30, 20};

// The bounds (30,20) are written into the text, so it matches validate for kGbaScreen alone. The
// primary and the secondary layers share it.
const char* kSizeMessage = "Map sizes must be no smaller than (30,20) tiles and no larger than "
                           "(1024,1024) tiles.\n\nPlease choose a valid size.";
const char* kPrimaryNameMessage =
    "The primary layer name you have entered is not a valid C variable name.  Valid names "
    "consist of alphanumeric text and underscores.\n\nPlease enter a valid name to continue.";
const char* kLayer2ParallaxMessage =
    "Layer 2 has an invalid parallax amount.  Parallax must be between 0.0 and 2.0.";
const char* kLayer3ParallaxMessage =
    "Layer 3 has an invalid parallax amount.  Parallax must be between 0.0 and 2.0.";
const char* kLayer2NameMessage =
    "The name for layer 2 is not a valid C variable name.  Valid names consist of alphanumeric "
    "text and underscores.\n\nPlease enter a valid name to continue.";

// Loads from empty settings, so the fields take their built-in defaults. The settings object is
// gone once this returns, so the model must have its own copies.
NewMapWizardModel defaults() {
    testing::MemorySettings empty;
    NewMapWizardModel model;
    model.load(empty);
    return model;
}

// Passed to accept where no save should happen. It uses ADD_FAILURE because the fatal FAIL returns
// without a value, which a function returning bool cannot do. Returning false then reports the
// save as failed.
SaveMapFunction noSave() {
    return [](model::Workspace&) {
        ADD_FAILURE() << "nothing should be saved";
        return false;
    };
}

// The list starts at the bottom layer and next leads upwards, so the names come out in stacking
// order.
std::vector<std::string> namesBottomToTop(const model::MapProject& project) {
    std::vector<std::string> names;
    for (const model::MapLayer* layer = project.firstLayer; layer; layer = layer->next)
        names.push_back(layer->nameString());
    return names;
}

TEST(NewMapWizardModel, OpensWithTheDefaultsWhenNothingIsStored) {
    const NewMapWizardModel model = defaults();
    EXPECT_EQ(model.primaryName, "BG_Layer0");
    EXPECT_EQ(model.widthText, "128");
    EXPECT_EQ(model.heightText, "64");
    EXPECT_EQ(model.widthUnit, 0);
    EXPECT_TRUE(model.hasCollision);
    EXPECT_FALSE(model.hasEntity);
    EXPECT_FALSE(model.second.enabled);
    EXPECT_EQ(model.second.name, "BG_Layer1");
    // This text is a parallax factor, not a size: the secondary layers start with unit 0, which
    // gives their extent relative to the primary layer.
    EXPECT_EQ(model.second.widthText, "0.5");
    EXPECT_EQ(model.third.name, "BG_Layer2");
    EXPECT_EQ(model.third.heightText, "0.25");
    EXPECT_FALSE(model.unoptimised);
    EXPECT_EQ(NewMapWizardModel::caption("Brixa v0.99"), "Brixa v0.99 - Create New Map Wizard");
}

TEST(NewMapWizardModel, TheThirdLayerFollowsTheSecondLayersBox) {
    testing::MemorySettings settings;
    // Stores a combination the check boxes do not allow, a third layer without a second, to show
    // that load corrects it.
    settings.writeInt("Settings", "UseLayer2", 0);
    settings.writeInt("Settings", "UseLayer3", 1);
    NewMapWizardModel model;
    model.load(settings);
    EXPECT_FALSE(model.thirdGroupEnabled()) << "a stored third layer without the second is off";
    EXPECT_FALSE(model.thirdEnableBoxEnabled());
    // Ignored while the second layer is off, so the flag stays false instead of taking effect
    // later.
    model.setThirdEnabled(true);
    EXPECT_FALSE(model.third.enabled);

    model.setSecondEnabled(true);
    EXPECT_TRUE(model.secondGroupEnabled());
    EXPECT_TRUE(model.thirdEnableBoxEnabled());
    model.setThirdEnabled(true);
    EXPECT_TRUE(model.thirdGroupEnabled());

    // Clearing the second box changes the third layer's own flag, not just whether its box can be
    // used.
    model.setSecondEnabled(false);
    EXPECT_FALSE(model.secondGroupEnabled());
    EXPECT_FALSE(model.third.enabled) << "clearing the second box clears the third";
    EXPECT_FALSE(model.thirdEnableBoxEnabled());
}

// The units are 0 for tiles, 1 for screens and 2 for pixels, at 8 pixels a tile. The bounds apply
// to the converted size with fractions cut off: 1031 / 8 gives 128 and 167 / 8 gives 20, which
// just passes. Empty text counts as 0, and a number too large for an int stays at INT32_MAX even
// when the unit would multiply it by 30.
TEST(NewMapWizardModel, PrimarySizeByUnitAndRange) {
    struct Case {
        const char* width;
        const char* height;
        int widthUnit;
        int heightUnit;
        bool accepted;
        int expectWidth;
        int expectHeight;
    };
    const Case cases[] = {
        {"29", "20", 0, 0, false, 29, 20},
        {"30", "20", 0, 0, true, 30, 20},
        {"30", "19", 0, 0, false, 30, 19},
        {"1024", "1024", 0, 0, true, 1024, 1024},
        {"1025", "64", 0, 0, false, 1025, 64},
        {"2", "2", 1, 1, true, 60, 40},
        {"1024", "512", 2, 2, true, 128, 64},
        {"1031", "167", 2, 2, true, 128, 20},
        {"", "64", 0, 0, false, 0, 64},
        {"99999999999999999999", "64", 1, 0, false, INT32_MAX, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " x " + c.height);
        NewMapWizardModel model = defaults();
        model.widthText = c.width;
        model.heightText = c.height;
        model.widthUnit = c.widthUnit;
        model.heightUnit = c.heightUnit;
        // Holds a value just when the input is refused. The dereference in the accepted branch
        // runs only if that check fails, so there is a text to print by then.
        const auto refusal = model.validate(kGbaScreen);
        if (c.accepted)
            EXPECT_FALSE(refusal) << *refusal;
        else
            EXPECT_EQ(refusal, kSizeMessage);
        // Called for refused sizes too, since layers converts without judging and must cope with
        // any text.
        const model::NewMapLayers layers = model.layers(kGbaScreen);
        EXPECT_EQ(layers.width, c.expectWidth);
        EXPECT_EQ(layers.height, c.expectHeight);
    }
}

// A width of 31 would do for kGbaScreen but not for a screen 32 tiles wide. Both the limit and the
// numbers in the message come from the argument.
TEST(NewMapWizardModel, TheSizeBoundsFollowTheTargetScreen) {
    NewMapWizardModel model = defaults();
    model.widthText = "31";
    EXPECT_EQ(model.validate({32, 24}),
              "Map sizes must be no smaller than (32,24) tiles and no larger than (1024,1024) "
              "tiles.\n\nPlease choose a valid size.");
    model.widthText = "32";
    EXPECT_FALSE(model.validate({32, 24}));
}

// A space inside the name, a leading digit or a hyphen is refused. Spaces around a name pass, and
// so does an empty one.
TEST(NewMapWizardModel, NamesAreTestedAsTyped) {
    struct Case {
        const char* name;
        bool accepted;
    };
    const Case cases[] = {{"my layer", false}, {"1st", false},      {"a-b", false},
                          {"_Layer9", true},   {"  padded ", true}, {"", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewMapWizardModel model = defaults();
        model.primaryName = c.name;
        if (c.accepted)
            EXPECT_FALSE(model.validate(kGbaScreen));
        else
            EXPECT_EQ(model.validate(kGbaScreen), kPrimaryNameMessage);
    }
}

// Secondary layers have one unit more than the primary: 0 is a parallax factor, 1 tiles, 2 screens
// and 3 pixels. The same number therefore means different units in the two places.
TEST(NewMapWizardModel, SecondaryLayersBySizeUnitAndTheirChecks) {
    NewMapWizardModel model = defaults();
    model.setSecondEnabled(true);
    ASSERT_FALSE(model.validate(kGbaScreen));
    model::NewMapLayers layers = model.layers(kGbaScreen);
    ASSERT_TRUE(layers.second);
    // A factor covers the distance the primary can scroll: 30 + 0.5 x (128 - 30) = 79 tiles wide,
    // and 20 + 0.5 x (64 - 20) = 42 high.
    EXPECT_EQ(layers.second->width, 79);
    EXPECT_EQ(layers.second->height, 42);
    EXPECT_FLOAT_EQ(layers.second->parallaxX, 0.5f);
    EXPECT_FALSE(layers.third);

    // Tiles, Screens and Pixels scroll with the primary layer.
    model.second.widthText = "40.9";
    // Read as tiles, 40.9 loses its fraction and gives 40. The height of 256 is in pixels and
    // gives 256 / 8 = 32 tiles.
    model.second.widthUnit = 1;
    model.second.heightText = "256";
    model.second.heightUnit = 3;
    layers = model.layers(kGbaScreen);
    EXPECT_EQ(layers.second->width, 40);
    EXPECT_EQ(layers.second->height, 32);
    EXPECT_FLOAT_EQ(layers.second->parallaxX, 1.0f);
    EXPECT_FLOAT_EQ(layers.second->parallaxY, 1.0f);

    struct Case {
        const char* width;
        int widthUnit;
        const char* name;
        const char* message;
    };
    // The factor is checked before the size, the size before the name.
    const Case cases[] = {
        {"2.5", 0, "bad name", kLayer2ParallaxMessage},
        {"-0.1", 0, "ok", kLayer2ParallaxMessage},
        {"2.0", 0, "ok", nullptr}, // 30 + 2 x 98 = 226 tiles
        {"29", 1, "bad name", kSizeMessage},
        {"1025", 1, "ok", kSizeMessage},
        {"1", 2, "bad name", kLayer2NameMessage},
        {"abc", 1, "ok", kSizeMessage},
        {"1e999", 0, "ok", kLayer2ParallaxMessage},
        {"1e999", 1, "ok", kSizeMessage},
    };
    // The model is shared by all cases, and the height set above, 32 tiles, stays valid
    // throughout. So the width, its unit and the name alone decide each result.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // Text without a number, such as "abc", counts as 0 and is too small. The overflowing
        // "1e999" is too large in either unit, so it gives the parallax message as a factor and
        // the size message as tiles.
        model.second.widthText = c.width;
        model.second.widthUnit = c.widthUnit;
        model.second.name = c.name;
        const auto refusal = model.validate(kGbaScreen);
        // A null message marks a case that must be accepted.
        if (c.message)
            EXPECT_EQ(refusal, c.message);
        else
            EXPECT_FALSE(refusal) << *refusal;
    }
}

TEST(NewMapWizardModel, OnlyEnabledSecondaryLayersAreChecked) {
    NewMapWizardModel model = defaults();
    model.second.widthText = "2.5"; // would be refused, but the layer is off
    // Sets the flag directly, because setThirdEnabled would ignore the call while the second layer
    // is off. It shows that validate and layers go by each layer's own flag.
    model.third.enabled = true;
    EXPECT_FALSE(model.validate(kGbaScreen));
    // Read as a factor, 9 lies beyond the limit of 2.0.
    model.third.heightText = "9";
    EXPECT_EQ(model.validate(kGbaScreen), kLayer3ParallaxMessage);
    const model::NewMapLayers layers = model.layers(kGbaScreen);
    EXPECT_FALSE(layers.second);
    EXPECT_TRUE(layers.third);
}

class NewMapWizardAccept : public ::testing::Test {
protected:
    model::Workspace& ws() { return t.workspace; }

    // Each test gets a new workspace together with the fake services and settings that record what
    // accept does to them.
    testing::TestWorkspace t;
};

// The third layer goes to the bottom, then the second, the primary and the collision layer on top.
// The primary must be active although it is neither first nor last in the list.
TEST_F(NewMapWizardAccept, MakesTheLayersBottomToTopWithThePrimaryActive) {
    NewMapWizardModel model = defaults();
    model.setSecondEnabled(true);
    model.setThirdEnabled(true);
    model.second.name = "Far";
    model.third.name = "Farther";
    EXPECT_EQ(model.accept(ws(), kGbaScreen, noSave()), NewMapWizardModel::Outcome::Created);

    EXPECT_EQ(namesBottomToTop(ws().project),
              (std::vector<std::string>{"Farther", "Far", "BG_Layer0", "Collision"}));
    ASSERT_NE(ws().project.activeLayer, nullptr);
    EXPECT_EQ(ws().project.activeLayer->nameString(), "BG_Layer0");
    EXPECT_EQ(ws().project.activeLayer->width, 128);
    EXPECT_EQ(ws().project.firstLayer->width, 55); // 0.25 x 98 rounded up, + 30
    EXPECT_FALSE(ws().project.unoptimised);
    // The project was unchanged before the call, so there was nothing to ask about.
    EXPECT_TRUE(t.services.messages.empty());
    EXPECT_EQ(t.services.windowTitles.back(), "Brixa v0.99 - New Map");
}

// Without a collision layer the entity layer sits directly above the primary one. The chosen mode
// must reach both the project and the window title.
TEST_F(NewMapWizardAccept, UnoptimisedMapWithEntitiesAndNoCollision) {
    NewMapWizardModel model = defaults();
    model.hasCollision = false;
    model.hasEntity = true;
    model.unoptimised = true;
    EXPECT_EQ(model.accept(ws(), kGbaScreen, noSave()), NewMapWizardModel::Outcome::Created);
    EXPECT_EQ(namesBottomToTop(ws().project), (std::vector<std::string>{"BG_Layer0", "Entities"}));
    EXPECT_TRUE(ws().project.unoptimised);
    EXPECT_EQ(t.services.windowTitles.back(), "Brixa v0.99 - New Map  (Un-opt. mode)");
}

// accept writes the fields to the settings, and a fresh model loads them back. Secondary sizes are
// stored in a normalised form that depends on their unit, while the primary's text comes back as
// typed. The chosen size is just large enough: 4 screens are 120 tiles, and 160 pixels are 20.
TEST_F(NewMapWizardAccept, WhatOkStoresIsWhatTheNextOpeningShows) {
    NewMapWizardModel model = defaults();
    model.primaryName = "Ground";
    model.widthText = "4";
    model.widthUnit = 1;
    model.heightText = "160";
    model.heightUnit = 2;
    model.hasEntity = true;
    model.setSecondEnabled(true);
    model.second.widthText = "0.5";
    model.second.heightText = "64.7";
    model.second.heightUnit = 1;
    model.third.widthText = "1.239"; // written although the layer is off
    model.third.heightText = "12abc";
    model.third.heightUnit = 2;
    ASSERT_EQ(model.accept(ws(), kGbaScreen, noSave()), NewMapWizardModel::Outcome::Created);

    // The A keys hold widths and the B keys heights. A factor is kept with two decimals, so 0.5
    // becomes 0.50 and 1.239 becomes 1.24. A size in another unit is cut to its leading whole
    // number, so 64.7 becomes 64 and 12abc becomes 12.
    EXPECT_EQ(t.settings.strings.at({"Settings", "Parallax2A"}), "0.50");
    EXPECT_EQ(t.settings.strings.at({"Settings", "Parallax2B"}), "64");
    EXPECT_EQ(t.settings.strings.at({"Settings", "Parallax3A"}), "1.24");
    EXPECT_EQ(t.settings.strings.at({"Settings", "Parallax3B"}), "12");
    EXPECT_EQ(t.settings.strings.at({"Settings", "DefMapHeight"}), "160");

    NewMapWizardModel reopened;
    reopened.load(t.settings);
    EXPECT_EQ(reopened.primaryName, "Ground");
    EXPECT_EQ(reopened.widthText, "4");
    EXPECT_EQ(reopened.widthUnit, 1);
    EXPECT_EQ(reopened.heightUnit, 2);
    EXPECT_TRUE(reopened.hasCollision);
    EXPECT_TRUE(reopened.hasEntity);
    EXPECT_TRUE(reopened.second.enabled);
    // Shows the stored form, not the 0.5 that was typed.
    EXPECT_EQ(reopened.second.widthText, "0.50");
    EXPECT_EQ(reopened.second.heightUnit, 1);
    // The third layer's fields were saved, but saving them does not switch the layer on.
    EXPECT_FALSE(reopened.third.enabled);
    EXPECT_EQ(reopened.third.heightUnit, 2);
    EXPECT_FALSE(reopened.unoptimised) << "un-optimised mode is not remembered";
}

TEST_F(NewMapWizardAccept, ARefusalShowsItsMessageAndChangesNothing) {
    // An existing layer makes a cleared or replaced project visible in the checks below.
    ASSERT_NE(model::CreateLayer(ws(), "old", 40, 30, 1, 1, model::LayerKind::Primary, false),
              nullptr);
    NewMapWizardModel model = defaults();
    model.widthText = "29";
    EXPECT_EQ(model.accept(ws(), kGbaScreen, noSave()), NewMapWizardModel::Outcome::Refused);
    ASSERT_EQ(t.services.messages.size(), 1u);
    EXPECT_EQ(t.services.messages[0], (RecordedMessage{"Brixa v0.99", kSizeMessage,
                                                       MessageIcon::Warning, MessageButtons::Ok}));
    // Both stores must be empty, so validation has to come before the first setting is written.
    EXPECT_TRUE(t.settings.ints.empty());
    EXPECT_TRUE(t.settings.strings.empty());
    EXPECT_EQ(namesBottomToTop(ws().project), std::vector<std::string>{"old"});
    EXPECT_TRUE(t.services.windowTitles.empty());
}

TEST_F(NewMapWizardAccept, KeepingTheOpenMapAbandonsTheNewOne) {
    ASSERT_NE(model::CreateLayer(ws(), "old", 40, 30, 1, 1, model::LayerKind::Primary, false),
              nullptr);
    // Makes accept ask about the open map before it replaces it.
    ws().project.modified = true;
    // Cancel must end the wizard without saving, which noSave would report as a failure. The
    // settings stay empty too, so the question comes before the fields are stored.
    t.services.answerNext(MessageAnswer::Cancel);
    EXPECT_EQ(defaults().accept(ws(), kGbaScreen, noSave()), NewMapWizardModel::Outcome::Abandoned);
    EXPECT_EQ(t.services.messages.at(0).text,
              "There are unsaved changes.  Would you like to save them?");
    EXPECT_TRUE(t.settings.strings.empty());
    EXPECT_EQ(namesBottomToTop(ws().project), std::vector<std::string>{"old"});
}

// Needs no wizard object: the function is static and works from the services and the caption
// passed in.
TEST(NewMapWizardModel, TheQuestionMarkExplainsUnoptimisedMode) {
    testing::FakeServices services;
    NewMapWizardModel::showUnoptimisedHelp(services, "Brixa v0.99");
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0],
              (RecordedMessage{"Brixa v0.99",
                               "Un-optimized mode will allow you to only load a single "
                               "tileset.\nAt export time, this tileset will be dumped with no "
                               "attempt to remove any redundant or unused tiles or palettes.\n\n"
                               "All other Brixa features will remain intact.",
                               MessageIcon::None, MessageButtons::Ok}));
}

} // namespace
} // namespace brixa::app

namespace brixa::app {
namespace {

// The wizard names the video mode the layers' kinds need, or why none shows
// them, and makes each layer of its kind.
TEST_F(NewMapWizardAccept, TheBackgroundKindsGiveTheVideoModeAndTheLayers) {
    using model::BackgroundKind;
    constexpr BackgroundKind R4 = BackgroundKind::Regular4;
    constexpr BackgroundKind AF = BackgroundKind::Affine;
    // The expected text depends on the whole combination of kinds and, for an affine layer, on its
    // size. An empty optional means that the layer is switched off.
    const struct {
        const char* width;
        BackgroundKind primary;
        std::optional<BackgroundKind> second;
        std::optional<BackgroundKind> third;
        std::string text;
    } cases[] = {
        {"64", R4, R4, R4, "Video mode 0: up to four regular backgrounds"},
        {"64", AF, R4, {}, "Video mode 1: two regular backgrounds and an affine one (BG2)"},
        {"64", AF, AF, {}, "Video mode 2: two affine backgrounds (BG2 and BG3)"},
        {"64", AF, AF, R4,
         "No video mode shows these layers:\n\"Farther\": it is a regular layer, and two affine "
         "layers need video mode 2, which shows no regular backgrounds"},
        {"96",
         AF,
         {},
         {},
         "No video mode shows these layers:\n\"Main\": it is affine and 96 x 64 cells; affine "
         "maps are 16, 32, 64 or 128 cells square"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        NewMapWizardModel model = defaults();
        model.primaryName = "Main";
        model.widthText = c.width;
        model.heightText = "64";
        model.widthUnit = 0; // tiles
        model.heightUnit = 0;
        model.primaryBackground = c.primary;
        // Each tuple carries a pointer to the model's fields, so the loop writes into the model
        // itself although the tuples are copies.
        for (auto [fields, kind, name] : {std::tuple{&model.second, c.second, "Far"},
                                          std::tuple{&model.third, c.third, "Farther"}}) {
            fields->name = name;
            fields->widthText = "64";
            fields->heightText = "64";
            // For secondary layers 1 means tiles, while the primary above uses 0. A unit of 0 here
            // would turn 64 into a parallax factor.
            fields->widthUnit = 1; // tiles
            fields->heightUnit = 1;
            // A layer that is off still gets a kind, which must not affect the result.
            fields->background = kind.value_or(R4);
        }
        // The second layer is switched before the third, whose setter ignores a request while the
        // second is off.
        model.setSecondEnabled(c.second.has_value());
        model.setThirdEnabled(c.third.has_value());
        EXPECT_EQ(model.videoModeText(kGbaScreen), c.text);

        testing::TestWorkspace made;
        // The map is created even when no video mode shows its layers. The text informs the user
        // and does not refuse the input.
        ASSERT_EQ(model.accept(made.workspace, kGbaScreen, noSave()),
                  NewMapWizardModel::Outcome::Created);
        std::vector<BackgroundKind> kinds;
        for (const model::MapLayer* layer = made.workspace.project.firstLayer; layer;
             layer = layer->next)
            kinds.push_back(layer->background);
        // Built in stacking order, third, second, primary, to match the walk from firstLayer. The
        // collision layer follows on top because the defaults switch it on, and it is regular even
        // above an affine primary.
        std::vector<BackgroundKind> expected;
        if (c.third)
            expected.push_back(*c.third);
        if (c.second)
            expected.push_back(*c.second);
        expected.push_back(c.primary);
        expected.push_back(R4); // the collision layer
        EXPECT_EQ(kinds, expected);
    }
}

} // namespace
} // namespace brixa::app
