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

// How the console shows a tile layer: a regular background of 16-colour
// tiles in 16 banks, a regular background of 256-colour tiles, or an affine
// (rotating and scaling) one of 256-colour tiles and 1-byte map entries.
enum class BackgroundKind : uint8_t { Regular4 = 0, Regular8 = 1, Affine = 2 };
inline constexpr int kBackgroundKindCount = 3;
// No block chosen by the user: the video-memory plan places the layer.
inline constexpr int8_t kUnpinned = -1;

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
    BackgroundKind background = BackgroundKind::Regular4;
    uint8_t affineWrap = 0;               // affine layers: the map repeats past its edges
    int8_t pinnedCharBlock = kUnpinned;   // 0..3
    int8_t pinnedScreenBlock = kUnpinned; // 0..31

    bool isEntityLayer() const { return kind == LayerKind::Entity; }
    bool isTileLayer() const { return kind != LayerKind::Entity; }
    // Primary and secondary layers: the layers that show tileset tiles.
    bool isGraphicsLayer() const {
        return kind == LayerKind::Primary || kind == LayerKind::Secondary;
    }
    // Set apart from today's regular 16-colour layers: another kind, a wrap or a pin.
    bool hasBackgroundSettings() const {
        return background != BackgroundKind::Regular4 || affineWrap != 0 ||
               pinnedCharBlock != kUnpinned || pinnedScreenBlock != kUnpinned;
    }
    std::size_t cellCount() const { return std::size_t(width) * std::size_t(height); }

    std::string nameString() const;
    // Copies at most 31 characters and terminates.
    void setName(const std::string& text);
};

} // namespace brixa::model
