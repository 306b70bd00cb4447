#pragma once

#include "view/DrawList.h"

#include <vector>

namespace brixa::view {

// Where a view of width x height pixels that shows `before` must be drawn
// again to show `after`: the whole view, or a few rectangles of view pixels
// (none when nothing changed). Ops that differ only in where they lie (a
// brush preview that moved, a cursor box) damage where they were and where
// they are; a picture damages where its changed pixels land. Any other
// difference (a scroll, a zoom, other texture contents, text) damages
// everything, as does an unknown `before`.
struct FrameDamage {
    bool whole = true;
    std::vector<PixelRect> rects;
};

FrameDamage DamageBetween(const DrawList* before, const DrawList& after, int width, int height);

} // namespace brixa::view
