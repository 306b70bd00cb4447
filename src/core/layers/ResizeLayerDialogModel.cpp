/*
 * Turns the typed fields and choices of the resize dialog into checks and then into layer changes.
 * The kind of the active layer picks one of two paths: a secondary layer gets a new scroll factor
 * and a size computed from the primary layer, and any other layer leads to a walk over the whole
 * layer list. accept runs validate first and resizes only when it finds nothing, so the resize
 * methods rely on its checks and parse the same text again. SizeForParallax and parallaxForSize
 * convert between size and scroll factor in opposite directions.
 */
#include "layers/ResizeLayerDialogModel.h"

#include "base/SettingsTable.h"
#include "base/TypedNumber.h"
#include "layers/ResizeLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace brixa::layers {

namespace {

using model::LayerKind;
using model::MapLayer;
using platform::MessageButtons;
using platform::MessageIcon;

// The map sizes the dialog accepts, in tiles; the smallest is a fixed screen.
constexpr int kMinWidth = 30;
// The two minimums also serve as the screen size wherever a scroll factor is turned into a size or
// back.
constexpr int kMinHeight = 20;
constexpr int kMaxSize = 1024;
constexpr double kMaxParallax = 1.5;
// Secondary layers whose size is kept may scroll as far as a new layer can.
constexpr double kMaxKeptParallax = 2.0;

std::string formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

bool isCorner(int button) {
    return button == 0 || button == 2 || button == 6 || button == 8;
}

// The scroll factor that lets a layer of `layerSize` tiles span a map of
// `mapSize`; the old factor when the map does not scroll on that axis.
float parallaxForSize(int layerSize, int mapSize, int screenTiles, float oldParallax) {
    if (mapSize <= screenTiles)
        return oldParallax;
    const double parallax = double(layerSize - screenTiles) / double(mapSize - screenTiles);
    return float(std::clamp(parallax, 0.0, kMaxKeptParallax));
}

} // namespace

// Only the distance beyond the screen is scaled: map 64, factor 0.5 and screen 30 give 17 + 30 =
// 47. Rounding up keeps the layer from ending short of the map's edge. The lower bound of 1 avoids
// an empty layer, and the upper one is the largest value a 16-bit size can hold.
int SizeForParallax(int mapSize, float parallax, int screenTiles) {
    // In single precision, as layers are created: 0.1 x 100 must give 10, not 11.
    const float size = std::ceil(float(mapSize - screenTiles) * parallax) + float(screenTiles);
    return int(std::clamp(size, 1.0f, float(UINT16_MAX)));
}

// Without an active layer the labels and texts stay empty and hasLayer_ stays false, which keeps
// the secondary-layer choice disabled.
ResizeLayerDialogModel::ResizeLayerDialogModel(const model::MapProject& project) {
    const MapLayer* layer = project.activeLayer;
    if (!layer)
        return;
    hasLayer_ = true;
    secondary_ = layer->kind == LayerKind::Secondary;
    if (secondary_) {
        oldFirstLabel = "Parallax:";
        oldFirstValue = formatted("%0.2f", layer->parallaxX);
        // The width field doubles as the parallax field here, and validate and
        // resizeActiveSecondary read it as a decimal number.
        newWidthText = oldFirstValue;
        oldSecondLabel = "Dimensions:";
        oldSecondValue = std::to_string(layer->width) + " x " + std::to_string(layer->height);
        newFirstLabel = "Parallax:";
        newSecondVisible = false;
        // Also disables the choice of how secondary layers follow, since that applies only when
        // the whole map is resized.
        resizeSecondary = false;
    } else {
        oldFirstLabel = "Width:";
        oldFirstValue = std::to_string(layer->width);
        oldSecondLabel = "Height:";
        oldSecondValue = std::to_string(layer->height);
        newWidthText = oldFirstValue;
        newHeightText = oldSecondValue;
        newFirstLabel = "Width:";
        newSecondLabel = "Height:";
        resizeSecondary = true;
    }
}

// A button is available only if each axis it pushes towards an edge is unstretched. Corners need
// both axes free, the left and right buttons the horizontal one, the top and bottom buttons the
// vertical one. The centre is always available, and a number outside the grid never is.
bool ResizeLayerDialogModel::anchorEnabled(int button) const {
    if (isCorner(button))
        return !stretchHorizontally && !stretchVertically;
    if (button == 3 || button == 5)
        return !stretchHorizontally;
    if (button == 1 || button == 7)
        return !stretchVertically;
    return button == kAnchorCentre;
}

