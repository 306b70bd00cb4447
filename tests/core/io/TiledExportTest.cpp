/*
 * Exports one small project to Tiled's map format and checks the result twice: as the TiledMap
 * that BuildTiledExport fills in, and as files that ExportTiledMap writes and the tests read back.
 * The fixture's layers and pages are chosen so that each kind of cell data takes its own route:
 * tile and flips go into the global tile id (gid), a foreign palette bank into an extra tileset,
 * and the remaining bits into a packed layer property. Expected gids depend on the order of the
 * tilesets and on their tile counts, so a change to the pages or cells in SetUp shifts the numbers
 * in several tests. The last tests check refusals and that a refused map leaves no file behind.
 */
#include "io/tiled/TiledExport.h"

#include "base/Base64.h"
#include "fakes/TempFolder.h"
#include "fakes/TilePages.h"
#include "io/PngReader.h"
#include "io/tiled/BrixaProperties.h"
#include "io/tiled/TiledData.h"
#include "io/tiled/TiledFiles.h"
#include "io/tiled/TiledImport.h"
#include "model/BuiltInCollisionPage.h"
#include "model/EntitySlot.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixa::io::tiled {
namespace {

using model::LayerKind;
using model::TileCell;

constexpr uint8_t kBothFlips = model::kAttrHFlip | model::kAttrVFlip;

// A page of four tiles: tile 0 in bank 0, tile 1 in bank 2, tile 2 with a
// clear top-left pixel (so its own bank is 0) and bank 3 colours, tile 3 blank.
model::IndexedImage hillsPage() {
    // Each pixel is a palette index whose upper four bits are the bank: 0x23 is colour 3 of bank
    // 2, and 0x35 is colour 5 of bank 3.
    return testing::makeImage(16, 16, [](int x, int y) -> uint8_t {
        // The page is two tiles wide, so pixel (9, 3) falls in tile 0 * 2 + 1 = 1 and pixel (2,
        // 12) in tile 1 * 2 + 0 = 2.
        const int tile = (y / 8) * 2 + x / 8;
        // Tile 2 is the only one with mixed pixels, so it is handled before the table below, whose
        // third entry is never reached.
        if (tile == 2)
            return x % 8 == 0 && y % 8 == 0 ? 0x00 : 0x35;
        return std::array<uint8_t, 4>{0x01, 0x23, 0, 0x00}[std::size_t(tile)];
    });
}

// Returns a pointer into the caller's list, valid only while that list lives unchanged, or null
// when the name is absent. With duplicates the first one wins.
Property const* findProperty(const std::vector<Property>& list, const std::string& name) {
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&](const Property& item) { return item.name == name; });
    return found == list.end() ? nullptr : &*found;
}

// A missing property gives the text "(none)", so a failed comparison prints something readable and
// no null is followed. cellsFromFile tests for this exact text to detect a tileset without a bank.
std::string valueOf(const std::vector<Property>& list, const std::string& name) {
    const Property* found = findProperty(list, name);
    return found ? found->value : "(none)";
}

