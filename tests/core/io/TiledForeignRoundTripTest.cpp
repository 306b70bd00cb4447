// A map drawn in Tiled, opened and written back as a Tiled map: what Brixa
// can hold comes back, and its own properties never land among the kept ones.

#include "fakes/TempFolder.h"
#include "fakes/TilePages.h"
#include "io/PngWriter.h"
#include "io/tiled/TiledExport.h"
#include "io/tiled/TiledFiles.h"
#include "io/tiled/TiledImport.h"
#include "model/EntitySlot.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include "TiledFixtures.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixa::io::tiled {
namespace {

using testing::writeFile;


// A page whose 8 x 8 tiles are each one index (so each tile's own bank is
// that index's).
void writePage(const std::string& path, int width, int height, const std::vector<uint8_t>& tiles) {
    // The page is cut into 8 x 8 squares counted row by row, and each pixel takes the value of its
    // square: on a page 16 wide, pixel (9, 1) falls in square 1. The bank is the upper four bits
    // of an index, so 1, 17, 34 and 51 lie in banks 0 to 3, and 85 and 102 in banks 5 and 6. The
    // list needs one value for each square, as the position is not checked.
    const model::IndexedImage image = testing::makeImage(width, height, [&](int x, int y) {
        return tiles[std::size_t((y / 8) * (width / 8) + x / 8)];
    });
    std::string message;
    // A failed ASSERT leaves this helper but not the test that called it, and it needs a function
    // returning void.
    ASSERT_TRUE(WriteImagePng(path, image, message)) << message;
}

// Being a file of its own, this tileset does not say which number its first tile has; the map that
// refers to it does.
const char kTsa[] = R"(<tileset name="tsa" tilewidth="8" tileheight="8" tilecount="4" columns="2">
 <properties><property name="author" value="me"/></properties>
 <image source="tsa.png" width="16" height="16"/>
</tileset>
)";

// Properties in name order, as a written map lists them.
const char kMap[] =
    R"(<map orientation="orthogonal" width="3" height="2" tilewidth="8" tileheight="8">
 <properties>
  <property name="level" type="int" value="3"/>
  <property name="music" value="cave.mod"/>
  <property name="spawn" type="class" propertytype="Point">
   <properties><property name="x" type="int" value="4"/></properties>
  </property>
 </properties>
 <tileset firstgid="1" source="tsa.tsx"/>
 <tileset firstgid="5" name="tsb" tilewidth="8" tileheight="8" tilecount="2" columns="2">
  <image source="tsb.png" width="16" height="8"/>
 </tileset>
 <layer id="1" name="ground" class="floor" width="3" height="2" parallaxx="0.5">
  <properties><property name="mood" type="int" propertytype="Mood" value="2"/></properties>
  <data encoding="csv">1,2,2147483651,1073741828,5,6</data>
 </layer>
 <layer id="2" name="far" width="3" height="2" opacity="0.5" visible="0" locked="1" parallaxy="0.25">
  <data encoding="csv">0,5,0,0,0,1</data>
 </layer>
 <objectgroup id="3" name="things">
  <object id="1" name="door" type="Frog" x="24" y="0" width="8" height="16">
   <properties><property name="locked" type="bool" value="true"/></properties>
  </object>
  <object id="2" name="mark" type="2" x="5" y="7"><point/></object>
 </objectgroup>
</map>
)";

// The map as Brixa has it after opening, with the pages it opened.
void adopt(TiledImport& imported, model::MapProject& project, model::TilesetRegistry& registry) {
    // Layers and tilesets are moved out, so from here on they are read from the project and the
    // registry, not from the import. The kept properties are copied in their order, which the
    // comparison after the second opening relies on.
    MapFileContents& contents = imported.contents;
    TakeHeader(contents.header, project);
    project.keptProperties = contents.keptProperties;
    for (auto& layer : contents.layers)
        project.PushBack(std::move(layer));
    for (auto& tileset : contents.tilesets)
        registry.insert(std::move(tileset));
}

// Searching backwards from position 0 can match at the very start alone, so "brixa.page" goes
// while a name with "brixa." further in stays. The order of the others is unchanged.
void dropBrixaProperties(std::vector<Property>& list) {
    std::erase_if(list, [](const Property& p) { return p.name.rfind("brixa.", 0) == 0; });
}

// What the files may differ in: the tilesets' file names and Brixa's own properties.
TiledMap comparable(TiledMap map) {
    // The map came in by value, so the caller's own keeps its properties for other checks.
    dropBrixaProperties(map.properties);
    for (TilesetUse& use : map.tilesets) {
        // The original refers to tsa.tsx and embeds tsb, while the written map has files of its
        // own choosing. With the names cleared, the tilesets are compared by what they contain.
        use.source.clear();
        use.tileset.image.clear();
        use.tileset.imagePath.clear();
        dropBrixaProperties(use.tileset.properties);
    }
    for (Layer& layer : map.layers) {
        dropBrixaProperties(layer.properties);
        for (MapObject& object : layer.objects)
            dropBrixaProperties(object.properties);
    }
    return map;
}