void ResizeLayerDialogModel::clickAnchor(int button) {
    if (button < 0 || button > 8 || !anchorEnabled(button))
        return;
    anchor_ = button;
    shownAnchor_ = button;
}

// Moves only the shown button; anchor_ keeps the user's last click, and that is what the resize
// uses and save stores. The two may differ because placement ignores the anchor along a stretched
// axis.
void ResizeLayerDialogModel::setStretch(bool horizontally, bool vertically) {
    stretchHorizontally = horizontally;
    stretchVertically = vertically;
    if (horizontally && vertically)
        shownAnchor_ = kAnchorCentre;
    // A corner slides to the middle of the stretched axis and keeps its side on the other. From 8
    // (bottom right), a vertical stretch shows 5 (right) and a horizontal one shows 7 (bottom).
    // With both set, the centre was chosen above and this step is skipped.
    if (isCorner(shownAnchor_) && !anchorEnabled(shownAnchor_)) {
        const bool top = shownAnchor_ < 3;
        const bool left = shownAnchor_ % 3 == 0;
        if (vertically)
            shownAnchor_ = left ? 3 : 5;
        else
            shownAnchor_ = top ? 1 : 7;
    }
}

void ResizeLayerDialogModel::load(const platform::SettingsStore& settings) {
    using base::Setting;
    const int anchor = base::ReadSettingInt(settings, Setting::ResizeAnchor);
    // A stored number outside the grid is ignored and the current anchor stays.
    if (anchor >= 0 && anchor <= 8)
        anchor_ = shownAnchor_ = anchor;
    // Must follow the anchor, because setStretch moves the shown button starting from the one just
    // loaded.
    setStretch(base::ReadSettingInt(settings, Setting::ResizeStretchAcross) != 0,
               base::ReadSettingInt(settings, Setting::ResizeStretchDown) != 0);
    secondaryOption = base::ReadSettingInt(settings, Setting::ResizeKeepSize) != 0
                          ? SecondaryOption::KeepSizeAdjustParallax
                          : SecondaryOption::KeepParallaxAdjustSize;
}

void ResizeLayerDialogModel::save(platform::SettingsStore& settings) const {
    using base::Setting;
    base::WriteSettingInt(settings, Setting::ResizeAnchor, anchor_);
    base::WriteSettingInt(settings, Setting::ResizeStretchAcross, stretchHorizontally ? 1 : 0);
    base::WriteSettingInt(settings, Setting::ResizeStretchDown, stretchVertically ? 1 : 0);
    base::WriteSettingInt(settings, Setting::ResizeKeepSize,
                          secondaryOption == SecondaryOption::KeepSizeAdjustParallax ? 1 : 0);
}

std::optional<DialogCheck>
ResizeLayerDialogModel::validate(const model::MapProject& project) const {
    const MapLayer* layer = project.activeLayer;
    if (!layer)
        return std::nullopt;
    if (layer->kind == LayerKind::Secondary) {
        const double parallax = base::ParseTypedDecimal(newWidthText);
        // The field shows two decimals, so an untouched text can differ slightly from the stored
        // factor: 0.333 is shown as 0.33, which is 0.003 off and still counts as unchanged. A real
        // step of 0.01 passes.
        if (std::fabs(parallax - layer->parallaxX) < 0.004)
            return DialogCheck{"The target parallax value is identical to the old layer parallax "
                               "value.",
                               MessageIcon::Information};
        // Written as a negated range so that a NaN, which passes the comparison above, is turned
        // away here.
        if (!(parallax >= 0.0 && parallax <= kMaxParallax))
            return DialogCheck{"You have entered an invalid parallax amount.  Parallax must be "
                               "between 0.0 and 1.5.",
                               MessageIcon::Warning};
        // resizeActiveSecondary uses the primary layer without testing it for null, so this check
        // has to come first. No typed value could cure the failure, hence it closes the dialog.
        if (!project.FindLayerByKind(LayerKind::Primary))
            return DialogCheck{"No valid primary layer was found.  The process has aborted.",
                               MessageIcon::Error, true};
        return std::nullopt;
    }
    const int width = base::ParseTypedWholeNumber(newWidthText);
    const int height = base::ParseTypedWholeNumber(newHeightText);
    // Only the active layer is compared; the sizes of the other layers play no part.
    if (width == layer->width && height == layer->height)
        return DialogCheck{"The target layer size is identical to the old layer size.",
                           MessageIcon::Information};
    if (width < kMinWidth || width > kMaxSize || height < kMinHeight || height > kMaxSize) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "Map sizes must be no smaller than (%i,%i) and no larger than (%i,%i)."
                      "\n\nPlease choose a valid size.",
                      kMinWidth, kMinHeight, kMaxSize, kMaxSize);
        return DialogCheck{text, MessageIcon::Warning};
    }
    return std::nullopt;
}

