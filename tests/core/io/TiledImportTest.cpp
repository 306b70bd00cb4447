/*
 * Writes small Tiled maps with their tilesets and PNG pages into a temporary folder, opens them
 * through OpenTiledMap and compares the result with values worked out by hand. The helpers at the
 * top build pages whose pixel indices reveal which tile and bank a cell must name, and an example
 * map as XML and as JSON. The fixture puts the shared pages and tilesets in place before each
 * test, because the maps refer to them by relative names. The first tests cover cell encodings,
 * large tiles, infinite maps, kept properties and true-colour pages; the later ones cover the
 * wording of refusals and the recognition of file names.
 */
#include "io/tiled/TiledImport.h"

#include "base/Base64.h"
#include "base/Bgr555.h"
#include "fakes/TempFolder.h"
#include "io/PngWriter.h"
#include "model/EntitySlot.h"
#include "PngBuilder.h"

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

using model::kAttrHFlip;
using model::kAttrVFlip;


// The stream is a temporary, so the file is closed when the statement ends and can be opened right
// after the call. Binary mode keeps bytes that look like line ends as they are.
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// An indexed PNG whose 8 x 8 blocks are each filled with one index, given
// block by block, row by row; every index shows a colour of its own.
std::vector<uint8_t> blockPng(int width, int height, const std::vector<uint8_t>& blocks,
                              int blockSide = 8, int margin = 0, int spacing = 0) {
    testing::PngFields fields;
    fields.width = uint32_t(width);
    fields.height = uint32_t(height);
    // Whatever no block covers, margins and gaps included, stays index 0.
    fields.pixels.assign(std::size_t(width) * std::size_t(height), 0);
    const int pitch = blockSide + spacing;
    // One spacing is added because the last tile of a row has none after it: a width of 35 with
    // margin 1, spacing 1 and blocks of 16 gives (35 - 2 + 1) / 17 = 2 tiles across.
    const int across = (width - 2 * margin + spacing) / pitch;
    const int cellsPerBlock = blockSide / 8;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        // Block b is part (b % cellsPerBlock^2) of tile b / cellsPerBlock^2.
        const int perTile = cellsPerBlock * cellsPerBlock;
        // The values are listed tile by tile, not line by line across the page. With tiles of 16
        // pixels, value 6 is part 2 of tile 1, its lower left quarter, and with margin 1 and
        // spacing 1 it starts at x = 1 + 17 + 0 = 18 and y = 1 + 0 + 8 = 9.
        const int tile = int(b) / perTile;
        const int part = int(b) % perTile;
        const int x0 = margin + (tile % across) * pitch + (part % cellsPerBlock) * 8;
        const int y0 = margin + (tile / across) * pitch + (part / cellsPerBlock) * 8;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                fields.pixels[std::size_t(y0 + y) * std::size_t(width) + std::size_t(x0 + x)] =
                    blocks[b];
    }
    // Red alone already tells the 256 entries apart; the blue value wraps past 255, so that entry
    // 40 has 280 - 256 = 24.
    for (int i = 0; i < 256; ++i)
        fields.palette.push_back({uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)});
    return testing::buildPng(fields);
}




// What a cell must hold: page tile, tile page, bank, flips.
struct Cell {
    // Counted from 0 in 8 x 8 tiles of the page, whatever the size of the map's own tiles.
    int tile;
    // Pages count from 1 in the order of the map's tilesets. An empty cell has 0, except in a
    // collision layer, where it carries that layer's own identifier.
    int tileset;
    // The upper four bits of the tile's pixel indices; 0 in the cells of a collision layer.
    int bank;
    uint8_t flips;
};

// Cells are given row by row from the top left. A wrong count returns from this helper before
// anything is indexed, but the calling test goes on.
void expectCells(const model::MapLayer& layer, const std::vector<Cell>& cells,
                 const std::string& what) {
    ASSERT_EQ(layer.cellCount(), cells.size()) << what;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const model::TileCell& cell = layer.cells[i];
        EXPECT_EQ(cell.tile, cells[i].tile) << what << " cell " << i;
        EXPECT_EQ(cell.tileset, cells[i].tileset) << what << " cell " << i;
        EXPECT_EQ(cell.palette, cells[i].bank) << what << " cell " << i;
        EXPECT_EQ(cell.attributes, cells[i].flips) << what << " cell " << i;
    }
}

// The example of two tilesets: tsa embedded (four tiles in banks 0 to 3),
// tsb external (two tiles in banks 5 and 6).
const char kTsb[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="tsb" tilewidth="8" tileheight="8" tilecount="2" columns="2">
 <image source="tsb.png" width="16" height="8"/>
</tileset>
)";
// It describes the same page as the XML form above, so a map may refer to either and must come out
// the same.
const char kTsbJson[] = R"({"type":"tileset","name":"tsb","tilewidth":8,"tileheight":8,
  "tilecount":2,"columns":2,"image":"tsb.png","imagewidth":16,"imageheight":8})";

