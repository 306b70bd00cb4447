// brixa-cli dump and convert of Tiled maps.

#include "cli/CliRunner.h"
#include "io/PngWriter.h"
#include "io/tiled/TiledFiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace brixa::cli {
namespace {

using testing::CliResult;

// A 4 x 2 map of an embedded and an external tileset, with a collision
// layer, an object layer and an image layer that is left out.
const char kMap[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" width="4" height="2" tilewidth="8" tileheight="8" infinite="0">
 <properties><property name="music" value="cave.mod"/></properties>
 <tileset firstgid="1" name="tsa" tilewidth="8" tileheight="8" tilecount="4" columns="2">
  <image source="tsa.png" width="16" height="16"/>
 </tileset>
 <tileset firstgid="5" source="tsb.tsx"/>
 <layer id="1" name="ground" width="4" height="2" parallaxx="0.5">
  <data encoding="csv">
1,2,2147483651,1073741828,
5,3221225478,6,0
</data>
 </layer>
 <layer id="2" name="collision" width="4" height="2" opacity="0.5">
  <data encoding="csv">0,0,0,0,1,1,1,1</data>
 </layer>
 <objectgroup id="3" name="entities">
  <object id="1" name="bat" type="Bat" x="8" y="4" width="8" height="8"/>
 </objectgroup>
 <imagelayer id="4" name="sky"><image source="sky.png"/></imagelayer>
</map>
)";

// The file names no first gid of its own; the map gives it 5, so gids 5 and 6 are its tiles 0 and
// 1.
const char kTsb[] = R"(<tileset name="tsb" tilewidth="8" tileheight="8" tilecount="2" columns="2">
 <image source="tsb.png" width="16" height="8"/>
</tileset>
)";

class TiledMapCommandsTest : public ::testing::Test {
protected:
    // The names must stay as they are: map.tmx refers to tsa.png and tsb.tsx, and tsb.tsx to
    // tsb.png, all in the same folder. sky.png is not written, as the layer that names it is left
    // out.
    void SetUp() override {
        // An index divided by 16 is its palette bank: 1, 17, 34 and 51 lie in banks 0 to 3, and 85
        // and 102 in banks 5 and 6. The bank field of the dumped cells is checked against these.
        writePage("tsa.png", 16, 16, {1, 17, 34, 51});
        writePage("tsb.png", 16, 8, {85, 102});
        writeText("tsb.tsx", kTsb);
        writeText("map.tmx", kMap);
    }

    CliResult run(const std::string& arguments) { return testing::runCli(folder, arguments); }

    void writeText(const std::string& name, const std::string& text) {
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before a command reads it. Binary mode keeps the line ends, which the later comparison
        // with kMap needs.
        std::ofstream(folder.file(name), std::ios::binary) << text;
    }

    // An indexed page whose 8 x 8 tiles are each one index.
    void writePage(const std::string& name, int width, int height,
                   const std::vector<uint8_t>& tiles) {
        model::IndexedImage image;
        image.width = width;
        image.height = height;
        image.pixels.resize(std::size_t(width) * std::size_t(height));
        // `tiles` needs one entry for each 8 x 8 tile, row by row. On a page 16 wide the pixel x =
        // 10, y = 9 takes entry (9 / 8) * 2 + 10 / 8 = 3.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.pixels[std::size_t(y * width + x)] =
                    tiles[std::size_t((y / 8) * (width / 8) + x / 8)];
        for (std::size_t i = 0; i < image.palette.size(); ++i)
            image.palette[i] = uint8_t(i * 5);
        std::string message;
        // ASSERT_TRUE returns from this function alone: SetUp goes on with the next file, but
        // GoogleTest does not run the test body after a fatal failure there.
        ASSERT_TRUE(io::WriteImagePng(folder.file(name), image, message)) << message;
    }

    QJsonObject dump(const std::string& path) {
        const CliResult result = run("dump " + testing::quoted(path));
        // EXPECT and not ASSERT, because an ASSERT macro cannot stand in a function that returns a
        // value. Output that is not JSON gives an empty object, and two of those would compare
        // equal, but a failed exit code has failed the test by then.
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return QJsonDocument::fromJson(QByteArray::fromStdString(result.out)).object();
    }

    testing::TempFolder folder;
};

