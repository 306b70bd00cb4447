#pragma once

#include "export/BudgetVerdict.h"
#include "export/HardwareBudget.h"
#include "model/CellMarks.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace brixa::exporting {

// The cells whose palette or tile comes after a limit in the export's order,
// so they are what the user would change to fit. The order needs a full
// reduction, which is made only while the map is over a limit, and again
// only once the budget or the offsets have moved on.
class OverBudgetCells : public model::CellMarks {
public:
    void update(const HardwareBudget& budget, const model::MapProject& project,
                const model::TilesetRegistry& registry, const BudgetVerdict& verdict);

    bool any() const { return any_; }
    bool marked(const model::MapLayer& layer, const model::TileCell& cell) const override;

    struct Place {
        const model::MapLayer* layer = nullptr;
        int x = 0;
        int y = 0;
    };
    // The first such cell in the export's order: layers bottom up, rows top down.
    std::optional<Place> first(const model::MapProject& project) const;

private:
    void clear();

    bool valid_ = false;
    uint64_t revision_ = 0;
    int paletteRoom_ = 0;
    std::array<int, 2> tileRoom_ = {};
    bool any_ = false;
    std::array<uint8_t, (model::kMaxTilesetId + 1) * kPaletteColours> overBank_{};
    // Per tile group, per tileset identifier, per tile index.
    std::array<std::array<std::vector<uint8_t>, model::kMaxTilesetId + 1>, 2> overTile_;
};

} // namespace brixa::exporting
