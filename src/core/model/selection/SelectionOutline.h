#pragma once

#include "model/selection/CellSelection.h"

#include <vector>

namespace brixa::model {

// A run of edges between selected and unselected cells. A horizontal run
// lies on the line above row y, from column x for `length` cells; a
// vertical one on the line left of column x, from row y down.
struct OutlineRun {
    int x = 0;
    int y = 0;
    int length = 0;
    bool horizontal = true;
    friend bool operator==(const OutlineRun&, const OutlineRun&) = default;
};

// The outline of the selection where it crosses `view` (cells), so the cost
// follows what is on screen, not the size of the map.
std::vector<OutlineRun> SelectionOutline(const CellSelection& selection, const CellRect& view);

} // namespace brixa::model
