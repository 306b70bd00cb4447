/*
 * Starts the operations of a page with a clear in the state's colour and, when the project has no
 * first layer, adds the hint text with no texture bound.
 */
#include "view/MapPageDrawList.h"

namespace brixa::view {

namespace {

void addEmptyWorkspacePage(DrawList& list) {
    list.add(BindTextureOp{kNoTexture});
    list.add(SetBlendOp{BlendMode::Replace});
    list.add(TextOp{Colour{0.0f, 0.2f, 1.0f, 1.0f}, 20, 30, kEmptyWorkspaceText});
}

} // namespace

DrawList BuildMapPageDrawList(const model::MapProject& project, const MapPageState& state) {
    DrawList list;
    list.add(ClearOp{state.clearColour});
    if (!project.firstLayer) {
        addEmptyWorkspacePage(list);
        return list;
    }
    return list;
}

} // namespace brixa::view