TEST_F(TiledMapCommandsTest, DumpShowsTheMapAsItOpens) {
    const CliResult result = run("dump " + testing::quoted(folder.file("map.tmx")));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // A layer left out is a notice and not an error: the exit code stays 0, and standard error
    // holds exactly this text.
    EXPECT_EQ(result.err, "Brixa v0.99: The Tiled map <" + folder.file("map.tmx") +
                              "> was opened, but not all of it:\n\nThe image layer \"sky\" was "
                              "left out: a console background is made of tiles, not pictures.\n");
    const QJsonObject map = QJsonDocument::fromJson(QByteArray::fromStdString(result.out)).object();
    // A Tiled map opens without a path of its own; the map gets one when it is saved as a .brx.
    // That is why the comparisons below remove "path" from both sides.
    EXPECT_EQ(map["path"].toString(), "");
    const QJsonArray layers = map["layers"].toArray();
    ASSERT_EQ(layers.size(), 3);
    const QJsonObject ground = layers[0].toObject();
    EXPECT_EQ(ground["kindName"].toString(), "Primary");
    EXPECT_EQ(ground["name"].toString(), "ground");
    EXPECT_EQ(ground["parallaxX"].toDouble(), 0.5);
    // [tile, tileset, bank, collision flags, flips] per cell.
    const QJsonArray cells = ground["cells"].toArray();
    // The top bits of a gid are flips, and the rest counts from the tileset's firstgid. 2147483651
    // = 2^31 + 3 is flipped horizontally: tile 3 - 1 = 2 of tileset 1, flips 1. 1073741828 = 2^30
    // + 4 is flipped vertically: tile 3, flips 2. 3221225478 has both bits and gid 6: tile 6 - 5 =
    // 1 of tileset 2, flips 3. Gid 0 is an empty cell, all zeros.
    const int expected[8][5] = {{0, 1, 0, 0, 0}, {1, 1, 1, 0, 0}, {2, 1, 2, 0, 1},
                                {3, 1, 3, 0, 2}, {0, 2, 5, 0, 0}, {1, 2, 6, 0, 3},
                                {1, 2, 6, 0, 0}, {0, 0, 0, 0, 0}};
    ASSERT_EQ(cells.size(), 8);
    for (int i = 0; i < 8; ++i)
        for (int field = 0; field < 5; ++field)
            EXPECT_EQ(cells[i].toArray()[field].toInt(), expected[i][field])
                << "cell " << i << " field " << field;
    const QJsonObject collision = layers[1].toObject();
    EXPECT_EQ(collision["kindName"].toString(), "Collision");
    EXPECT_TRUE(collision["alpha"].toBool());
    const QJsonObject entities = layers[2].toObject();
    EXPECT_EQ(entities["kindName"].toString(), "Entity");
    const QJsonObject bat = entities["entities"].toArray()[0].toObject();
    EXPECT_TRUE(bat["inUse"].toBool());
    EXPECT_EQ(bat["type"].toInt(), 1);
    // The object stands at (8, 4) and is 8 x 8 in size. The expected position is the middle of its
    // lower edge: 8 + 8 / 2 = 12 and 4 + 8 = 12.
    EXPECT_EQ(bat["x"].toInt(), 12);
    EXPECT_EQ(bat["y"].toInt(), 12);
    // The two pages, then the collision tileset under the identifier the
    // collision layer's cells name.
    const QJsonArray tilesets = map["tilesets"].toArray();
    ASSERT_EQ(tilesets.size(), 3);
    EXPECT_EQ(tilesets[0].toObject()["path"].toString().toStdString(), folder.file("tsa.png"));
    EXPECT_EQ(tilesets[1].toObject()["path"].toString().toStdString(), folder.file("tsb.png"));
    EXPECT_TRUE(tilesets[2].toObject()["isCollisionTileset"].toBool());
    EXPECT_EQ(tilesets[2].toObject()["id"].toInt(), 3);
    EXPECT_EQ(collision["cells"].toArray()[0].toArray()[1].toInt(), 3);
    // What Brixa has no field for is kept, to be written back.
    const QJsonArray kept = map["keptProperties"].toArray();
    // The map's property comes first; the object's name and its shape with width and height
    // follow. kept[2] is covered by the count alone.
    ASSERT_EQ(kept.size(), 4);
    EXPECT_EQ(kept[0].toObject(), (QJsonObject{{"owner", "map"}, {"name", "music"},
                                               {"type", "string"}, {"value", "cave.mod"}}));
    EXPECT_EQ(kept[1].toObject()["value"].toString(), "bat");
    EXPECT_EQ(kept[3].toObject()["value"].toString(), "rectangle 8 8");
}

TEST_F(TiledMapCommandsTest, ConvertWritesTheSameMapAsABrxAndLeavesTheTiledMapAlone) {
    const std::string tmx = folder.file("map.tmx");
    const std::string out = folder.file("map.brx");
    const CliResult converted = run("convert " + testing::quoted(tmx) + " " + testing::quoted(out));
    ASSERT_EQ(converted.exitCode, 0) << converted.err;
    QJsonObject before = dump(tmx);
    QJsonObject after = dump(out);
    EXPECT_EQ(after["path"].toString().toStdString(), out);
    before.remove("path");
    after.remove("path");
    // The objects are compared whole, so the kept properties have to survive in the .brx just as
    // the cells and layers do.
    EXPECT_EQ(after, before);
    std::ifstream in(tmx, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, kMap);
}

