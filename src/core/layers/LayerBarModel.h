#pragma once

#include "model/Workspace.h"

#include <functional>
#include <string>
#include <vector>

namespace brixa::layers {

// What one row of the layer bar shows. The first row shows the top layer.
struct LayerBarRow {
    model::MapLayer* layer = nullptr; // not owned
    bool selected = false;            // the row of the active layer
    std::string kindLabel;
    std::string name;
    std::string sizeLabel;
    bool visibleOn = false;
    bool alphaOn = false;
    bool lockOn = false;              // a hidden layer cannot be painted, so it shows locked
    bool showsFlagButton = false;     // collision layers only
    bool flagOn = false;              // the view's flag display
    bool showsGroupingButton = false; // every other kind
    bool groupingOn = false;
};

// The Qt layer bar's side of the model: told whenever the rows changed.
class LayerBarObserver {
public:
    virtual ~LayerBarObserver() = default;
    virtual void layerBarChanged() = 0;
    // The model is going away; its rows must not be used any more.
    virtual void layerBarGone() = 0;
};

// The layer bar as a plain model: the rows and what a click on each of their
// controls does. It is the layer bar the rest of the program updates through
// RebuildLayerBar, SelectLayerRow and ClearLayerBar.
class LayerBarModel final : public model::LayerBarSink {
public:
    explicit LayerBarModel(model::Workspace& workspace) : workspace_(workspace) {}
    ~LayerBarModel() override;
    LayerBarModel(const LayerBarModel&) = delete;
    LayerBarModel& operator=(const LayerBarModel&) = delete;

    void RebuildLayerBar() override;
    void SelectLayerRow(model::MapLayer* layer) override;
    void ClearLayerBar() override;

    const std::vector<LayerBarRow>& rows() const { return rows_; }
    void setObserver(LayerBarObserver* observer) { observer_ = observer; }

    // The view's flag display, which the flag button of a collision row shows
    // and switches.
    void setFlagDisplay(std::function<bool()> read, std::function<void(bool)> write);

    // Row events, by row index. A click on an unselected row makes its layer
    // the active one; so does the settings button before it opens the Layers
    // menu.
    void clickRow(int row);
    void openSettings(int row) { clickRow(row); }
    // The name as typed, applied when editing ends. Blanks become "_"; a name
    // that is not a C identifier is refused with the reason and the row shows
    // the stored name again. True when the name was stored.
    bool renameLayer(int row, const std::string& typed);
    void setVisible(int row, bool on);
    void setAlpha(int row, bool on);
    void setLocked(int row, bool on);
    void setFlagsShown(int row, bool on);
    void setTileGrouping(int row, bool on);
    // A row dragged to a new place: `slot` is the gap it was dropped in,
    // 0 above the first row ... rows().size() below the last. Its layer
    // becomes active and moves there (one undo step).
    void moveRow(int row, int slot);

private:
    LayerBarRow rowFor(model::MapLayer* layer) const;
    void refresh();
    model::MapLayer* layerAt(int row) const;
    bool isListed(const model::MapLayer* layer) const;
    void setLayerFlag(int row, uint8_t model::MapLayer::*flag, bool on, const char* stepName,
                      bool repaint);

    model::Workspace& workspace_;
    std::vector<LayerBarRow> rows_;
    LayerBarObserver* observer_ = nullptr;
    std::function<bool()> readShowFlags_;
    std::function<void(bool)> writeShowFlags_;
};

// The texts of a row.
std::string LayerKindLabel(model::LayerKind kind);
std::string LayerSizeLabel(const model::MapLayer& layer);

} // namespace brixa::layers
