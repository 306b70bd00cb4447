#pragma once

#include "model/MapProject.h"
#include "model/Workspace.h"
#include "view/DrawList.h"

#include <cstdint>

namespace brixa::view {

inline constexpr const char* kNoFreeEntitiesText = "Darn, no free entities!";
inline constexpr const char* kAddEntityLayerQuestion =
    "No entity layer is present in your project, would you like to add one?";
inline constexpr const char* kEntityLayerName = "Entities";

// The entity tool's selection and drag.
struct EntitySelection {
    int selectedEntity = -1; // slot of the active entity layer; -1 = none
    bool entityDragging = false;
    int dragStartX = 0; // view point where the drag began
    int dragStartY = 0;
};

// Where entity operations meet the view: the pointer in view pixels and the
// map-page geometry (scroll, frame origin, zoom).
struct EntityPointer {
    int x = 0;
    int y = 0;
    model::ViewGeometry geometry;
};

// The map pixel under a view point, truncated toward zero.
model::CellCoord MapPixelAt(const EntityPointer& pointer);

// Puts a new entity of `type` under the pointer into the first entity layer
// and starts dragging it. Without an entity layer, asks whether to add one
// (nothing without an active layer); a full layer is reported. False when no
// entity was made.
bool SpawnEntity(model::Workspace& workspace, EntitySelection& selection, int type,
                 const EntityPointer& pointer);

// Left press with the entity tool on an active entity layer: selects the
// lowest slot whose sprite covers the point and starts dragging it; a press
// beside every entity keeps the selection.
void PickEntity(model::Workspace& workspace, EntitySelection& selection,
                const EntityPointer& pointer);

// Left release: a dragged entity moves by the pointer's travel since the drag
// began. The drag ends in every case.
void DropEntity(model::Workspace& workspace, EntitySelection& selection,
                const EntityPointer& pointer);

void DeleteEntity(model::Workspace& workspace, EntitySelection& selection);
// Copies the selected entity into the first free slot, on the same spot; the
// selection stays where it was.
void CloneEntity(model::Workspace& workspace, EntitySelection& selection);
// Turns the selected entity of the active entity layer round; false when
// there is none.
bool FlipSelectedEntity(model::Workspace& workspace, const EntitySelection& selection);

// The sprites of an entity layer, with the layer's truncated parallax
// offset; the dragged entity follows the pointer, the selected one is
// covered in translucent green.
void DrawEntities(DrawList& list, const model::MapLayer& layer, const EntitySelection& selection,
                  float zoom, int mouseX, int mouseY, int offsetX, int offsetY,
                  int64_t spriteTexture);

} // namespace brixa::view
