#pragma once

#include "model/CellEditStep.h"
#include "model/MapProject.h"
#include "model/Workspace.h"
#include "view/FlagDefinitions.h"

#include <cstdint>
#include <optional>
#include <string>

namespace brixa::view {

enum class FlagPaintMode : int32_t { FlagAdd = 0, FlagRemove = 1, FlagReplace = 2 };

// What the Flag Paint tool writes; the Flags window builds it.
struct FlagPaintSettings {
    FlagPaintMode flagPaintMode = FlagPaintMode::FlagAdd;
    uint16_t flagValue = 0;
};

constexpr uint16_t ApplyFlagValue(uint16_t flags, const FlagPaintSettings& paint) {
    switch (paint.flagPaintMode) {
    case FlagPaintMode::FlagAdd:
        return uint16_t(flags | paint.flagValue);
    case FlagPaintMode::FlagRemove:
        return uint16_t(flags & ~paint.flagValue);
    case FlagPaintMode::FlagReplace:
        break;
    }
    return paint.flagValue;
}

// Paints the flags of cell (column, row) of a collision layer as part of the
// cell-edit step `cells`. False, changing nothing, for a cell outside the layer or
// a layer that is not a collision layer. Locked and hidden layers are painted.
bool PaintFlagsAt(model::CellEditStep& cells, model::MapLayer& layer, int column, int row,
                  const FlagPaintSettings& paint);

// Paints every cell of the rectangle between two corner cells (both included)
// that lies inside the layer, as one undo group.
void PaintFlagRectangle(model::Workspace& workspace, model::MapLayer& layer,
                        model::CellCoord corner, model::CellCoord otherCorner,
                        const FlagPaintSettings& paint);

inline constexpr const char* kCollisionLayerNotActiveText = " Collision layer not active";
inline constexpr const char* kOutOfBoundsText = " Out of bounds";

// The "Cursor Tile Properties" read-out for cell (column, row) of the active
// layer; nothing without an active layer.
std::optional<std::string> TilePropertiesText(const model::MapLayer* activeLayer, int column,
                                              int row, const FlagDefinitionTable& definitions);

} // namespace brixa::view