// The upper bits of a number are flips and the rest names a tile: 2147483651 is 2^31 + 3, number 3
// mirrored; 1073741828 is 2^30 + 4, number 4 upside down; 3221225478 is 2^31 + 2^30 + 6, number 6
// with both. As tsb starts at 5, number 6 is its tile 1. 0 is an empty cell.
const std::vector<uint32_t> kExampleGids = {1, 2, 2147483651u, 1073741828u, 5, 3221225478u, 6, 0};

// The caller passes the whole data element, tags and attributes included, so each encoding can
// bring its own. The second argument lets the XML map refer to the JSON tileset.
std::string exampleTmx(const std::string& data, const std::string& tsbSource = "tsb.tsx") {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" width="4" height="2" tilewidth="8" tileheight="8" infinite="0">
 <tileset firstgid="1" name="tsa" tilewidth="8" tileheight="8" tilecount="4" columns="2">
  <image source="tsa.png" width="16" height="16"/>
 </tileset>
 <tileset firstgid="5" source=")" + tsbSource + R"("/>
 <layer id="1" name="ground" width="4" height="2">
  )" + data + R"(
 </layer>
 <objectgroup id="2" name="entities">
  <object id="1" name="player" type="Bat" x="8" y="4" width="8" height="8"/>
  <object id="2" name="coin" type="3" gid="6" x="16" y="16" width="8" height="8"/>
  <object id="3" name="mark" x="5" y="7"><point/></object>
 </objectgroup>
</map>
)";
}

// The data is pasted after a comma inside the layer's braces, so it has to be one or more complete
// members with no comma at the end.
std::string exampleTmj(const std::string& data) {
    return R"({ "type": "map", "orientation": "orthogonal", "width": 4, "height": 2,
  "tilewidth": 8, "tileheight": 8, "infinite": false,
  "tilesets": [
    { "firstgid": 1, "name": "tsa", "tilewidth": 8, "tileheight": 8, "tilecount": 4, "columns": 2,
      "image": "tsa.png", "imagewidth": 16, "imageheight": 16 },
    { "firstgid": 5, "source": "tsb.tsj" } ],
  "layers": [
    { "type": "tilelayer", "name": "ground", "width": 4, "height": 2, "x": 0, "y": 0,
      "opacity": 1, "visible": true, )" + data + R"( },
    { "type": "objectgroup", "name": "entities", "x": 0, "y": 0, "opacity": 1, "visible": true,
      "objects": [
        { "id": 1, "name": "player", "type": "Bat", "x": 8, "y": 4, "width": 8, "height": 8 },
        { "id": 2, "name": "coin", "type": "3", "gid": 6, "x": 16, "y": 16, "width": 8, "height": 8 },
        { "id": 3, "name": "mark", "type": "", "point": true, "x": 5, "y": 7 } ] } ] })";
}

// Each test has its own folder and options, so files written and settings changed in one do not
// reach another.
class TiledImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The indices put the tiles of tsa in banks 0 to 3 and those of tsb in banks 5 and 6, as
        // 85 / 16 is 5 and 102 / 16 is 6. A cell with a wrong page or bank therefore shows in the
        // comparison.
        writeBytes(folder.file("tsa.png"), blockPng(16, 16, {1, 17, 34, 51}));
        writeBytes(folder.file("tsb.png"), blockPng(16, 8, {85, 102}));
        writeFile(folder.file("tsb.tsx"), kTsb);
        writeFile(folder.file("tsb.tsj"), kTsbJson);
        // With two names the known numbers are 0 and 1, so the example's type "3" lies beyond the
        // list on purpose.
        options.entityTypes = {"Slime", "Bat"};
    }

    bool open(const std::string& name, const std::string& text, TiledImport& out,
              std::string& message) {
        // A file of the same name is replaced, so a test may use one name for many maps.
        writeFile(folder.file(name), text);
        return OpenTiledMap(folder.file(name), options, out, message);
    }

    testing::TempFolder folder;
    TiledImportOptions options;
};

