/*
 * Holds the editable properties of one layer and decides what a change of background kind would
 * cost. The constructor copies the layer's settings and scans its cells once, keeping the counts
 * and the size. whatCannotBeKept sets these figures against the kind chosen at that moment, and
 * apply writes the fields back with an undo record. apply does not consult the list of losses, so
 * a caller that wants to warn the user must ask for it beforehand.
 */
#include "layers/LayerPropertiesDialogModel.h"

#include "model/UndoRecords.h"

#include <unordered_set>

namespace brixa::layers {

namespace {

constexpr int kAffineTiles = 256;

bool isAffineSquare(int width, int height) {
    return width == height && (width == 16 || width == 32 || width == 64 || width == 128);
}

} // namespace

// Without cells both counts stay 0, so only the size can still be reported as a loss.
LayerPropertiesDialogModel::LayerPropertiesDialogModel(const model::MapLayer& layer)
    : kind(layer.background), wrap(layer.affineWrap != 0), charBlock(layer.pinnedCharBlock),
      screenBlock(layer.pinnedScreenBlock), width_(layer.width), height_(layer.height) {
    if (!layer.cells)
        return;
    std::unordered_set<uint32_t> tiles;
    const std::size_t count = layer.cellCount();
    for (std::size_t i = 0; i < count; ++i) {
        // Flips are counted for each cell, even one with tileset 0, which the tile count below
        // leaves out.
        const model::TileCell& cell = layer.cells[i];
        if (cell.attributes & (model::kAttrHFlip | model::kAttrVFlip))
            ++flippedCells_;
        // Packs the three values into one key so that the set counts distinct combinations:
        // tileset 1, tile 2, bank 3 becomes 0x01000023. The same tile in two banks counts twice.
        if (cell.tileset != 0)
            tiles.insert(uint32_t(cell.tileset) << 24 | uint32_t(cell.tile) << 4 |
                         (cell.palette & 0x0F));
    }
    differentTiles_ = int(tiles.size());
}

std::vector<std::string> LayerPropertiesDialogModel::whatCannotBeKept() const {
    std::vector<std::string> lost;
    if (kind != model::BackgroundKind::Affine)
        return lost;
    if (flippedCells_ > 0)
        lost.push_back(std::to_string(flippedCells_) +
                       (flippedCells_ == 1 ? " cell is" : " cells are") +
                       " flipped, and an affine layer cannot flip tiles.");
    // Exactly 256 different tiles still fit; 257 are reported.
    if (differentTiles_ > kAffineTiles)
        lost.push_back("The cells use " + std::to_string(differentTiles_) +
                       " different tiles, and an affine layer holds at most 256.");
    if (!isAffineSquare(width_, height_))
        lost.push_back("The layer is " + std::to_string(width_) + " x " + std::to_string(height_) +
                       " cells, and an affine layer is 16, 32, 64 or 128 cells square.");
    return lost;
}

bool LayerPropertiesDialogModel::apply(model::Workspace& workspace, model::MapLayer& layer) const {
    const model::LayerHeader before = model::LayerHeader::of(layer);
    // A wrap flag left set under a regular kind is stored as 0, so it neither reaches the layer
    // nor counts as a change by itself.
    const uint8_t wrapByte = wrapEnabled() && wrap ? 1 : 0;
    if (layer.background == kind && layer.affineWrap == wrapByte &&
        layer.pinnedCharBlock == charBlock && layer.pinnedScreenBlock == screenBlock)
        return false;
    layer.background = kind;
    layer.affineWrap = wrapByte;
    // The layer keeps block numbers in a signed byte, so the fields must stay within -128 to 127
    // to survive the cast.
    layer.pinnedCharBlock = int8_t(charBlock);
    layer.pinnedScreenBlock = int8_t(screenBlock);
    workspace.undo.RecordLayerHeader(&layer, before, kStepLayerProperties);
    workspace.project.MarkModified();
    return true;
}

std::string BackgroundKindName(model::BackgroundKind kind) {
    switch (kind) {
    case model::BackgroundKind::Regular4:
        return "Regular, 16 colours";
    case model::BackgroundKind::Regular8:
        return "Regular, 256 colours";
    case model::BackgroundKind::Affine:
        return "Affine, 256 colours";
    }
    // Reached only by a value outside the enumeration, such as one cast from a stray number.
    return "Regular, 16 colours";
}

} // namespace brixa::layers
