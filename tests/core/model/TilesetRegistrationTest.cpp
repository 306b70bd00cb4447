/*
 * Follows a loaded tile page on its way into the workspace: a texture size is chosen, the colours
 * are padded and uploaded, and the tileset gets a name, an identifier and a place in the registry.
 * RegisterTileset ties these steps together, and a refusal at any of the tested points must leave
 * the registry without the new tileset. The first ordinary tileset also fills the empty map
 * layers, while a replaced tileset lives on in the undo history together with its texture. Fake
 * services record the messages, uploads and deletions that the tests compare.
 */
#include "model/TilesetRegistration.h"

#include "base/Allocation.h"
#include "fakes/TilePages.h"
#include "model/ProjectEditing.h"

#include <gtest/gtest.h>

namespace brixa::model {
namespace {

using platform::MessageButtons;
using platform::MessageIcon;
using testing::makeImage;
using testing::makeTilePage;
using testing::makeTileset;
using testing::rgbaFor;

const std::string kUploadFailed =
    "Texture upload failed.  This can happen if your texture dimensions are not powers of 2 or "
    "if your video card does not have enough memory to accomodate the texture you are trying to "
    "load.\n\nMake sure your textures are valid sizes and/or close down other applications which "
    "might be using video memory.";

// Registers an image-backed tileset the way a reader would hand it over.
Tileset* registerPage(testing::TilesetWorkspace& t, const std::string& path, IndexedImage image,
                      bool collision = false) {
    // The colours are made from the image while this function still owns the tileset, before both
    // are moved into RegisterTileset. A collision tileset is entered in the project beforehand, so
    // a failed registration has to take that pointer back.
    auto tileset = makeTileset(path, std::move(image));
    tileset->isCollisionTileset = collision;
    std::vector<uint8_t> rgba = rgbaFor(tileset->image);
    if (collision)
        t.workspace.project.collisionTileset = tileset.get();
    return RegisterTileset(t.workspace, std::move(tileset), std::move(rgba));
}

TEST(TextureSize, RaisesEachSideToAPowerOfTwoInStepsOfEight) {
    struct Case {
        int width, height;
        bool fits;
        int textureWidth, textureHeight;
    };
    // A side grows by 8 until it is a power of two: 24 needs one step to 32, 40 needs three to 64,
    // and 1032 needs 127 to 2048. The search gives up beyond 512 steps, so 12288 just reaches
    // 16384 (4096 / 8 = 512) while 12280 would need 4104 / 8 = 513. Either side can make the whole
    // size fail.
    const Case cases[] = {
        {24, 16, true, 32, 16},   {64, 64, true, 64, 64},     {8, 40, true, 8, 64},
        {1032, 8, true, 2048, 8}, {12288, 8, true, 16384, 8}, // exactly 512 steps
        {12280, 8, false, 0, 0},  {8, 12280, false, 0, 0},    // 513 steps
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(TextureSizeFor(c.width, c.height, w, h), c.fits) << c.width << "x" << c.height;
        if (c.fits) {
            EXPECT_EQ(w, c.textureWidth) << c.width;
            EXPECT_EQ(h, c.textureHeight) << c.height;
        }
    }
}

TEST(UploadTexture, PadsANonPowerOfTwoImageIntoTheTopLeftCorner) {
    testing::TilesetWorkspace t;
    // The indices run from 1 to 15, so no source pixel uses index 0.
    auto tileset = makeTileset(
        "a.bmp", makeImage(24, 16, [](int x, int y) { return uint8_t(1 + (x + y) % 15); }));
    const std::vector<uint8_t> rgba = rgbaFor(tileset->image);
    ASSERT_TRUE(UploadTexture(t.workspace, *tileset, rgba));

    ASSERT_EQ(t.textures.uploads.size(), 1u);
    const auto& upload = t.textures.uploads[0];
    EXPECT_EQ(upload.width, 32);
    EXPECT_EQ(upload.height, 16);
    // After the upload the steps are fractions of the texture, not of the image: 8 / 32 across,
    // where the image alone would give 8 / 24. The tile counts still follow the 24 pixel image, so
    // padding never counts as tiles.
    EXPECT_FLOAT_EQ(tileset->uStep, 0.25f);
    EXPECT_FLOAT_EQ(tileset->vStep, 0.5f);
    EXPECT_EQ(tileset->tilesAcrossCount(), 3);
    EXPECT_FLOAT_EQ(tileset->tilesAcross, 3.0f);
    EXPECT_TRUE(tileset->textureUploaded);
    EXPECT_EQ(tileset->texture, 100);

    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            for (int c = 0; c < 4; ++c) {
                const uint8_t got = upload.rgba[std::size_t((y * 32 + x) * 4 + c)];
                // Source rows are 24 pixels long and texture rows 32, so each row must be copied
                // to its own start. Columns 24 to 31 stay zero in all four channels, alpha
                // included.
                const uint8_t want = x < 24 ? rgba[std::size_t((y * 24 + x) * 4 + c)] : 0;
                ASSERT_EQ(got, want) << x << "," << y << " channel " << c;
            }
}

TEST(UploadTexture, HandsOverAPowerOfTwoImageAsItIs) {
    testing::TilesetWorkspace t;
    auto tileset = makeTileset("a.bmp", makeImage(16, 8, [](int x, int) { return uint8_t(x); }));
    const std::vector<uint8_t> rgba = rgbaFor(tileset->image);
    ASSERT_TRUE(UploadTexture(t.workspace, *tileset, rgba));
    ASSERT_EQ(t.textures.uploads.size(), 1u);
    // Both sides are powers of two already, so the bytes must arrive unchanged and the steps are
    // simply 8 / 16 and 8 / 8.
    EXPECT_EQ(t.textures.uploads[0].rgba, rgba);
    EXPECT_FLOAT_EQ(tileset->uStep, 0.5f);
    EXPECT_FLOAT_EQ(tileset->vStep, 1.0f);
}

TEST(UploadTexture, FailsWhenTheDriverRefusesOrTheSizeCannotBeReached) {
    testing::TilesetWorkspace t;
    t.textures.refuse = true;
    auto refused = makeTileset("a.bmp", makeImage(8, 8, [](int, int) { return uint8_t(1); }));
    EXPECT_FALSE(UploadTexture(t.workspace, *refused, rgbaFor(refused->image)));
    // A refused upload leaves the tileset marked as having no texture, with the handle still at
    // -1.
    EXPECT_FALSE(refused->textureUploaded);
    EXPECT_EQ(refused->texture, -1);

    // The driver accepts again, so the next failure can only come from the width, which would need
    // 513 steps.
    t.textures.refuse = false;
    auto wide = makeTileset("w.bmp", makeImage(12280, 8, [](int, int) { return uint8_t(0); }));
    EXPECT_FALSE(UploadTexture(t.workspace, *wide, rgbaFor(wide->image)));
    EXPECT_EQ(t.textures.uploads.size(), 1u); // only the refused one reached the driver
}

TEST(UploadTexture, FailsWhenThePaddedBufferCannotBeHad) {
    testing::TilesetWorkspace t;
    auto tileset = makeTileset("a.bmp", makeImage(24, 16, [](int, int) { return uint8_t(1); }));
    // A 24 x 16 page has to be widened to 32 x 16, and the injected fault denies the buffer for
    // that. The upload must then fail before it reaches the driver.
    base::AllocationFaults::failNext(1);
    EXPECT_FALSE(UploadTexture(t.workspace, *tileset, rgbaFor(tileset->image)));
    base::AllocationFaults::reset();
    EXPECT_TRUE(t.textures.uploads.empty());
    EXPECT_FALSE(tileset->textureUploaded);
}

TEST(TilesetName, IsTheFileNameWithoutFolderAndExtension) {
    // Both kinds of slash end a folder, even mixed in one path, and just the last extension is
    // dropped: forest.tiles.pcx keeps its first dot.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\art\\Level1.bmp", "Level1"},
        {"maps/forest.tiles.pcx", "forest.tiles"},
        {"plain", "plain"},
        {"/abs/dir/x.bmp", "x"},
        {"mixed\\dirs/y.bmp", "y"},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(TilesetNameFromPath(path), name) << path;
}

TEST(RegisterTileset, NamesMeasuresNumbersAndActivatesTheFirstTileset) {
    testing::TilesetWorkspace t;
    Tileset* first = registerPage(t, "art/grass.bmp", makeTilePage(2, 1, [](int) { return 1; }));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, 1);
    EXPECT_EQ(first->name, "grass");
    // The label is as wide as the five letters of the name at 6 pixels each in the test's text
    // measurement.
    EXPECT_EQ(first->labelWidth, 5 * 6);
    EXPECT_EQ(first->labelHeight, 13);
    // Despite its name, nextTilesetId holds the identifier handed out last: it is 1 after the
    // first tileset, and the second then gets 2.
    EXPECT_EQ(t.workspace.project.nextTilesetId, 1);
    EXPECT_EQ(t.workspace.project.activeTilesetId, 1);
    EXPECT_EQ(t.workspace.registry.find(1), first);