TEST_F(TiledImportTest, EveryEncodingAndTilesetKindGivesTheSameMap) {
    const std::vector<uint8_t> words = littleEndianWords(kExampleGids);
    // In the form with one element for each cell, an empty cell is a tile element without a gid,
    // not one with gid 0.
    std::string xmlTiles = "<data>\n";
    for (const uint32_t gid : kExampleGids)
        xmlTiles += gid ? "<tile gid=\"" + std::to_string(gid) + "\"/>\n" : "<tile/>\n";
    xmlTiles += "</data>";
    // The buffer starts at the largest size the compressed form can have and is then cut to what
    // was written; without the cut, left-over bytes would follow the frame.
    std::vector<uint8_t> zstd(ZSTD_compressBound(words.size()));
    zstd.resize(ZSTD_compress(zstd.data(), zstd.size(), words.data(), words.size(), 3));
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"csv.tmx", exampleTmx("<data encoding=\"csv\">\n1,2,2147483651,1073741828,\n"
                               "5,3221225478,6,0\n</data>")},
        {"base64.tmx", exampleTmx("<data encoding=\"base64\">\n  " + base64(words) + "\n</data>")},
        {"zlib.tmx", exampleTmx("<data encoding=\"base64\" compression=\"zlib\">" +
                                base64(deflated(words, 15)) + "</data>")},
        {"gzip.tmx", exampleTmx("<data encoding=\"base64\" compression=\"gzip\">" +
                                base64(deflated(words, 31)) + "</data>")},
        {"zstd.tmx", exampleTmx("<data encoding=\"base64\" compression=\"zstd\">" + base64(zstd) +
                                "</data>")},
        {"tiles.tmx", exampleTmx(xmlTiles)},
        {"json-tileset.tmx", exampleTmx("<data encoding=\"csv\">1,2,2147483651,1073741828,"
                                        "5,3221225478,6,0</data>",
                                        "tsb.tsj")},
        {"list.tmj", exampleTmj(R"("data": [1, 2, 2147483651, 1073741828, 5, 3221225478, 6, 0])")},
        {"zlib.tmj", exampleTmj(R"("encoding": "base64", "compression": "zlib", "data": ")" +
                                base64(deflated(words, 15)) + "\"")},
    };
    for (const auto& c : cases) {
        // A fresh result for each case, so no layer or note of the case before can satisfy the
        // checks.
        TiledImport imported;
        std::string message;
        ASSERT_TRUE(open(c.name, c.text, imported, message)) << c.name << ": " << message;
        const MapFileContents& map = imported.contents;
        ASSERT_EQ(map.layers.size(), 2u) << c.name;
        // The count was asserted just above, since a missing layer would make this access invalid.
        const model::MapLayer& ground = *map.layers[0];
        EXPECT_EQ(ground.kind, model::LayerKind::Primary) << c.name;
        EXPECT_EQ(ground.nameString(), "ground") << c.name;
        // tsa's tiles 0 and 1, tile 2 mirrored, tile 3 upside down; tsb's
        // tile 0, tile 1 turned half round, tile 1; an empty cell.
        expectCells(ground,
                    {{0, 1, 0, 0}, {1, 1, 1, 0}, {2, 1, 2, kAttrHFlip}, {3, 1, 3, kAttrVFlip},
                     {0, 2, 5, 0}, {1, 2, 6, kAttrHFlip | kAttrVFlip}, {1, 2, 6, 0}, {0, 0, 0, 0}},
                    c.name);

        const model::MapLayer& entities = *map.layers[1];
        EXPECT_EQ(entities.kind, model::LayerKind::Entity) << c.name;
        EXPECT_EQ(entities.nameString(), "entities") << c.name;
        // Each stands at the middle of its object's bottom edge.
        EXPECT_EQ(model::ReadEntitySlot(entities, 0), (model::EntitySlot{true, 1, 1, 12, 12}))
            << c.name;
        // Tiled places a tile object by its bottom left corner and a rectangle by its top left.
        // The coin at (16, 16), 8 wide, thus stands at (20, 16), while the player at (8, 4), 8 x
        // 8, stands at (12, 12).
        EXPECT_EQ(model::ReadEntitySlot(entities, 1), (model::EntitySlot{true, 3, 1, 20, 16}))
            << c.name;
        // A point has no size, so its position is taken as it is. Its missing type makes it type
        // 0.
        EXPECT_EQ(model::ReadEntitySlot(entities, 2), (model::EntitySlot{true, 0, 1, 5, 7}))
            << c.name;
        EXPECT_FALSE(model::ReadEntitySlot(entities, 3).inUse) << c.name;
        // One note in all: the coin's type "3" counts as a number, although no name in the options
        // belongs to it, and draws no complaint.
        ASSERT_EQ(imported.notes.size(), 1u) << c.name;
        EXPECT_EQ(imported.notes[0], "In the layer \"entities\", the objects \"mark\" (type \"\") "
                                     "name no entity type Brixa knows; they were placed as type 0.");

        ASSERT_EQ(map.tilesets.size(), 2u) << c.name;
        EXPECT_EQ(map.tilesets[0]->id, 1);
        // The page is found beside the map, although the map names just the file.
        EXPECT_EQ(map.tilesets[0]->path, folder.file("tsa.png"));
        EXPECT_EQ(map.tilesets[0]->tileCount, 4);
        EXPECT_EQ(map.tilesets[1]->id, 2);
        EXPECT_EQ(map.tilesets[1]->tileCount, 2);
        // With pages 1 and 2 this is 2, the highest number given out and not the one after it.
        EXPECT_EQ(map.header.nextTilesetId, 2);
        EXPECT_EQ(map.header.activeTilesetId, 1);
    }
}

