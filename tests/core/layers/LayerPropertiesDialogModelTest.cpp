/*
 * Checks how the layer properties dialog reports and stores a change of a layer's background kind.
 * A model is built from a layer, its fields are changed, and then it is either asked what the new
 * kind would lose or applied to the layer. Changing the model's fields leaves the layer alone
 * until apply, which writes kind, wrap and pins through the undo history and returns false if
 * nothing differs.
 */
#include "layers/LayerPropertiesDialogModel.h"

#include "core/model/LayerFixtures.h"
#include "model/ProjectEditing.h"

#include <gtest/gtest.h>

namespace brixa::layers {
namespace {

using model::BackgroundKind;
using model::LayerKind;
using model::MapLayer;
using model::fixtures::Fixture;

// A layer of width x height cells naming `tiles` different tiles, the first
// `flipped` cells flipped.
MapLayer* paintedLayer(Fixture& f, int width, int height, int tiles, int flipped) {
    MapLayer* layer = f.create("Sea", width, height, LayerKind::Primary);
    // Tile numbers cycle from 0 to tiles - 1, so the layer needs at least that many cells for all
    // to appear: 40 x 30 gives 1200 for 300 tiles. Flipped cells alternate between vertical,
    // starting at cell 0, and horizontal, so both directions must be counted.
    for (std::size_t i = 0; i < layer->cellCount(); ++i) {
        layer->cells[i].tileset = 2;
        layer->cells[i].tile = uint16_t(int(i) % tiles);
        layer->cells[i].attributes =
            int(i) < flipped ? (i % 2 ? model::kAttrHFlip : model::kAttrVFlip) : 0;
    }
    return layer;
}

TEST(LayerPropertiesDialog, SaysWhatAnAffineLayerCannotKeep) {
    // The affine square sits right at the limit with 256 tiles. The losses are expected in a fixed
    // order, flips, tiles, size, and a single flipped cell has its own wording.
    const struct {
        const char* what;
        int width, height, tiles, flipped;
        BackgroundKind kind;
        std::vector<std::string> lost;
    } cases[] = {
        {"a regular layer keeps everything", 40, 30, 300, 5, BackgroundKind::Regular8, {}},
        {"an affine square without flips", 32, 32, 256, 0, BackgroundKind::Affine, {}},
        {"flips",
         32,
         32,
         4,
         1,
         BackgroundKind::Affine,
         {"1 cell is flipped, and an affine layer cannot flip tiles."}},
        {"everything",
         40,
         30,
         300,
         7,
         BackgroundKind::Affine,
         {"7 cells are flipped, and an affine layer cannot flip tiles.",
          "The cells use 300 different tiles, and an affine layer holds at most 256.",
          "The layer is 40 x 30 cells, and an affine layer is 16, 32, 64 or 128 cells square."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        LayerPropertiesDialogModel model(*paintedLayer(f, c.width, c.height, c.tiles, c.flipped));
        model.kind = c.kind;
        // Follows the kind chosen in the dialog; the layer still has its old one.
        EXPECT_EQ(model.wrapEnabled(), c.kind == BackgroundKind::Affine);
        EXPECT_EQ(model.whatCannotBeKept(), c.lost);
    }
}

// OK stores the kind, the wrap and the pins as one step; undoing it brings
// back the layer as it was, cells untouched, and redoing it the new settings.
TEST(LayerPropertiesDialog, ApplyingIsOneStepOfTheHistory) {
    Fixture f;
    MapLayer* layer = paintedLayer(f, 32, 32, 4, 3);
    // Creating the layer may leave a step and a modified mark behind. Both are cleared so that
    // what is found later comes from apply.
    f.ws().undo.ClearHistory();
    f.project().modified = false;
    const std::vector<model::TileCell> cells(layer->cells.get(),
                                             layer->cells.get() + layer->cellCount());
    // Nothing was changed in this model, so apply must neither report success nor add an empty
    // step.
    LayerPropertiesDialogModel unchanged(*layer);
    EXPECT_FALSE(unchanged.apply(f.ws(), *layer));
    EXPECT_EQ(f.ws().undo.size(), 0u);

    LayerPropertiesDialogModel model(*layer);
    model.kind = BackgroundKind::Affine;
    model.wrap = true;
    model.charBlock = 2;
    model.screenBlock = 30;
    ASSERT_TRUE(model.apply(f.ws(), *layer));
    EXPECT_TRUE(f.project().modified);
    ASSERT_EQ(f.ws().undo.size(), 1u);
    EXPECT_EQ(f.ws().undo.undoName(), kStepLayerProperties);
    // Reads the layer anew at each call, so the same lambda serves after apply, undo and redo.
    const auto settings = [layer] {
        return std::tuple(layer->background, layer->affineWrap, layer->pinnedCharBlock,
                          layer->pinnedScreenBlock);
    };
    EXPECT_EQ(settings(), std::tuple(BackgroundKind::Affine, uint8_t(1), int8_t(2), int8_t(30)));
    // The flipped cells stay; the plan refuses them until they are changed.
    EXPECT_EQ(
        std::vector<model::TileCell>(layer->cells.get(), layer->cells.get() + layer->cellCount()),
        cells);

    model::UndoLastEdit(f.ws());
    EXPECT_EQ(settings(), std::tuple(BackgroundKind::Regular4, uint8_t(0), int8_t(-1), int8_t(-1)));
    model::RedoLastEdit(f.ws());
    EXPECT_EQ(settings(), std::tuple(BackgroundKind::Affine, uint8_t(1), int8_t(2), int8_t(30)));

    // A wrap is kept only on an affine layer.
    LayerPropertiesDialogModel regular(*layer);
    // The layer has its wrap set again after the redo, and the model took that over. Only the kind
    // is changed here, so apply itself has to clear the wrap.
    regular.kind = BackgroundKind::Regular8;
    ASSERT_TRUE(regular.apply(f.ws(), *layer));
    EXPECT_EQ(layer->affineWrap, 0);
}

} // namespace
} // namespace brixa::layers
