/*
 * Keeps a list of display rows in step with the project's layer list and turns clicks on those
 * rows into changes of the project. Nearly every path ends in refresh, which rebuilds all rows
 * from the project and then tells the observer, so the project stays the one source of truth. Row
 * events look up their layer through layerAt first and do nothing for a row that no longer stands
 * for a listed layer. Changes to stored layer data are recorded for undo and mark the project
 * modified; selecting a row does neither.
 */
#include "layers/LayerBarModel.h"

#include "layers/LayerCommands.h"
#include "layers/LayerNames.h"

#include <cstdio>

namespace brixa::layers {

using model::LayerKind;
using model::MapLayer;

std::string LayerKindLabel(LayerKind kind) {
    switch (kind) {
    case LayerKind::Primary:
        return " Primary Layer";
    case LayerKind::Collision:
        return " Collision Layer";
    case LayerKind::Secondary:
        return " Secondary Layer";
    case LayerKind::Entity:
        return " Entity Layer";
    }
    // Reached only by a kind value outside the four cases.
    return {};
}

std::string LayerSizeLabel(const MapLayer& layer) {
    char text[96];
    switch (layer.kind) {
    case LayerKind::Primary:
    case LayerKind::Collision:
        std::snprintf(text, sizeof text, " %ix%i tiles", int(layer.width), int(layer.height));
        return text;
    case LayerKind::Secondary:
        // For example " 64x32 tiles, px(0.50 x 1.00)". snprintf cuts an overlong text to fit the
        // buffer.
        std::snprintf(text, sizeof text, " %ix%i tiles, px(%0.2f x %0.2f)", int(layer.width),
                      int(layer.height), double(layer.parallaxX), double(layer.parallaxY));
        return text;
    case LayerKind::Entity:
        return {};
    }
    return {};
}

// The observer may hold on to rows that live inside this model, so it hears of the end before
// rows_ is destroyed.
LayerBarModel::~LayerBarModel() {
    if (observer_)
        observer_->layerBarGone();
}

void LayerBarModel::setFlagDisplay(std::function<bool()> read, std::function<void(bool)> write) {
    readShowFlags_ = std::move(read);
    writeShowFlags_ = std::move(write);
    refresh();
}

LayerBarRow LayerBarModel::rowFor(MapLayer* layer) const {
    LayerBarRow row;
    row.layer = layer;
    row.selected = layer == workspace_.project.activeLayer;
    row.kindLabel = LayerKindLabel(layer->kind);
    row.name = layer->nameString();
    row.sizeLabel = LayerSizeLabel(*layer);
    row.visibleOn = layer->visible != 0;
    row.alphaOn = layer->alpha != 0;
    row.lockOn = layer->visible ? layer->locked != 0 : true;
    row.showsFlagButton = layer->kind == LayerKind::Collision;
    // An empty std::function tests false, so the flag reads as off until setFlagDisplay supplies a
    // reader; calling an empty one would throw.
    row.flagOn = readShowFlags_ && readShowFlags_();
    row.showsGroupingButton = !row.showsFlagButton;
    row.groupingOn = layer->tileGroup2 != 0;
    return row;
}

// Walks from the last layer back through prev, which puts the top layer in row 0. References into
// rows() do not survive this call, and the observer is told only once the new rows are complete.
void LayerBarModel::refresh() {
    rows_.clear();
    for (MapLayer* layer = workspace_.project.lastLayer(); layer; layer = layer->prev)
        rows_.push_back(rowFor(layer));
    if (observer_)
        observer_->layerBarChanged();
}

void LayerBarModel::RebuildLayerBar() {
    // Rows always follow the list, so none can point at a layer that is gone.
    refresh();
}

void LayerBarModel::SelectLayerRow(MapLayer* layer) {
    model::MapProject& project = workspace_.project;
    // A null, unlisted or already active layer changes nothing in the project. Callers that set
    // activeLayer themselves skip this branch too, and the refresh below then only moves the
    // highlight.
    if (layer && isListed(layer) && layer != project.activeLayer) {
        project.activeLayer = layer;
        workspace_.services.requestRepaint();
    }
    refresh();
}

void LayerBarModel::ClearLayerBar() {
    rows_.clear();
    if (observer_)
        observer_->layerBarChanged();
}

MapLayer* LayerBarModel::layerAt(int row) const {
    if (row < 0 || row >= int(rows_.size()))
        return nullptr;
    // A project cleared without telling the bar has released the layer.
    MapLayer* layer = rows_[std::size_t(row)].layer;
    return isListed(layer) ? layer : nullptr;
}

// Compares addresses and never reads through `layer`, so it can be asked about a pointer whose
// layer has been released.
bool LayerBarModel::isListed(const MapLayer* layer) const {
    for (const MapLayer* candidate = workspace_.project.firstLayer; candidate;
         candidate = candidate->next)
        if (candidate == layer)
            return true;
    return false;
}

void LayerBarModel::clickRow(int row) {
    MapLayer* layer = layerAt(row);
    if (!layer || layer == workspace_.project.activeLayer)
        return;
    workspace_.project.activeLayer = layer;
    workspace_.services.requestRepaint();
    refresh();
}

bool LayerBarModel::renameLayer(int row, const std::string& typed) {
    MapLayer* layer = layerAt(row);
    if (!layer)
        return false;
    std::string name = LayerNameFromInput(typed);
    // Leaves room for the terminating zero. The cut comes before the check so that the name
    // checked is the very name stored.
    name.resize(std::min<std::size_t>(name.size(), model::kLayerNameSize - 1));
    if (!IsValidCName(name)) {
        workspace_.services.messageBox(workspace_.title, kInvalidLayerNameText,
                                       platform::MessageIcon::Warning,
                                       platform::MessageButtons::Ok);
        refresh(); // the edit shows the stored name again
        return false;
    }
    if (name != layer->nameString()) {
        const model::LayerHeader before = model::LayerHeader::of(*layer);
        layer->setName(name);
        workspace_.undo.RecordLayerHeader(layer, before, model::kStepRenameLayer);
        workspace_.project.MarkModified(); // names are stored and exported
    }
    refresh();
    return true;
}

void LayerBarModel::setLayerFlag(int row, uint8_t MapLayer::*flag, bool on, const char* stepName,
                                 bool repaint) {
    MapLayer* layer = layerAt(row);
    if (!layer)
        return;
    // The layer's flags are stored with the map; a click that changes one is a step.
    if ((layer->*flag != 0) != on) {
        const model::LayerHeader before = model::LayerHeader::of(*layer);
        layer->*flag = on;
        workspace_.undo.RecordLayerHeader(layer, before, stepName);
        workspace_.project.MarkModified();
    }
    if (repaint)
        workspace_.services.requestRepaint();
    refresh();
}

void LayerBarModel::setVisible(int row, bool on) {
    setLayerFlag(row, &MapLayer::visible, on, model::kStepLayerVisibility, true);
}

void LayerBarModel::setAlpha(int row, bool on) {
    setLayerFlag(row, &MapLayer::alpha, on, model::kStepLayerTranslucency, true);
}

void LayerBarModel::setLocked(int row, bool on) {
    setLayerFlag(row, &MapLayer::locked, on, model::kStepLayerLock, true);
}

void LayerBarModel::setTileGrouping(int row, bool on) {
    setLayerFlag(row, &MapLayer::tileGroup2, on, model::kStepTileGrouping, false);
}

// Gaps `row` and `row + 1` are the two edges of the dragged row itself, so a drop there moves
// nothing. With rows A, B, C, dragging row 0 to slot 2 makes C the layer beneath, and the order
// becomes B, A, C. Slot 3 lies below the last row and gives a null `beneath`, which MoveLayer
// takes as the bottom.
void LayerBarModel::moveRow(int row, int slot) {
    MapLayer* layer = layerAt(row);
    if (!layer || slot < 0 || slot > int(rows_.size()) || slot == row || slot == row + 1)
        return;
    // Rows go top layer first, so the layer beneath the gap is the row below it.
    MapLayer* beneath = slot < int(rows_.size()) ? layerAt(slot) : nullptr;
    clickRow(row);
    MoveLayer(workspace_, layer, beneath);
}

// The row only has to stand for a listed layer; the switch itself belongs to the view, so no undo
// step is recorded and the map is not marked modified.
void LayerBarModel::setFlagsShown(int row, bool on) {
    if (!layerAt(row))
        return;
    if (writeShowFlags_)
        writeShowFlags_(on);
    workspace_.services.requestRepaint();
    refresh();
}

} // namespace brixa::layers