// The parameter is the extension of the written file, so the same .tmx original is exported once
// as XML and once as JSON.
class TiledForeignRoundTrip : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        writePage(folder.file("tsa.png"), 16, 16, {1, 17, 34, 51});
        writePage(folder.file("tsb.png"), 16, 8, {85, 102});
        writeFile(folder.file("tsa.tsx"), kTsa);
        // In the ground layer 2147483651 is 2^31 + 3, the third tile of tsa mirrored, and
        // 1073741828 is 2^30 + 4, its fourth tile upside down. Both flips thus have to survive the
        // way out and back.
        writeFile(folder.file("map.tmx"), kMap);
        // A type's number is its place in this list, counted from 0: "Frog" is 3, and the object
        // whose type is the text "2" becomes a Spike Beetle.
        options.entityTypes = {"Slime", "Bat", "Spike Beetle", "Frog"};
    }

    testing::TempFolder folder;
    TiledImportOptions options;
};

TEST_P(TiledForeignRoundTrip, WrittenBackTheMapReadsAsTheOneOpened) {
    std::string message;
    TiledMap original;
    // Reading and importing are separate steps here, because the map as Tiled describes it is
    // needed later to compare the written one with.
    ASSERT_TRUE(ReadTiledMap(folder.file("map.tmx"), original, message)) << message;
    TiledImport imported;
    ASSERT_TRUE(ImportTiledMap(original, folder.file("map.tmx"), options, imported, message))
        << message;
    for (const model::KeptProperty& kept : imported.contents.keptProperties)
        EXPECT_NE(kept.name.rfind("brixa.", 0), 0u) << kept.owner << " " << kept.name;
    model::MapProject project;
    model::TilesetRegistry registry;
    adopt(imported, project, registry);

    // The result goes to a folder of its own, so nothing written can replace the files the
    // original was read from.
    const std::string out = folder.file(std::string("out/level") + GetParam());
    std::filesystem::create_directories(folder.file("out"));
    // The original holds its cells as CSV and the export packs them with zlib, so the maps can
    // agree in their decoded cells but not in their text.
    ASSERT_TRUE(ExportTiledMap(project, registry, out, {CellEncoding::Zlib, false}, message))
        << message;
    TiledMap written;
    ASSERT_TRUE(ReadTiledMap(out, written, message)) << message;
    const TiledMap expected = comparable(original);
    const TiledMap got = comparable(written);
    // The loop indexes both lists with one counter, so unequal sizes have to end the test first.
    // Comparing layer by layer puts the name of the differing one in the failure; the comparison
    // of the whole maps at the end covers the fields not looked at singly.
    ASSERT_EQ(got.layers.size(), expected.layers.size());
    for (std::size_t at = 0; at < got.layers.size(); ++at)
        EXPECT_EQ(got.layers[at], expected.layers[at]) << expected.layers[at].name;
    ASSERT_EQ(got.tilesets.size(), expected.tilesets.size());
    for (std::size_t at = 0; at < got.tilesets.size(); ++at)
        EXPECT_EQ(got.tilesets[at], expected.tilesets[at]) << expected.tilesets[at].tileset.name;
    EXPECT_EQ(got.properties, expected.properties);
    EXPECT_EQ(got, expected);

    // Opened again, the written map gives the same Brixa map and keeps the
    // same properties, none of them Brixa's own.
    // An entity Brixa wrote as a point of its type's number needs no kept
    // type or shape.
    TiledImport again;
    // The same options are needed as at the first opening, or "Frog" would no longer resolve to
    // the same number.
    ASSERT_TRUE(OpenTiledMap(out, options, again, message)) << message;
    std::vector<model::KeptProperty> kept = project.keptProperties;
    // Objects are counted from 0 here, so object 1 is "mark", the second one, whose type and shape
    // the written file expresses by itself.
    std::erase(kept, model::KeptProperty{"layer \"things\" object 1", "type", "attribute", "2"});
    std::erase(kept,
               model::KeptProperty{"layer \"things\" object 1", "shape", "attribute", "point"});
    // Erasing something absent would pass unnoticed; a list shorter by exactly two shows that both
    // entries had been kept the first time.
    EXPECT_EQ(kept.size(), project.keptProperties.size() - 2);
    EXPECT_EQ(again.contents.keptProperties, kept);
    ASSERT_EQ(again.contents.layers.size(), 3u);
    // The project chains its layers while the import lists them, so the pointer moves along with
    // the loop. The check for three layers above keeps it from running past the end of the chain.
    const model::MapLayer* layer = project.firstLayer;
    for (const auto& read : again.contents.layers) {
        EXPECT_EQ(read->kind, layer->kind);
        // Entity layers are compared over the whole slot array, unused slots included, and tile
        // layers over width times height cells.
        if (layer->isTileLayer())
            EXPECT_TRUE(std::equal(layer->cells.get(), layer->cells.get() + layer->cellCount(),
                                   read->cells.get()));
        else
            EXPECT_TRUE(std::equal(layer->entities.get(),
                                   layer->entities.get() + model::kEntityArraySize,
                                   read->entities.get()));
        layer = layer->next;
    }
}

