/*
 * Checks that ReadTiledMap gives the same result from Tiled's XML and JSON forms, that FindTile
 * resolves a cell's number to a tileset and a tile in it, and that broken input is refused with an
 * exact message. Two builders wrap a piece of cell data in an otherwise fixed 4 x 2 map, so a case
 * varies only in how its cells are written. The fixture puts tsb.tsx into a folder before each
 * test, and read() writes the map text beside it before parsing, because the maps name that
 * tileset by a relative path.
 */
#include "io/tiled/TiledFiles.h"

#include "base/Base64.h"
#include "fakes/TempFolder.h"

#include <fstream>
#include "TiledFixtures.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <zlib.h>
#include <zstd.h>

namespace brixa::io::tiled {
namespace {

using testing::base64;
using testing::deflated;
using testing::littleEndianWords;
using testing::writeFile;
using testing::zstdCompressed;

// The cells of the 4 x 2 example: tsa's tiles 0 and 1, tile 2 mirrored,
// tile 3 upside down; tsb's tile 0, tile 1 turned half round, tile 1; empty.
const std::vector<uint32_t> kExampleGids = {1, 2, 2147483651u, 1073741828u, 5, 3221225478u, 6, 0};






// Takes the complete <data> element, attributes included, and places it inside the 4 x 2 "ground"
// layer. One tileset is embedded and starts at gid 1 with four tiles, so the external one must
// start at gid 5.
std::string tmxWithData(const std::string& data, const std::string& extraLayers = "") {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" width="4" height="2" tilewidth="8" tileheight="8" infinite="0" nextlayerid="3" nextobjectid="2">
 <tileset firstgid="1" name="tsa" tilewidth="8" tileheight="8" tilecount="4" columns="2">
  <image source="tsa.png" width="16" height="16"/>
 </tileset>
 <tileset firstgid="5" source="tsb.tsx"/>
 <layer id="1" name="ground" width="4" height="2">
  )" + data + R"(
 </layer>
 <objectgroup id="2" name="entities">
  <object id="1" name="player" type="spawn" x="8" y="4" width="8" height="8"/>
 </objectgroup>)" + extraLayers + R"(
</map>
)";
}

// The JSON twin of tmxWithData, with the same names, sizes and gids, so both can be held to one
// set of expectations. Here data is a run of object members with their keys, such as "encoding"
// and "data"; it lands last in the layer object, so it must not end in a comma.
std::string tmjWithData(const std::string& data) {
    return R"({ "type": "map", "version": "1.8", "orientation": "orthogonal", "renderorder": "right-down",
  "width": 4, "height": 2, "tilewidth": 8, "tileheight": 8, "infinite": false,
  "nextlayerid": 3, "nextobjectid": 2,
  "tilesets": [
    { "firstgid": 1, "name": "tsa", "tilewidth": 8, "tileheight": 8, "tilecount": 4, "columns": 2,
      "image": "tsa.png", "imagewidth": 16, "imageheight": 16, "margin": 0, "spacing": 0 },
    { "firstgid": 5, "source": "tsb.tsx" } ],
  "layers": [
    { "type": "tilelayer", "id": 1, "name": "ground", "width": 4, "height": 2, "x": 0, "y": 0,
      "opacity": 1, "visible": true, )" + data + R"( },
    { "type": "objectgroup", "id": 2, "name": "entities", "draworder": "topdown", "x": 0, "y": 0,
      "opacity": 1, "visible": true,
      "objects": [ { "id": 1, "name": "player", "type": "spawn", "x": 8, "y": 4,
                     "width": 8, "height": 8, "rotation": 0, "visible": true } ] } ] })";
}

// Two 8 x 8 tiles from a 16 x 8 image. With firstgid 5 they take gids 5 and 6, which makes 7 the
// first number past the end. It also serves as a well-formed file that is not a map in the test of
// refused files.
const char kTsb[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="tsb" tilewidth="8" tileheight="8" tilecount="2" columns="2">
 <image source="tsb.png" width="16" height="8"/>
</tileset>
)";

