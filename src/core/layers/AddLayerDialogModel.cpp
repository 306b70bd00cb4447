/*
 * Turns the typed fields and choices of a dialog into a layer's name, size and parallax, checks
 * them and creates the layer. accept() first runs validate(), which builds the layer with
 * newLayer() and tests the result. When no check fails, accept() calls newLayer() a second time
 * and passes its fields to model::CreateLayer. The computed layer is not kept between the two
 * calls, so both must see the same project, fields and screen size.
 */
#include "layers/AddLayerDialogModel.h"

#include "base/TypedNumber.h"
#include "layers/LayerNames.h"
#include "model/LayerSizeUnit.h"
#include "model/ProjectEditing.h"

#include <cstdio>

namespace brixa::layers {

namespace {

using model::LayerKind;
using model::MapLayer;
using platform::MessageButtons;
using platform::MessageIcon;

constexpr int kMaxSize = 1024;
constexpr double kMaxParallax = 2.0;

// Both ends are allowed, so 0.0 and 2.0 pass. A NaN fails both comparisons and is refused.
bool parallaxInRange(float parallax) {
    return parallax >= 0.0f && parallax <= kMaxParallax;
}

} // namespace

AddLayerDialogModel::NewLayer AddLayerDialogModel::newLayer(const model::MapProject& project,
                                                            int screenTilesWide,
                                                            int screenTilesHigh) const {
    NewLayer layer;
    layer.name = LayerNameFromInput(name);
    // Without a primary layer there is no size to start from, so the layer goes back as 0 x 0;
    // validate() tests for this case before it calls here.
    const MapLayer* primary = project.FindLayerByKind(LayerKind::Primary);
    if (!primary)
        return layer;
    layer.width = primary->width;
    layer.height = primary->height;
    // Collision and entity layers keep the primary layer's size and the default parallax of 1.0.
    // They return before the size texts are parsed, so whatever those fields hold has no effect on
    // them.
    if (kind == Kind::Collision) {
        layer.kind = LayerKind::Collision;
        return layer;
    }
    if (kind == Kind::Entity) {
        layer.kind = LayerKind::Entity;
        return layer;
    }
    // The unit decides how the typed number is read, and each axis gets its size and its parallax
    // from the same call, measured against the primary layer and the screen.
    const model::LayerAxis across = model::LayerAxisFromUnit(
        base::ParseTypedDecimal(widthText), widthUnit, primary->width, screenTilesWide);
    const model::LayerAxis down = model::LayerAxisFromUnit(
        base::ParseTypedDecimal(heightText), heightUnit, primary->height, screenTilesHigh);
    layer.width = across.size;
    layer.height = down.size;
    layer.parallaxX = across.parallax;
    layer.parallaxY = down.parallax;
    layer.background = background;
    return layer;
}

std::optional<DialogCheck> AddLayerDialogModel::validate(const model::MapProject& project,
                                                         int screenTilesWide,
                                                         int screenTilesHigh) const {
    if (!project.FindLayerByKind(LayerKind::Primary))
        return DialogCheck{"System Error. No Primary Layer Found!  Add Layer Aborted",
                           MessageIcon::Warning, true};
    const NewLayer layer = newLayer(project, screenTilesWide, screenTilesHigh);
    // The other kinds copy their size from the primary layer, so there is no user input to test
    // but the name. Parallax is tested before size, so a layer wrong in both shows the parallax
    // message.
    if (kind == Kind::Secondary) {
        if (!parallaxInRange(layer.parallaxX) || !parallaxInRange(layer.parallaxY))
            return DialogCheck{"You have entered an invalid parallax amount.  Parallax must be "
                               "between 0.0 and 2.0.",
                               MessageIcon::Warning};
        if (layer.width < screenTilesWide || layer.width > kMaxSize ||
            layer.height < screenTilesHigh || layer.height > kMaxSize) {
            // The fixed text and four numbers of up to 11 characters stay under 200; snprintf
            // would cut a longer text rather than overrun the buffer.
            char text[200];
            std::snprintf(text, sizeof text,
                          "Map sizes must be no smaller than (%i,%i) tiles and no larger than "
                          "(%i,%i) tiles.\n\nPlease choose a valid size.",
                          screenTilesWide, screenTilesHigh, kMaxSize, kMaxSize);
            return DialogCheck{text, MessageIcon::Warning};
        }
    }
    if (!IsValidCName(layer.name))
        return DialogCheck{kInvalidLayerNameText, MessageIcon::Warning};
    return std::nullopt;
}

bool AddLayerDialogModel::accept(model::Workspace& workspace, int screenTilesWide,
                                 int screenTilesHigh) const {
    if (std::optional<DialogCheck> failed =
            validate(workspace.project, screenTilesWide, screenTilesHigh)) {
        workspace.services.messageBox(workspace.title, failed->text, failed->icon,
                                      MessageButtons::Ok);
        // False keeps the dialog open so the field can be corrected; the missing primary layer is
        // the one check that sets this to true.
        return failed->closesDialog;
    }
    const NewLayer layer = newLayer(workspace.project, screenTilesWide, screenTilesHigh);
    model::CreateLayer(workspace, layer.name, layer.width, layer.height, layer.parallaxX,
                       layer.parallaxY, layer.kind, true, layer.background);
    return true;
}

} // namespace brixa::layers