// A map with a page in banks of its own and others, flips, an empty cell,
// attribute and reserved bits, collision flags and entities.
class TiledExportTest : public ::testing::Test {
protected:
    // Tests reach the layers by position: far is 0, ground 1, walls 2 and entities 3. Ground is
    // also taken as the second layer and entities as the last one, so a new layer in between would
    // break them.
    void SetUp() override {
        // The fields are filled in before the insert because the move gives the tileset away.
        auto collision = testing::makeTileset("collisionTiles.bmp", model::BuiltInCollisionImage());
        collision->id = 1;
        collision->isCollisionTileset = true;
        collision->name = "collisionTiles";
        registry.insert(std::move(collision));
        auto hills = testing::makeTileset("/art/hills.bmp", hillsPage());
        hills->id = 2;
        // The spaces and the ampersand are deliberate: they have to be replaced in file names,
        // while the name itself must come back unchanged from the written files.
        hills->name = "hills & sky";
        hills->hasCollisionSet = true;
        // One entry for each of the page's four tiles.
        hills->collisionSet = {0, 1, 2, 3};
        registry.insert(std::move(hills));
        project.nextTilesetId = 2;
        project.activeTilesetId = 2;
        project.showTileGrid = true;

        model::MapLayer& far = addLayer(LayerKind::Secondary, "far", 2, 1);
        far.parallaxX = 0.3f;
        far.parallaxY = 0.75f;
        far.alpha = 1;
        far.visible = 0;
        far.tileGroup2 = 1;
        // Tile 1 is drawn in bank 2, so this cell matches its tile's own bank; the next cell asks
        // for bank 5 and needs a bank tileset.
        far.cells[0] = cell(1, 2, 2);
        far.cells[1] = cell(1, 2, 5, model::kAttrHFlip);

        model::MapLayer& ground = addLayer(LayerKind::Primary, "ground", 3, 2);
        ground.cells[0] = cell(0, 2, 0, kBothFlips);
        ground.cells[1] = cell(1, 2, 2);
        ground.cells[2] = TileCell{}; // never painted
        // Bank 0 counts as this tile's own bank because of its clear top-left pixel, although its
        // other pixels use bank 3 colours.
        ground.cells[3] = cell(2, 2, 0);
        ground.cells[4] = cell(1, 2, 7, model::kAttrVFlip);
        // Bit 0x08 is not a flip and reserved has no place in a gid, so this cell forces the layer
        // to carry the packed cell bits.
        ground.cells[5] = cell(3, 2, 0, 0x08);
        ground.cells[5].reserved = 9;

        model::MapLayer& walls = addLayer(LayerKind::Collision, "Collision", 3, 2);
        walls.alpha = 1;
        walls.locked = 1;
        for (std::size_t at = 0; at < walls.cellCount(); ++at) {
            walls.cells[at] = cell(int(at % 2), 1, 0);
            // The factor sets bits in both bytes, so losing either one shows: cell 5 gets 5 *
            // 0x1001 = 0x5005.
            walls.cells[at].flags = uint16_t(at * 0x1001);
        }

        model::MapLayer& entities = addLayer(LayerKind::Entity, "Entities", 3, 2);
        model::WriteEntitySlot(entities, 0, {true, 2, -1, 10, 20});
        // Slots 1 and 2 stay unused, so the second exported object is slot 3 and its slot number
        // can't be guessed from its position.
        model::WriteEntitySlot(entities, 3, {true, 5, 1, 7, 8});
        model::WriteEntitySlot(entities, 5, {false, 4, 1, 30, 40}); // deleted, bytes kept
    }

    // Flags and reserved keep their defaults; tests that need them set them afterwards. The
    // arguments are narrowed without a check, so they must fit their fields.
    static TileCell cell(int tile, int tileset, int palette, uint8_t attributes = 0) {
        TileCell made;
        made.tile = uint16_t(tile);
        made.tileset = uint8_t(tileset);
        made.palette = uint8_t(palette);
        made.attributes = attributes;
        return made;
    }

    // The size has to be set before the cell array is made, since cellCount decides its length.
    // Entity layers get a zeroed byte array of fixed size instead and no cells.
    model::MapLayer& addLayer(LayerKind kind, const std::string& name, int width, int height) {
        auto layer = std::make_unique<model::MapLayer>();
        layer->kind = kind;
        layer->setName(name);
        layer->width = uint16_t(width);
        layer->height = uint16_t(height);
        if (kind == LayerKind::Entity)
            layer->entities = std::make_unique<uint8_t[]>(model::kEntityArraySize);
        else
            layer->cells = std::make_unique<TileCell[]>(layer->cellCount());
        // The reference is taken before the move, which empties the local pointer. The layer
        // object itself stays where it is on the heap, so callers can go on filling it in.
        model::MapLayer& added = *layer;
        project.PushBack(std::move(layer));
        return added;
    }

    // The encoding is fixed to Csv, yet the result is also compared with maps read from Zlib
    // files, so a TiledMap must come out the same whichever encoding was used.
    TiledExport build(const std::string& mapPath, bool embed = false) {
        TiledExport out;
        std::string message;
        EXPECT_TRUE(
            BuildTiledExport(project, registry, mapPath, {CellEncoding::Csv, embed}, out, message))
            << message;
        return out;
    }

    model::TilesetRegistry registry;
    // The fixture is made anew for each test, so a test can change the project or the registry
    // without affecting the others.
    model::MapProject project;
};