TEST_F(TiledMapCommandsTest, ConvertWritesOnlyFormatsItHasAWriterFor) {
    const std::string tmx = folder.file("map.tmx");
    const struct {
        const char* name;
        std::string message;
    } cases[] = {
        {"out.png", "no format brixa-cli writes ends in .png; name the output .brx, .tmx or .tmj."},
        {"out", "the name has no extension; name the output .brx, .tmx or .tmj."},
    };
    for (const auto& c : cases) {
        const std::string out = folder.file(c.name);
        const CliResult result = run("convert " + testing::quoted(tmx) + " " + testing::quoted(out));
        EXPECT_EQ(result.exitCode, 1) << c.name;
        // The expected text has no word about the left-out sky layer, so the output name is
        // refused before that notice is printed.
        EXPECT_EQ(result.err, "brixa-cli: cannot write \"" + out + "\": " + c.message + "\n")
            << c.name;
        EXPECT_FALSE(std::ifstream(out).good()) << c.name;
    }
    const std::string brx = folder.file("out.brx");
    const CliResult csv = run("convert --csv " + testing::quoted(tmx) + " " + testing::quoted(brx));
    EXPECT_EQ(csv.exitCode, 1);
    EXPECT_EQ(csv.err, "brixa-cli: --csv and --embed-tilesets are for Tiled maps (.tmx, .tmj); \"" +
                           brx + "\" is a .brx.\n");
    EXPECT_FALSE(std::ifstream(brx).good());
}