// Returns true with no active layer, as there is nothing left to do. A failed check keeps the
// dialog open unless it asks to close it.
bool ResizeLayerDialogModel::accept(model::Workspace& workspace) const {
    MapLayer* layer = workspace.project.activeLayer;
    if (!layer)
        return true;
    if (std::optional<DialogCheck> failed = validate(workspace.project)) {
        workspace.services.messageBox(workspace.title, failed->text, failed->icon,
                                      MessageButtons::Ok);
        return failed->closesDialog;
    }
    // Every layer the resize touches comes back with one undo.
    model::UndoStepScope step(workspace.undo, kResizeStepName);
    if (layer->kind == LayerKind::Secondary)
        resizeActiveSecondary(workspace, *layer);
    else
        resizeMap(workspace);
    return true;
}

void ResizeLayerDialogModel::resizeActiveSecondary(model::Workspace& workspace,
                                                   MapLayer& layer) const {
    // Not null here, because validate has already found a primary layer in the same project.
    const MapLayer* primary = workspace.project.FindLayerByKind(LayerKind::Primary);
    const auto parallax = float(base::ParseTypedDecimal(newWidthText));
    // Along a stretched axis the anchor would not matter; this branch never stretches.
    if (ResizeLayer(workspace, layer, SizeForParallax(primary->width, parallax, kMinWidth),
                    SizeForParallax(primary->height, parallax, kMinHeight), anchor_, false,
                    false)) {
        // Set only after a successful resize: ResizeLayer records the factors it finds on the
        // layer, so changing them earlier would put the new values into the undo record. Both axes
        // get the same factor.
        layer.parallaxX = parallax;
        layer.parallaxY = parallax;
    }
}

void ResizeLayerDialogModel::resizeMap(model::Workspace& workspace) const {
    const int width = base::ParseTypedWholeNumber(newWidthText);
    const int height = base::ParseTypedWholeNumber(newHeightText);
    for (MapLayer* layer = workspace.project.firstLayer; layer; layer = layer->next) {
        if (layer->kind != LayerKind::Secondary) {
            ResizeLayer(workspace, *layer, width, height, anchor_, stretchHorizontally,
                        stretchVertically);
            continue;
        }
        // Secondary layers then keep both their size and their factor while the map around them
        // changes.
        if (!resizeSecondary)
            continue;
        if (secondaryOption == SecondaryOption::KeepSizeAdjustParallax) {
            // No grid is handed over because the cells stay. The record must be made before the
            // factors change, so that it holds the old ones.
            workspace.undo.RecordLayerGrid(layer, nullptr, layer->width, layer->height,
                                           layer->parallaxX, layer->parallaxY, kResizeStepName);
            // Measured against the new map size: a 47-tile layer over a map that grows from 64 to
            // 98 goes from 0.5 to 17 / 68 = 0.25.
            layer->parallaxX = parallaxForSize(layer->width, width, kMinWidth, layer->parallaxX);
            layer->parallaxY = parallaxForSize(layer->height, height, kMinHeight, layer->parallaxY);
            // Needed here because this branch does not go through ResizeLayer, which marks the
            // project itself.
            workspace.project.MarkModified();
            continue;
        }
        // The factor stays and the size follows from the new map, separately for each axis since
        // the two factors may differ.
        ResizeLayer(workspace, *layer, SizeForParallax(width, layer->parallaxX, kMinWidth),
                    SizeForParallax(height, layer->parallaxY, kMinHeight), anchor_,
                    stretchHorizontally, stretchVertically);
    }
}

} // namespace brixa::layers