    Tileset* second = registerPage(t, "rock.bmp", makeTilePage(1, 1, [](int) { return 2; }));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->id, 2);
    // Registering a further tileset leaves the active one alone.
    EXPECT_EQ(t.workspace.project.activeTilesetId, 1);
    EXPECT_EQ(t.brushes.created, (std::vector<int>{1, 2}));
    EXPECT_TRUE(t.services.messages.empty());
}

TEST(RegisterTileset, FirstTilesetFillsEmptyLayersAndASecondChangesNothing) {
    testing::TilesetWorkspace t;
    Workspace& ws = t.workspace;
    ASSERT_NE(
        registerPage(t, "collisionTiles.bmp", makeTilePage(2, 1, [](int) { return 0; }), true),
        nullptr);
    EXPECT_FALSE(ws.project.tilesetLoaded); // the collision tileset does not count

    // Each layer has 4 x 2 = 8 cells. They are created after the collision tileset and before the
    // first ordinary one, so that the latter finds them empty.
    MapLayer* entity = CreateLayer(ws, "e", 4, 2, 1, 1, LayerKind::Entity, false);
    MapLayer* collision = CreateLayer(ws, "c", 4, 2, 1, 1, LayerKind::Collision, false);
    MapLayer* primary = CreateLayer(ws, "p", 4, 2, 1, 1, LayerKind::Primary, false);
    MapLayer* secondary = CreateLayer(ws, "s", 4, 2, 1, 1, LayerKind::Secondary, false);
    ASSERT_TRUE(entity && collision && primary && secondary);
    // The damaged cell shows that registering repairs the tileset reference of collision cells and
    // leaves their tile number as it is.
    collision->cells[3].tileset = 0; // a collision cell that lost its tileset
    collision->cells[3].tile = 5;

    // Tile 2 is the first blank one.
    Tileset* first =
        registerPage(t, "a.bmp", makeTilePage(4, 1, [](int tile) { return tile == 2 ? 0 : 3; }));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(ws.project.tilesetLoaded);
    // Primary and secondary cells take the first blank tile of the new tileset together with its
    // identifier, so that they draw as empty.
    for (MapLayer* layer : {primary, secondary})
        for (std::size_t i = 0; i < layer->cellCount(); ++i) {
            EXPECT_EQ(layer->cells[i].tile, 2);
            EXPECT_EQ(layer->cells[i].tileset, first->id);
        }
    // Collision cells keep to the collision tileset, which was registered first and has identifier
    // 1.
    for (std::size_t i = 0; i < collision->cellCount(); ++i)
        EXPECT_EQ(collision->cells[i].tileset, 1);
    EXPECT_EQ(collision->cells[3].tile, 5); // only the tileset is set
    // An entity layer holds raw entity bytes instead of cells, so the fill has to pass it by.
    EXPECT_EQ(std::vector<uint8_t>(entity->entities.get(), entity->entities.get() + 1536),
              std::vector<uint8_t>(1536, 0));

    std::vector<TileCell> before(primary->cells.get(), primary->cells.get() + 8);
    // The blank tile of this second page is tile 0. Had the fill run again, the cells would have
    // changed from tile 2 to tile 0.
    ASSERT_NE(registerPage(t, "b.bmp", makeTilePage(1, 1, [](int) { return 0; })), nullptr);
    EXPECT_EQ(std::vector<TileCell>(primary->cells.get(), primary->cells.get() + 8), before);
}

