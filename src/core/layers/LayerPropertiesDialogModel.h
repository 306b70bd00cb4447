#pragma once

#include "model/MapLayer.h"
#include "model/Workspace.h"

#include <string>
#include <vector>

namespace brixa::layers {

inline constexpr const char* kStepLayerProperties = "Layer Properties";

// The rules of the Layer Properties dialog, without any window: what the
// layer bar cannot show of a graphics layer (its background kind, the
// affine wrap and the video-memory blocks it is pinned to), and what the
// layer's cells cannot keep under another kind.
class LayerPropertiesDialogModel {
public:
    // The fields as the dialog opens on `layer`.
    explicit LayerPropertiesDialogModel(const model::MapLayer& layer);

    static std::string caption(const std::string& programTitle) {
        return programTitle + " - Layer Properties";
    }

    model::BackgroundKind kind = model::BackgroundKind::Regular4;
    bool wrap = false;
    int charBlock = model::kUnpinned; // kUnpinned: placed by the plan
    int screenBlock = model::kUnpinned;

    // Only an affine layer wraps.
    bool wrapEnabled() const { return kind == model::BackgroundKind::Affine; }

    // What the hardware cannot show of the layer's cells or size under the
    // chosen kind, one sentence each; empty when everything can be kept.
    std::vector<std::string> whatCannotBeKept() const;

    // OK: stores the fields on the layer as one step of the history; true
    // when something changed.
    bool apply(model::Workspace& workspace, model::MapLayer& layer) const;

private:
    int flippedCells_ = 0;
    int differentTiles_ = 0; // (tileset, tile, bank) the cells name
    int width_ = 0;
    int height_ = 0;
};

// "Regular, 16 colours", "Regular, 256 colours", "Affine, 256 colours".
std::string BackgroundKindName(model::BackgroundKind kind);

} // namespace brixa::layers
