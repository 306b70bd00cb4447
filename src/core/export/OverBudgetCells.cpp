/*
 * Finds the cells that lie past the palette or tile limits. `update` turns a full reduction into
 * tables of over-limit banks and tiles, `marked` answers for one cell from those tables alone, and
 * `first` runs `marked` over the layers until a cell hits. The answers describe the map as it was
 * when the tables were last rebuilt.
 */
#include "export/OverBudgetCells.h"

#include "export/ExportMap.h"

namespace brixa::exporting {

void OverBudgetCells::clear() {
    any_ = false;
    overBank_.fill(0);
    for (auto& group : overTile_)
        for (std::vector<uint8_t>& tiles : group)
            tiles.clear();
}

void OverBudgetCells::update(const HardwareBudget& budget, const model::MapProject& project,
                             const model::TilesetRegistry& registry, const BudgetVerdict& verdict) {
    const std::array<int, 2> tileRoom = {verdict.tileRoom(1), verdict.tileRoom(2)};
    // The tables are kept while the revision and the room figures stay equal; `valid_` forces the
    // first call through, when the stored figures are only defaults.
    if (valid_ && revision_ == budget.revision() && paletteRoom_ == verdict.paletteRoom() &&
        tileRoom_ == tileRoom)
        return;
    valid_ = true;
    revision_ = budget.revision();
    paletteRoom_ = verdict.paletteRoom();
    tileRoom_ = tileRoom;
    // Cleared before the budget test, so old marks vanish once the map fits again.
    clear();
    if (verdict.withinBudget())
        return;

    const ExportReduction reduction = reduceMap(project, registry, budget.groupingUsed());
    for (const auto& [key, number] : reduction.paletteNumber) {
        // Numbers start at 0: with room for 14 palettes, number 14 is the first one over.
        if (number >= paletteRoom_) {
            overBank_[std::size_t(key)] = 1;
            any_ = true;
        }
    }
    for (int g = 1; g <= 2; ++g) {
        auto& overTiles = overTile_[std::size_t(g - 1)];
        for (const auto& [key, match] : reduction.group(g).tileMatch) {
            if (match.number < tileRoom_[std::size_t(g - 1)])
                continue;
            // Only tiles inside their tileset are matched, so the key splits cleanly.
            const std::size_t tileset = std::size_t(uint32_t(key) >> 22);
            const std::size_t tile = std::size_t(uint32_t(key) & 0x3FFFFFu);
            std::vector<uint8_t>& tiles = overTiles[tileset];
            if (tiles.size() <= tile)
                tiles.resize(tile + 1, 0);
            tiles[tile] = 1;
            any_ = true;
        }
    }
}

bool OverBudgetCells::marked(const model::MapLayer& layer, const model::TileCell& cell) const {
    if (!any_ || !layer.isGraphicsLayer())
        return false;
    const int id = cellTilesetId(cell);
    if (id <= 0)
        return false;
    // An over-limit bank marks its cells whether or not their tiles fit.
    if (overBank_[std::size_t(cellPaletteKey(cell))])
        return true;
    const std::vector<uint8_t>& tiles =
        overTile_[std::size_t(tileGroupOf(layer) - 1)][std::size_t(id)];
    const int tile = int16_t(cell.tile);
    // The list ends at the highest marked tile, so an index beyond it is unmarked.
    return tile >= 0 && std::size_t(tile) < tiles.size() && tiles[std::size_t(tile)];
}

std::optional<OverBudgetCells::Place>
OverBudgetCells::first(const model::MapProject& project) const {
    if (!any_)
        return std::nullopt;
    for (const model::MapLayer* layer = project.firstLayer; layer; layer = layer->next) {
        if (!layer->isGraphicsLayer() || !layer->cells)
            continue;
        for (std::size_t i = 0; i < layer->cellCount(); ++i) {
            // The index is row-major: in a layer 32 cells wide, cell 70 is x 6, y 2.
            if (marked(*layer, layer->cells[i]))
                return Place{layer, int(i % layer->width), int(i / layer->width)};
        }
    }
    return std::nullopt;
}

} // namespace brixa::exporting
