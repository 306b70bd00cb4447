/*
 * Tests the commands that change the cells of a whole layer: merging in the layer beneath,
 * emptying cells hidden under opaque tiles, and mirroring. Small fixtures supply the layers and a
 * tileset whose tiles each hold one pixel value, so a cell's tile number decides whether it counts
 * as blank, transparent or opaque. A test runs a command on the workspace, then reads back cells,
 * messages, the modified flag and the undo history.
 */
#include "layers/LayerContentCommands.h"

#include "core/model/LayerFixtures.h"
#include "layers/FlipLayer.h"
#include "model/EntitySlot.h"
#include "model/ProjectEditing.h"

#include <gtest/gtest.h>

namespace brixa::layers {
namespace {

using model::CellAt;
using model::LayerKind;
using model::MapLayer;
using model::TileCell;
using model::Tileset;
using model::fixtures::Fixture;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
using testing::RecordedMessage;

// A tileset whose tile i has all 64 pixels at values[i].
Tileset& addFilledTileset(model::Workspace& workspace, int id, std::vector<uint8_t> values) {
    // The tiles lie side by side in one row, so pixel column x belongs to tile x / kTileSize. An
    // empty list gives an image of no width and no pixels, which the merge test uses as a tileset
    // without an image.
    auto tileset = std::make_unique<Tileset>();
    tileset->id = id;
    const int tiles = int(values.size());
    tileset->image.width = tiles * model::kTileSize;
    tileset->image.height = model::kTileSize;
    tileset->image.pixels.resize(std::size_t(tiles) * model::kTilePixels);
    for (int y = 0; y < model::kTileSize; ++y)
        for (int x = 0; x < tileset->image.width; ++x)
            tileset->image.pixels[std::size_t(y * tileset->image.width + x)] =
                values[std::size_t(x / model::kTileSize)];
    // The metrics are computed from the pixels, so this has to come after the fill.
    model::ComputeTileMetrics(*tileset);
    return workspace.registry.insert(std::move(tileset));
}

TileCell cellOf(uint16_t tile, uint8_t tileset) {
    return TileCell{tile, tileset, 0, 0, 0, 0};
}

// Two 3 x 2 layers over each other, the top one active, and tileset 2 with
// tiles: 0 blank, 1 all index 16, 2 all index 17, 3 all index 1.
struct TwoLayers : Fixture {
    TwoLayers() {
        ws().undo.SetUndoLimit(10);
        addFilledTileset(ws(), 2, {0, 16, 17, 1});
        top = create("top", 3, 2, LayerKind::Primary);
        beneath = create("beneath", 3, 2, LayerKind::Secondary);
        // Building the layers may leave history, a modified flag and layer bar calls behind.
        // Clearing them means that what a test finds later comes from the command it ran.
        ws().undo.ClearHistory();
        project().modified = false;
        layerBar.calls.clear();
    }
    void fill(MapLayer& layer, std::vector<TileCell> cells) {
        for (std::size_t i = 0; i < cells.size(); ++i)
            layer.cells[i] = cells[i];
    }
    std::vector<TileCell> cells(const MapLayer& layer) {
        return {layer.cells.get(), layer.cells.get() + layer.cellCount()};
    }
    MapLayer* top;
    MapLayer* beneath;
};

TEST(MergeActiveLayer, FillsCellsThatShowNothingFromTheLayerBeneathAndHidesIt) {
    TwoLayers f;
    const std::vector<TileCell> below = {cellOf(3, 2), cellOf(2, 2), cellOf(1, 2),
                                         cellOf(3, 2), cellOf(2, 2), TileCell{3, 2, 4, 8, 3, 0}};
    f.fill(*f.beneath, below);
    // Blank, index 16 (not blank: its sum is not 0), beyond the tileset, and
    // a tileset without an image... and a cell shown as it is.
    addFilledTileset(f.ws(), 4, {});
    const std::vector<TileCell> before = {cellOf(0, 2), cellOf(1, 2), cellOf(9, 2),
                                          cellOf(0, 4), cellOf(3, 2), cellOf(0, 2)};
    f.fill(*f.top, before);

    MergeActiveLayer(f.ws());
    // Cells 0 and 5 are blank, cell 2 names tile 9 of a tileset with four, and cell 3 uses the
    // tileset without an image, so these take the cell beneath. Cells 1 and 4 stay. Cell 5 also
    // shows that palette, flags and attributes come along with the tile.
    EXPECT_EQ(f.cells(*f.top), (std::vector<TileCell>{below[0], cellOf(1, 2), below[2], below[3],
                                                      cellOf(3, 2), TileCell{3, 2, 4, 8, 3, 0}}));
    EXPECT_EQ(f.beneath->visible, 0);
    EXPECT_TRUE(f.project().modified);
    EXPECT_EQ(f.layerBar.calls, std::vector<std::string>{"rebuild"});
    EXPECT_EQ(f.ws().undo.undoName(), "Merge Layer");

    model::UndoLastEdit(f.ws());
    EXPECT_EQ(f.cells(*f.top), before);
    EXPECT_EQ(f.beneath->visible, 1) << "one undo shows the layer beneath again";
    model::RedoLastEdit(f.ws());
    EXPECT_EQ(f.beneath->visible, 0);
    EXPECT_EQ(f.cells(*f.top)[0], below[0]);
}

TEST(MergeActiveLayer, AnAllBlankLayerBecomesACopyOfTheOneBeneath) {
    TwoLayers f;
    f.fill(*f.beneath,
           {cellOf(1, 2), cellOf(2, 2), cellOf(3, 2), cellOf(3, 2), cellOf(2, 2), cellOf(1, 2)});
    f.fill(*f.top, std::vector<TileCell>(6, cellOf(0, 2)));
    MergeActiveLayer(f.ws());
    EXPECT_EQ(f.cells(*f.top), f.cells(*f.beneath));
}

TEST(MergeActiveLayer, StopsAtAMissingTilesetKeepingWhatWasMergedAsOneStep) {
    TwoLayers f;
    f.fill(*f.beneath, std::vector<TileCell>(6, cellOf(3, 2)));
    const std::vector<TileCell> before = {cellOf(0, 2), cellOf(0, 9), cellOf(0, 2),
                                          cellOf(0, 2), cellOf(0, 2), cellOf(0, 2)};
    f.fill(*f.top, before);
    MergeActiveLayer(f.ws());
    // Cells are merged in order. Cell 0 is done before the stop, cell 1 names tileset 9, which is
    // not registered, and cells 2 to 5 are blank but are not reached.
    EXPECT_EQ(f.cells(*f.top), (std::vector<TileCell>{cellOf(3, 2), cellOf(0, 9), cellOf(0, 2),
                                                      cellOf(0, 2), cellOf(0, 2), cellOf(0, 2)}));
    // The layer beneath stays visible after a stop, or the cells not yet merged would vanish from
    // view.
    EXPECT_EQ(f.beneath->visible, 1);
    EXPECT_EQ(f.services().messages,
              (std::vector<RecordedMessage>{{"Brixa v0.99", "A tileset was expected but not found.",
                                             MessageIcon::Warning, MessageButtons::Ok}}));
    // The partial merge is still recorded, so one undo takes cell 0 back.
    model::UndoLastEdit(f.ws());
    EXPECT_EQ(f.cells(*f.top), before);
}

TEST(MergeActiveLayer, NeedsALayerOfTheSameSizeBeneath) {
    TwoLayers f;
    // The layer created second lies beneath the first, so making it active leaves nothing below it
    // to merge.
    f.project().activeLayer = f.beneath;
    MergeActiveLayer(f.ws());
    Fixture g;
    g.create("main", 30, 20, LayerKind::Primary);
    g.create("small", 31, 20, LayerKind::Secondary);
    MergeActiveLayer(g.ws());
    EXPECT_EQ(f.services().messages[0].text,
              "There is no layer beneath the active layer to merge with.");
    EXPECT_EQ(g.services().messages[0].text,
              "The merge layers must currently be of the same size.  Merge aborted.");
    EXPECT_FALSE(f.ws().undo.CanUndo());
}

TEST(EatHiddenTiles, EmptiesCellsUnderOpaqueTilesOfTheTopPictureLayer) {
    TwoLayers f;
    f.project().activeLayer = f.beneath;
    // Over: index 17 (opaque), index 16 (transparent: 16 mod 16 is 0), blank,
    // beyond the tileset, an unknown tileset, index 1.
    f.fill(*f.top,
           {cellOf(2, 2), cellOf(1, 2), cellOf(0, 2), cellOf(7, 2), cellOf(2, 9), cellOf(3, 2)});
    const TileCell kept{3, 2, 5, 1, 0x09, 0};
    f.fill(*f.beneath, std::vector<TileCell>(6, kept));
    // A collision layer on top is looked through.
    MapLayer* collision = f.create("coll", 3, 2, LayerKind::Collision);
    // The layer list runs from the bottom up, so putting the collision layer after top places it
    // over both picture layers.
    f.project().InsertLayerAfter(f.project().UnlinkLayer(collision), f.top);
    f.project().modified = false;

    EatHiddenTiles(f.ws()); // asks nothing: it can be undone
    // Clearing zeroes tile, tileset, palette and flags, but of the attributes 0x09 just the bit
    // 0x01 goes and 0x08 stays.
    const TileCell cleared{0, 0, 0, 0, 0x08, 0};
    // Tiles 2 (index 17) and 3 (index 1) hide what is under them, and so does tile 7, beyond the
    // tileset, which a merge treats as showing nothing. Index 16, the blank tile and the unknown
    // tileset 9 hide nothing, so cells 1, 2 and 4 stay.
    EXPECT_EQ(f.cells(*f.beneath),
              (std::vector<TileCell>{cleared, kept, kept, cleared, kept, cleared}));
    EXPECT_TRUE(f.project().modified);
    EXPECT_TRUE(f.services().messages.empty());

    model::UndoLastEdit(f.ws());
    EXPECT_EQ(f.cells(*f.beneath), std::vector<TileCell>(6, kept));
    model::RedoLastEdit(f.ws());
    EXPECT_EQ(f.cells(*f.beneath),
              (std::vector<TileCell>{cleared, kept, kept, cleared, kept, cleared}));
}

TEST(EatHiddenTiles, NeedsAPictureLayerOfTheSameSizeAbove) {
    const char* const kNone = "No overlaying layer found or layer sizes are not compatible.";
    {
        // Only collision and entity layers above: the walk reaches the active layer.
        TwoLayers f;
        f.project().activeLayer = f.top;
        for (LayerKind kind : {LayerKind::Collision, LayerKind::Entity}) {
            MapLayer* layer = f.create("over", 3, 2, kind);
            f.project().InsertLayerAfter(f.project().UnlinkLayer(layer), f.project().lastLayer());
        }
        EatHiddenTiles(f.ws());
        EXPECT_EQ(f.services().messages,
                  (std::vector<RecordedMessage>{
                      {"Brixa v0.99", kNone, MessageIcon::Information, MessageButtons::Ok}}));
    }
    {
        Fixture g;
        MapLayer* primary = g.create("main", 30, 20, LayerKind::Primary);
        MapLayer* big = g.create("big", 31, 20, LayerKind::Secondary);
        g.project().InsertLayerAfter(g.project().UnlinkLayer(big), primary);
        EatHiddenTiles(g.ws());
        ASSERT_EQ(g.services().messages.size(), 1u);
        EXPECT_EQ(g.services().messages[0].text, kNone);
    }
}

TEST(IsOpaqueTile, EveryPixelNeedsAColourInItsBank) {
    Fixture f;
    // A pixel is transparent when its index mod 16 is 0: 16 and 0x20 give 0, while 17 gives 1 and
    // 0x1F gives 15.
    Tileset& tileset = addFilledTileset(f.ws(), 2, {16, 17, 0x1F, 0x20});
    EXPECT_FALSE(IsOpaqueTile(tileset, 0));
    EXPECT_TRUE(IsOpaqueTile(tileset, 1));
    EXPECT_TRUE(IsOpaqueTile(tileset, 2));
    EXPECT_FALSE(IsOpaqueTile(tileset, 3));
    // Row 7, column 15 is the last pixel of tile 1, which covers columns 8 to 15.
    tileset.image.pixels[std::size_t(7 * tileset.image.width + 15)] = 0x10;
    EXPECT_FALSE(IsOpaqueTile(tileset, 1)) << "one transparent pixel is enough";
}

// A 5 x 3 layer whose cells all differ, some already flipped.
struct FlipFixture : Fixture {
    FlipFixture() {
        ws().undo.SetUndoLimit(10);
        layer = create("main", 5, 3, LayerKind::Primary);
        for (int i = 0; i < 15; ++i)
            layer->cells[std::size_t(i)] = TileCell{
                // i % 4 runs through the combinations of the two lowest attribute bits, while 0x40
                // is a further bit that has to travel with the cell unchanged.
                uint16_t(i), 2, uint8_t(i % 16), uint16_t(i * 3), uint8_t(i % 4 | 0x40), 0};
        original.assign(layer->cells.get(), layer->cells.get() + 15);
        project().modified = false;
    }
    std::vector<TileCell> cells() const { return {layer->cells.get(), layer->cells.get() + 15}; }
    MapLayer* layer;
    std::vector<TileCell> original;
};

TEST(FlipLayer, HorizontalFlipMirrorsColumnsAndTogglesTheHorizontalFlipBit) {
    FlipFixture f;
    FlipLayerHorizontally(*f.layer, f.ws().collisionFlipMaps);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Column x shows old column 4 - x, so the middle column 2 stays in place but still has
            // its flip bit toggled.
            TileCell expected = f.original[std::size_t(y * 5 + (4 - x))];
            expected.attributes ^= model::kAttrHFlip;
            EXPECT_EQ(CellAt(*f.layer, x, y), expected) << x << "," << y;
        }
    }
    FlipLayerHorizontally(*f.layer, f.ws().collisionFlipMaps);
    EXPECT_EQ(f.cells(), f.original);
}