TEST_F(TiledImportTest, LargeTilesBecomeBlocksOfCellsAndFlipAsAWhole) {
    // Two 16 x 16 tiles with a margin of 1 and spacing of 1: the page drops
    // both, and tile k's quarters become four page tiles.
    writeBytes(folder.file("big.png"),
               blockPng(35, 18, {10, 11, 12, 13, 20, 21, 22, 23}, 16, 1, 1));
    // The second number is 2^31 + 2, tile 1 mirrored, and the third 2^31 + 2^30 + 1, tile 0 with
    // both flips. Three tiles of 16 pixels make a layer 6 cells wide and 2 high.
    const std::string tmx = R"(<map orientation="orthogonal" width="3" height="1" tilewidth="16" tileheight="16">
 <tileset firstgid="1" name="big" tilewidth="16" tileheight="16" spacing="1" margin="1" tilecount="2" columns="2">
  <image source="big.png" width="35" height="18"/>
 </tileset>
 <layer id="1" name="ground" width="3" height="1">
  <data encoding="csv">1,2147483650,3221225473</data>
 </layer>
 <objectgroup id="2" name="things"><object id="1" type="Slime" gid="1" x="16" y="16" width="16" height="16"/></objectgroup>
</map>)";
    TiledImport imported;
    std::string message;
    ASSERT_TRUE(open("big.tmx", tmx, imported, message)) << message;
    const model::Tileset& page = *imported.contents.tilesets[0];
    // 35 x 18 less the margins and the gap between the tiles leaves 32 x 16.
    ASSERT_EQ(page.image.width, 32);
    ASSERT_EQ(page.image.height, 16);
    // Page tiles 0, 1 / 4, 5 are tile 0's quarters, 2, 3 / 6, 7 tile 1's.
    const uint8_t expected[8] = {10, 11, 20, 21, 12, 13, 22, 23};
    // Page tiles run four to a row: tile 6 starts at column 2 and row 1, which is pixel (16, 8).
    // The assertion ends the test at the first wrong pixel instead of reporting up to 512 of them.
    for (int tile = 0; tile < 8; ++tile)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(page.image.pixels[std::size_t((tile / 4) * 8 + y) * 32 +
                                            std::size_t((tile % 4) * 8 + x)],
                          expected[tile])
                    << "page tile " << tile;
    const uint8_t h = kAttrHFlip;
    const uint8_t hv = kAttrHFlip | kAttrVFlip;
    // Tile 0 as it is; tile 1 mirrored (its columns swap); tile 0 turned half
    // round (its rows swap too). Banks follow the pixels: 10 and 11 are bank
    // 0, 12 and 13 too, 20 to 23 bank 1.
    expectCells(*imported.contents.layers[0],
                {{0, 1, 0, 0}, {1, 1, 0, 0}, {3, 1, 1, h}, {2, 1, 1, h}, {5, 1, 0, hv}, {4, 1, 0, hv},
                 {4, 1, 0, 0}, {5, 1, 0, 0}, {7, 1, 1, h}, {6, 1, 1, h}, {1, 1, 0, hv}, {0, 1, 0, hv}},
                "big");
    // The object is a tile placed by its bottom left corner at (16, 16), so half its width of 16
    // gives x = 24 and y stays.
    EXPECT_EQ(model::ReadEntitySlot(*imported.contents.layers[1], 0),
              (model::EntitySlot{true, 0, 1, 24, 16}));
}

