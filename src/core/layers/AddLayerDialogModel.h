#pragma once

#include "layers/DialogCheck.h"
#include "model/LayerSizeUnit.h"
#include "model/Workspace.h"

#include <optional>
#include <string>

namespace brixa::layers {

// The rules of the Add Layer dialog, without any window: the fields with
// their start values, which controls are enabled, the checks of OK in their
// order and the layer it creates.
class AddLayerDialogModel {
public:
    enum class Kind { Secondary, Collision, Entity };
    using Unit = model::LayerSizeUnit;

    static std::string caption(const std::string& programTitle) {
        return programTitle + " - Add Layer";
    }

    Kind kind = Kind::Secondary;
    std::string name = "BG_Layer";
    std::string widthText = "1.00";
    std::string heightText = "1.00";
    Unit widthUnit = Unit::Parallax;
    Unit heightUnit = Unit::Parallax;
    // How the console shows a secondary layer.
    model::BackgroundKind background = model::BackgroundKind::Regular4;
    bool backgroundEnabled() const { return kind == Kind::Secondary; }

    // The size fields, unit lists and their labels follow the kind: only a
    // secondary layer gets a size of its own.
    bool sizeFieldsEnabled() const { return kind == Kind::Secondary; }

    // The layer OK would create.
    struct NewLayer {
        std::string name;
        int width = 0;
        int height = 0;
        float parallaxX = 1.0f;
        float parallaxY = 1.0f;
        model::LayerKind kind = model::LayerKind::Secondary;
        model::BackgroundKind background = model::BackgroundKind::Regular4;
    };

    // The first failing check in the dialog's order, with the screen size in
    // tiles; nothing when all pass. A map without a primary layer closes the
    // dialog after its message.
    std::optional<DialogCheck> validate(const model::MapProject& project, int screenTilesWide,
                                        int screenTilesHigh) const;
    // Meaningful once validate() passed.
    NewLayer newLayer(const model::MapProject& project, int screenTilesWide,
                      int screenTilesHigh) const;

    // OK: shows the first failing check, else creates the layer. True when
    // the dialog closes (also when the layer was refused: its message came
    // from the layer creation).
    bool accept(model::Workspace& workspace, int screenTilesWide, int screenTilesHigh) const;
};

} // namespace brixa::layers