class TiledMapReading : public ::testing::Test {
protected:
    // Has to run before a map is read, since both builders refer to tsb.tsx and reading fails when
    // a named tileset file is absent.
    void SetUp() override { writeFile(folder.file("tsb.tsx"), kTsb); }

    // Writes text under name in the fixture's folder and then reads it from disk. The file
    // therefore exists by the time the reader runs, so a test for a missing map has to call
    // ReadTiledMap directly. A name used twice within a test would refer to the same path.
    bool read(const std::string& name, const std::string& text, TiledMap& map,
              std::string& message) {
        writeFile(folder.file(name), text);
        return ReadTiledMap(folder.file(name), map, message);
    }

    testing::TempFolder folder;
};

// Writes the same eight cells in nine ways and expects one result, so a decoder that loses flip
// bits, byte order or the empty cell shows up as a difference from kExampleGids.
TEST_F(TiledMapReading, EveryEncodingGivesTheSameCells) {
    // The binary encodings store a cell as four little-endian bytes, so the eight cells make 32
    // bytes before any compression.
    const std::vector<uint8_t> words = littleEndianWords(kExampleGids);
    std::string xmlTiles = "<data>\n";
    // An empty cell is written as <tile/> with no gid attribute, so the reader has to take a
    // missing gid as 0 rather than as an error.
    for (const uint32_t gid : kExampleGids)
        xmlTiles += gid ? "   <tile gid=\"" + std::to_string(gid) + "\"/>\n" : "   <tile/>\n";
    xmlTiles += "  </data>";
    struct Case {
        const char* what;
        std::string file;
        std::string text;
    };
    // The second argument of deflated follows zlib's window bits: 15 gives a zlib header, and 31,
    // which is 15 + 16, gives a gzip one. Some cases put line breaks and spaces around the base64
    // text and others do not, so both must decode. The CSV case breaks its line after a comma, as
    // rows do. The last case uses the extension .json instead of .tmj.
    const Case cases[] = {
        {"TMX csv", "csv.tmx",
         tmxWithData("<data encoding=\"csv\">\n1,2,2147483651,1073741828,\n5,3221225478,6,0\n"
                     "</data>")},
        {"TMX base64", "b64.tmx",
         tmxWithData("<data encoding=\"base64\">\n   " + base64(words) + "\n  </data>")},
        {"TMX zlib", "zlib.tmx",
         tmxWithData("<data encoding=\"base64\" compression=\"zlib\">\n   " +
                     base64(deflated(words, 15)) + "\n  </data>")},
        {"TMX gzip", "gzip.tmx",
         tmxWithData("<data encoding=\"base64\" compression=\"gzip\">" +
                     base64(deflated(words, 31)) + "</data>")},
        {"TMX zstd", "zstd.tmx",
         tmxWithData("<data encoding=\"base64\" compression=\"zstd\">" +
                     base64(zstdCompressed(words)) + "</data>")},
        {"TMX tile elements", "tiles.tmx", tmxWithData(xmlTiles)},
        {"TMJ list", "list.tmj", tmjWithData(R"("data": [1, 2, 2147483651, 1073741828, 5, 3221225478, 6, 0])")},
        {"TMJ zlib", "zlib.tmj",
         tmjWithData(R"("encoding": "base64", "compression": "zlib", "data": ")" +
                     base64(deflated(words, 15)) + "\"")},
        {"TMJ zstd", "zstd.json",
         tmjWithData(R"("encoding": "base64", "compression": "zstd", "data": ")" +
                     base64(zstdCompressed(words)) + "\"")},
    };
    for (const Case& c : cases) {
        // A fresh map for each case, so no cells or tilesets from an earlier encoding can satisfy
        // the checks.
        TiledMap map;
        std::string message;
        ASSERT_TRUE(read(c.file, c.text, map, message)) << c.what << ": " << message;
        // Fatal, because the lines below index layers 0 and 1; a failure here ends the test and
        // leaves the remaining encodings untried.
        ASSERT_EQ(map.layers.size(), 2u) << c.what;
        const Layer& ground = map.layers[0];
        EXPECT_EQ(ground.name, "ground") << c.what;
        EXPECT_EQ(ground.width, 4) << c.what;
        EXPECT_EQ(ground.height, 2) << c.what;
        EXPECT_EQ(ground.gids, kExampleGids) << c.what;

        // Both tilesets, the second read from its own file.
        ASSERT_EQ(map.tilesets.size(), 2u) << c.what;
        EXPECT_EQ(map.tilesets[0].tileset.name, "tsa");
        // The file says just "tsa.png"; the reader is expected to join it to the folder of the
        // file that names it.
        EXPECT_EQ(map.tilesets[0].tileset.imagePath, folder.file("tsa.png"));
        EXPECT_EQ(map.tilesets[1].firstGid, 5u);
        EXPECT_EQ(map.tilesets[1].source, "tsb.tsx");
        EXPECT_EQ(map.tilesets[1].tileset.name, "tsb");
        // The test writes no PNG, so this width has to come from the <image> element in tsb.tsx
        // and not from the picture.
        EXPECT_EQ(map.tilesets[1].tileset.imageWidth, 16);
        EXPECT_EQ(map.tilesets[1].tileset.imagePath, folder.file("tsb.png"));

        const Layer& entities = map.layers[1];
        EXPECT_EQ(entities.type, LayerType::Objects);
        ASSERT_EQ(entities.objects.size(), 1u) << c.what;
        EXPECT_EQ(entities.objects[0].name, "player");
        EXPECT_EQ(entities.objects[0].type, "spawn");
        EXPECT_EQ(entities.objects[0].x, 8.0);
        EXPECT_EQ(entities.objects[0].y, 4.0);
    }
}