TEST(FlipLayer, VerticalFlipMirrorsRowsAndTheMiddleRowToo) {
    FlipFixture f;
    FlipLayerVertically(*f.layer, f.ws().collisionFlipMaps);
    for (int x = 0; x < 5; ++x) {
        // Row 1 of three is its own mirror image. Its cells stay in place and must be toggled
        // once; swapping the row with itself could toggle them twice and leave the bit as it was.
        TileCell middle = f.original[std::size_t(5 + x)];
        middle.attributes ^= model::kAttrVFlip;
        EXPECT_EQ(CellAt(*f.layer, x, 1), middle);
        EXPECT_EQ(CellAt(*f.layer, x, 0).tile, f.original[std::size_t(10 + x)].tile);
    }
    FlipLayerVertically(*f.layer, f.ws().collisionFlipMaps);
    EXPECT_EQ(f.cells(), f.original);
}

TEST(FlipLayer, TheCommandIsRecordedAndUndoFlipsBack) {
    FlipFixture f;
    // The flipper is installed before the first flip command. Two flips make two undo steps, so it
    // takes two undos to reach the original cells.
    InstallLayerFlipper(f.ws());
    FlipActiveLayerHorizontally(f.ws());
    FlipActiveLayerVertically(f.ws());
    EXPECT_TRUE(f.project().modified);
    EXPECT_NE(f.cells(), f.original);
    model::UndoLastEdit(f.ws());
    model::UndoLastEdit(f.ws());
    EXPECT_EQ(f.cells(), f.original);
}

