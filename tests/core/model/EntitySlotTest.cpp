/*
 * Checks that an entity record survives a round trip through a fixed-size slot in a layer's raw
 * byte array, and that its fields land at set offsets in little-endian order. Each test builds its
 * own zeroed entity layer, writes through WriteEntitySlot, and then looks at the decoded record,
 * the bytes or the slot search.
 */
#include "model/EntitySlot.h"

#include <gtest/gtest.h>
#include <numeric>

namespace brixa::model {
namespace {

MapLayer entityLayer() {
    MapLayer layer;
    layer.kind = LayerKind::Entity;
    // make_unique zeroes the array, so slots start out reading as not in use.
    layer.entities = std::make_unique<uint8_t[]>(kEntityArraySize);
    return layer;
}

TEST(EntitySlot, WrittenFieldsReadBackAndLieWhereTheFileHasThem) {
    MapLayer layer = entityLayer();
    // The multi-byte values have differing bytes so that a swapped order shows: 0x0203 must be
    // stored as 03 02.
    const EntitySlot entity{true, 0x0203, -1, -100, 0x01020304};
    WriteEntitySlot(layer, 1, entity);

    EXPECT_EQ(ReadEntitySlot(layer, 1), entity);
    const uint8_t* bytes = layer.entities.get() + kEntitySlotSize;
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[2], 0x03);
    EXPECT_EQ(bytes[3], 0x02);
    EXPECT_EQ(bytes[4], 0xFF);
    EXPECT_EQ(bytes[8], 0x9C); // -100 little-endian
    EXPECT_EQ(bytes[11], 0xFF);
    EXPECT_EQ(bytes[12], 0x04);
    EXPECT_EQ(bytes[15], 0x01);
    // The neighbouring slots are untouched.
    EXPECT_FALSE(ReadEntitySlot(layer, 0).inUse);
    EXPECT_EQ(layer.entities[2 * kEntitySlotSize], 0);
}

TEST(EntitySlot, ReservedBytesKeepWhatTheFileBrought) {
    MapLayer layer = entityLayer();
    // The counter wraps after 255; neighbouring bytes differ, so a cleared or shifted reserved
    // byte is noticed.
    std::iota(layer.entities.get(), layer.entities.get() + kEntityArraySize, uint8_t(0));
    const std::vector<uint8_t> before(layer.entities.get() + kEntitySlotSize,
                                      layer.entities.get() + 2 * kEntitySlotSize);

    WriteEntitySlot(layer, 1, EntitySlot{false, 5, 1, 7, 9});

    const uint8_t* bytes = layer.entities.get() + kEntitySlotSize;
    for (int offset : {1, 5, 6, 7})
        EXPECT_EQ(bytes[offset], before[std::size_t(offset)]) << offset;
    for (int offset = 16; offset < kEntitySlotSize; ++offset)
        EXPECT_EQ(bytes[offset], before[std::size_t(offset)]) << offset;
}

TEST(EntitySlot, FirstFreeSlotIsTheLowestNotInUse) {
    MapLayer layer = entityLayer();
    EXPECT_EQ(FirstFreeEntitySlot(layer), 0);
    for (int slot = 0; slot < kEntitySlotCount; ++slot)
        WriteEntitySlot(layer, slot, EntitySlot{true, 0, 1, 0, 0});
    EXPECT_EQ(FirstFreeEntitySlot(layer), -1);
    // A default EntitySlot has inUse false, which frees slot 7 again.
    WriteEntitySlot(layer, 7, EntitySlot{});
    EXPECT_EQ(FirstFreeEntitySlot(layer), 7);
}

} // namespace
} // namespace brixa::model