// A .brx map written as a Tiled map in each form and converted back dumps
// as the original: cells, flips, banks, layers, entities, pages, header.
TEST_F(TiledMapCommandsTest, ABrxMapThroughATiledMapDumpsAsBefore) {
    const std::string examples = std::string(BRIXA_TEST_DATA) + "/../../examples/";
    // The rows cover both Tiled formats, cells and tilesets in both forms, an ending in capitals
    // and the options in either order.
    const struct {
        const char* map;
        const char* out;
        const char* options;
    } cases[] = {
        {"sample.brx", "zlib/level.tmx", ""},
        {"sample.brx", "csv/level.tmx", "--csv --embed-tilesets"},
        {"sample.brx", "json/level.tmj", ""},
        {"sample.brx", "jsoncsv/level.TMJ", "--embed-tilesets --csv"},
        {"demo/demo.brx", "demo/level.tmx", ""},
    };
    for (const auto& c : cases) {
        const std::string source = examples + c.map;
        const std::string tiled = folder.file(c.out);
        // The output folder is made here, before convert runs. One folder for each case also keeps
        // the tileset files written beside one map from overwriting those of another.
        std::filesystem::create_directories(std::filesystem::path(tiled).parent_path());
        const CliResult written = run("convert " + std::string(c.options) + " " +
                                      testing::quoted(source) + " " + testing::quoted(tiled));
        ASSERT_EQ(written.exitCode, 0) << c.out << ": " << written.err;
        const std::string back = tiled + ".brx";
        const CliResult read = run("convert " + testing::quoted(tiled) + " " + testing::quoted(back));
        ASSERT_EQ(read.exitCode, 0) << c.out << ": " << read.err;
        // An empty standard error means that reading the written map back left nothing out and
        // asked nothing.
        EXPECT_EQ(read.err, "") << c.out;
        QJsonObject before = dump(source);
        QJsonObject after = dump(back);
        before.remove("path");
        after.remove("path");
        EXPECT_EQ(after, before) << c.out;
    }
    // The options choose how the cells and tilesets are written.
    std::ifstream csv(folder.file("csv/level.tmx"));
    const std::string text((std::istreambuf_iterator<char>(csv)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("encoding=\"csv\""), std::string::npos);
    EXPECT_EQ(text.find(".tsx"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder.file("zlib/level-2-tiles2.tsx")));
}

void dropBrixaProperties(std::vector<io::tiled::Property>& list) {
    // rfind with position 0 matches at the start of the name alone, so a name with "brixa."
    // further in stays.
    std::erase_if(list, [](const io::tiled::Property& p) { return p.name.rfind("brixa.", 0) == 0; });
}

// What the files may differ in: the tilesets' file names and Brixa's own
// properties; the collision layer and page are compared apart.
io::tiled::TiledMap comparable(io::tiled::TiledMap map) {
    // The original lists the image layer sky as skipped. That layer does not come through the
    // .brx, so the two lists would differ.
    map.skippedLayers.clear();
    dropBrixaProperties(map.properties);
    // The original has no such page: there the cells of the collision layer point into tsa.
    std::erase_if(map.tilesets, [](const io::tiled::TilesetUse& use) {
        return use.tileset.name == "collisionTiles";
    });
    for (io::tiled::TilesetUse& use : map.tilesets) {
        use.source.clear();
        use.tileset.image.clear();
        use.tileset.imagePath.clear();
        dropBrixaProperties(use.tileset.properties);
    }
    std::erase_if(map.layers, [](const io::tiled::Layer& layer) { return layer.name == "collision"; });
    for (io::tiled::Layer& layer : map.layers) {
        dropBrixaProperties(layer.properties);
        for (io::tiled::MapObject& object : layer.objects)
            dropBrixaProperties(object.properties);
    }
    return map;
}

// The Tiled map through a .brx and back as a Tiled map reads as it did:
// cells, flips, layers, parallax, objects, properties.
TEST_F(TiledMapCommandsTest, ATiledMapThroughABrxIsWrittenBackAsItWas) {
    for (const char* out : {"again.tmx", "again.tmj"}) {
        // Both rounds use the same map.brx, so the second also shows that convert replaces an
        // existing file.
        const std::string brx = folder.file("map.brx");
        ASSERT_EQ(run("convert " + testing::quoted(folder.file("map.tmx")) + " " +
                      testing::quoted(brx))
                      .exitCode,
                  0);
        const CliResult written =
            run("convert " + testing::quoted(brx) + " " + testing::quoted(folder.file(out)));
        ASSERT_EQ(written.exitCode, 0) << written.err;
        io::tiled::TiledMap original;
        io::tiled::TiledMap again;
        std::string message;
        // Both files go through the Tiled reader and not through dump, so they are compared as
        // Tiled maps, before they become Brixa's layers and banks.
        ASSERT_TRUE(io::tiled::ReadTiledMap(folder.file("map.tmx"), original, message)) << message;
        ASSERT_TRUE(io::tiled::ReadTiledMap(folder.file(out), again, message)) << message;
        EXPECT_EQ(comparable(again), comparable(original)) << out;
        // The collision layer shows its values through the collision page.
        const auto collision = std::find_if(again.layers.begin(), again.layers.end(),
                                            [](const auto& layer) { return layer.name == "collision"; });
        ASSERT_NE(collision, again.layers.end());
        EXPECT_EQ(collision->opacity, 0.5);
        // With 4 cells to a row, cell 4 is the first of the second row, where the collision layer
        // holds 1. In the original that gid meant tile 0 of tsa; now it must lead to tile 0 of the
        // collision page.
        const std::optional<io::tiled::TileOfGid> tile = io::tiled::FindTile(again, collision->gids[4]);
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->tileset->tileset.name, "collisionTiles");
        EXPECT_EQ(tile->tile, 0);
    }
    // A Tiled map is also written straight to another Tiled map.
    const CliResult direct = run("convert " + testing::quoted(folder.file("map.tmx")) + " " +
                                 testing::quoted(folder.file("direct.tmx")));
    ASSERT_EQ(direct.exitCode, 0) << direct.err;
    io::tiled::TiledMap original;
    io::tiled::TiledMap straight;
    std::string message;
    ASSERT_TRUE(io::tiled::ReadTiledMap(folder.file("map.tmx"), original, message)) << message;
    ASSERT_TRUE(io::tiled::ReadTiledMap(folder.file("direct.tmx"), straight, message)) << message;
    EXPECT_EQ(comparable(straight), comparable(original));
}

TEST_F(TiledMapCommandsTest, AMapTheConsoleCannotShowIsRefusedAndNothingIsWritten) {
    std::string turned = kMap;
    // The search text of three numbers finds the first cell, where "1" alone would hit the XML
    // header; just its first character is replaced. 536870913 = 2^29 + 1 is gid 1 with the bit of
    // the diagonal flip.
    turned.replace(turned.find("1,2,2147483651"), 1, "536870913");
    writeText("turned.tmx", turned);
    const std::string out = folder.file("turned.brx");
    const CliResult result = run("convert " + testing::quoted(folder.file("turned.tmx")) + " " +
                                 testing::quoted(out));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "Brixa v0.99: The Tiled map <" + folder.file("turned.tmx") +
                              "> cannot be opened: cell (0, 0) of the layer \"ground\" turn their "
                              "tiles (Tiled's diagonal flip), which the console cannot do: its "
                              "tiles flip only horizontally and vertically. Draw the turned tiles "
                              "into the tileset instead.\n");
    EXPECT_FALSE(std::ifstream(out).good());
}

} // namespace
} // namespace brixa::cli