TEST(FlipLayer, CollisionCellsExchangeTilesThroughTheFlipMaps) {
    Fixture f;
    MapLayer* collision = f.create("coll", 3, 1, LayerKind::Collision);
    model::CollisionFlipMaps& maps = f.ws().collisionFlipMaps;
    // Collision tiles are replaced through these maps: entry i is the tile that takes the place of
    // tile i. In flipMapH 1 and 2 swap, 4 and 5 swap, and 3 maps to itself.
    maps.flipMapH = {0, 2, 1, 3, 5, 4};
    maps.flipMapV = {0, 1, 2, 4, 3, 5};
    maps.flipMapHV = {0, 2, 1, 4, 3, 5};
    collision->cells[0] = TileCell{1, 1, 0, 0, 0x00, 0};
    collision->cells[1] = TileCell{3, 1, 0, 0, 0x00, 0};
    collision->cells[2] = TileCell{4, 1, 0, 0x30, 0x02, 0};

    FlipLayerHorizontally(*collision, maps);
    // Cell 0 receives old cell 2: tile 4 becomes flipMapH[4] = 5, where flipMapHV would give 3.
    // Flags 0x30 and attributes 0x02 move with it, and no flip bit is toggled.
    EXPECT_EQ(collision->cells[0], (TileCell{5, 1, 0, 0x30, 0x02, 0}));
    EXPECT_EQ(collision->cells[1], (TileCell{3, 1, 0, 0, 0x00, 0}));
    EXPECT_EQ(collision->cells[2], (TileCell{2, 1, 0, 0, 0x00, 0}));

    FlipLayerVertically(*collision, maps);
    EXPECT_EQ(collision->cells[1].tile, 4) << "a single row is its own middle row";
    EXPECT_EQ(collision->cells[1].attributes, 0x00);
}

