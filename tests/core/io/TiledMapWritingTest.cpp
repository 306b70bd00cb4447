/*
 * Checks the Tiled map writers against literal text, a JSON parser and the project's own reader.
 * richMap builds the map that most of the tests share: it is written to a temporary folder and
 * read back for equality, encoded as TMJ and parsed, written twice for a byte comparison, or
 * altered step by step until writing refuses it. A smaller map is compared with exact TMX and TSX
 * text, so a mistake shared by writer and reader cannot hide behind the round trip. Failures come
 * back as false plus a message.
 */
#include "fakes/TempFolder.h"
#include "io/JsonDocument.h"
#include "io/tiled/TiledFiles.h"
#include "io/tiled/TiledWriting.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixa::io::tiled {
namespace {

Property property(std::string name, std::string type, std::string value) {
    Property made;
    made.name = std::move(name);
    made.type = std::move(type);
    made.value = std::move(value);
    return made;
}

// The image size follows from a grid of 8-pixel tiles without gaps: 4 columns by 2 rows give 8
// tiles in a 32 by 16 image. imagePath is left unset because it depends on the folder; richMap
// fills it in.
Tileset tileset(std::string name, int columns, int rows, std::string image) {
    Tileset made;
    made.name = std::move(name);
    made.tileWidth = 8;
    made.tileHeight = 8;
    made.columns = columns;
    made.tileCount = columns * rows;
    made.image = std::move(image);
    made.imageWidth = columns * 8;
    made.imageHeight = rows * 8;
    return made;
}

// A map with something in every field the readers fill: two tilesets, a
// tile layer with flipped cells and the settings of a layer, an object
// layer with a point and a tile object, properties of every type.
TiledMap richMap(const std::string& folder, bool external) {
    TiledMap map;
    map.width = 3;
    map.height = 2;
    map.tileWidth = 8;
    map.tileHeight = 8;
    map.backgroundColour = std::array<uint8_t, 3>{0x12, 0xab, 0xff};
    Property kind;
    kind.name = "spawn";
    kind.type = "class";
    kind.propertyType = "Spawn";
    kind.members = {property("count", "int", "3"), property("name", "string", "imp"),
                    property("rare", "bool", "true"), property("weight", "float", "0.5")};
    // The line break, angle brackets, ampersand and quotes need escaping in XML, and the break and
    // quotes in JSON too, so this value does not come back intact if a writer skips that.
    map.properties = {property("author", "string", "first line\nsecond <line> & \"more\""),
                      property("depth", "int", "-7"),
                      property("gravity", "float", "9.75"),
                      property("lit", "bool", "false"),
                      property("sky", "color", "#ff102030"),
                      property("music", "file", "songs/theme.ogg"),
                      property("target", "object", "2"),
                      kind};

    // hills covers gids 1 to 8, so rocks has to start at 9. With external set, one tileset names a
    // .tsx file and the other a .tsj file, whichever format the map has.
    TilesetUse hills{1, external ? "hills.tsx" : "", tileset("hills", 4, 2, "hills.png")};
    hills.tileset.properties = {property("brixa.page", "int", "2")};
    hills.tileset.transparentColour = std::array<uint8_t, 3>{255, 0, 255};
    TilesetUse rocks{9, external ? "rocks.tsj" : "", tileset("rocks bank 3", 2, 1, "rocks.png")};
    // The paths go in before the tilesets are copied into the map; a later change to hills or
    // rocks would not reach the copies.
    for (TilesetUse* use : {&hills, &rocks})
        use->tileset.imagePath = folder + use->tileset.image;
    map.tilesets = {hills, rocks};

    Layer ground;
    ground.id = 1;
    ground.name = "ground";
    ground.width = 3;
    ground.height = 2;
    // The cells touch both ends of each tileset: 1 and 8 are the first and last gid of hills, 9
    // and 10 those of rocks, and 0 is an empty cell. The flip flags share the number with the gid,
    // so they must be split off before a tile is looked up.
    ground.gids = {
        1, 8 | kFlipHorizontal, 9 | kFlipVertical, 10 | kFlipHorizontal | kFlipVertical, 0, 4};
    ground.properties = {property("brixa.kind", "string", "primary")};
    // Being a copy, this layer keeps ground's properties. Its 2 by 1 cells make it smaller than
    // the map, and gids is replaced together with the size because its length is width times
    // height.
    Layer above = ground;
    above.id = 3;
    above.name = "above";
    above.className = "scenery";
    above.visible = false;
    above.locked = true;
    above.opacity = 0.5;
    above.offsetX = 4;
    above.offsetY = -8;
    above.parallaxX = 0.25;
    above.parallaxY = 1.5;
    above.width = 2;
    above.height = 1;
    above.gids = {2, 3};
    Layer things;
    things.type = LayerType::Objects;
    things.id = 4;
    things.name = "things";
    MapObject point;
    point.id = 1;
    point.type = "3";
    point.x = 12.5;
    point.y = 40;
    point.point = true;
    point.properties = {property("facing", "int", "-1")};
    MapObject tile;
    tile.id = 5;
    tile.name = "sign";
    tile.x = 16;
    tile.y = 8;
    tile.width = 8;
    tile.height = 8;
    tile.gid = 2 | kFlipHorizontal;
    things.objects = {point, tile};
    map.layers = {ground, above, things};
    return map;
}

// One case of the round trip. name becomes part of the test's name, file chooses TMX or TMJ by its
// extension, and external is handed to richMap.
struct RoundTrip {
    const char* name;
    const char* file;
    CellEncoding encoding;
    bool external;
};

class TiledRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(TiledRoundTrip, ReadingWhatWasWrittenGivesTheSameMap) {
    testing::TempFolder folder;
    const std::string prefix = folder.path().string() + "/";
    const TiledMap written = richMap(prefix, GetParam().external);
    std::string message;
    // The folder is new, so with external tilesets the read below can match only if this call also
    // writes hills.tsx and rocks.tsj beside the map.
    ASSERT_TRUE(WriteTiledMap(prefix + GetParam().file, written, GetParam().encoding, message))
        << message;
    TiledMap read;
    ASSERT_TRUE(ReadTiledMap(prefix + GetParam().file, read, message)) << message;
    // The parts are compared before the whole, so a failure shows which part differs; the last
    // check adds the remaining fields, such as the map size and background colour.
    EXPECT_EQ(read.tilesets, written.tilesets);
    EXPECT_EQ(read.layers, written.layers);
    EXPECT_EQ(read.properties, written.properties);
    EXPECT_EQ(read, written);
}

INSTANTIATE_TEST_SUITE_P(
    FormatsEncodingsAndTilesets, TiledRoundTrip,
    ::testing::Values(RoundTrip{"TmxCsvEmbedded", "map.tmx", CellEncoding::Csv, false},
                      RoundTrip{"TmxZlibExternal", "map.tmx", CellEncoding::Zlib, true},
                      RoundTrip{"TmxCsvExternal", "map.tmx", CellEncoding::Csv, true},
                      RoundTrip{"TmjCsvEmbedded", "map.tmj", CellEncoding::Csv, false},
                      RoundTrip{"TmjZlibEmbedded", "map.tmj", CellEncoding::Zlib, false},
                      RoundTrip{"TmjZlibExternal", "map.tmj", CellEncoding::Zlib, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The small example of Tiled's own files: the same elements and attributes
// in the same order, CSV one row a line.
TEST(TmxWriting, WritesAttributesInTiledsOrderAndCsvRowByRow) {
    TiledMap map;
    map.width = 4;
    map.height = 2;
    map.tileWidth = 8;
    map.tileHeight = 8;
    // The first tileset has no source and is written out in full; the second has one and shrinks
    // to its firstgid and source in the map.
    map.tilesets = {{1, "", tileset("tsa", 2, 2, "tsa.png")},
                    {5, "tsb.tsx", tileset("tsb", 2, 1, "tsb.png")}};
    Layer ground;
    ground.id = 1;
    ground.name = "ground";
    ground.width = 4;
    ground.height = 2;
    // Tiled's flags are 2147483648 for a horizontal and 1073741824 for a vertical flip, so these
    // hold tile 3 flipped sideways, tile 4 upside down and tile 6 both ways: 2147483648 +
    // 1073741824 + 6 = 3221225478.
    ground.gids = {1, 2, 2147483651u, 1073741828u, 5, 3221225478u, 6, 0};
    Layer entities;
    entities.type = LayerType::Objects;
    entities.id = 2;
    entities.name = "entities";
    MapObject player;
    player.id = 1;
    player.name = "player";
    player.type = "spawn";
    player.x = 8;
    player.y = 4;
    player.width = 8;
    player.height = 8;
    entities.objects = {player};
    map.layers = {ground, entities};

    // The match is exact, down to blanks and the final line break. nextlayerid and nextobjectid
    // are one above the highest ids in use, 2 + 1 and 1 + 1. In the CSV a comma ends the first row
    // but not the last.
    EXPECT_EQ(EncodeTmx(map, CellEncoding::Csv), R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" renderorder="right-down" width="4" height="2" tilewidth="8" tileheight="8" infinite="0" nextlayerid="3" nextobjectid="2">
 <tileset firstgid="1" name="tsa" tilewidth="8" tileheight="8" tilecount="4" columns="2">
  <image source="tsa.png" width="16" height="16" />
 </tileset>
 <tileset firstgid="5" source="tsb.tsx" />
 <layer id="1" name="ground" width="4" height="2">
  <data encoding="csv">
1,2,2147483651,1073741828,
5,3221225478,6,0
</data>
 </layer>
 <objectgroup id="2" name="entities">
  <object id="1" name="player" type="spawn" x="8" y="4" width="8" height="8" />
 </objectgroup>
</map>
)");
    EXPECT_EQ(EncodeTsx(map.tilesets[1].tileset), R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" name="tsb" tilewidth="8" tileheight="8" tilecount="2" columns="2">
 <image source="tsb.png" width="16" height="8" />
</tileset>
)");
}

// Tiled loads a TMJ layer without "visible" and "opacity" as hidden and
// clear, and refuses a map without "orientation".
TEST(TmjWriting, EveryLayerSaysItsVisibilityAndOpacityAndTheMapItsOrientation) {
    testing::TempFolder folder;
    const TiledMap map = richMap(folder.path().string() + "/", false);
    const std::string text = EncodeTmj(map, CellEncoding::Csv);
    JsonDocument document;
    std::string message;
    ASSERT_TRUE(
        document.parse(reinterpret_cast<const uint8_t*>(text.data()), text.size(), message));
    EXPECT_EQ(document.root().member("orientation").string(), "orthogonal");
    const JsonValue layers = document.root().member("layers");
    ASSERT_EQ(layers.size(), 3u);
    for (std::size_t index = 0; index < layers.size(); ++index) {
        EXPECT_TRUE(layers.element(index).member("visible").isBool()) << index;
        EXPECT_TRUE(layers.element(index).member("opacity").isNumber()) << index;
    }
    EXPECT_EQ(layers.element(0).member("visible").boolean(), true);
    EXPECT_EQ(layers.element(1).member("visible").boolean(), false);
    EXPECT_EQ(layers.element(1).member("opacity").number(), 0.5);
}

TEST(TiledWriting, WritingTwiceGivesTheSameBytes) {
    testing::TempFolder folder;
    const TiledMap map = richMap(folder.path().string() + "/", true);
    for (const std::string file : {"a.tmx", "a.tmj"}) {
        std::string message;
        ASSERT_TRUE(WriteTiledMap(folder.file(file), map, CellEncoding::Zlib, message));
        const std::vector<uint8_t> first = testing::readBytes(folder.file(file));
        // The second write goes to the same path, so the check also shows that an existing file is
        // replaced and not appended to.
        ASSERT_TRUE(WriteTiledMap(folder.file(file), map, CellEncoding::Zlib, message));
        EXPECT_EQ(testing::readBytes(folder.file(file)), first) << file;
    }
}

// One map is changed from step to step. Each fault is cleared before the next one is tried, so a
// message can be tied to a single cause.
TEST(TiledWriting, RefusesWhatItCannotWriteAndSaysWhy) {
    testing::TempFolder folder;
    TiledMap map = richMap(folder.path().string() + "/", false);
    std::string message;
    EXPECT_FALSE(WriteTiledMap(folder.file("map.txt"), map, CellEncoding::Csv, message));
    EXPECT_NE(message.find("use .tmx or .tmj"), std::string::npos) << message;

    map.tilesets[0].source = "hills.png";
    EXPECT_FALSE(WriteTiledMap(folder.file("map.tmx"), map, CellEncoding::Csv, message));
    EXPECT_NE(message.find("\"hills.png\" names no Tiled tileset format"), std::string::npos)
        << message;

    map.tilesets[0].source.clear();
    EXPECT_FALSE(WriteTiledMap(folder.file("missing/map.tmx"), map, CellEncoding::Csv, message));
    EXPECT_NE(message.find("missing/map.tmx\" could not be written"), std::string::npos) << message;

    map.infinite = true;
    EXPECT_FALSE(WriteTiledMap(folder.file("map.tmx"), map, CellEncoding::Csv, message));
    EXPECT_NE(message.find("infinite"), std::string::npos) << message;
    // A refused call must leave no file behind; the earlier attempt with the bad tileset source
    // used this path as well.
    EXPECT_FALSE(std::filesystem::exists(folder.file("map.tmx")));
}

} // namespace
} // namespace brixa::io::tiled