TEST_F(TiledExportTest, LayersKeepTheirOrderKindAndSettings) {
    const TiledMap map = build("/out/level.tmx").map;
    // The map takes the size of the 3x2 layers, even though the first layer is only 2x1.
    EXPECT_EQ(map.width, 3);
    EXPECT_EQ(map.height, 2);
    ASSERT_EQ(map.layers.size(), 4u);
    const Layer& far = map.layers[0];
    EXPECT_EQ(far.name, "far");
    EXPECT_FALSE(far.visible);
    EXPECT_EQ(far.opacity, kTranslucentOpacity);
    // The layer stores 0.3f, which widened to double is about 0.300000012. Comparing with the
    // double 0.3 demands that the export turns it into the short decimal first.
    EXPECT_EQ(far.parallaxX, 0.3);
    EXPECT_EQ(far.parallaxY, 0.75);
    EXPECT_EQ(far.width, 2);
    EXPECT_EQ(valueOf(far.properties, kPropLayerKind), "secondary");
    EXPECT_EQ(valueOf(far.properties, kPropTileGroup2), "true");
    const Layer& ground = map.layers[1];
    EXPECT_EQ(ground.name, "ground");
    EXPECT_TRUE(ground.visible);
    EXPECT_EQ(ground.opacity, 1.0);
    EXPECT_EQ(valueOf(ground.properties, kPropLayerKind), "primary");
    // A cleared tile group is left out instead of being written as "false", unlike the map
    // settings checked at the end of this test.
    EXPECT_EQ(findProperty(ground.properties, kPropTileGroup2), nullptr);
    const Layer& walls = map.layers[2];
    EXPECT_EQ(walls.type, LayerType::Tiles);
    EXPECT_TRUE(walls.locked);
    EXPECT_EQ(walls.opacity, kTranslucentOpacity);
    EXPECT_EQ(valueOf(walls.properties, kPropLayerKind), "collision");
    const Layer& entities = map.layers[3];
    EXPECT_EQ(entities.type, LayerType::Objects);
    // Three slots were written in SetUp, but the deleted one must not become an object.
    ASSERT_EQ(entities.objects.size(), 2u);
    EXPECT_EQ(entities.objects[0].type, "2");
    EXPECT_EQ(entities.objects[0].x, 10);
    EXPECT_EQ(entities.objects[0].y, 20);
    EXPECT_TRUE(entities.objects[0].point);
    EXPECT_EQ(valueOf(entities.objects[0].properties, kPropFacing), "-1");
    EXPECT_EQ(valueOf(entities.objects[1].properties, kPropSlot), "3");
    // Tiled's object layers have no size of their own that is kept, so the entity layer's width
    // and height travel as properties.
    EXPECT_EQ(valueOf(entities.properties, kPropLayerWidth), "3");
    EXPECT_EQ(valueOf(entities.properties, kPropLayerHeight), "2");
    EXPECT_EQ(valueOf(map.properties, kPropActiveTilesetId), "2");
    EXPECT_EQ(valueOf(map.properties, kPropShowTileGrid), "true");
    EXPECT_EQ(valueOf(map.properties, kPropUnoptimised), "false");
}