TEST(FlipLayer, EntityLayersMirrorPositionsAndTurnRoundOnlyHorizontally) {
    Fixture f;
    f.create("main", 30, 20, LayerKind::Primary);
    MapLayer* entities = f.create("Entities", 30, 20, LayerKind::Entity);
    model::WriteEntitySlot(*entities, 3, model::EntitySlot{true, 7, 1, 16, 40});
    // The same values with a false first field: such a slot is left alone by a flip.
    model::WriteEntitySlot(*entities, 4, model::EntitySlot{false, 7, 1, 16, 40});

    FlipLayerHorizontally(*entities, f.ws().collisionFlipMaps);
    // The layer is 30 x 20 tiles of 8 pixels, or 240 x 160, so x becomes 240 - 16 = 224 and the
    // direction turns from 1 to -1.
    EXPECT_EQ(model::ReadEntitySlot(*entities, 3), (model::EntitySlot{true, 7, -1, 224, 40}));
    EXPECT_EQ(model::ReadEntitySlot(*entities, 4), (model::EntitySlot{false, 7, 1, 16, 40}));
    // The vertical flip changes y alone, 160 - 40 = 120, and the direction stays -1.
    FlipLayerVertically(*entities, f.ws().collisionFlipMaps);
    EXPECT_EQ(model::ReadEntitySlot(*entities, 3), (model::EntitySlot{true, 7, -1, 224, 120}));
}

} // namespace
} // namespace brixa::layers
