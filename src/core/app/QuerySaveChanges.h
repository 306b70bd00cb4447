#pragma once

#include "model/Workspace.h"

#include <functional>

namespace brixa::app {

// Saves the open map as Save Map does (a map never saved asks for a path);
// true when it was saved.
using SaveMapFunction = std::function<bool(model::Workspace&)>;

// Asked before anything discards the open map. A collision-set project with
// unsaved edits offers to export the .cll; otherwise a modified map with
// layers offers to be saved through `saveMap`. True = the caller may go on;
// false = it abandons its action (Cancel, or the export or save failed).
bool QuerySaveChanges(model::Workspace& workspace, const SaveMapFunction& saveMap);

} // namespace brixa::app