// Covers both ends of the gid ranges: 4 is the last tile of tsa and 5 the first of tsb. The tile
// index is the gid without its flip bits, less the tileset's firstgid.
TEST_F(TiledMapReading, GidsFindTheirTilesetAndTileWithFlipBitsCleared) {
    TiledMap map;
    std::string message;
    // Gid 7 belongs to no tileset, yet the map must still load; it is FindTile that reports the
    // number as unknown.
    ASSERT_TRUE(read("map.tmx", tmxWithData("<data encoding=\"csv\">1,2,3,4,5,6,7,0</data>"), map,
                     message))
        << message;
    struct Case {
        uint32_t gid;
        const char* tileset;
        int tile;
    };
    // 3221225478 is 0xC0000006: with its two top bits cleared it is 6, and 6 - 5 gives tile 1 of
    // tsb. For kFlipDiagonal | 2 the sum is 2 - 1, tile 1 of tsa.
    const Case cases[] = {{1, "tsa", 0},   {4, "tsa", 3},
                          {5, "tsb", 0},   {6, "tsb", 1},
                          {3221225478u, "tsb", 1}, {kFlipDiagonal | 2, "tsa", 1}};
    for (const Case& c : cases) {
        const auto found = FindTile(map, c.gid);
        // Must stop the test on failure, since found is dereferenced next.
        ASSERT_TRUE(found) << c.gid;
        EXPECT_EQ(found->tileset->tileset.name, c.tileset) << c.gid;
        EXPECT_EQ(found->tile, c.tile) << c.gid;
    }
    EXPECT_FALSE(FindTile(map, 0));
    EXPECT_FALSE(FindTile(map, 7)); // past tsb's two tiles
}