TEST(RegisterTileset, RefusedTextureReportsAndRegistersNothing) {
    testing::TilesetWorkspace t;
    t.textures.refuse = true;
    EXPECT_EQ(
        registerPage(t, "collisionTiles.bmp", makeTilePage(1, 1, [](int) { return 1; }), true),
        nullptr);
    ASSERT_EQ(t.services.messages.size(), 1u);
    EXPECT_EQ(t.services.messages[0],
              (testing::RecordedMessage{"Brixa v0.99 - Tile Load Error", kUploadFailed,
                                        MessageIcon::Warning, MessageButtons::Ok}));
    EXPECT_TRUE(t.workspace.registry.empty());
    // registerPage set this pointer before the call. The refused tileset is not kept, so the
    // pointer must be cleared or it would dangle.
    EXPECT_EQ(t.workspace.project.collisionTileset, nullptr);
    // The identifier is not used up by a failed registration; the next tileset can still become
    // number 1.
    EXPECT_EQ(t.workspace.project.nextTilesetId, 0);
    EXPECT_EQ(t.workspace.project.activeTilesetId, 0);
    EXPECT_TRUE(t.brushes.created.empty());
}

TEST(RegisterTileset, PageBeyondTheTextureLimitIsRefusedWithTheLimit) {
    struct Case {
        int width, height, driverLimit;
        std::string text;
    };
    const std::string advice16k =
        "\n\nThe editor shows pages up to 16384 pixels wide and high; split larger pages into "
        "several.";
    // The first two pages do have a power-of-two size, one step away or exact, but it exceeds the
    // limit. The third has no reachable size at all, so its message names no texture size. In the
    // last one the driver allows just 4096, and both limits in the text follow the driver.
    const Case cases[] = {
        {65528, 32, 16384,
         "Texture upload failed.  The tile page <wide.bmp> is 65528x32 pixels and needs a "
         "texture of 65536x32 pixels, but the largest texture side the editor can use is 16384 "
         "pixels." + advice16k},
        {8, 262144, 16384,
         "Texture upload failed.  The tile page <wide.bmp> is 8x262144 pixels and needs a "
         "texture of 8x262144 pixels, but the largest texture side the editor can use is 16384 "
         "pixels." + advice16k},
        {12280, 8, 16384,
         "Texture upload failed.  The tile page <wide.bmp> is 12280x8 pixels: no texture side "
         "the editor can use fits it (a side is a power of two, at most 4096 pixels longer than "
         "the page's own side)." + advice16k},
        {8192, 8, 4096,
         "Texture upload failed.  The tile page <wide.bmp> is 8192x8 pixels and needs a texture "
         "of 8192x8 pixels, but the largest texture side the editor can use is 4096 pixels.\n\n"
         "The editor shows pages up to 4096 pixels wide and high; split larger pages into "
         "several."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        testing::TilesetWorkspace t;
        t.textures.largestSide = c.driverLimit;
        EXPECT_EQ(registerPage(t, "wide.bmp", makeImage(c.width, c.height, [](int, int) {
                                   return uint8_t(1);
                               })),
                  nullptr);
        // The limit is checked before the upload, so the driver never sees the page.
        EXPECT_TRUE(t.textures.uploads.empty());
        ASSERT_EQ(t.services.messages.size(), 1u);
        EXPECT_EQ(t.services.messages[0].text, c.text);
        EXPECT_TRUE(t.workspace.registry.empty());
    }
    EXPECT_TRUE(EditorCanShow(16384, 8));
    // 16392 is one tile more than the largest side that can be shown.
    EXPECT_FALSE(EditorCanShow(16392, 8));
}

TEST(RegisterTileset, RefusesOnceNoIdentifierACellCanNameIsLeft) {
    testing::TilesetWorkspace t;
    // With 126 as the last identifier given out, exactly one is left: 127, the highest that a cell
    // can name.
    t.workspace.project.nextTilesetId = 126;
    Tileset* last = registerPage(t, "last.bmp", makeTilePage(1, 1, [](int) { return 1; }));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->id, 127);

    EXPECT_EQ(registerPage(t, "more.bmp", makeTilePage(1, 1, [](int) { return 1; })), nullptr);
    ASSERT_EQ(t.services.messages.size(), 1u);
    EXPECT_EQ(t.services.messages[0].caption, "Brixa v0.99 - Tile Load Error");
    EXPECT_EQ(t.services.messages[0].text,
              "There is no tileset identifier left that map tiles can refer to (a map can name "
              "at most 127 tilesets), so the tileset was not loaded.");
    EXPECT_EQ(t.services.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(t.workspace.registry.size(), 1u);
    // The refusal does not move the counter, so later attempts are refused in the same way.
    EXPECT_EQ(t.workspace.project.nextTilesetId, 127);
    EXPECT_EQ(t.textures.uploads.size(), 1u); // the refused one made no texture
}

TEST(RegisterTileset, KeepsAStoredIdentifierAndReplacesTheTilesetUnderIt) {
    testing::TilesetWorkspace t;
    t.workspace.project.nextTilesetId = 9;
    auto stored = makeTileset("old.bmp", makeTilePage(1, 1, [](int) { return 1; }));
    // A tileset that arrives with an identifier keeps it. As 4 is below the counter, the counter
    // stays at 9.
    stored->id = 4;
    std::vector<uint8_t> rgba = rgbaFor(stored->image);
    ASSERT_NE(RegisterTileset(t.workspace, std::move(stored), std::move(rgba)), nullptr);
    EXPECT_EQ(t.workspace.project.nextTilesetId, 9);

    auto again = makeTileset("new.bmp", makeTilePage(1, 1, [](int) { return 2; }));
    again->id = 4;
    // The vector was moved from above; assigning it a new value makes it usable again.
    rgba = rgbaFor(again->image);
    Tileset* replaced = RegisterTileset(t.workspace, std::move(again), std::move(rgba));
    ASSERT_NE(replaced, nullptr);
    // The second tileset takes the place of the first under identifier 4 and does not add an
    // entry.
    EXPECT_EQ(t.workspace.registry.size(), 1u);
    EXPECT_EQ(t.workspace.registry.find(4)->name, "new");
    // The old texture stays while undo may bring the old tileset back.
    EXPECT_TRUE(t.textures.deleted.empty());
    t.workspace.undo.Undo();
    EXPECT_EQ(t.workspace.registry.find(4)->name, "old");
    // Redo puts the new tileset back in the registry, leaving the old one to the history alone.
    // Clearing the history then gives up the old tileset for good, and its texture, handle 100
    // from the first upload, is deleted.
    t.workspace.undo.Redo();
    t.workspace.undo.ClearHistory();
    EXPECT_EQ(t.textures.deleted, (std::vector<int64_t>{100}));
}

} // namespace
} // namespace brixa::model
