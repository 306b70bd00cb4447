/*
 * Finds the borders between selected and unselected cells in two sweeps, along the horizontal and
 * then the vertical grid lines, joining neighbouring edges into runs.
 */
#include "model/selection/SelectionOutline.h"

#include <algorithm>

namespace brixa::model {

std::vector<OutlineRun> SelectionOutline(const CellSelection& selection, const CellRect& view) {
    std::vector<OutlineRun> runs;
    const int x0 = std::max(view.x, 0), y0 = std::max(view.y, 0);
    const int x1 = std::min(view.x + view.width, selection.width());
    const int y1 = std::min(view.y + view.height, selection.height());
    if (x0 >= x1 || y0 >= y1)
        return runs;
    // Lines above rows y0..y1 (the last is the bottom edge of the view's last row).
    for (int y = y0; y <= y1; ++y) {
        int start = -1;
        for (int x = x0; x <= x1; ++x) {
            // contains() is false off the grid, so a selected cell in row 0 has an edge above it.
            // x1 itself is no edge, which closes a run that reaches the right side: edges at 0, 1
            // and 2 with x1 = 3 give one run of length 3.
            const bool edge = x < x1 && selection.contains(x, y - 1) != selection.contains(x, y);
            if (edge && start < 0)
                start = x;
            else if (!edge && start >= 0) {
                runs.push_back({start, y, x - start, true});
                start = -1;
            }
        }
    }
    for (int x = x0; x <= x1; ++x) {
        int start = -1;
        for (int y = y0; y <= y1; ++y) {
            const bool edge = y < y1 && selection.contains(x - 1, y) != selection.contains(x, y);
            if (edge && start < 0)
                start = y;
            else if (!edge && start >= 0) {
                runs.push_back({x, start, y - start, false});
                start = -1;
            }
        }
    }
    return runs;
}

} // namespace brixa::model
