#pragma once

#include "view/tools/MapTool.h"

namespace brixa::view {

// Picks an entity of the entity layer with the press and drops it where the
// button is let go; no tiles, no brush preview.
class EntityPlacementTool final : public MapTool {
public:
    void press(EditingTools& tools, const PointerEvent& event) override;
    void release(EditingTools& tools, const PointerEvent& event) override;
    void activate(EditingTools& tools) override;
    CursorShape cursor(const ViewInput&) const override { return CursorShape::Arrow; }
    bool placesTiles() const override { return false; }
    bool previewsBrush() const override { return false; }
};

} // namespace brixa::view
