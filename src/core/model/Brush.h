#pragma once

#include <array>
#include <cstdint>

namespace brixa::model {

struct Tileset;
class TilesetRegistry;

inline constexpr int kBrushCapacity = 1024;

// A set of tiles with positions: tileset grid positions (column, row) for the
// brush of a tileset, map cell positions for the rubber stamp. A fixed-size
// record; adding and removing never allocate.
struct Brush {
    int16_t cellCount = 0;
    int16_t normalCount = 0;    // cells of tilesets other than the collision tileset
    int16_t collisionCount = 0; // cells of the collision tileset
    std::array<int32_t, kBrushCapacity> cellX{};
    std::array<int32_t, kBrushCapacity> cellY{};
    std::array<int16_t, kBrushCapacity> cellTile{};
    std::array<int32_t, kBrushCapacity> cellTileset{};
    std::array<int16_t, kBrushCapacity> cellPalette{};
    std::array<uint8_t, kBrushCapacity> cellHflip{};
    std::array<uint8_t, kBrushCapacity> cellVflip{};
    int32_t centreX = 0;
    int32_t centreY = 0;
    int32_t minX = 0;
    int32_t minY = 0;
    int32_t maxX = 0;
    int32_t maxY = 0;

    bool empty() const { return cellCount == 0; }
    // Index of the cell at (x, y), or -1.
    int findCell(int x, int y) const;
};

// Adds the tile at grid position (column, row) of the tileset, unflipped.
// Ignored when the brush is full or already holds a cell at that position.
void AddTilesetCell(Brush& brush, int column, int row, const Tileset& tileset);
// Adds a given tile at a position, with the same two refusals.
void AddCell(Brush& brush, int x, int y, int tile, bool hflip, bool vflip, const Tileset& tileset);
// Removes the cell at (x, y); the last cell moves into its slot. The counts
// follow the cell's tileset when it is still registered.
void RemoveCell(Brush& brush, int x, int y, const TilesetRegistry& registry, bool skipBounds);
// Recomputes centre and extent; an empty brush keeps its old extent.
void UpdateBounds(Brush& brush);
void ClearBrush(Brush& brush);

} // namespace brixa::model