TEST_F(TiledImportTest, GroupsInfiniteChunksAndLayerSettingsComeOver) {
    // The widths and heights written on the layers do not bound an infinite map: the chunks do,
    // after the group's offset of 8 pixels has moved "near" and "Walls" one column to the right.
    // The numbers are chosen so that leaving out this offset would put their cells in the wrong
    // column.
    const std::string tmx = R"(<map orientation="orthogonal" width="2" height="2" tilewidth="8" tileheight="8" infinite="1">
 <tileset firstgid="1" source="tsb.tsx"/>
 <layer id="1" name="far" width="4" height="2" parallaxx="0.5" parallaxy="0.25">
  <data encoding="csv">
   <chunk x="-2" y="3" width="2" height="1">1,2</chunk>
   <chunk x="1" y="4" width="1" height="1">2147483650</chunk>
  </data>
 </layer>
 <group id="2" name="front" opacity="0.5" locked="1" offsetx="8">
  <layer id="3" name="near" width="1" height="1" visible="0">
   <data encoding="csv"><chunk x="-2" y="3" width="1" height="1">1</chunk></data>
  </layer>
  <layer id="4" name="Walls" class="Collision" width="1" height="1">
   <data encoding="csv"><chunk x="0" y="4" width="1" height="1">2</chunk></data>
  </layer>
  <objectgroup id="5" name="spawns"><object id="1" name="p" type="bat" x="0" y="32"><point/></object></objectgroup>
 </group>
 <imagelayer id="6" name="sky"><image source="sky.png"/></imagelayer>
</map>)";
    TiledImport imported;
    std::string message;
    ASSERT_TRUE(open("infinite.tmx", tmx, imported, message)) << message;
    const auto& layers = imported.contents.layers;
    // The group itself makes no layer; its three children stand in line after "far", and the image
    // layer is dropped.
    ASSERT_EQ(layers.size(), 4u);
    // The frame spans the used area: columns -2 to 1, rows 3 and 4.
    const model::MapLayer& far = *layers[0];
    EXPECT_EQ(far.kind, model::LayerKind::Primary);
    EXPECT_EQ(far.width, 4);
    EXPECT_EQ(far.height, 2);
    EXPECT_FLOAT_EQ(far.parallaxX, 0.5f);
    EXPECT_FLOAT_EQ(far.parallaxY, 0.25f);
    EXPECT_EQ(far.visible, 1);
    // An opaque layer has alpha 0; half opacity, below, gives 1.
    EXPECT_EQ(far.alpha, 0);
    EXPECT_EQ(far.locked, 0);
    // The flipped tile at column 1, row 4 lies 3 columns and 1 row from the frame's corner, which
    // is cell 1 * 4 + 3 = 7.
    expectCells(far, {{0, 1, 5, 0}, {1, 1, 6, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
                      {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 6, kAttrHFlip}},
                "far");
    // The group's offset of one cell, opacity and lock pass to its layers.
    const model::MapLayer& near = *layers[1];
    // The first tile layer became the primary one and this, the next, the secondary.
    EXPECT_EQ(near.kind, model::LayerKind::Secondary);
    // Invisibility is the layer's own setting here, while opacity and lock come from the group.
    EXPECT_EQ(near.visible, 0);
    EXPECT_EQ(near.alpha, 1);
    EXPECT_EQ(near.locked, 1);
    // Chunk column -2 plus the offset of 1 is -1, the second column of the frame. The layer says
    // it is 1 x 1 and is still given the full frame.
    expectCells(near, {{0, 0, 0, 0}, {0, 1, 5, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
                       {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
                "near");
    // The collision layer's cells name the identifier after the pages'.
    const model::MapLayer& walls = *layers[2];
    // The class "Collision" decides, as the name "Walls" says nothing of it.
    EXPECT_EQ(walls.kind, model::LayerKind::Collision);
    // There is one page, so the identifier is 2, and empty cells carry it too. The tile's bank, 6
    // on the page, is not taken over. Chunk column 0 moves to 1, so the tile lands in the last
    // cell.
    expectCells(walls, {{0, 2, 0, 0}, {0, 2, 0, 0}, {0, 2, 0, 0}, {0, 2, 0, 0},
                        {0, 2, 0, 0}, {0, 2, 0, 0}, {0, 2, 0, 0}, {1, 2, 0, 0}},
                "walls");
    const model::MapLayer& spawns = *layers[3];
    EXPECT_EQ(spawns.kind, model::LayerKind::Entity);
    EXPECT_EQ(spawns.locked, 1);
    // (0, 32) in the map, moved by the group's offset of 8, is (24, 8) from
    // the frame's corner at (-16, 24).
    EXPECT_EQ(model::ReadEntitySlot(spawns, 0), (model::EntitySlot{true, 1, 1, 24, 8}));
    ASSERT_EQ(imported.notes.size(), 1u);
    EXPECT_EQ(imported.notes[0], "The image layer \"sky\" was left out: a console background is "
                                 "made of tiles, not pictures.");
}

TEST_F(TiledImportTest, PropertiesBrixaHasNoPlaceForAreKept) {
    // The tileset borrows the page of tsb but has a property, which tsb.tsx lacks.
    writeFile(folder.file("props.tsx"), R"(<tileset name="props" tilewidth="8" tileheight="8" tilecount="2" columns="2">
 <properties><property name="author" value="me"/></properties>
 <image source="tsb.png" width="16" height="8"/>
</tileset>)");
    // The single chunk at column 2, row -1 puts the corner of the used area at (16, -8), away from
    // the map's own origin, so that the origin has to be remembered.
    const std::string tmx = R"(<map orientation="orthogonal" width="1" height="1" tilewidth="8" tileheight="8" infinite="1">
 <properties>
  <property name="music" value="cave.mod"/>
  <property name="level" type="int" value="3"/>
 </properties>
 <tileset firstgid="1" source="props.tsx"/>
 <layer id="1" name="ground" class="floor" width="1" height="1">
  <properties>
   <property name="shape" type="class" propertytype="Box">
    <properties><property name="w" type="int" value="3"/></properties>
   </property>
   <property name="mood" type="int" propertytype="Mood" value="2"/>
  </properties>
  <data encoding="csv"><chunk x="2" y="-1" width="1" height="1">1</chunk></data>
 </layer>
 <objectgroup id="2" name="things">
  <object id="1" name="door" type="Frog" x="24" y="0" width="8" height="16">
   <properties><property name="locked" type="bool" value="true"/></properties>
  </object>
  <object id="2" gid="2147483650" x="16" y="0" width="8" height="8"/>
  <object id="3" type="0" x="16" y="0"><point/></object>
 </objectgroup>
</map>)";
    options.entityTypes = {"Slime", "Bat", "Spike Beetle", "Frog"};
    TiledImport imported;
    std::string message;
    ASSERT_TRUE(open("props.tmx", tmx, imported, message)) << message;
    using K = model::KeptProperty;
    // The order is part of the check: the map's entries first, then tilesets, layers and objects,
    // each group in the order of its file, "music" before "level". A class property is spread into
    // entries such as "shape.w", and an enum needs two, its value and its type. The second object
    // has neither name nor type, so its shape alone is kept, with the flip bit still in the
    // number.
    EXPECT_EQ(imported.contents.keptProperties,
              (std::vector<K>{
                  {"map", "origin", "attribute", "16 -8"},
                  {"map", "music", "string", "cave.mod"},
                  {"map", "level", "int", "3"},
                  {"tileset \"props\"", "author", "string", "me"},
                  {"layer \"ground\"", "class", "attribute", "floor"},
                  {"layer \"ground\"", "shape", "class", "Box"},
                  {"layer \"ground\"", "shape.w", "int", "3"},
                  {"layer \"ground\"", "mood", "int", "2"},
                  {"layer \"ground\"", "mood", "propertytype", "Mood"},
                  {"layer \"things\" object 0", "name", "attribute", "door"},
                  {"layer \"things\" object 0", "type", "attribute", "Frog"},
                  {"layer \"things\" object 0", "shape", "attribute", "rectangle 8 16"},
                  {"layer \"things\" object 0", "locked", "bool", "true"},
                  {"layer \"things\" object 1", "shape", "attribute", "tile 2147483650"},
                  {"layer \"things\" object 2", "type", "attribute", "0"},
                  {"layer \"things\" object 2", "shape", "attribute", "point"},
              }));
    // Positions are taken from the used area's corner at (16, -8).
    const model::MapLayer& things = *imported.contents.layers[1];
    // The middle of the door's bottom edge is (24 + 4, 0 + 16) = (28, 16), and from the corner at
    // (16, -8) that is (12, 24). The tile object below gives (20, 0), hence (4, 8).
    EXPECT_EQ(model::ReadEntitySlot(things, 0), (model::EntitySlot{true, 3, 1, 12, 24}));
    EXPECT_EQ(model::ReadEntitySlot(things, 1), (model::EntitySlot{true, 0, 1, 4, 8}));
    EXPECT_EQ(model::ReadEntitySlot(things, 2), (model::EntitySlot{true, 0, 1, 0, 8}));
}

TEST_F(TiledImportTest, TheCollisionWordIsASetting) {
    // Setting another word replaces the usual one, so the layer named "collision" becomes an
    // ordinary tile layer. "Solid ground" matches although the word differs in case and is just a
    // part of the name.
    options.collisionWord = "solid";
    const std::string tmx = R"(<map orientation="orthogonal" width="1" height="1" tilewidth="8" tileheight="8">
 <tileset firstgid="1" source="tsb.tsx"/>
 <layer id="1" name="collision" width="1" height="1"><data encoding="csv">1</data></layer>
 <layer id="2" name="Solid ground" width="1" height="1"><data encoding="csv">2</data></layer>
</map>)";
    TiledImport imported;
    std::string message;
    ASSERT_TRUE(open("word.tmx", tmx, imported, message)) << message;
    EXPECT_EQ(imported.contents.layers[0]->kind, model::LayerKind::Primary);
    EXPECT_EQ(imported.contents.layers[1]->kind, model::LayerKind::Collision);
}

// A true-colour page of two tiles: tile 0 in 15 colours, tile 1 in 15 others
// and magenta, the tileset's transparent colour.
std::vector<uint8_t> trueColourTiles(std::vector<uint16_t>& colours) {
    // Four bytes a pixel for a page of 16 x 8, row by row across both tiles.
    std::vector<uint8_t> rgba(16 * 8 * 4, 0);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            const int tile = x / 8;
            // The pixel's number within its own tile, 0 to 63, so both tiles follow the same
            // pattern wherever they lie on the page.
            const int pixel = y * 8 + x % 8;
            uint8_t* at = &rgba[std::size_t(y * 16 + x) * 4];
            // Alpha is set before the branch below, so that magenta pixels are opaque as well and
            // can become transparent through the tileset's colour alone.
            at[3] = 255;
            if (tile == 1 && pixel % 5 == 0) {
                at[0] = 255;
                at[1] = 0;
                at[2] = 255;
                continue;
            }
            // Steps of 100 keep the colours apart: tile 0 takes the values 100 to 1500 and tile 1
            // values from above 1500 up to 3000. They start from 15-bit colours, so turning them
            // back loses nothing, and none of them is magenta.
            const auto rgb = base::FromBgr555(uint16_t(100 * (tile * 15 + pixel % 15 + 1)));
            at[0] = rgb[0];
            at[1] = rgb[1];
            at[2] = rgb[2];
        }
    }
    // The expected colours are read back from the finished pixels, magenta included, one for each
    // pixel in page order.
    colours.clear();
    for (std::size_t at = 0; at < rgba.size(); at += 4)
        colours.push_back(base::ToBgr555(rgba[at], rgba[at + 1], rgba[at + 2]));
    return rgba;
}

