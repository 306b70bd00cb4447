/*
 * Checks how flag bits get into the cells of a collision layer and how they are read back as text.
 * A mode and a value are combined with a cell's 16-bit flags, either one cell at a time through an
 * edit step or over a rectangle that makes its own undo step. The flags window edits the same
 * settings that painting takes, and writes each change straight into them. Layers of another kind
 * are refused, which is why the fixture holds a primary layer next to the collision one.
 */
#include "view/FlagPainting.h"

#include "core/model/LayerFixtures.h"
#include "model/CollisionFlags.h"
#include "view/FlagsWindowModel.h"

#include <gtest/gtest.h>

namespace brixa::view {
namespace {

using model::LayerKind;

TEST(FlagPainting, ModesAddRemoveOrReplaceTheValue) {
    struct Case {
        uint16_t flags;
        FlagPaintMode mode;
        uint16_t value;
        uint16_t expected;
    };
    // Add is an OR: 0x0040 with 0x1000 gives 0x1040. Remove clears just the value's bits, and does
    // nothing if they are not set. Replace ignores the old flags.
    const Case cases[] = {
        {0x0040, FlagPaintMode::FlagAdd, 0x1000, 0x1040},
        {0xF0C1, FlagPaintMode::FlagRemove, 0x1000, 0xE0C1}, // bit 12 only
        {0x2000, FlagPaintMode::FlagRemove, 0x1000, 0x2000},
        {0xFFFF, FlagPaintMode::FlagReplace, 0x0000, 0x0000},
        {0x0001, FlagPaintMode::FlagReplace, 0x4080, 0x4080},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplyFlagValue(c.flags, FlagPaintSettings{c.mode, c.value}), c.expected)
            << std::hex << c.flags << " mode " << int(c.mode);
}

class FlagPaintingTest : public ::testing::Test {
protected:
    FlagPaintingTest() {
        collision = f.create("walls", 4, 3, LayerKind::Collision);
        primary = f.create("main", 4, 3, LayerKind::Primary);
        f.ws().undo.SetUndoLimit(10);
        // Cleared last, after the layers are made, so that a true seen later comes from painting.
        f.project().modified = false;
    }

