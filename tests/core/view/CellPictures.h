#pragma once

#include "model/MapLayer.h"
#include "model/MapProject.h"

#include <map>
#include <string>
#include <vector>

namespace brixa::testing {

// A layer's cells written as rows of letters, one letter per cell; the legend
// says which tileset and tile each letter stands for. Tests compare the whole
// layer with such a picture before and after an edit.
struct TileKey {
    uint8_t tileset = 0;
    uint16_t tile = 0;
    auto operator<=>(const TileKey&) const = default;
};
using Legend = std::map<char, TileKey>;

inline void paintPicture(model::MapLayer& layer, const std::vector<std::string>& rows,
                         const Legend& legend) {
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            model::TileCell& cell = model::CellAt(layer, int(x), int(y));
            const TileKey key = legend.at(rows[y][x]);
            cell.tileset = key.tileset;
            cell.tile = key.tile;
        }
}

// Cells that match no legend entry show as '?'.
inline std::vector<std::string> pictureOf(const model::MapLayer& layer, const Legend& legend) {
    std::map<TileKey, char> letters;
    for (const auto& [letter, key] : legend)
        letters.emplace(key, letter);
    std::vector<std::string> rows;
    for (int y = 0; y < layer.height; ++y) {
        std::string row;
        for (int x = 0; x < layer.width; ++x) {
            const model::TileCell& cell = model::CellAt(layer, x, y);
            auto it = letters.find(TileKey{cell.tileset, cell.tile});
            row += it == letters.end() ? '?' : it->second;
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace brixa::testing