TEST_F(TiledMapReading, InfiniteMapsCoverTheAreaOfTheirChunks) {
    // The layer claims a width of 4, but its chunks run from x = -2 up to 4, so the expected width
    // of 6 can only come from the chunks.
    const std::string tmx = R"(<map orientation="orthogonal" width="2" height="2" tilewidth="8" tileheight="8" infinite="1">
 <tileset firstgid="1" source="tsb.tsx"/>
 <layer id="1" name="far" width="4" height="2">
  <data encoding="csv">
   <chunk x="-2" y="0" width="2" height="1">1,2</chunk>
   <chunk x="2" y="1" width="2" height="1">2,1</chunk>
  </data>
 </layer>
</map>)";
    const std::string tmj = R"({"type":"map","orientation":"orthogonal","width":2,"height":2,
  "tilewidth":8,"tileheight":8,"infinite":true,"tilesets":[{"firstgid":1,"source":"tsb.tsx"}],
  "layers":[{"type":"tilelayer","name":"far","startx":-2,"starty":0,"width":6,"height":2,
    "visible":true,"opacity":1,"chunks":[{"x":-2,"y":0,"width":2,"height":1,"data":[1,2]},
    {"x":2,"y":1,"width":2,"height":1,"data":[2,1]}]}]})";
    // Naming std::pair gives both elements one deducible type, which a range-for over a braced
    // list needs.
    for (const auto& [name, text] : {std::pair{"inf.tmx", tmx}, std::pair{"inf.tmj", tmj}}) {
        TiledMap map;
        std::string message;
        ASSERT_TRUE(read(name, text, map, message)) << name << ": " << message;
        ASSERT_EQ(map.layers.size(), 1u);
        const Layer& layer = map.layers[0];
        EXPECT_EQ(layer.originX, -2) << name;
        EXPECT_EQ(layer.originY, 0) << name;
        EXPECT_EQ(layer.width, 6) << name;
        EXPECT_EQ(layer.height, 2) << name;
        // Cells are row by row from the origin (-2, 0), with 0 wherever no chunk lies. The second
        // chunk starts at x = 2, y = 1, so column 4 of row 1, and lands at index 1 * 6 + 4 = 10.
        EXPECT_EQ(layer.gids, (std::vector<uint32_t>{1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1})) << name;
    }
}

// Nests a layer two groups deep, with each setting given at a different level, to show which ones
// add, which multiply and which simply carry down.
TEST_F(TiledMapReading, GroupsAreFlattenedAndPassOnWhatTheyHold) {
    const std::string tmx = R"(<map orientation="orthogonal" width="1" height="1" tilewidth="8" tileheight="8">
 <tileset firstgid="1" source="tsb.tsx"/>
 <properties>
  <property name="music" value="cave.mod"/>
  <property name="notes">two
lines</property>
 </properties>
 <layer id="1" name="bottom" width="1" height="1"><data encoding="csv">1</data></layer>
 <group id="2" name="outer" offsetx="8" opacity="0.5" parallaxx="0.5" locked="1">
  <imagelayer id="3" name="sky"><image source="sky.png"/></imagelayer>
  <group id="4" name="inner" offsety="16" visible="0" parallaxy="0.5">
   <layer id="5" name="deep" width="1" height="1" offsetx="4" opacity="0.5" class="collision">
    <properties>
     <property name="solid" type="bool" value="true"/>
     <property name="shape" type="class" propertytype="Box">
      <properties><property name="w" type="int" value="3"/></properties>
     </property>
    </properties>
    <data encoding="csv">2</data>
   </layer>
  </group>
 </group>
</map>)";
    TiledMap map;
    std::string message;
    ASSERT_TRUE(read("groups.tmx", tmx, map, message)) << message;
    // Groups do not count as layers and neither does the image layer, which leaves "bottom" and
    // "deep", in file order.
    ASSERT_EQ(map.layers.size(), 2u);
    EXPECT_EQ(map.layers[0].name, "bottom");
    const Layer& deep = map.layers[1];
    EXPECT_EQ(deep.name, "deep");
    EXPECT_EQ(deep.className, "collision");
    // Offsets add up: 8 from outer, nothing from inner and 4 of its own.
    EXPECT_EQ(deep.offsetX, 12.0);
    EXPECT_EQ(deep.offsetY, 16.0);
    // Opacity multiplies: 0.5 from outer times 0.5 of its own, with inner counting as 1. These
    // values are exact in binary, so plain equality is enough.
    EXPECT_EQ(deep.opacity, 0.25);
    EXPECT_EQ(deep.parallaxX, 0.5);
    EXPECT_EQ(deep.parallaxY, 0.5);
    // The layer itself says nothing about being hidden or locked; inner's visible="0" and outer's
    // locked="1" reach it.
    EXPECT_FALSE(deep.visible);
    EXPECT_TRUE(deep.locked);
    // Image layers are left out of the result, but their names are kept so that the loss can be
    // reported.
    EXPECT_EQ(map.skippedLayers, (std::vector<std::string>{"sky"}));

    ASSERT_EQ(map.properties.size(), 2u);
    // A property without a type attribute reads as "string". Values stay text whatever their type,
    // so the bool and the int below are compared as "true" and "3".
    EXPECT_EQ(map.properties[0], (Property{"music", "string", "", "cave.mod", {}}));
    // This value is the element's text instead of a value attribute, the form that lets it hold a
    // line break.
    EXPECT_EQ(map.properties[1].value, "two\nlines");
    ASSERT_EQ(deep.properties.size(), 2u);
    EXPECT_EQ(deep.properties[0], (Property{"solid", "bool", "", "true", {}}));
    // A class property keeps its type name and carries its fields as nested properties in members.
    EXPECT_EQ(deep.properties[1].propertyType, "Box");
    EXPECT_EQ(deep.properties[1].members,
              (std::vector<Property>{Property{"w", "int", "", "3", {}}}));
}

