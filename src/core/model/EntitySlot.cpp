#include "model/EntitySlot.h"

#include "io/ByteReader.h"

namespace brixa::model {

EntitySlot ReadEntitySlot(const MapLayer& layer, int slot) {
    io::ByteReader in(layer.entities.get() + std::size_t(slot) * kEntitySlotSize,
                      std::size_t(kEntitySlotSize));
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
    entity.facing = int8_t(facing);
    return entity;
}

} // namespace brixa::model