TEST_F(TiledExportTest, ACellInItsTilesOwnBankUsesThePagesTilesetAndOthersABankTileset) {
    const TiledMap map = build("/out/level.tmx").map;
    ASSERT_EQ(map.tilesets.size(), 4u);
    // Each first gid is the previous one plus that tileset's tile count: the collision page takes
    // 32 ids (1 to 32), and the hills page and each of its bank tilesets take 4, giving 33, 37 and
    // 41.
    const std::vector<std::pair<std::string, uint32_t>> expected = {{"collisionTiles", 1},
                                                                    {"hills & sky", 33},
                                                                    {"hills & sky bank 5", 37},
                                                                    {"hills & sky bank 7", 41}};
    for (std::size_t at = 0; at < expected.size(); ++at) {
        EXPECT_EQ(map.tilesets[at].tileset.name, expected[at].first);
        EXPECT_EQ(map.tilesets[at].firstGid, expected[at].second);
    }
    const Tileset& hills = map.tilesets[1].tileset;
    // The name is built from the map's file name, the page id and the page name, with the two
    // spaces and the ampersand each turned into an underscore.
    EXPECT_EQ(hills.image, "level-2-hills___sky.png");
    EXPECT_EQ(map.tilesets[1].source, "level-2-hills___sky.tsx");
    EXPECT_EQ(hills.tileCount, 4);
    EXPECT_EQ(hills.columns, 2);
    EXPECT_EQ(valueOf(hills.properties, kPropPage), "2");
    EXPECT_EQ(valueOf(hills.properties, kPropPagePath), "/art/hills.bmp");
    // The absence of a bank marks the page's own tileset, where each tile is shown in the bank its
    // pixels name.
    EXPECT_EQ(findProperty(hills.properties, kPropBank), nullptr);
    std::vector<uint32_t> collisionSet;
    std::string message;
    // The set is packed with the same coding as layer cells, one 32-bit value per tile, so the
    // tile count of 4 has to be passed to decode it.
    ASSERT_TRUE(DecodeCells("base64", "zlib", valueOf(hills.properties, kPropCollisionSet), 4,
                            collisionSet, message))
        << message;
    EXPECT_EQ(collisionSet, (std::vector<uint32_t>{0, 1, 2, 3}));
    EXPECT_EQ(findProperty(map.tilesets[0].tileset.properties, kPropCollisionSet), nullptr);
    EXPECT_EQ(valueOf(map.tilesets[0].tileset.properties, kPropCollisionPage), "true");
    EXPECT_EQ(valueOf(map.tilesets[3].tileset.properties, kPropBank), "7");
    EXPECT_EQ(valueOf(map.tilesets[3].tileset.properties, kPropPage), "2");
    EXPECT_EQ(map.tilesets[3].tileset.image, "level-2-hills___sky-bank7.png");

    EXPECT_EQ(map.layers[0].gids, (std::vector<uint32_t>{34, (37 + 1) | kFlipHorizontal}));
    // Cell by cell: tile 0 is 33 + 0 with both flips, tile 1 is 34, the unpainted cell is 0, tile
    // 2 is 35, tile 1 in bank 7 is 41 + 1, and tile 3 is 36 with no trace of its 0x08 attribute.
    EXPECT_EQ(map.layers[1].gids, (std::vector<uint32_t>{33 | kFlipHorizontal | kFlipVertical, 34,
                                                         0, 35, (41 + 1) | kFlipVertical, 36}));
    // Collision flags don't show in the gids; cells with different flags share the same number.
    EXPECT_EQ(map.layers[2].gids, (std::vector<uint32_t>{1, 2, 1, 2, 1, 2}));
}

// What reading the files must do to get the cells back, as BrixaProperties.h
// and TiledExport.h say it.
std::vector<TileCell> cellsFromFile(const TiledMap& map, const Layer& layer,
                                    const model::TilesetRegistry& registry) {
    // Starts as zeros, so a layer without the packed property reads as having no extra bits. Each
    // value holds flags in bits 0 to 15, attributes in 16 to 23 and reserved in 24 to 31:
    // attribute 0x08 with reserved 9 is 0x09080000.
    std::vector<uint32_t> bits(layer.gids.size(), 0);
    if (const Property* packed = findProperty(layer.properties, kPropCellBits)) {
        std::string message;
        EXPECT_TRUE(DecodeCells("base64", "zlib", packed->value, bits.size(), bits, message));
    }
    std::vector<TileCell> cells(layer.gids.size());
    for (std::size_t at = 0; at < cells.size(); ++at) {
        TileCell& cell = cells[at];
        cell.flags = uint16_t(bits[at]);
        cell.attributes = uint8_t(bits[at] >> 16);
        cell.reserved = uint8_t(bits[at] >> 24);
        // Nothing is found for gid 0, so an empty cell keeps its default tile, page and bank, but
        // it has already received its extra bits above.
        const auto found = FindTile(map, layer.gids[at]);
        if (!found)
            continue;
        const int page = std::stoi(valueOf(found->tileset->tileset.properties, kPropPage));
        const std::string bank = valueOf(found->tileset->tileset.properties, kPropBank);
        cell.tile = uint16_t(found->tile);
        cell.tileset = uint8_t(page);
        // Without a bank property the bank is worked out from the page's pixels, so the registry
        // must hold that page.
        cell.palette = bank == "(none)" ? model::TilePaletteBank(*registry.find(page), found->tile)
                                        : uint8_t(std::stoi(bank));
        // Flips come from the gid and are added to the attributes, leaving the other attribute
        // bits as unpacked.
        if (layer.gids[at] & kFlipHorizontal)
            cell.attributes |= model::kAttrHFlip;
        if (layer.gids[at] & kFlipVertical)
            cell.attributes |= model::kAttrVFlip;
    }
    return cells;
}