TEST_F(TiledMapReading, DamagedOrImpossibleFilesAreRefusedWithTheFileAndTheReason) {
    const std::vector<uint8_t> words = littleEndianWords(kExampleGids);
    std::vector<uint8_t> cutZlib = deflated(words, 15);
    // Keeping the first half leaves a valid zlib header but removes the end of the stream, so
    // decoding starts well and then runs out of input.
    cutZlib.resize(cutZlib.size() / 2);
    struct Case {
        const char* what;
        std::string file;
        std::string text;
        std::string reason; // the message after the file's quoted path and ": "
    };
    // Some reasons quote a library's own text, such as zstd's "Unknown frame descriptor", and the
    // 15 bytes of the cut stream depend on how the data was compressed; a library change can alter
    // these without any change in the reader. The huge map has 65536 * 32768 = 2147483648 cells,
    // one more than a signed 32-bit integer can hold. In the cut JSON, column 27 is one past its
    // 26 characters.
    const Case cases[] = {
        {"not XML", "bad.tmx", "<map width=\"4\"", "it is not well-formed XML (Error parsing start "
                                                   "element tag at byte 13)."},
        {"a tileset given as a map", "ts.tmx", kTsb,
         "it is not a Tiled map: its first element is <tileset>, not <map>."},
        {"no width", "nowidth.tmx", "<map height=\"1\" tilewidth=\"8\" tileheight=\"8\"/>",
         "<map> has no width."},
        {"width a word", "word.tmx",
         "<map width=\"four\" height=\"1\" tilewidth=\"8\" tileheight=\"8\"/>",
         "<map> has width=\"four\", which is not a whole number."},
        {"absurd size", "huge.tmx",
         "<map width=\"65536\" height=\"32768\" tilewidth=\"8\" tileheight=\"8\"/>",
         "the map is 65536 x 32768 tiles; Brixa takes sides of 1 to 65535 tiles and at most "
         "67108864 cells."},
        {"too few CSV cells", "short.tmx", tmxWithData("<data encoding=\"csv\">1,2,3</data>"),
         "the CSV data holds 3 cells where the layer has 8."},
        {"a word in CSV", "csvword.tmx", tmxWithData("<data encoding=\"csv\">1,x,3</data>"),
         "the CSV data holds \"x,3\", which is not a tile number."},
        {"bad base64", "b64.tmx", tmxWithData("<data encoding=\"base64\">AAA*</data>"),
         "the layer's base64 data is damaged."},
        {"base64 of the wrong length", "len.tmx",
         tmxWithData("<data encoding=\"base64\">" + base64({1, 0, 0, 0}) + "</data>"),
         "the layer's data holds 4 bytes where its 8 cells need 32."},
        {"cut zlib stream", "cut.tmx",
         tmxWithData("<data encoding=\"base64\" compression=\"zlib\">" + base64(cutZlib) +
                     "</data>"),
         "the zlib stream ends early: it gives 15 bytes where 32 were expected."},
        {"garbage zstd", "zstd.tmx",
         tmxWithData("<data encoding=\"base64\" compression=\"zstd\">" + base64(words) +
                     "</data>"),
         "the zstd stream is damaged (Unknown frame descriptor)."},
        {"unknown compression", "lzma.tmx",
         tmxWithData("<data encoding=\"base64\" compression=\"lzma\">" + base64(words) +
                     "</data>"),
         "the layer's data uses the compression \"lzma\", which Brixa does not know."},
        {"missing tileset file", "missing.tmx",
         "<map width=\"1\" height=\"1\" tilewidth=\"8\" tileheight=\"8\"><tileset firstgid=\"1\" "
         "source=\"gone.tsx\"/></map>",
         "the tileset \"gone.tsx\" it names cannot be read (looked for at \"" +
             folder.file("gone.tsx") + "\")."},
        {"image collection", "coll.tmx",
         "<map width=\"1\" height=\"1\" tilewidth=\"8\" tileheight=\"8\"><tileset firstgid=\"1\" "
         "name=\"bits\" tilewidth=\"8\" tileheight=\"8\" tilecount=\"1\" columns=\"0\"><tile "
         "id=\"0\"><image source=\"a.png\"/></tile></tileset></map>",
         "the tileset \"bits\" is a collection of images; Brixa needs one image cut into tiles."},
        {"cut JSON", "cut.tmj", R"({"type": "map", "width": 4)",
         "it is not JSON (parse error at line 1, column 27: syntax error while parsing object - "
         "unexpected end of input; expected '}')."},
        {"JSON without orientation", "noor.tmj", R"({"type":"map","width":1})",
         "the map has no \"orientation\"."},
        {"JSON data too long", "long.tmj", tmjWithData(R"("data": [1,2,3,4,5,6,7,8,9])"),
         "a layer's data holds 9 cells where it has 8."},
        {"JSON data of the wrong kind", "kind.tmj", tmjWithData(R"("data": [1,2,3,4,5,6,7,"x"])"),
         "a layer's data holds something that is not a tile number."},
    };
    for (const Case& c : cases) {
        TiledMap map;
        map.width = 99; // left as it was on failure
        std::string message;
        // Not fatal, so one wrong case does not hide the results of the others.
        EXPECT_FALSE(read(c.file, c.text, map, message)) << c.what;
        EXPECT_EQ(message, "\"" + folder.file(c.file) + "\": " + c.reason) << c.what;
        EXPECT_EQ(map.width, 99) << c.what;
    }

    TiledMap map;
    std::string message;
    // Kept out of the table because the message has a different shape: the quoted path is followed
    // directly by the sentence, with no colon.
    EXPECT_FALSE(read("empty.tmx", "", map, message));
    EXPECT_EQ(message, "\"" + folder.file("empty.tmx") + "\" is not a Tiled map: it is neither "
                                                         "XML nor JSON.");
    // Goes around read(), which would create the file first.
    EXPECT_FALSE(ReadTiledMap(folder.file("nothing.tmx"), map, message));
    EXPECT_EQ(message, "\"" + folder.file("nothing.tmx") +
                           "\" cannot be read: it does not exist or is not a file.");
}

} // namespace
} // namespace brixa::io::tiled