TEST_F(TiledImportTest, ATrueColourTilesetBecomesBanksAndEveryCellKeepsItsPicture) {
    std::vector<uint16_t> colours;
    const std::vector<uint8_t> rgba = trueColourTiles(colours);
    // Both files are built from the same pixels, so one list of expected colours serves for
    // either.
    writeBytes(folder.file("rgba.png"), testing::buildTrueColourPng(16, 8, rgba));
    writeBytes(folder.file("rgb.png"), testing::buildTrueColourPng(16, 8, rgba, false));
    for (const char* image : {"rgba.png", "rgb.png"}) {
        const std::string tmx = std::string(R"(<map orientation="orthogonal" width="2" height="1" tilewidth="8" tileheight="8">
 <tileset firstgid="1" name="art" tilewidth="8" tileheight="8" tilecount="2" columns="2">
  <image source=")") + image + R"(" trans="ff00ff" width="16" height="8"/>
 </tileset>
 <layer id="1" name="ground" width="2" height="1"><data encoding="csv">2,1</data></layer>
</map>)";
        TiledImport imported;
        std::string message;
        ASSERT_TRUE(open("art.tmx", tmx, imported, message)) << image << ": " << message;
        const model::Tileset& page = *imported.contents.tilesets[0];
        // The map lists tile 1 before tile 0, so a cell that took its bank from its own position
        // instead of its tile would be found out. The two tiles share no colour and together
        // exceed the 15 a bank can show, hence two banks.
        expectCells(*imported.contents.layers[0], {{1, 1, 1, 0}, {0, 1, 0, 0}}, image);
        ASSERT_EQ(page.image.pixels.size(), colours.size());
        for (std::size_t i = 0; i < colours.size(); ++i) {
            const uint8_t index = page.image.pixels[i];
            const bool magenta = colours[i] == base::ToBgr555(255, 0, 255);
            // The page is 16 pixels wide, so i % 16 is the column: 0 to 7 belong to tile 0 and
            // bank 0, 8 to 15 to tile 1 and bank 1.
            EXPECT_EQ(index >> 4, int(i % 16) / 8) << image << " pixel " << i;
            // Colour 0 of a bank is the transparent one. Magenta must land there and no other
            // colour may, or part of the picture would vanish.
            EXPECT_EQ((index & 0x0F) == 0, magenta) << image << " pixel " << i;
            if (!magenta) {
                // The palette holds three bytes for each index, so index 17 starts at byte 51.
                const uint8_t* shown = &page.image.palette[std::size_t(index) * 3];
                EXPECT_EQ(base::ToBgr555(shown[0], shown[1], shown[2]), colours[i])
                    << image << " pixel " << i;
            }
        }
    }
}