struct Written {
    const char* file;
    CellEncoding encoding;
    bool embed;
};

// WithParamInterface adds only the parameter. The fixture already derives from testing::Test, so
// TestWithParam would bring in that base a second time.
class TiledExportFiles : public TiledExportTest, public ::testing::WithParamInterface<Written> {};

TEST_P(TiledExportFiles, TheFilesHoldEveryCellAndEntityByte) {
    testing::TempFolder folder;
    const std::string path = folder.file(GetParam().file);
    std::string message;
    ASSERT_TRUE(
        ExportTiledMap(project, registry, path, {GetParam().encoding, GetParam().embed}, message))
        << message;
    TiledMap read;
    ASSERT_TRUE(ReadTiledMap(path, read, message)) << message;
    // The reference map is built with the same path because file names inside it come from the
    // path.
    EXPECT_EQ(read, build(path, GetParam().embed).map);

    std::size_t at = 0;
    for (const model::MapLayer* layer = project.firstLayer; layer; layer = layer->next, ++at) {
        const Layer& written = read.layers[at];
        if (layer->isTileLayer()) {
            const std::vector<TileCell> cells = cellsFromFile(read, written, registry);
            EXPECT_TRUE(std::equal(cells.begin(), cells.end(), layer->cells.get()))
                << layer->nameString();
            continue;
        }
        // The array travels as 32-bit words, hence the division by 4. Comparing all of its bytes
        // also covers the deleted slot, which has no object to carry it.
        std::vector<uint32_t> words;
        ASSERT_TRUE(DecodeCells("base64", "zlib", valueOf(written.properties, kPropEntityBytes),
                                model::kEntityArraySize / 4, words, message))
            << message;
        EXPECT_TRUE(std::equal(layer->entities.get(),
                               layer->entities.get() + model::kEntityArraySize,
                               reinterpret_cast<const uint8_t*>(words.data())));
    }
}

// Assertions here leave only this helper, not the calling test, so the caller goes on with the
// next layer. The layer name is added to each message to tell which one differed.
void expectSameLayer(const model::MapLayer& read, const model::MapLayer& source) {
    const std::string name = source.nameString();
    EXPECT_EQ(read.nameString(), name);
    EXPECT_EQ(read.kind, source.kind) << name;
    EXPECT_EQ(read.visible, source.visible) << name;
    EXPECT_EQ(read.locked, source.locked) << name;
    EXPECT_EQ(read.alpha, source.alpha) << name;
    EXPECT_EQ(read.tileGroup2, source.tileGroup2) << name;
    EXPECT_EQ(read.parallaxX, source.parallaxX) << name;
    EXPECT_EQ(read.parallaxY, source.parallaxY) << name;
    // Sizes must agree before the cells are compared, because the loop below runs over the
    // source's count and indexes both arrays with it.
    ASSERT_EQ(read.width, source.width) << name;
    ASSERT_EQ(read.height, source.height) << name;
    if (source.isEntityLayer()) {
        ASSERT_TRUE(read.entities) << name;
        EXPECT_TRUE(std::equal(source.entities.get(),
                               source.entities.get() + model::kEntityArraySize,
                               read.entities.get()))
            << name;
        return;
    }
    ASSERT_TRUE(read.cells) << name;
    for (std::size_t at = 0; at < source.cellCount(); ++at)
        EXPECT_EQ(read.cells[at], source.cells[at]) << name << " cell " << at;
}

