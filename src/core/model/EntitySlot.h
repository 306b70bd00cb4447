#pragma once

#include "model/MapLayer.h"

#include <cstdint>

namespace brixa::model {

// The fields of one slot of an entity layer's array that the program uses:
// byte 0 in use, bytes 2-3 type, byte 4 facing, bytes 8-11 x, bytes 12-15 y.
// The other bytes of the slot are kept as they are but mean nothing here.
struct EntitySlot {
    bool inUse = false;
    uint16_t type = 0;
    int8_t facing = 0;
    int32_t x = 0;
    int32_t y = 0;

    friend bool operator==(const EntitySlot&, const EntitySlot&) = default;
};

// Slot `slot` (0 to kEntitySlotCount - 1) of an entity layer that has its array.
EntitySlot ReadEntitySlot(const MapLayer& layer, int slot);

// Writes the used fields of slot `slot`; the slot's other bytes stay as they are.
void WriteEntitySlot(MapLayer& layer, int slot, const EntitySlot& entity);

// The first slot not in use, or -1 when all are taken.
int FirstFreeEntitySlot(const MapLayer& layer);

} // namespace brixa::model
