// Reading every version's layout from files built byte by byte.

#include "base/Allocation.h"
#include "core/io/MapBytes.h"
#include "io/MapFileReader.h"

#include <cmath>
#include <gtest/gtest.h>

namespace brixa::io {
namespace {

using model::LayerKind;
using model::TileCell;
using testing::Bytes;
using testing::HeaderFields;
using testing::LayerFields;
using testing::pixelFormatOf;
using testing::putLayer;
using testing::SampleMap;
using testing::TilesetFields;

// Answers the decoder's questions with preset replies and notes what was asked. Both replies start
// as yes, so a test that changes nothing lets the decoder go on to its own verdict and cannot get
// Declined by accident.
struct ScriptedPrompts final : MapReadPrompts {
    bool acceptOldFormat = true;
    bool acceptLayerCount = true;
    int oldFormatQuestions = 0;
    std::vector<int32_t> layerCountQuestions;

    bool readAsOldFormat() override {
        ++oldFormatQuestions;
        return acceptOldFormat;
    }
    bool readImplausibleLayerCount(int32_t count) override {
        // The number itself is kept rather than a tally, so a test sees both how often the
        // question came and for which count: {33} means one question, about 33 layers.
        layerCountQuestions.push_back(count);
        return acceptLayerCount;
    }
};

// Passes the buffer with its exact size. The callers make fresh prompts, contents and message for
// each file, so nothing read from one file can satisfy the checks of the next.
MapReadStatus decode(const Bytes& file, ScriptedPrompts& prompts, MapFileContents& out,
                     std::string& message) {
    return DecodeMapFile(file.data.data(), file.size(), prompts, out, message);
}

// The parameter is the file version. It is used twice: to build the sample in that layout, and to
// work out what the layout cannot hold.
class EveryVersion : public ::testing::TestWithParam<int> {};

// Writes the same sample map in the layout of each version and reads it back. An expected value is
// either the sample's own or the default the reader gives for a field which that layout lacks, so
// a field added in a later version needs a condition on the version here.
TEST_P(EveryVersion, TranslatesItsLayoutToTheCurrentFields) {
    const int version = GetParam();
    const SampleMap sample(version);
    ScriptedPrompts prompts;
    MapFileContents contents;
    std::string message;
    // Has to stop the test on failure, because the checks below index the layers and the tileset
    // without looking again whether they were loaded.
    ASSERT_EQ(decode(sample.build(version), prompts, contents, message), MapReadStatus::Loaded)
        << message;

    // Only version 1 lacks a first line, and so raises the question.
    EXPECT_EQ(prompts.oldFormatQuestions, version == 1 ? 1 : 0);
    EXPECT_EQ(contents.version, version);
    EXPECT_EQ(contents.header.unoptimised, version >= 3); // absent before 3: taken as 0
    EXPECT_EQ(contents.header.nextTilesetId, 9);
    EXPECT_EQ(contents.header.activeTilesetId, 4);
    EXPECT_FALSE(contents.header.showMapGrid);
    EXPECT_TRUE(contents.header.showTileGrid);
    EXPECT_FALSE(contents.header.autoPaintCollision);
    EXPECT_EQ(contents.header.path, "/old/place/map.brx");

    // From version 6 on the sample also holds an entity layer. It comes after the three tile
    // layers, so the loop below can use the indexes 0 to 2 for every version.
    ASSERT_EQ(contents.layers.size(), version >= 6 ? 4u : 3u);
    const LayerKind kinds[] = {LayerKind::Collision, LayerKind::Primary, LayerKind::Secondary};
    for (std::size_t i = 0; i < 3; ++i) {
        const model::MapLayer& layer = *contents.layers[i];
        const LayerFields& wanted = sample.layers[i];
        SCOPED_TRACE("layer " + std::to_string(i));
        EXPECT_EQ(layer.kind, kinds[i]);
        EXPECT_EQ(layer.nameString(), wanted.name);
        EXPECT_EQ(layer.visible, wanted.visible);
        EXPECT_EQ(layer.alpha, wanted.alpha);
        EXPECT_EQ(layer.locked, wanted.locked);
        EXPECT_EQ(layer.width, wanted.width);
        EXPECT_EQ(layer.height, wanted.height);
        EXPECT_EQ(layer.parallaxX, wanted.parallaxX);
        EXPECT_EQ(layer.parallaxY, wanted.parallaxY);
        // Only the 96-byte records of versions 7 and 8 carry tileGroup2, and only
        // version 8 the background settings after it (reserved bytes before).
        EXPECT_EQ(layer.tileGroup2, version >= 7 ? wanted.tileGroup2 : 0);
        const bool background = version >= 8;
        EXPECT_EQ(int(layer.background), background ? wanted.background[0] : 0);
        EXPECT_EQ(layer.affineWrap, background ? wanted.background[1] : 0);
        // A pinned block is stored as its number plus one, which leaves 0 for "not pinned": a
        // stored 0 reads as -1, a stored 1 as block 0 and a stored 4 as block 3. Layouts without
        // the setting give -1 too, not 0, since 0 is a real block.
        EXPECT_EQ(layer.pinnedCharBlock, background ? wanted.background[2] - 1 : -1);
        EXPECT_EQ(layer.pinnedScreenBlock, background ? wanted.background[3] - 1 : -1);
        for (std::size_t c = 0; c < layer.cellCount(); ++c) {
            // A copy, so that what version 1 cannot store can be taken out of the expected cell.
            // From version 2 on the cell must come back exactly as the sample has it.
            TileCell expected = sample.cells[i][c];
            if (version == 1) {
                // 6-byte cells: no flags, three attribute bits, no reserved byte.
                expected.flags = 0;
                expected.attributes &= model::kAttrOwnedBits;
                expected.reserved = 0;
            }
            // Stops at the first wrong cell; a misread cell size would otherwise report nearly the
            // whole layer.
            ASSERT_EQ(layer.cells[c], expected) << "cell " << c;
        }
    }

    if (version >= 6) {
        EXPECT_EQ(contents.layers[3]->kind, LayerKind::Entity);
        // Checked with an assertion that ends the test, since the next line reads through the
        // pointer.
        ASSERT_NE(contents.layers[3]->entities, nullptr);
        EXPECT_EQ(contents.layers[3]->entities[47], 47);
    }

    ASSERT_EQ(contents.tilesets.size(), 1u);
    const model::Tileset& tileset = *contents.tilesets[0];
    EXPECT_EQ(tileset.id, 4);
    EXPECT_FALSE(tileset.isCollisionTileset);
    EXPECT_TRUE(tileset.hasCollisionSet);
    EXPECT_EQ(tileset.collisionSet, sample.tileset.collisionSet);
    EXPECT_EQ(tileset.path, "tiles/grass.bmp");
    EXPECT_EQ(tileset.image.width, 16);
    EXPECT_EQ(tileset.image.height, 8);
    // A tile is 8 by 8 pixels, so an image of 16 by 8 holds 16 / 8 * 8 / 8 = 2 tiles.
    EXPECT_EQ(tileset.tileCount, 2);
    // Both pixel formats give the rows top first and the palette as red, green, blue.
    EXPECT_EQ(tileset.image.pixels, sample.tileset.pixels);
    EXPECT_EQ(tileset.image.palette, sample.tileset.palette);
}

// Range leaves out its end, so this runs versions 1 to 8. A new version is covered only once the
// end is raised.
INSTANTIATE_TEST_SUITE_P(MapFile, EveryVersion, ::testing::Range(1, 9));

// Older records have no kind number, only two bytes that the reader turns into a kind. A collision
// byte other than 0 decides first, whatever the primary byte says; then the primary byte is looked
// at; with both 0 the layer is Secondary.
TEST(MapFileVersions, OldRecordKindComesFromTheCollisionAndPrimaryBytes) {
    struct Case {
        uint8_t collisionByte;
        uint8_t primaryByte;
        LayerKind kind;
    };
    // The last two rows fix the finer rules: 1/1 is Collision, so the order of the two tests
    // matters, and 7/0 is Collision as well, so any value but 0 counts as set, not just 1.
    const Case cases[] = {{1, 0, LayerKind::Collision},
                          {0, 1, LayerKind::Primary},
                          {0, 0, LayerKind::Secondary},
                          {1, 1, LayerKind::Collision},
                          {7, 0, LayerKind::Collision}};
    for (const Case& c : cases) {
        Bytes file;
        // Version 5 is the last one before the kind number; the final argument is the layer count.
        testing::putHeader(file, 5, {}, 1);
        LayerFields layer{.width = 1, .height = 1};
        layer.collisionByte = c.collisionByte;
        layer.primaryByte = c.primaryByte;
        putLayer(file, 5, layer, testing::numberedCells(1, 2));
        // The tileset count. It follows the layers even when there are no tilesets, and a file
        // that ends before it does not load.
        file.i32(0);
        ScriptedPrompts prompts;
        MapFileContents contents;
        std::string message;
        ASSERT_EQ(decode(file, prompts, contents, message), MapReadStatus::Loaded) << message;
        EXPECT_EQ(contents.layers[0]->kind, c.kind)
            << int(c.collisionByte) << "/" << int(c.primaryByte);
    }
}

// An entity layer is followed by its array of slots instead of cells. The record still gives a
// size, here 40 by 30, but the reader must not take 1200 cells from the file because of it: cells
// stays null and only entities is filled.
TEST(MapFileVersions, EntityLayersOfNewerVersionsKeepTheirSlots) {
    for (int version : {6, 7}) {
        Bytes file;
        testing::putHeader(file, version, {}, 1);
        // The last argument asks for the longer record, which version 7 has and version 6 has not.
        // A reader using the wrong length would start the slots at the wrong byte.
        testing::putRecord(file, {.kind = 3, .name = "Entities", .width = 40, .height = 30},
                           version == 7);
        std::vector<uint8_t> slots(model::kEntityArraySize);
        // Steps by 13 and wraps at 256, so slot 20 holds 260 - 256 = 4. As 13 is odd, 256 slots
        // pass before the pattern repeats, and an array read from a shifted position cannot match.
        for (std::size_t i = 0; i < slots.size(); ++i)
            slots[i] = uint8_t(i * 13);
        file.append(slots).i32(0);
        ScriptedPrompts prompts;
        MapFileContents contents;
        std::string message;
        ASSERT_EQ(decode(file, prompts, contents, message), MapReadStatus::Loaded) << message;
        const model::MapLayer& layer = *contents.layers[0];
        EXPECT_EQ(layer.kind, LayerKind::Entity);
        EXPECT_EQ(layer.cells, nullptr);
        ASSERT_NE(layer.entities, nullptr);
        EXPECT_TRUE(std::equal(slots.begin(), slots.end(), layer.entities.get()));
    }
}

// 32 characters is the shortest name that has to be cut. The layer still loads; a long name is
// shortened, not refused.
TEST(MapFileVersions, LongNamesAreCutTo31Characters) {
    Bytes file;
    testing::putHeader(file, 7, {}, 1);
    testing::putRecord(file, {.name = std::string(32, 'n'), .width = 1, .height = 1}, true);
    testing::putCells(file, testing::numberedCells(1, 2));
    file.i32(0);
    ScriptedPrompts prompts;
    MapFileContents contents;
    std::string message;
    ASSERT_EQ(decode(file, prompts, contents, message), MapReadStatus::Loaded) << message;
    EXPECT_EQ(contents.layers[0]->nameString(), std::string(31, 'n'));
}

// Without a recognised first line the reader cannot tell a version 1 map from some other file, so
// it asks. The first part answers no and the second yes.
TEST(MapFileVersions, UnrecognisedFirstLineIsOfferedAsTheOldFormat) {
    // A version 1 file whose first bytes happen to spell something else.
    for (const std::string start : {"Brixa_", "hello", "Brix"}) {
        SCOPED_TRACE(start);
        Bytes file;
        // No tileset count follows this header. Were the file read on after the answer no, the
        // result would be Failed instead of Declined.
        testing::putHeader(file, 1, {}, 0);
        // Overwrites the start of the header in place, so the file keeps its length and only its
        // first bytes differ.
        std::copy(start.begin(), start.end(), file.data.begin());
        ScriptedPrompts prompts;
        prompts.acceptOldFormat = false;
        MapFileContents contents;
        std::string message;
        EXPECT_EQ(decode(file, prompts, contents, message), MapReadStatus::Declined);
        EXPECT_EQ(prompts.oldFormatQuestions, 1);
        // Declining is the user's choice and not an error, so there is no text to show.
        EXPECT_TRUE(message.empty());
    }

    // After OK the file is read from byte 0: its first four bytes are nextTilesetId.
    Bytes file;
    HeaderFields header;
    // The value is stored with its low byte first: 0x42, 0x72, 0x69, 0x78 are the letters B, r, i,
    // x. The header is then a proper version 1 header whose id merely looks like the start of a
    // first line.
    header.nextTilesetId = int32_t(0x78697242); // "Brix"
    testing::putHeader(file, 1, header, 0);
    file.i32(0);
    ScriptedPrompts prompts;
    MapFileContents contents;
    std::string message;
    ASSERT_EQ(decode(file, prompts, contents, message), MapReadStatus::Loaded) << message;
    EXPECT_EQ(contents.version, 1);
    EXPECT_EQ(contents.header.nextTilesetId, 0x78697242);
}

// A layer count from 0 to 32 is taken as it is; outside that range the reader asks before going
// on. A yes does not change the count to something plausible: 33 layers are all read, while -1
// reads none and the load goes on with the tilesets.
TEST(MapFileVersions, ImplausibleLayerCountsAsk) {
    struct Case {
        int32_t count;
        bool accept;
        MapReadStatus status;
        std::size_t layers;
    };
    const Case cases[] = {{33, false, MapReadStatus::Declined, 0},
                          {33, true, MapReadStatus::Loaded, 33},
                          {-1, false, MapReadStatus::Declined, 0},
                          {-1, true, MapReadStatus::Loaded, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + (c.accept ? " yes" : " no"));
        Bytes file;
        testing::putHeader(file, 7, {}, c.count);
        // For a count of -1 this writes nothing, so the tileset count comes right after the
        // header, where a reader that takes -1 as no layers looks for it.
        for (int32_t i = 0; i < c.count; ++i) {
            testing::putRecord(file, {.kind = 2, .width = 1, .height = 1}, true);
            testing::putCells(file, testing::numberedCells(1, 2));
        }
        file.i32(0);
        ScriptedPrompts prompts;
        prompts.acceptLayerCount = c.accept;
        MapFileContents contents;
        std::string message;
        EXPECT_EQ(decode(file, prompts, contents, message), c.status) << message;
        // Compares the whole list, which proves that there was exactly one question and that it
        // carried the count from the file, negative or not.
        EXPECT_EQ(prompts.layerCountQuestions, std::vector<int32_t>{c.count});
        EXPECT_EQ(contents.layers.size(), c.layers);
    }

    // 0 and 32 are plausible.
    for (int32_t count : {0, 32}) {
        Bytes file;
        testing::putHeader(file, 7, {}, count);
        for (int32_t i = 0; i < count; ++i) {
            testing::putRecord(file, {.kind = 2, .width = 1, .height = 1}, true);
            testing::putCells(file, testing::numberedCells(1, 2));
        }
        file.i32(0);
        ScriptedPrompts prompts;
        MapFileContents contents;
        std::string message;
        EXPECT_EQ(decode(file, prompts, contents, message), MapReadStatus::Loaded);
        EXPECT_TRUE(prompts.layerCountQuestions.empty());
    }
}

// Cuts a valid file at every length from 0 to one byte short of the whole. Each cut must end in
// Failed, so no part of the file is optional, and nothing read before the cut may be handed out.
TEST(MapFileVersions, EveryTruncationFailsCleanly) {
    // These versions differ in layout: 1 has no first line and 6-byte cells, 4 keeps tileset
    // images as bitmaps, 6 adds the entity layer and 7 has the longer layer record.
    for (int version : {1, 4, 6, 7}) {
        const Bytes whole = SampleMap(version).build(version);
        for (std::size_t length = 0; length < whole.size(); ++length) {
            // A copy of exactly `length` bytes, so ASan sees any read past it.
            const std::vector<uint8_t> cut(whole.data.begin(),
                                           whole.data.begin() + std::ptrdiff_t(length));
            // Says yes to everything. A cut inside the first line may raise the question about the
            // old format, and the failure must then come from reading the bytes, not from the
            // answer.
            ScriptedPrompts prompts;
            MapFileContents contents;
            std::string message;
            const MapReadStatus status =
                DecodeMapFile(cut.data(), cut.size(), prompts, contents, message);
            ASSERT_EQ(status, MapReadStatus::Failed) << "v" << version << " cut at " << length;
            // Cut before a whole header, the bytes left cannot be told from other files.
            EXPECT_TRUE(message.find("cannot be read") != std::string::npos ||
                        message.find("is not a map") != std::string::npos)
                << message;
            // Holds even for a cut in the tilesets, when all the layers had already been read.
            EXPECT_TRUE(contents.layers.empty());
            EXPECT_TRUE(contents.tilesets.empty());
        }
    }
}

// One way to damage a file. build writes the complete file into an empty buffer, and what names
// the case in the test output.
struct DamageCase {
    const char* what;
    std::function<void(Bytes&)> build;
    const char* expected; // part of the message
};

// Writes a map with one layer and no tilesets. The number of cells written is separate from the
// layer's size, so a case can claim 1024 by 1024 cells and supply 4. The record is always the
// longer one, which makes this helper fit for versions 7 and 8 only.
void layerFile(Bytes& file, const LayerFields& layer, std::size_t cellCount, int version = 7) {
    testing::putHeader(file, version, {}, 1);
    testing::putRecord(file, layer, true, version >= 8);
    testing::putCells(file, testing::numberedCells(int(cellCount), 2));
    file.i32(0);
}

// Writes a map with no layers and one tileset. The version also picks how the pixels are stored,
// so version 4 is the way to reach the bitmap checks.
void tilesetFile(Bytes& file, const TilesetFields& tileset, int version = 7) {
    testing::putHeader(file, version, {}, 0);
    file.i32(1);
    testing::putTileset(file, tileset, pixelFormatOf(version));
}

// Lets a case name just the fields it cares about and have fill() complete the rest within one
// expression.
TilesetFields filled(TilesetFields wanted) {
    wanted.fill();
    return wanted;
}

TEST(MapFileVersions, DamagedFilesAreRefusedWithTheReason) {
    // Each case damages one thing, and its version is the layout that has the field: 8 for
    // background settings, 4 for bitmaps, 7 for the others. A path of 299 characters is reported
    // as 300 because the stored length counts the terminator.
    const DamageCase cases[] = {
        {"unknown layer kind",
         [](Bytes& f) { layerFile(f, {.kind = 7, .width = 1, .height = 1}, 1); },
         "unknown kind (7)"},
        {"parallax not a number",
         [](Bytes& f) { layerFile(f, {.width = 1, .height = 1, .parallaxX = std::nanf("")}, 1); },
         "parallax"},
        {"parallax infinite",
         [](Bytes& f) { layerFile(f, {.width = 1, .height = 1, .parallaxY = INFINITY}, 1); },
         "parallax"},
        {"unknown background kind",
         [](Bytes& f) { layerFile(f, {.width = 1, .height = 1, .background = {3}}, 1, 8); },
         "unknown background kind (3)"},
        {"wrap flag neither 0 nor 1",
         [](Bytes& f) {
             layerFile(f, {.width = 1, .height = 1, .background = {2, 2}}, 1, 8);
         },
         "wrap flag of 2"},
        {"character block past the last",
         [](Bytes& f) {
             // The third value is the character block plus one, so 5 means block 4, the first one
             // that does not exist.
             layerFile(f, {.width = 1, .height = 1, .background = {0, 0, 5}}, 1, 8);
         },
         "character block 4, past the last one (3)"},
        {"screen block past the last",
         [](Bytes& f) {
             // Likewise 33 means screen block 32, while 32 would still be the valid block 31.
             layerFile(f, {.width = 1, .height = 1, .background = {0, 0, 0, 33}}, 1, 8);
         },
         "screen block 32, past the last one (31)"},
        {"tile layer without cells", [](Bytes& f) { layerFile(f, {.width = 0, .height = 5}, 0); },
         "at least one cell"},
        {"cells beyond the end", [](Bytes& f) { layerFile(f, {.width = 1024, .height = 1024}, 4); },
         "bytes of the file are left"},
        {"layer count beyond the file",
         [](Bytes& f) {
             // 20 is a plausible count and raises no question, so the refusal has to come from
             // comparing it with the single layer that is there.
             testing::putHeader(f, 7, {}, 20);
             testing::putRecord(f, {.width = 1, .height = 1}, true);
             testing::putCells(f, testing::numberedCells(1, 2));
         },
         "holds 20 layers"},
        {"path length above 256",
         [](Bytes& f) { tilesetFile(f, filled({.path = std::string(299, 'p')})); },
         "length of 300"},
        {"negative name length", [](Bytes& f) { tilesetFile(f, filled({.nameLength = -1})); },
         "length of -1"},
        {"image side not a multiple of 8", [](Bytes& f) { tilesetFile(f, filled({.width = 12})); },
         "multiples of 8"},
        {"image without pixels", [](Bytes& f) { tilesetFile(f, filled({.height = 0})); },
         "multiples of 8"},
        {"pixels beyond the end",
         [](Bytes& f) {
             // Filled first and enlarged afterwards, so the record claims 4096 by 4096 pixels
             // while the file holds only those of the small image.
             TilesetFields wanted = filled({});
             wanted.width = 4096;
             wanted.height = 4096;
             tilesetFile(f, wanted);
         },
         "ends inside the pixels"},
        {"tileset count beyond the file",
         [](Bytes& f) {
             testing::putHeader(f, 7, {}, 0);
             f.i32(1000000);
         },
         "holds 1000000 tilesets"},
        {"negative tileset count",
         [](Bytes& f) {
             // Unlike a negative layer count, this one is not put to the user; the file is refused
             // at once.
             testing::putHeader(f, 7, {}, 0);
             f.i32(-3);
         },
         "negative"},
        {"bitmap longer than the file",
         [](Bytes& f) { tilesetFile(f, filled({.bitmapLength = 1 << 30}), 4); }, "holds a bitmap"},
        {"negative bitmap length",
         [](Bytes& f) { tilesetFile(f, filled({.bitmapLength = -8}), 4); }, "holds a bitmap"},
        {"bitmap too short for the image",
         [](Bytes& f) { tilesetFile(f, filled({.bitmapLength = 1078}), 4); }, "too short"},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes file;
        c.build(file);
        ScriptedPrompts prompts;
        MapFileContents contents;
        std::string message;
        EXPECT_EQ(decode(file, prompts, contents, message), MapReadStatus::Failed);
        // Looks for a part of the message only, so the words around it can change without breaking
        // the case.
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        EXPECT_TRUE(contents.layers.empty());
        EXPECT_TRUE(contents.tilesets.empty());
    }
}

TEST(MapFileVersions, ShortStringFieldsAndTrailingBytesAreAccepted) {
    Bytes file;
    // A path length of 0 holds no terminator; the path is just empty.
    tilesetFile(file, filled({.path = "", .pathLength = 0}));
    // The sum walks to the byte to remove: 9 for the first line, 268 for the rest of the header up
    // to the layer count, 4 each for the layer and tileset counts, and 26 of the tileset before
    // its path. That is offset 311. Any change to the header or the tileset layout has to be
    // carried over here.
    file.data.erase(file.data.begin() + 9 + 1 + 4 + 4 + 3 + 256 + 4 + 4 +
                    26); // the lone terminator
    file.text("trailing bytes are ignored");
    ScriptedPrompts prompts;
    MapFileContents contents;
    std::string message;
    ASSERT_EQ(decode(file, prompts, contents, message), MapReadStatus::Loaded) << message;
    EXPECT_EQ(contents.tilesets[0]->path, "");
    EXPECT_EQ(contents.tilesets[0]->name, "grass");
}

TEST(MapFileVersions, AllocationFailuresAreReported) {
    {
        Bytes file;
        layerFile(file, {.width = 2, .height = 2}, 4);
        ScriptedPrompts prompts;
        MapFileContents contents;
        std::string message;
        // Armed just before the decoding, so the allocation that fails is the layer's and not one
        // made while the file was built.
        base::AllocationFaults::failNext(1);
        // An expectation rather than an assertion, so that the reset below is reached even when
        // the status is wrong and later tests start with no failure pending.
        EXPECT_EQ(decode(file, prompts, contents, message), MapReadStatus::Failed);
        base::AllocationFaults::reset();
        EXPECT_EQ(message, "Error....layer allocation failed.  Try closing other applications. ");
    }
    {
        // A tileset that cannot be allocated ends the tileset records, not the load.
        Bytes file;
        testing::putHeader(file, 7, {}, 0);
        // Two tilesets but a single failure: the second could be allocated, so an empty list
        // afterwards shows that reading stopped at the first.
        file.i32(2);
        testing::putTileset(file, filled({.id = 2}), 2);
        testing::putTileset(file, filled({.id = 3}), 2);
        ScriptedPrompts prompts;
        MapFileContents contents;
        std::string message;
        base::AllocationFaults::failNext(1);
        EXPECT_EQ(decode(file, prompts, contents, message), MapReadStatus::Loaded);
        base::AllocationFaults::reset();
        // The status says Loaded, so this flag is the only sign here that tilesets are missing.
        EXPECT_TRUE(contents.tilesetAllocationFailed);
        EXPECT_TRUE(contents.tilesets.empty());
    }
}

} // namespace
} // namespace brixa::io
