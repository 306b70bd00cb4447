#pragma once

#include "model/Workspace.h"

namespace brixa::layers {

// The everyday layer commands of the Layers menu. Each acts on the project's
// active layer and does nothing without one (Delete says so instead).
// "Up" means toward the top of the drawing order, the end of the list, which
// the layer bar shows in its first row.

// Next Layer: the layer beneath becomes active, from the bottom wrapping to the top.
void NextLayer(model::Workspace& workspace);
// Previous Layer: the layer above becomes active, from the top wrapping to the bottom.
void PreviousLayer(model::Workspace& workspace);

// Moves the active layer one place up or down the drawing order, recorded for
// undo; nothing happens (and nothing is recorded) at the end of the list.
void ShuffleLayerUp(model::Workspace& workspace);
void ShuffleLayerDown(model::Workspace& workspace);
// Moves `layer` to a new place in the drawing order, directly above
// `beneath` (null: to the bottom), as any number of Shuffle steps would, but
// as one undo step. False when the layer would stay where it is.
bool MoveLayer(model::Workspace& workspace, model::MapLayer* layer, model::MapLayer* beneath);

void ToggleLayerVisibility(model::Workspace& workspace);
void ToggleLayerAlpha(model::Workspace& workspace);
void ToggleLayerLocking(model::Workspace& workspace);

// Takes the active layer out of the map (the primary layer never), recorded
// for undo; the bottom layer becomes active. True when a layer was deleted.
bool DeleteActiveLayer(model::Workspace& workspace);

// Adds a copy of the active layer, named "Clone of <name>", at the bottom of
// the list: same size, scroll factors, cells (or entities), visibility and
// translucency, but never locked. The source layer stays active.
model::MapLayer* CloneActiveLayer(model::Workspace& workspace);

} // namespace brixa::layers
