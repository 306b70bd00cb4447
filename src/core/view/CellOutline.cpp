#include "view/CellOutline.h"

#include <algorithm>
#include <array>
#include <vector>

namespace brixa::view {

namespace {

// A unit edge between two grid points, the smaller point first, so the edge
// two neighbouring cells share has one spelling.
using Edge = std::array<int32_t, 4>;

constexpr std::size_t kMaxEdges = 4096;

} // namespace

void DrawCellOutline(DrawList& list, const model::Brush* brush, float scale, float offsetX,
                     float offsetY, const Colour& colour) {
    if (!brush || brush->empty())
        return;
    std::vector<Edge> edges;
    edges.reserve(std::size_t(brush->cellCount) * 4);
    for (std::size_t i = 0; i < std::size_t(brush->cellCount) && edges.size() < kMaxEdges; ++i) {
        const int32_t x = brush->cellX[i];
        const int32_t y = brush->cellY[i];
        for (const Edge& edge : {Edge{x, y, x + 1, y}, Edge{x + 1, y, x + 1, y + 1},
                                 Edge{x, y + 1, x + 1, y + 1}, Edge{x, y, x, y + 1}}) {
            if (edges.size() < kMaxEdges)
                edges.push_back(edge);
        }
    }
    // No two cells share a position, so an inner edge occurs exactly twice;
    // the outline is every edge that occurs once, in the order of the cells.
    std::vector<Edge> sorted = edges;
    std::sort(sorted.begin(), sorted.end());
    const float cellPixels = 8.0f * scale;
    LinesOp lines{colour, scale >= 2.0f ? 2.0f : 1.0f, LineShape::Segments, {}};
    for (const Edge& edge : edges) {
        const auto [first, last] = std::equal_range(sorted.begin(), sorted.end(), edge);
        if (last - first != 1)
            continue;
        lines.points.push_back(
            {float(edge[0]) * cellPixels + offsetX, float(edge[1]) * cellPixels + offsetY});
        lines.points.push_back(
            {float(edge[2]) * cellPixels + offsetX, float(edge[3]) * cellPixels + offsetY});
    }
    list.add(std::move(lines));
}

} // namespace brixa::view
