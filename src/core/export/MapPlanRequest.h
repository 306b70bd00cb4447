#pragma once

#include "export/HardwareBudget.h"
#include "export/VideoMemoryPlan.h"
#include "model/MapProject.h"

namespace brixa::exporting {

// What the video-memory plan needs of the map, from the budget's counts and
// the layers' records alone: each graphics layer from the bottom up, and a
// tile set for each kind and tile group the layers use, in the order of the
// first layer that uses it. Costs nothing that grows with the cells.
PlanRequest PlanRequestFor(const HardwareBudget& budget, const model::MapProject& project);

} // namespace brixa::exporting
