#pragma once

#include "model/CellGrid.h"
#include "model/TileCell.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace brixa::model {

enum class LayerKind : int32_t { Primary = 0, Collision = 1, Secondary = 2, Entity = 3 };

inline constexpr int kEntitySlotCount = 32;
inline constexpr int kEntitySlotSize = 48;
inline constexpr int kEntityArraySize = kEntitySlotCount * kEntitySlotSize; // 1536
inline constexpr int kLayerNameSize = 32; // 31 characters and the terminator

// One layer: a header record followed by a cell grid, or by the entity array
// for entity layers. Fields keep the order and widths of the stored record.
struct MapLayer {
    MapLayer* prev = nullptr; // toward the first (bottom) layer
    MapLayer* next = nullptr; // toward the top
    LayerKind kind = LayerKind::Primary;
    char name[kLayerNameSize] = {};
    uint8_t visible = 1;
    uint8_t alpha = 0;
    uint8_t locked = 0;
    uint16_t width = 32;
    uint16_t height = 32;
    float parallaxX = 1.0f;
    float parallaxY = 1.0f;
    CellGrid cells;                      // tile layers: width x height, row-major
    std::unique_ptr<uint8_t[]> entities; // entity layers: kEntityArraySize bytes
    uint8_t tileGroup2 = 0;

    bool isEntityLayer() const { return kind == LayerKind::Entity; }
    bool isTileLayer() const { return kind != LayerKind::Entity; }
    // Primary and secondary layers: the layers that show tileset tiles.
    bool isGraphicsLayer() const {
        return kind == LayerKind::Primary || kind == LayerKind::Secondary;
    }
    std::size_t cellCount() const { return std::size_t(width) * std::size_t(height); }

    std::string nameString() const;
    // Copies at most 31 characters and terminates.
    void setName(const std::string& text);
};

} // namespace brixa::model
