/*
 * Tests BuildIconTextures, which uploads the flag icons and the sprite sheet and lets icons be
 * looked up by name. A picture that fails leaves -1 in its place, the others stay usable, and a
 * single message is shown however many failed.
 */
#include "view/IconTextures.h"

#include "fakes/TestWorkspace.h"

#include <gtest/gtest.h>

namespace brixa::view {
namespace {

std::vector<RgbaImage> pictures() {
    // The order matters: the icons come first, at 32 x 32 x 4 = 4096 bytes each, and the sprite
    // sheet last.
    std::vector<RgbaImage> images(kFlagIconCount, RgbaImage{32, 32, std::vector<uint8_t>(4096)});
    images.push_back(RgbaImage{256, 32, std::vector<uint8_t>(256 * 32 * 4)});
    return images;
}

TEST(IconTextures, SixteenIconsAndTheSpriteSheetBecomeTextures) {
    testing::TestWorkspace t;
    const IconTextures icons = BuildIconTextures(t.workspace, pictures());
    EXPECT_TRUE(t.services.messages.empty());
    ASSERT_EQ(t.textures.uploads.size(), 17u);
    // The ids count the uploads from 1, so they show each picture's place in the list.
    EXPECT_EQ(icons.flagIcon("$uparrow"), 1);
    EXPECT_EQ(icons.flagIcon("$fullbox"), 16);
    EXPECT_EQ(icons.flagIcon("$nothing"), -1);
    EXPECT_EQ(icons.entitySprites, 17);
    EXPECT_EQ(t.textures.uploads.back().width, 256);
}

TEST(IconTextures, AnyFailureIsToldOnceAndTheRestAreKept) {
    const std::string text = "Brixa was not able to bind icon textures that are used for the UI. "
                             "The application can continue, but things may not appear correctly";
    testing::TestWorkspace refused;
    refused.textures.refuse = true;
    const IconTextures none = BuildIconTextures(refused.workspace, pictures());
    ASSERT_EQ(refused.services.messages.size(), 1u);
    EXPECT_EQ(refused.services.messages[0],
              (testing::RecordedMessage{"Error", text, platform::MessageIcon::Error,
                                        platform::MessageButtons::Ok}));
    EXPECT_EQ(none.flagIcon("$solid"), -1);

    // A picture missing or of the wrong size is not uploaded.
    testing::TestWorkspace broken;
    std::vector<RgbaImage> images = pictures();
    // The third icon, $solid, has data that fits its size, but the size is not 32 x 32. With the
    // sheet dropped as well, 17 pictures leave 15 uploads.
    images[2] = RgbaImage{16, 16, std::vector<uint8_t>(1024)};
    images.pop_back();
    const IconTextures some = BuildIconTextures(broken.workspace, images);
    EXPECT_EQ(broken.services.messages.size(), 1u);
    EXPECT_EQ(broken.textures.uploads.size(), 15u);
    EXPECT_EQ(some.flagIcon("$solid"), -1);
    EXPECT_NE(some.flagIcon("$trigger"), -1);
    EXPECT_EQ(some.entitySprites, -1);
}

} // namespace
} // namespace brixa::view
