/*
 * Shifts the active layer's cells with a live preview that can be kept or dropped. The constructor
 * moves the original grid into source_ and gives the layer a working copy, and each change of
 * position or wrapping rebuilds that copy from the original. accept passes the original to the
 * undo history, while cancel, also run by the destructor, puts it back. A non-null layer_ marks an
 * open session; both endings clear it, after which the other methods do nothing of effect to the
 * map.
 */
#include "layers/ShiftLayerDialogModel.h"

#include "base/Allocation.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace brixa::layers {

namespace {

using model::MapLayer;
using model::TileCell;

// Where a destination cell's content comes from along one axis: -1 when the
// cell is left empty.
int sourceIndex(int destination, int shift, int size, bool wrap) {
    const int source = destination - shift;
    if (source >= 0 && source < size)
        return source;
    if (!wrap)
        return -1;
    return ((source % size) + size) % size;
}

} // namespace

// On an early return layer_ stays null and the layer keeps its own grid. Otherwise the model holds
// a pointer to the layer, which must stay alive until accept or cancel.
ShiftLayerDialogModel::ShiftLayerDialogModel(model::Workspace& workspace) : workspace_(workspace) {
    MapLayer* layer = workspace.project.activeLayer;
    if (!layer || !layer->cells)
        return;
    std::unique_ptr<TileCell[]> working = base::allocateArray<TileCell>(layer->cellCount());
    if (!working) {
        workspace.services.messageBox(
            workspace.title,
            "Error....tile array allocation failed.  Try closing other applications. ",
            platform::MessageIcon::Warning, platform::MessageButtons::Ok);
        return;
    }
    // The copy has to be made before the move below, which takes the grid away from the layer.
    const TileCell* cells = std::as_const(layer->cells).get();
    std::copy(cells, cells + layer->cellCount(), working.get());
    source_ = std::move(layer->cells);
    layer->cells = std::move(working);
    layer_ = layer;
    // A position equal to the layer's size means no shift.
    horizontal_ = layer->width;
    vertical_ = layer->height;
}

// Restores the original grid if the dialog ends without accept; after accept or cancel this does
// nothing.
ShiftLayerDialogModel::~ShiftLayerDialogModel() {
    cancel();
}

// The slider runs from 0 to twice the width less 1, with the width itself as its rest position.
// For 32 columns that is 0 to 63, or shifts from -32 to 31.
int ShiftLayerDialogModel::horizontalMaximum() const {
    return layer_ ? 2 * layer_->width - 1 : 0;
}

int ShiftLayerDialogModel::verticalMaximum() const {
    return layer_ ? 2 * layer_->height - 1 : 0;
}

int ShiftLayerDialogModel::horizontalTickInterval() const {
    // The lower bound keeps the interval at 1 for layers narrower than 8 cells, where the division
    // gives 0.
    return layer_ ? std::max(layer_->width / 8, 1) : 1;
}

int ShiftLayerDialogModel::verticalTickInterval() const {
    return layer_ ? std::max(layer_->height / 8, 1) : 1;
}

// Positive values move the content right: at width 32, position 35 is a shift of 3.
int ShiftLayerDialogModel::shiftX() const {
    return layer_ ? horizontal_ - layer_->width : 0;
}

int ShiftLayerDialogModel::shiftY() const {
    return layer_ ? vertical_ - layer_->height : 0;
}

void ShiftLayerDialogModel::setHorizontalPosition(int position) {
    if (!layer_)
        return;
    horizontal_ = std::clamp(position, 0, horizontalMaximum());
    recompute();
}

void ShiftLayerDialogModel::setVerticalPosition(int position) {
    if (!layer_)
        return;
    vertical_ = std::clamp(position, 0, verticalMaximum());
    recompute();
}

// The flag is stored even without a layer; recompute then returns at once.
void ShiftLayerDialogModel::setWrapHorizontally(bool wrap) {
    wrapHorizontally_ = wrap;
    recompute();
}

void ShiftLayerDialogModel::setWrapVertically(bool wrap) {
    wrapVertically_ = wrap;
    recompute();
}

void ShiftLayerDialogModel::reset() {
    if (!layer_)
        return;
    horizontal_ = layer_->width;
    vertical_ = layer_->height;
    recompute();
}

// Always reads from source_ and never from the previous preview, so shifts do not add up and cells
// pushed off an edge return when the slider moves back.
void ShiftLayerDialogModel::recompute() {
    if (!layer_)
        return;
    const int width = layer_->width;
    const int height = layer_->height;
    const int dx = shiftX();
    const int dy = shiftY();
    TileCell* working = layer_->cells.get();

    // Cells the shift uncovers show tile 0 of the lowest-numbered ordinary
    // tileset; with no such tileset they stay empty.
    if (!(wrapHorizontally_ && wrapVertically_)) {
        // Skipped when both axes wrap, because then every cell has a source and is overwritten
        // below.
        std::memset(static_cast<void*>(working), 0, layer_->cellCount() * sizeof(TileCell));
        if (const model::Tileset* ordinary = workspace_.registry.firstNonCollision()) {
            for (std::size_t i = 0; i < layer_->cellCount(); ++i)
                working[i].tileset = uint8_t(ordinary->id);
        }
    }
    for (int y = 0; y < height; ++y) {
        const int sourceRow = sourceIndex(y, dy, height, wrapVertically_);
        // The whole row lies outside the original, so it keeps the fill from above.
        if (sourceRow < 0)
            continue;
        for (int x = 0; x < width; ++x) {
            const int sourceColumn = sourceIndex(x, dx, width, wrapHorizontally_);
            if (sourceColumn >= 0)
                working[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                    source_[std::size_t(sourceRow) * std::size_t(width) +
                            std::size_t(sourceColumn)];
        }
    }
    // The preview is what the map shows while the dialog is open.
    workspace_.changes.projectChanged();
    workspace_.services.requestRepaint();
}

void ShiftLayerDialogModel::accept() {
    if (!layer_)
        return;
    // A shift leaves size and scroll factors alone, so the current values are also the old ones.
    // Only the grid differs.
    workspace_.undo.RecordLayerGrid(layer_, std::move(source_), layer_->width, layer_->height,
                                    layer_->parallaxX, layer_->parallaxY, "Shift Layer");
    workspace_.project.MarkModified(); // the shifted cells are stored with the map
    // Ends the session, so the cancel in the destructor does not undo the accepted shift.
    layer_ = nullptr;
}

void ShiftLayerDialogModel::cancel() {
    if (!layer_)
        return;
    layer_->cells = std::move(source_); // the working grid is released
    layer_ = nullptr;
    workspace_.changes.projectChanged();
    workspace_.services.requestRepaint();
}

} // namespace brixa::layers