// Goes through the real importer, while the test above rebuilds the cells with its own decoder. A
// matching mistake in exporter and importer would pass here but not there.
TEST_P(TiledExportFiles, OpeningTheFilesGivesBackTheMap) {
    testing::TempFolder folder;
    const std::string path = folder.file(GetParam().file);
    std::string message;
    ASSERT_TRUE(
        ExportTiledMap(project, registry, path, {GetParam().encoding, GetParam().embed}, message))
        << message;
    TiledImport imported;
    ASSERT_TRUE(OpenTiledMap(path, {}, imported, message)) << message;
    const MapFileContents& contents = imported.contents;
    // A map that came from the exporter must give the importer nothing to note and no leftover
    // properties to keep.
    EXPECT_TRUE(imported.notes.empty());
    EXPECT_TRUE(contents.keptProperties.empty());
    EXPECT_EQ(contents.header.nextTilesetId, project.nextTilesetId);
    EXPECT_EQ(contents.header.activeTilesetId, project.activeTilesetId);
    EXPECT_EQ(contents.header.showTileGrid, project.showTileGrid);
    EXPECT_EQ(contents.header.showMapGrid, project.showMapGrid);
    EXPECT_EQ(contents.header.unoptimised, project.unoptimised);
    EXPECT_EQ(contents.header.autoPaintCollision, project.autoPaintCollision);

    std::size_t at = 0;
    for (const model::MapLayer* layer = project.firstLayer; layer; layer = layer->next, ++at) {
        ASSERT_LT(at, contents.layers.size());
        expectSameLayer(*contents.layers[at], *layer);
    }
    // The assertion in the loop catches missing layers; this one catches extra ones.
    EXPECT_EQ(contents.layers.size(), at);

    // The pages come back under their identifiers, from the banks' tilesets too.
    ASSERT_EQ(contents.tilesets.size(), registry.size());
    // The file has four tilesets but the project only two pages, so the bank tilesets must have
    // been folded back into the page they name.
    for (const auto& read : contents.tilesets) {
        const model::Tileset* source = registry.find(read->id);
        ASSERT_NE(source, nullptr) << read->id;
        EXPECT_EQ(read->path, source->path);
        EXPECT_EQ(read->name, source->name);
        EXPECT_EQ(read->isCollisionTileset, source->isCollisionTileset);
        EXPECT_EQ(read->hasCollisionSet, source->hasCollisionSet);
        EXPECT_EQ(read->collisionSet, source->collisionSet);
        EXPECT_EQ(read->image.pixels, source->image.pixels);
        EXPECT_EQ(read->image.palette, source->image.palette);
    }
}

// Four rows rather than all eight combinations: each file format appears with both encodings and
// with both embedded and separate tilesets.
INSTANTIATE_TEST_SUITE_P(FormatsAndTilesets, TiledExportFiles,
                         ::testing::Values(Written{"level.tmx", CellEncoding::Zlib, false},
                                           Written{"level.tmx", CellEncoding::Csv, true},
                                           Written{"level.tmj", CellEncoding::Csv, false},
                                           Written{"level.tmj", CellEncoding::Zlib, true}));

TEST_F(TiledExportTest, PagesArePngsBesideTheMapWithTheirPixelsAndBankColours) {
    testing::TempFolder folder;
    std::string message;
    ASSERT_TRUE(ExportTiledMap(project, registry, folder.file("level.tmj"),
                               {CellEncoding::Zlib, false}, message))
        << message;
    EXPECT_TRUE(std::filesystem::exists(folder.file("level-2-hills___sky.tsj")));
    EXPECT_TRUE(std::filesystem::exists(folder.file("level-1-collisionTiles.tsj")));
    const model::Tileset& hills = *registry.find(2);
    // A bank of -1 stands for the page's own tileset, whose palette is expected unchanged.
    for (const auto& [file, bank] : std::vector<std::pair<std::string, int>>{
             {"level-2-hills___sky.png", -1}, {"level-2-hills___sky-bank5.png", 5}}) {
        const std::vector<uint8_t> bytes = testing::readBytes(folder.file(file));
        model::IndexedImage image;
        ASSERT_TRUE(DecodePng(bytes.data(), bytes.size(), file, image, message)) << message;
        EXPECT_EQ(image.pixels, hills.image.pixels) << file;
        for (int index = 0; index < 256; ++index) {
            // In a bank image each group of 16 colours repeats that bank: for bank 5, index 18
            // takes colour 5 * 16 + 2 = 82. The pixels can therefore stay as they are and still
            // show in bank 5.
            const int from = bank < 0 ? index : bank * 16 + index % 16;
            ASSERT_TRUE(std::equal(image.palette.begin() + index * 3,
                                   image.palette.begin() + index * 3 + 3,
                                   hills.image.palette.begin() + from * 3))
                << file << " colour " << index;
        }
        // Colour 0 of each bank is see-through in other programs too.
        const std::string text(bytes.begin(), bytes.end());
        // tRNS is the PNG chunk that holds transparency. It is looked for in the raw bytes because
        // the decoded pixels and colours compared above don't show it.
        EXPECT_NE(text.find("tRNS"), std::string::npos) << file;
    }
}

