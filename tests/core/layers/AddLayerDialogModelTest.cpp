/*
 * Drives the add-layer dialog without a window: the tests fill in a model's fields, call accept
 * with the screen size in tiles, and look at the project's layers and the recorded messages.
 * accept returns whether the dialog may close, not whether a layer was added: it is also true when
 * the user declines a question or no primary layer exists. A refused value returns false, shows
 * one warning and adds nothing. The looped cases build a new fixture each time, so firstLayer and
 * the message list belong to that case alone.
 */
#include "layers/AddLayerDialogModel.h"

#include "core/model/LayerFixtures.h"

#include <gtest/gtest.h>

namespace brixa::layers {
namespace {

using model::LayerKind;
using model::MapLayer;
using model::fixtures::Fixture;
using platform::MessageButtons;
using platform::MessageIcon;
using testing::RecordedMessage;
using Unit = AddLayerDialogModel::Unit;

// The lower limits in this text are the 30 by 20 screen that AddLayerFixture::ok passes; another
// screen size gives other numbers, as the 32 by 24 test below spells out.
const char* const kSizeMessage =
    "Map sizes must be no smaller than (30,20) tiles and no larger than (1024,1024) tiles.\n\n"
    "Please choose a valid size.";
const char* const kNameMessage =
    "The layer name you have entered is not a valid C variable name.  Valid names consist of "
    "alphanumeric text and underscores.\n\nPlease enter a valid name to continue.";
const char* const kParallaxMessage =
    "You have entered an invalid parallax amount.  Parallax must be between 0.0 and 2.0.";

// A 128 x 64 map with its primary layer, the target screen 30 x 20 tiles.
struct AddLayerFixture : Fixture {
    AddLayerFixture() { primary = create("main", 128, 64, LayerKind::Primary); }
    bool ok(const AddLayerDialogModel& model) { return model.accept(ws(), 30, 20); }
    MapLayer* primary;
};

std::pair<int, int> sizeOf(const MapLayer* layer) {
    return {layer->width, layer->height};
}

// The name keeps its default, BG_Layer, which passes the name check, so a refusal has to come from
// the width or height field.
AddLayerDialogModel sized(const char* width, Unit widthUnit, const char* height, Unit heightUnit) {
    AddLayerDialogModel model;
    model.widthText = width;
    model.widthUnit = widthUnit;
    model.heightText = height;
    model.heightUnit = heightUnit;
    return model;
}

TEST(AddLayerDialog, OpensOnASecondaryLayerOfTheMapsSize) {
    AddLayerFixture f;
    AddLayerDialogModel model;
    EXPECT_EQ(AddLayerDialogModel::caption("Brixa v0.99"), "Brixa v0.99 - Add Layer");
    EXPECT_EQ(model.name, "BG_Layer");
    EXPECT_EQ(model.widthText, "1.00");
    EXPECT_EQ(model.heightText, "1.00");
    EXPECT_TRUE(model.sizeFieldsEnabled());
    model.kind = AddLayerDialogModel::Kind::Collision;
    EXPECT_FALSE(model.sizeFieldsEnabled());

    // Back to Secondary, because a collision layer ignores the size fields. The default text 1.00
    // counts as parallax: 30 + (128 - 30) * 1 = 128 tiles wide and 20 + (64 - 20) * 1 = 64 high,
    // the primary layer's size.
    model.kind = AddLayerDialogModel::Kind::Secondary;
    ASSERT_TRUE(f.ok(model));
    MapLayer* added = f.project().firstLayer;
    EXPECT_EQ(added->nameString(), "BG_Layer");
    EXPECT_EQ(added->kind, LayerKind::Secondary);
    EXPECT_EQ(sizeOf(added), std::make_pair(128, 64));
    EXPECT_EQ(f.project().activeLayer, added) << "the new layer is painted on next";
}

TEST(AddLayerDialog, SizesFollowTheirUnits) {
    struct Case {
        const char* width;
        Unit widthUnit;
        const char* height;
        Unit heightUnit;
        int expectedWidth;
        int expectedHeight;
        float parallaxX;
        float parallaxY;
    };
    // A parallax p gives screen + (map - screen) * p tiles: 0.5 makes 30 + 98 * 0.5 = 79 wide and
    // 20 + 44 * 0.5 = 42 high, and 0 leaves one screen. Screens multiply by 30 or 20, pixels
    // divide by 8, and fractions of a tile are dropped, so 167.9 pixels become 20 tiles. A side
    // given in another unit stores a parallax of 1, independently of the other side, as the case
    // with 2.0 and 40 tiles shows.
    const Case cases[] = {
        {"0.5", Unit::Parallax, "0.5", Unit::Parallax, 79, 42, 0.5f, 0.5f},
        {"2", Unit::Screens, "1.5", Unit::Screens, 60, 30, 1.0f, 1.0f},
        {"256", Unit::Pixels, "167.9", Unit::Pixels, 32, 20, 1.0f, 1.0f},
        {"30", Unit::Tiles, "20.9", Unit::Tiles, 30, 20, 1.0f, 1.0f},
        {"2.0", Unit::Parallax, "40", Unit::Tiles, 226, 40, 2.0f, 1.0f},
        {"0", Unit::Parallax, "0", Unit::Parallax, 30, 20, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        AddLayerFixture f;
        ASSERT_TRUE(f.ok(sized(c.width, c.widthUnit, c.height, c.heightUnit))) << c.width;
        const MapLayer* added = f.project().firstLayer;
        // A new layer goes to the front of the list; still finding the primary there would mean
        // that nothing was added.
        ASSERT_NE(added, f.primary) << c.width;
        EXPECT_EQ(added->width, c.expectedWidth) << c.width;
        EXPECT_EQ(added->height, c.expectedHeight) << c.height;
        EXPECT_EQ(added->parallaxX, c.parallaxX) << c.width;
        EXPECT_EQ(added->parallaxY, c.parallaxY) << c.height;
        EXPECT_TRUE(f.services().messages.empty()) << c.width;
    }
}

TEST(AddLayerDialog, RefusedValuesKeepTheDialogOpenWithTheFirstFailingMessage) {
    struct Case {
        AddLayerDialogModel model;
        const char* message;
    };
    AddLayerDialogModel badName;
    badName.name = "2nd-layer";
    // Width, height and name are all wrong here. The parallax message is expected, so that check
    // has to come before those of size and name.
    AddLayerDialogModel badEverything = sized("2.5", Unit::Parallax, "5", Unit::Tiles);
    badEverything.name = "-";
    // The limits are tested just outside: 29 and 19 below the 30 by 20 screen, 1025 above 1024,
    // 2.01 and -0.1 beside the parallax range. Text that is no number ends in the size message.
    const Case cases[] = {
        {sized("29", Unit::Tiles, "20", Unit::Tiles), kSizeMessage},
        {sized("30", Unit::Tiles, "19", Unit::Tiles), kSizeMessage},
        {sized("1025", Unit::Tiles, "20", Unit::Tiles), kSizeMessage},
        {sized("abc", Unit::Tiles, "20", Unit::Tiles), kSizeMessage},
        {sized("2.01", Unit::Parallax, "1", Unit::Parallax), kParallaxMessage},
        {sized("1", Unit::Parallax, "-0.1", Unit::Parallax), kParallaxMessage},
        {badEverything, kParallaxMessage},
        {badName, kNameMessage},
    };
    for (const Case& c : cases) {
        AddLayerFixture f;
        EXPECT_FALSE(f.ok(c.model)) << c.model.widthText;
        EXPECT_EQ(f.project().layerCount(), 1) << c.model.widthText;
        EXPECT_EQ(f.services().messages,
                  (std::vector<RecordedMessage>{
                      {"Brixa v0.99", c.message, MessageIcon::Warning, MessageButtons::Ok}}))
            << c.model.widthText;
    }
}

TEST(AddLayerDialog, TheScreenSizeBoundsTheSmallestLayer) {
    AddLayerFixture f;
    // validate returns an empty optional when the fields pass, so false means accepted: 32 by 24
    // tiles is exactly one screen of this size.
    EXPECT_FALSE(sized("32", Unit::Tiles, "24", Unit::Tiles).validate(f.project(), 32, 24));
    EXPECT_EQ(sized("1", Unit::Screens, "1", Unit::Screens).newLayer(f.project(), 32, 24).width,
              32);
    const std::optional<DialogCheck> refused =
        sized("31", Unit::Tiles, "24", Unit::Tiles).validate(f.project(), 32, 24);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->text, "Map sizes must be no smaller than (32,24) tiles and no larger than "
                             "(1024,1024) tiles.\n\nPlease choose a valid size.");
}

TEST(AddLayerDialog, NamesAreStoredWithUnderscoresForBlanks) {
    const char* const accepted[][2] = {{"my layer", "my_layer"}, {"", ""}, {"_x9", "_x9"}};
    for (const auto& names : accepted) {
        AddLayerFixture f;
        AddLayerDialogModel model;
        model.name = names[0];
        ASSERT_TRUE(f.ok(model)) << names[0];
        EXPECT_EQ(f.project().firstLayer->nameString(), names[1]);
    }
}

TEST(AddLayerDialog, CollisionAndEntityLayersTakeTheMapsSizeWhateverTheFields) {
    AddLayerFixture f;
    // A secondary layer would be refused with these values, as 5 is above the parallax limit of 2
    // and -3 tiles is below the screen height. A collision layer passes because the fields are not
    // checked for it.
    AddLayerDialogModel model = sized("5", Unit::Parallax, "-3", Unit::Tiles);
    model.kind = AddLayerDialogModel::Kind::Collision;
    ASSERT_TRUE(f.ok(model));
    const MapLayer* collision = f.project().firstLayer;
    EXPECT_EQ(collision->kind, LayerKind::Collision);
    EXPECT_EQ(sizeOf(collision), std::make_pair(128, 64));
    EXPECT_EQ(collision->parallaxX, 1.0f);

    model.kind = AddLayerDialogModel::Kind::Entity;
    model.name = "bad name!";
    EXPECT_FALSE(f.ok(model)) << "the name is checked for every kind";
}

TEST(AddLayerDialog, ASecondCollisionLayerIsOnlyAddedWhenConfirmed) {
    AddLayerFixture f;
    f.create("coll", 128, 64, LayerKind::Collision);
    AddLayerDialogModel model;
    model.kind = AddLayerDialogModel::Kind::Collision;
    // The answer must be queued before accept runs, because accept asks its question during the
    // call.
    f.services().answerNext(platform::MessageAnswer::No);
    EXPECT_TRUE(f.ok(model)) << "a refused layer still closes the dialog";
    EXPECT_EQ(f.project().layerCount(), 2);
    ASSERT_EQ(f.services().messages.size(), 1u);
    EXPECT_EQ(f.services().messages[0].icon, MessageIcon::Question);
}

TEST(AddLayerDialog, WithoutAPrimaryLayerReportsAndCloses) {
    // The plain Fixture is used because AddLayerFixture would create the primary layer that has to
    // be absent here.
    Fixture f;
    f.create("coll", 40, 30, LayerKind::Collision);
    EXPECT_TRUE(AddLayerDialogModel().accept(f.ws(), 30, 20));
    EXPECT_EQ(f.project().layerCount(), 1);
    EXPECT_EQ(f.services().messages,
              (std::vector<RecordedMessage>{
                  {"Brixa v0.99", "System Error. No Primary Layer Found!  Add Layer Aborted",
                   MessageIcon::Warning, MessageButtons::Ok}}));
}

} // namespace
} // namespace brixa::layers

namespace brixa::layers {
namespace {

// A secondary layer takes the chosen background kind; collision and entity
// layers, which the console does not show, stay as they are.
TEST(AddLayerDialog, TheBackgroundKindGoesToSecondaryLayersOnly) {
    const struct {
        AddLayerDialogModel::Kind kind;
        bool enabled;
        model::BackgroundKind stored;
    } cases[] = {
        {AddLayerDialogModel::Kind::Secondary, true, model::BackgroundKind::Affine},
        {AddLayerDialogModel::Kind::Collision, false, model::BackgroundKind::Regular4},
        {AddLayerDialogModel::Kind::Entity, false, model::BackgroundKind::Regular4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        AddLayerFixture f;
        AddLayerDialogModel model;
        model.kind = c.kind;
        // Set for the kinds with a disabled field too, so the test shows that accept does not copy
        // a leftover choice to them and they keep Regular4.
        model.background = model::BackgroundKind::Affine;
        EXPECT_EQ(model.backgroundEnabled(), c.enabled);
        ASSERT_TRUE(f.ok(model));
        EXPECT_EQ(f.project().firstLayer->background, c.stored);
    }
}

} // namespace
} // namespace brixa::layers