TEST_F(TiledImportTest, WhatTheConsoleCannotShowIsRefusedWithTheCellsNamed) {
    // A true-colour page whose tile 1 has 16 colours.
    std::vector<uint8_t> crowded(16 * 8 * 4, 255);
    // Colours 300 to 315 make 16, one more than a bank has room for beside its transparent entry.
    // Tile 0 stays white, so the refusal has to name tile 1.
    for (int pixel = 0; pixel < 64; ++pixel) {
        const auto rgb = base::FromBgr555(uint16_t(300 + pixel % 16));
        // The 8 skips tile 0 on each line of the page: pixel 9 of the tile is in row 1, column 1,
        // at byte (16 + 8 + 1) * 4 = 100.
        uint8_t* at = &crowded[std::size_t((pixel / 8) * 16 + 8 + pixel % 8) * 4];
        at[0] = rgb[0];
        at[1] = rgb[1];
        at[2] = rgb[2];
    }
    writeBytes(folder.file("crowded.png"), testing::buildTrueColourPng(16, 8, crowded));
    const std::string path = folder.file("bad.tmx");
    // Messages quote the full path, so it has to be the one the fixture's open builds from
    // "bad.tmx".
    const std::string start = "The Tiled map <" + path + "> cannot be opened: ";
    // The tileset tsb takes the numbers 1 and 2. A further tileset in the body therefore starts at
    // 3, and without one the number 3 belongs to nothing.
    const auto map = [](const std::string& attributes, const std::string& body) {
        return "<map orientation=\"orthogonal\" width=\"2\" height=\"1\" tilewidth=\"8\" "
               "tileheight=\"8\" " + attributes + ">\n <tileset firstgid=\"1\" source=\"tsb.tsx\"/>\n" +
               body + "\n</map>";
    };
    // The extra text goes straight after the last attribute and so needs a space in front of it.
    const auto layer = [](const std::string& csv, const std::string& extra = "") {
        return "<layer id=\"1\" name=\"ground\" width=\"2\" height=\"1\"" + extra +
               "><data encoding=\"csv\">" + csv + "</data></layer>";
    };
    std::string manyObjects = "<objectgroup id=\"2\" name=\"crowd\">";
    // One object more than the 32 slots of an entity layer.
    for (int i = 0; i < 33; ++i)
        manyObjects += "<object id=\"" + std::to_string(i + 1) + "\" x=\"0\" y=\"0\"><point/></object>";
    manyObjects += "</objectgroup>";
    const struct {
        const char* what;
        // In the first case 536870913 is 2^29 + 1 and 2684354562 is 2^31 + 2^29 + 2: bit 29 is the
        // diagonal flip, and it is refused with or without another flip beside it. In the second,
        // 268435458 is 2^28 + 2, the hexagonal rotation. Both keep valid tiles in the lower bits,
        // so the flag is the one thing wrong.
        std::string text;
        std::string message;
    } cases[] = {
        {"diagonal flips", map("", layer("536870913,2684354562")),
         start + "cells (0, 0), (1, 0) of the layer \"ground\" turn their tiles (Tiled's diagonal "
                 "flip), which the console cannot do: its tiles flip only horizontally and "
                 "vertically. Draw the turned tiles into the tileset instead."},
        {"hexagonal rotation", map("", layer("1,268435458")),
         start + "cell (1, 0) of the layer \"ground\" carry the hexagonal 120-degree rotation, "
                 "which an orthogonal console map cannot show."},
        {"a tile no tileset holds", map("", layer("3,1")),
         start + "cell (0, 0) of the layer \"ground\" name tiles no tileset of the map holds."},
        {"staggered", "<map orientation=\"staggered\" width=\"1\" height=\"1\" tilewidth=\"8\" "
         "tileheight=\"8\"></map>",
         start + "it is staggered, and Brixa takes orthogonal maps only: the console's "
                 "backgrounds are square grids."},
        {"an image collection",
         map("", "<tileset firstgid=\"3\" name=\"pics\" tilewidth=\"8\" tileheight=\"8\" "
                 "tilecount=\"1\" columns=\"0\"><grid orientation=\"orthogonal\" width=\"1\" "
                 "height=\"1\"/><tile id=\"0\"><image source=\"a.png\" width=\"8\" "
                 "height=\"8\"/></tile></tileset>"),
         "the tileset \"pics\" is a collection of images; Brixa needs one image cut into tiles"},
        {"isometric", "<map orientation=\"isometric\" width=\"1\" height=\"1\" tilewidth=\"8\" "
         "tileheight=\"8\"></map>",
         start + "it is isometric, and Brixa takes orthogonal maps only: the console's "
                 "backgrounds are square grids."},
        {"tiles of 12 pixels",
         "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"12\" "
         "tileheight=\"12\"></map>",
         start + "its tiles are 12 x 12 pixels; Brixa takes tiles whose sides are multiples of 8 "
                 "pixels."},
        {"a tileset of another tile size",
         "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"16\" "
         "tileheight=\"16\"><tileset firstgid=\"1\" source=\"tsb.tsx\"/></map>",
         start + "the tileset \"tsb\" has tiles of 8 x 8 pixels, the map's grid 16 x 16; Brixa's "
                 "cells cannot hold tiles larger or smaller than the grid."},
        {"an offset of part of a cell", map("", layer("1,1", " offsetx=\"4\"")),
         start + "the layer \"ground\" is offset by 4 x 0 pixels; Brixa places layers on whole "
                 "cells, so offsets must be multiples of 8 pixels."},
        {"33 objects", map("", manyObjects),
         start + "the object layer \"crowd\" holds 33 objects, and a Brixa entity layer has 32 "
                 "slots. Split it into layers of at most 32 objects."},
        {"a missing image",
         map("", "<tileset firstgid=\"3\" name=\"gone\" tilewidth=\"8\" tileheight=\"8\" "
                 "tilecount=\"1\" columns=\"1\"><image source=\"gone.png\"/></tileset>"),
         start + "The tileset \"gone\": its image cannot be read.\n\n"},
        {"a true-colour page that needs more colours",
         map("", "<tileset firstgid=\"3\" name=\"art\" tilewidth=\"8\" tileheight=\"8\" "
                 "tilecount=\"2\" columns=\"2\"><image source=\"crowded.png\"/></tileset>"),
         start + "The tileset \"art\": File <" + folder.file("crowded.png") +
             "> is a true-colour picture that cannot be made a page of 16-colour banks: Tile 1 "
             "uses more than 15 colours besides the transparent one; a tile of a 16-colour page "
             "can use at most 15.\n\nNo colour is changed to make it fit; please reduce the "
             "colours of those tiles, or save the page as an indexed (palette) PNG."},
        {"more tiles than the image holds",
         map("", "<tileset firstgid=\"3\" name=\"short\" tilewidth=\"8\" tileheight=\"8\" "
                 "tilecount=\"3\" columns=\"2\"><image source=\"tsb.png\"/></tileset>"),
         start + "The tileset \"short\" has 3 tiles of 8 x 8 pixels in 2 columns, which do not "
                 "fit in its image <" + folder.file("tsb.png") + "> of 16 x 8 pixels."},
    };
    for (const auto& c : cases) {
        TiledImport imported;
        std::string message;
        EXPECT_FALSE(open("bad.tmx", c.text, imported, message)) << c.what;
        // The reader's own refusals and those of the image readers are
        // checked for the part that says what is wrong.
        const std::string what = c.what;
        // For the missing image the message goes on with the image reader's own words, so it is
        // compared up to the blank line. For the image collection the sentence may stand anywhere
        // in it.
        if (what == "a missing image")
            EXPECT_EQ(message.substr(0, c.message.size()), c.message) << c.what;
        else if (what == "an image collection")
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        else
            EXPECT_EQ(message, c.message) << c.what;
        // Some cases fail after tsb has been named as a tileset, so this also checks that no page
        // is handed over along with a refusal.
        EXPECT_TRUE(imported.contents.layers.empty()) << c.what;
        EXPECT_TRUE(imported.contents.tilesets.empty()) << c.what;
    }
}

TEST(TiledMapNames, AreTmxAndTmjInAnyCase) {
    EXPECT_TRUE(NamesTiledMap("/maps/level.tmx"));
    EXPECT_TRUE(NamesTiledMap("LEVEL.TMJ"));
    EXPECT_FALSE(NamesTiledMap("level.brx"));
    // The extension has to end the path; one in a folder's name does not count.
    EXPECT_FALSE(NamesTiledMap("maps.tmx/level.brx"));
    // Here nothing stands before the dot, so it is a file's name and not an extension.
    EXPECT_FALSE(NamesTiledMap(".tmx"));
}

} // namespace
} // namespace brixa::io::tiled