// Test names may hold letters, digits and underscores but no dot, so the first character of ".tmx"
// is skipped.
INSTANTIATE_TEST_SUITE_P(Formats, TiledForeignRoundTrip, ::testing::Values(".tmx", ".tmj"),
                         [](const auto& info) { return std::string(info.param + 1); });

// Brixa's own properties with values it never writes are refused with the
// property named, not taken as something else.
TEST(TiledBrixaValues, ValuesBrixaNeverWritesAreRefused) {
    const struct {
        const char* name;
        // Each text is pasted between the properties tags of its element and may close them:
        // "PageTwice" ends the first tileset, opens a second with firstgid 5, after the four tiles
        // of the first, and leaves its properties open for the template to close.
        std::string tilesetProperties;
        std::string layerProperties;
        std::string objectProperties;
        // This is the beginning of the reason and need not be all of it: the one about cell bits
        // stops before the detail that follows the colon.
        std::string message;
    } cases[] = {
        {"PageOutOfRange", R"(<property name="brixa.page" type="int" value="0"/>)", "", "",
         "the tileset \"tsa\" has the property \"brixa.page\" = \"0\", which is not a whole number "
         "from 1 to 127."},
        {"PageNotANumber", R"(<property name="brixa.page" value="two"/>)", "", "",
         "the tileset \"tsa\" has the property \"brixa.page\" = \"two\", which is not a whole "
         "number from 1 to 127."},
        {"BankWithoutPage", R"(<property name="brixa.bank" type="int" value="3"/>)", "", "",
         "the tileset \"tsa\" has the property \"brixa.bank\" but names no page (\"brixa.page\")."},
        {"BankOfAMissingPage",
         R"(<property name="brixa.bank" type="int" value="3"/><property name="brixa.page" type="int" value="7"/>)",
         "", "",
         "the tileset \"tsa\" draws the page 7 in bank 3, and the map has no page 7 of 4 tiles."},
        {"CollisionNotABool",
         R"(<property name="brixa.collision" value="yes"/><property name="brixa.page" type="int" value="1"/>)",
         "", "",
         "the tileset \"tsa\" has the property \"brixa.collision\" = \"yes\", which is neither "
         "true nor false."},
        {"PageTwice",
         R"(<property name="brixa.page" type="int" value="1"/></properties>
  <image source="tsa.png" width="16" height="16"/>
 </tileset>
 <tileset firstgid="5" name="again" tilewidth="8" tileheight="8" tilecount="4" columns="2">
  <properties><property name="brixa.page" type="int" value="1"/>)",
         "", "", "the tilesets name the page 1 twice."},
        {"UnknownKind", "", R"(<property name="brixa.kind" value="middle"/>)", "",
         "the layer \"ground\" has the property \"brixa.kind\" = \"middle\"; Brixa's tile layers "
         "are primary, secondary or collision."},
        {"CellBitsOfAnotherSize", "",
         R"(<property name="brixa.kind" value="primary"/><property name="brixa.cellbits" value="eJxjYGBgAAAABAAB"/>)",
         "", "the layer \"ground\" has the property \"brixa.cellbits\", which cannot be read: "},
        {"SlotPastTheArray", "", "", R"(<property name="brixa.slot" type="int" value="32"/>)",
         "the object 1 of the layer \"things\" has the property \"brixa.slot\" = \"32\", which is "
         "not a whole number from 0 to 31."},
    };
    for (const auto& c : cases) {
        testing::TempFolder folder;
        // With the page in place, a missing image cannot be the cause of a refusal.
        writePage(folder.file("tsa.png"), 16, 16, {1, 17, 34, 51});
        const std::string tmx =
            R"(<map orientation="orthogonal" width="2" height="1" tilewidth="8" tileheight="8">
 <tileset firstgid="1" name="tsa" tilewidth="8" tileheight="8" tilecount="4" columns="2">
  <properties>)" +
            c.tilesetProperties + R"(</properties>
  <image source="tsa.png" width="16" height="16"/>
 </tileset>
 <layer id="1" name="ground" width="2" height="1"><properties>)" +
            c.layerProperties + R"(</properties><data encoding="csv">1,2</data></layer>
 <objectgroup id="2" name="things"><object id="1" x="1" y="2"><properties>)" +
            c.objectProperties + R"(</properties><point/></object></objectgroup>
</map>)";
        writeFile(folder.file("map.tmx"), tmx);
        TiledImport imported;
        std::string message;
        EXPECT_FALSE(OpenTiledMap(folder.file("map.tmx"), {}, imported, message)) << c.name;
        const std::string start =
            "The Tiled map <" + folder.file("map.tmx") + "> cannot be opened: ";
        // If the message is shorter than expected, substr returns what there is, and the
        // comparison fails without an exception.
        EXPECT_EQ(message.substr(0, start.size() + c.message.size()), start + c.message) << c.name;
        // A refused map must not leave half of its layers behind in the result.
        EXPECT_TRUE(imported.contents.layers.empty()) << c.name;
    }
}

} // namespace
} // namespace brixa::io::tiled