TEST_F(TiledExportTest, AnEntityLayerHoldingOnlyWhatItsObjectsSayCarriesNoBytes) {
    model::MapLayer& entities = *project.lastLayer();
    // Clears the slots from SetUp, including the deleted one, whose leftover bytes no object would
    // describe.
    std::fill_n(entities.entities.get(), model::kEntityArraySize, uint8_t(0));
    model::WriteEntitySlot(entities, 1, {true, 3, 1, 50, 60});
    const TiledMap map = build("/out/level.tmx").map;
    EXPECT_EQ(findProperty(map.layers[3].properties, kPropEntityBytes), nullptr);
    // Ground needs the packed bits for its extra attribute and reserved value. The far layer has
    // only flips and banks, which gids and tilesets already express, so it gets none.
    EXPECT_EQ(findProperty(map.layers[1].properties, kPropCellBits) != nullptr, true);
    EXPECT_EQ(findProperty(map.layers[0].properties, kPropCellBits), nullptr);
}

struct BadCell {
    const char* name;
    TileCell cell;
};

class TiledExportRefusal : public TiledExportTest, public ::testing::WithParamInterface<BadCell> {};

TEST_P(TiledExportRefusal, ACellNamingNothingTheMapHasStopsTheExportBeforeAnyFile) {
    model::MapLayer& ground = *project.firstLayer->next;
    // In a layer 3 cells wide, cell 4 is column 1, row 1, the place the message must name; the
    // second bad cell makes the count 2.
    ground.cells[4] = GetParam().cell;
    ground.cells[5] = GetParam().cell;
    testing::TempFolder folder;
    std::string message;
    EXPECT_FALSE(ExportTiledMap(project, registry, folder.file("level.tmx"), {}, message));
    EXPECT_EQ(message, "The layer \"ground\" has 2 cells naming a tile page that is not loaded, a "
                       "tile outside its page or a bank past 15 (the first at column 1, row 1). "
                       "Load the page or paint over those cells, then export again.");
    // The check has to cover the whole map before the first write, or pages and tilesets would be
    // left behind without a map.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// The first three numbers are tile, page and bank. Page 9 is not registered, the hills page ends
// at tile 3, and 0x8000 is 32768 when read as the unsigned tile number it is stored as.
INSTANTIATE_TEST_SUITE_P(Cells, TiledExportRefusal,
                         ::testing::Values(BadCell{"PageNotLoaded", {0, 9, 0, 0, 0, 0}},
                                           BadCell{"TilePastThePage", {4, 2, 0, 0, 0, 0}},
                                           BadCell{"NegativeTile", {0x8000, 2, 0, 0, 0, 0}},
                                           BadCell{"BankPast15", {1, 2, 16, 0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TiledExportEmpty, AMapWithoutLayersAndAPathWithoutFormatAreRefused) {
    model::MapProject project;
    model::TilesetRegistry registry;
    testing::TempFolder folder;
    std::string message;
    EXPECT_FALSE(ExportTiledMap(project, registry, folder.file("level.tmx"), {}, message));
    EXPECT_EQ(message, "There is no map to export.");
    // The project still has no layers, so getting the message about the extension shows that the
    // path is checked before the layers.
    EXPECT_FALSE(ExportTiledMap(project, registry, folder.file("level.brx"), {}, message));
    EXPECT_NE(message.find("use .tmx or .tmj"), std::string::npos) << message;
}

} // namespace
} // namespace brixa::io::tiled
