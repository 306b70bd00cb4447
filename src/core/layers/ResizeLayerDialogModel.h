#pragma once

#include "layers/DialogCheck.h"
#include "model/Workspace.h"
#include "platform/SettingsStore.h"

#include <array>
#include <optional>
#include <string>

namespace brixa::layers {

// The rules of the Resize Layer dialog, without any window. A secondary layer
// gets a new scroll factor (its size follows from the primary layer's); any
// other layer gives the whole map a new size.
class ResizeLayerDialogModel {
public:
    // How secondary layers follow a new map size: by their scroll factor
    // (the size changes), or by their size (their cells stay as they are and
    // the factor changes so they still span the map, held to 0.0 .. 2.0).
    enum class SecondaryOption { KeepParallaxAdjustSize, KeepSizeAdjustParallax };

    // The fields as the dialog opens on the project's active layer.
    explicit ResizeLayerDialogModel(const model::MapProject& project);

    static std::string caption(const std::string& programTitle) {
        return programTitle + " - Resize Layer";
    }

    // "Old Size" group and the labels of "New Size".
    std::string oldFirstLabel, oldFirstValue;
    std::string oldSecondLabel, oldSecondValue;
    std::string newFirstLabel, newSecondLabel;
    bool newSecondVisible = true; // the height row of "New Size"

    // Editable fields.
    std::string newWidthText; // or the new parallax of a secondary layer
    std::string newHeightText;
    bool stretchHorizontally = false;
    bool stretchVertically = false;
    bool resizeSecondary = false;
    SecondaryOption secondaryOption = SecondaryOption::KeepParallaxAdjustSize;

    bool editsSecondaryLayer() const { return secondary_; }
    bool resizeSecondaryEnabled() const { return hasLayer_ && !secondary_; }
    bool secondaryOptionsEnabled() const { return resizeSecondary; }

    // The anchor grid: a click sets the anchor; the stretch boxes decide which
    // buttons can be clicked and which one is shown pressed.
    int anchor() const { return anchor_; }
    int shownAnchor() const { return shownAnchor_; }
    bool anchorEnabled(int button) const;
    void clickAnchor(int button);
    void setStretch(bool horizontally, bool vertically);

    // The choices the dialog was last closed with by OK: the anchor, the
    // stretch boxes and how secondary layers follow. The sizes always start
    // from the active layer.
    void load(const platform::SettingsStore& settings);
    void save(platform::SettingsStore& settings) const;

    // The first failing check of OK in its order; nothing when all pass.
    // Some checks close the dialog (closesDialog), the others keep it open.
    std::optional<DialogCheck> validate(const model::MapProject& project) const;

    // OK: shows the first failing check, else resizes. True when the dialog
    // closes.
    bool accept(model::Workspace& workspace) const;

private:
    void resizeActiveSecondary(model::Workspace& workspace, model::MapLayer& layer) const;
    void resizeMap(model::Workspace& workspace) const;

    bool hasLayer_ = false;
    bool secondary_ = false;
    int anchor_ = 4;
    int shownAnchor_ = 4;
};

// The size of a layer that scrolls with `parallax` over a map of `mapSize`
// tiles, measured against a screen of `screenTiles` tiles on that axis:
// ceil((mapSize - screen) x parallax) + screen, held to what a layer can have.
int SizeForParallax(int mapSize, float parallax, int screenTiles);

} // namespace brixa::layers
