#pragma once

#include "model/Workspace.h"

#include <string>

namespace brixa::model {

// Creates a layer and puts it at the bottom of the list; width or height 0
// derives the size from the primary layer. Returns null when refused or when
// memory runs out, after telling the user why. `background` is the kind of
// background a primary or secondary layer is on the console.
MapLayer* CreateLayer(Workspace& workspace, const std::string& name, int width, int height,
                      float parallaxX, float parallaxY, LayerKind kind, bool makeActive,
                      BackgroundKind background = BackgroundKind::Regular4);

// Empties the project: tilesets (the collision tileset only when asked),
// brushes, layers, flags, path and the undo history; the change listeners
// are told.
void ClearProject(Workspace& workspace, bool includeCollisionTileset);

// Edit > Undo: takes back the newest edit, repaints and brings the layer bar
// up to date; the map is modified unless this is the state last saved. Does
// nothing when there is nothing to undo.
void UndoLastEdit(Workspace& workspace);

// Edit > Redo: does again the edit undone last, the same way.
void RedoLastEdit(Workspace& workspace);

} // namespace brixa::model