    model::fixtures::Fixture f;
    model::MapLayer* collision = nullptr;
    model::MapLayer* primary = nullptr;
    const FlagPaintSettings solid{FlagPaintMode::FlagAdd, model::kFlagSolid};
};

TEST_F(FlagPaintingTest, PaintsLockedAndHiddenCollisionLayersOnly) {
    collision->locked = 1;
    collision->visible = 0;
    model::CellEditStep cells(f.ws().undo, *collision);
    EXPECT_TRUE(PaintFlagsAt(cells, *collision, 1, 2, solid));
    // The layer is four cells wide, so x = 4 is the first column outside.
    EXPECT_FALSE(PaintFlagsAt(cells, *collision, 4, 0, solid));
    EXPECT_FALSE(PaintFlagsAt(cells, *collision, -1, 0, solid));
    cells.commit();
    EXPECT_EQ(model::CellAt(*collision, 1, 2).flags, model::kFlagSolid);
    EXPECT_TRUE(f.project().modified);

    // The position is valid here, so the refusal comes from the layer's kind.
    EXPECT_FALSE(PaintFlagsAt(cells, *primary, 0, 0, solid));
    EXPECT_EQ(model::CellAt(*primary, 0, 0).flags, 0);

    model::UndoLastEdit(f.ws());
    EXPECT_EQ(model::CellAt(*collision, 1, 2).flags, 0);
}

TEST_F(FlagPaintingTest, RectangleCoversBothCornersInsideTheLayerAsOneUndoStep) {
    const std::size_t records = f.ws().undo.size();
    // The corners come in reverse order and one lies outside. Sorted, they span x 2 to 5 and y 1
    // to 2; cut to the layer, that leaves four cells, x 2 to 3.
    PaintFlagRectangle(f.ws(), *collision, {5, 2}, {2, 1}, solid);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(model::CellAt(*collision, x, y).flags, x >= 2 && y >= 1 ? 0x1000 : 0)
                << x << "," << y;
    EXPECT_EQ(f.ws().undo.size(), records + 1);
    model::UndoLastEdit(f.ws());
    EXPECT_EQ(model::CellAt(*collision, 3, 2).flags, 0);

    PaintFlagRectangle(f.ws(), *primary, {0, 0}, {3, 2}, solid);
    // The undo above brought the count back to its start, so equality shows that the refused
    // rectangle added no record.
    EXPECT_EQ(f.ws().undo.size(), records);
}

TEST_F(FlagPaintingTest, ReadOutNamesTheCollisionIndexAndTheFlagsSet) {
    const FlagDefinitionTable table = BuiltInFlagDefinitions();
    model::TileCell& cell = model::CellAt(*collision, 1, 1);
    // The index repeats every 64 tiles: 70 - 64 = 6, and 255 further down leaves 63.
    cell.tile = 70;
    EXPECT_EQ(TilePropertiesText(collision, 1, 1, table), " Collision index: 06 (0x06)\n\n");

    cell.flags = model::WithDamageIndex(model::WithMarkerIndex(0, 2), 1);
    EXPECT_EQ(TilePropertiesText(collision, 1, 1, table),
              " Collision index: 06 (0x06)\n\n Transition Zone\n Fire\n");

    // A marker without a name adds no line; damage 0 with the solid bits adds none.
    cell.tile = 255;
    // The OR is worked out as an int, so the cast brings it back to the 16 bits of the flags.
    cell.flags =
        uint16_t(model::WithMarkerIndex(0, 9) | model::kFlagSolid | model::kFlagJumpThrough);
    EXPECT_EQ(TilePropertiesText(collision, 1, 1, table),
              " Collision index: 63 (0x3F)\n\n Solid\n Jump Through\n");

    EXPECT_EQ(TilePropertiesText(collision, 4, 1, table), " Out of bounds");
    EXPECT_EQ(TilePropertiesText(primary, 1, 1, table), " Collision layer not active");
    EXPECT_EQ(TilePropertiesText(nullptr, 1, 1, table), std::nullopt);
}

TEST_F(FlagPaintingTest, DefinitionsAfterTheFirstUnusedEntryAreNotRead) {
    FlagDefinitionTable table = BuiltInFlagDefinitions();
    // Reading stops at the first unused entry, here the very first, so the bit set below gets no
    // line.
    table.entries[0].inUse = false; // "Jump Through" is now out of the table
    model::CellAt(*collision, 0, 0).flags = model::kFlagJumpThrough;
    EXPECT_EQ(TilePropertiesText(collision, 0, 0, table), " Collision index: 00 (0x00)\n\n");
}

TEST(FlagsWindowModel, BuildsTheValueAndHandsEachChangeToTheTool) {
    FlagPaintSettings tool{FlagPaintMode::FlagReplace, 0};
    FlagsWindowModel window(tool);
    // Building the window overwrites the tool's mode with its own starting mode. The window goes
    // on writing to this object, so the settings must outlive it.
    EXPECT_EQ(tool.flagPaintMode, FlagPaintMode::FlagAdd);
    EXPECT_EQ(window.markerSelection(), 0);

    window.SetSolid(true);
    EXPECT_EQ(tool.flagValue, 0x1000);
    window.SelectMarker(1);
    window.SelectDamageType(1);
    EXPECT_EQ(tool.flagValue, 0x1000 | 0x0040 | 0x4000);
    window.SetJumpThrough(true);
    window.SetSolid(false);
    // Only 0x1000 goes away; the marker and damage bits stay as they were.
    EXPECT_EQ(tool.flagValue, 0x2000 | 0x0040 | 0x4000);

    window.SetMode(FlagPaintMode::FlagRemove);
    EXPECT_EQ(tool.flagPaintMode, FlagPaintMode::FlagRemove);
    EXPECT_EQ(tool.flagValue, 0x2000 | 0x0040 | 0x4000);
}

TEST(FlagsWindowModel, ReservedEntriesSnapBackToTheFirst) {
    FlagPaintSettings tool;
    FlagsWindowModel window(tool);
    window.SelectDamageType(1);
    window.SelectMarker(2);
    ASSERT_EQ(tool.flagValue, 0x4000 | 0x0080);

    // A reserved choice falls back to entry 0, which clears the 0x4000 set before and leaves the
    // marker's 0x0080 alone.
    window.SelectDamageType(3); // "Reserved 2"
    EXPECT_EQ(window.damageSelection(), 0);
    EXPECT_EQ(tool.flagValue, 0x0080);
    for (int marker : {3, 4, 5}) {
        window.SelectMarker(marker);
        EXPECT_EQ(window.markerSelection(), 0) << marker;
    }
    EXPECT_EQ(tool.flagValue, 0);
}

} // namespace
} // namespace brixa::view
