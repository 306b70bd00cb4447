/*
 * Converts between the raw bytes of an entity layer's slots and EntitySlot values. Reading and
 * writing walk the same byte layout, so a change to one must be made in the other.
 */
#include "model/EntitySlot.h"

#include "base/ByteReader.h"
#include "base/ByteWriter.h"

#include <algorithm>

namespace brixa::model {

namespace {

// Slot 2 starts at byte 96. Nothing checks the slot number or that the array exists.
uint8_t* slotBytes(const MapLayer& layer, int slot) {
    return layer.entities.get() + std::size_t(slot) * kEntitySlotSize;
}

} // namespace

EntitySlot ReadEntitySlot(const MapLayer& layer, int slot) {
    base::ByteReader in(slotBytes(layer, slot), std::size_t(kEntitySlotSize));
    EntitySlot entity;
    uint8_t inUse = 0;
    uint8_t facing = 0;
    in.u8(inUse);
    in.skip(1);
    in.u16(entity.type);
    in.u8(facing);
    in.skip(3);
    in.i32(entity.x);
    in.i32(entity.y);
    entity.inUse = inUse != 0;
    // The byte is reinterpreted as signed: 0xFF reads as -1.
    entity.facing = int8_t(facing);
    return entity;
}

void WriteEntitySlot(MapLayer& layer, int slot, const EntitySlot& entity) {
    // The reserved bytes between the fields keep what a map file brought.
    uint8_t* bytes = slotBytes(layer, slot);
    base::ByteWriter out;
    out.u8(entity.inUse ? 1 : 0);
    out.bytes(bytes + 1, 1);
    out.u16(entity.type);
    out.u8(uint8_t(entity.facing));
    out.bytes(bytes + 5, 3);
    out.i32(entity.x);
    out.i32(entity.y);
    // Only the 16 bytes built above are replaced; bytes 16-47 of the slot are not touched.
    std::copy(out.buffer().begin(), out.buffer().end(), bytes);
}

int FirstFreeEntitySlot(const MapLayer& layer) {
    for (int slot = 0; slot < kEntitySlotCount; ++slot) {
        if (!ReadEntitySlot(layer, slot).inUse)
            return slot;
    }
    return -1;
}

} // namespace brixa::model
