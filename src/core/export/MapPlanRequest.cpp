/*
 * Turns the project's chain of layers into a plan request. One pass follows the `next` links,
 * skips layers that are not graphics layers and gives each remaining layer the index of a tile
 * set, creating the set when its kind and group first appear. Tile counts and flipped-cell counts
 * are taken from the budget, so no cell is read here.
 */
#include "export/MapPlanRequest.h"

namespace brixa::exporting {

PlanRequest PlanRequestFor(const HardwareBudget& budget, const model::MapProject& project) {
    PlanRequest request;
    for (const model::MapLayer* layer = project.firstLayer; layer; layer = layer->next) {
        if (!layer->isGraphicsLayer())
            continue;
        const int group = tileGroupOf(*layer);
        int set = 0;
        // A linear search by kind and group together; ending at size() means the pair is new, and
        // the set appended below then gets exactly that index. Three layers with pairs A/1, B/1,
        // A/1 get sets 0, 1, 0.
        while (std::size_t(set) < request.tileSets.size() &&
               (request.tileSets[std::size_t(set)].kind != layer->background ||
                request.tileSets[std::size_t(set)].group != group))
            ++set;
        if (std::size_t(set) == request.tileSets.size())
            request.tileSets.push_back(
                {layer->background, group, budget.tileCount(layer->background, group)});
        PlanLayer planned;
        planned.name = layer->nameString();
        planned.kind = layer->background;
        planned.width = layer->width;
        planned.height = layer->height;
        planned.wrap = layer->affineWrap != 0;
        planned.tileSet = set;
        planned.flippedCells = budget.flippedCells(*layer);
        planned.charPin = layer->pinnedCharBlock;
        planned.screenPin = layer->pinnedScreenBlock;
        request.layers.push_back(planned);
    }
    request.deepPaletteBanks = budget.deepPaletteCount();
    return request;
}

} // namespace brixa::exporting
