// The video-memory plan: mixes of background kinds worked out by hand, block
// by block and register by register, and every refusal with its message.

#include "export/VideoMemoryPlan.h"

#include <gtest/gtest.h>

namespace brixa::exporting {
namespace {

using model::BackgroundKind;
// The sums in these tests rest on the sizes behind the three kinds: a tile takes 32 bytes for R4
// and 64 for R8 and AF, and a map cell takes 2 bytes for the regular kinds and 1 for AF. So a 32 x
// 32 map is 2048 bytes as R4 but 1024 as AF.
constexpr BackgroundKind R4 = BackgroundKind::Regular4;
constexpr BackgroundKind R8 = BackgroundKind::Regular8;
constexpr BackgroundKind AF = BackgroundKind::Affine;

// The set argument is a zero-based index into the request's second list, so layers given the same
// number share one copy of the tiles. Pins, wrap and flipped cells keep their PlanLayer defaults
// unless a caller changes them afterwards.
PlanLayer layer(const char* name, BackgroundKind kind, int width, int height, int set) {
    PlanLayer planned;
    planned.name = name;
    planned.kind = kind;
    planned.width = width;
    planned.height = height;
    planned.tileSet = set;
    return planned;
}

// Takes the layer by value and returns the changed copy, so it can wrap a layer() call inside an
// initialiser list. Passing -1 leaves that block for the planner to choose; the two pins are
// independent.
PlanLayer pinned(PlanLayer planned, int charBlock, int screenBlock) {
    planned.charPin = charBlock;
    planned.screenPin = screenBlock;
    return planned;
}

PlanLayer wrapped(PlanLayer planned) {
    planned.wrap = true;
    return planned;
}

// Filled by position in the case tables, so the order of these fields must not change without
// reordering each row.
struct Expected {
    // Regular layers count up from 0 in list order and affine ones from 2, which is why Land is 0
    // and Sea is 2 in the mixed case.
    int background;
    // Layers are listed back to front and the frontmost gets 0, so three layers have priorities 2,
    // 1, 0.
    int priority;
    int charBlock;
    int screenBlock;
    // Packs priority in bits 0-1, character block from bit 2, 256 colours in bit 7, screen block
    // from bit 8, affine wrap in bit 13 and size from bit 14. Sea shows it: 0x8000 for size 2,
    // 0x2000 for wrap, 29 << 8 = 0x1D00 and priority 1 give 0xBD01.
    uint16_t control;
};

struct MixCase {
    const char* what;
    PlanRequest request;
    int mode;
    // In the same order as the request's layers, because the test pairs them by index.
    std::vector<Expected> layers;
};

TEST(VideoMemoryPlan, PlacesEachMixOfKindsAsWorkedOutByHand) {
    // In the two-affine case Near's 128 x 128 map is 16384 bytes and fills screen blocks 24..31,
    // which pushes Far down to 23. In the last case 512 tiles of 32 bytes fill character block 0
    // exactly.
    const MixCase cases[] = {
        // 100 shared tiles = 3200 bytes at block 0; maps from the top, the
        // front layer's first: 2048 bytes at 31, 4096 at 29..30, 8192 at 25..28.
        {"three regular 16-colour layers sharing tiles",
         {{layer("Back", R4, 64, 64, 0), layer("Middle", R4, 50, 20, 0),
           layer("Front", R4, 20, 12, 0)},
          {{R4, 1, 100}}},
         0,
         {{0, 2, 0, 25, 0xD902}, {1, 1, 0, 29, 0x5D01}, {2, 0, 0, 31, 0x1F00}}},
        // Affine tiles (200 x 64 = 12800) take block 0, the regular ones
        // (600 x 32 = 19200) block 1; the 64 x 64 affine map is 4096 bytes.
        {"an affine layer under a regular one",
         {{wrapped(layer("Sea", AF, 64, 64, 0)), layer("Land", R4, 32, 32, 1)},
          {{AF, 1, 200}, {R4, 1, 600}}},
         1,
         {{2, 1, 0, 29, 0xBD01}, {0, 0, 1, 31, 0x1F04}}},
        // 256-colour tiles (300 x 64 = 19200) at block 0; the 16-colour ones
        // (1000 x 32 = 32000) fit only at block 2, up to 64768. The maps fit
        // only between 19200 and 32768: 8192 at 12..15, then 2048 at 11.
        {"a 256-colour layer and a large 16-colour one",
         {{layer("Sky", R8, 32, 32, 0), layer("Hills", R4, 64, 64, 1)},
          {{R8, 1, 300}, {R4, 1, 1000}}},
         0,
         {{0, 1, 0, 11, 0x0B81}, {1, 0, 2, 12, 0xCC08}}},
        // Pins go first: the shared tiles to block 1, Front's map to 31; the
        // others fit around them from the top.
        {"pinned blocks",
         {{pinned(layer("Back", R4, 64, 64, 0), 1, -1), layer("Middle", R4, 64, 32, 0),
           pinned(layer("Front", R4, 32, 32, 0), -1, 31)},
          {{R4, 1, 100}}},
         0,
         {{0, 2, 1, 25, 0xD906}, {1, 1, 1, 29, 0x5D05}, {2, 0, 1, 31, 0x1F04}}},
        // Two affine layers: mode 2, BG2 and BG3; 16 x 16 maps of 256 bytes
        // still take a screen block each.
        {"two affine layers",
         {{layer("Far", AF, 16, 16, 0), wrapped(layer("Near", AF, 128, 128, 0))}, {{AF, 1, 256}}},
         2,
         {{2, 1, 0, 23, 0x1701}, {3, 0, 0, 24, 0xF800}}},
        // Tile groups are tile sets of their own: group 2's tiles go to block 1.
        {"two tile groups of one kind",
         {{layer("One", R4, 32, 32, 0), layer("Two", R4, 32, 32, 1)}, {{R4, 1, 512}, {R4, 2, 10}}},
         0,
         {{0, 1, 0, 30, 0x1E01}, {1, 0, 1, 31, 0x1F04}}},
    };
    for (const MixCase& c : cases) {
        SCOPED_TRACE(c.what);
        const VideoMemoryPlan plan = PlanVideoMemory(c.request);
        EXPECT_TRUE(plan.fits()) << plan.refusalText();
        EXPECT_EQ(plan.mode, c.mode);
        // An assertion rather than an expectation, since the loop below indexes both lists; a
        // mismatch ends the whole test, including the cases still to come.
        ASSERT_EQ(plan.layers.size(), c.layers.size());
        for (std::size_t i = 0; i < c.layers.size(); ++i) {
            SCOPED_TRACE(plan.layers[i].name);
            const Expected& wanted = c.layers[i];
            EXPECT_EQ(plan.layers[i].background, wanted.background);
            EXPECT_EQ(plan.layers[i].priority, wanted.priority);
            EXPECT_EQ(plan.layers[i].charBlock, wanted.charBlock);
            EXPECT_EQ(plan.layers[i].screenBlock, wanted.screenBlock);
            EXPECT_EQ(plan.layers[i].control, wanted.control)
                << std::hex << plan.layers[i].control << " instead of " << wanted.control;
        }
        // The same request gives the same plan.
        const VideoMemoryPlan again = PlanVideoMemory(c.request);
        // The control value holds the priority, both blocks and the size, so comparing it alone
        // covers where everything was placed.
        for (std::size_t i = 0; i < plan.layers.size(); ++i)
            EXPECT_EQ(again.layers[i].control, plan.layers[i].control);
    }
}

TEST(VideoMemoryPlan, RegisterTextsSpellOutTheFields) {
    // Maps are placed front first: Sky's 256 bytes take screen block 31, then Sea's 4096 bytes
    // take 29..30. Only Sky wraps, so its value has 0x2000 set and Sea's does not.
    const PlanRequest request{{layer("Sea", AF, 64, 64, 0), wrapped(layer("Sky", AF, 16, 16, 0))},
                              {{AF, 1, 2}}};
    const VideoMemoryPlan plan = PlanVideoMemory(request);
    ASSERT_EQ(plan.layers.size(), 2u);
    EXPECT_EQ(plan.layers[0].registerText(), "BG2CNT 0x9D01: priority 1, character block 0, "
                                             "screen block 29, affine 64 x 64 tiles, no wrap");
    EXPECT_EQ(plan.layers[1].registerText(), "BG3CNT 0x3F00: priority 0, character block 0, "
                                             "screen block 31, affine 16 x 16 tiles, wraps");
    // A size between the hardware's steps is rounded up: 33 x 20 becomes 64 x 32, whose 4096-byte
    // map starts at block 30. The value is 0x4000 for the size, 0x1E00 for the block and 0x80 for
    // 256 colours.
    const PlanRequest regular{{layer("Deep", R8, 33, 20, 0)}, {{R8, 1, 2}}};
    EXPECT_EQ(PlanVideoMemory(regular).layers[0].registerText(),
              "BG0CNT 0x5E80: priority 0, character block 0, screen block 30, 256 colours, "
              "64 x 32 tiles");
}

TEST(VideoMemoryPlan, BlocksNameTheirOwnersAndShowGapsAndOverlaps) {
    // Back's 8192-byte map pinned at 0 overlaps the shared tiles there.
    const PlanRequest request{
        {pinned(layer("Back", R4, 64, 64, 0), -1, 0), layer("Front", R4, 32, 32, 0)},
        {{R4, 1, 600}}};
    // A refused plan still carries its placements, which the owner queries below depend on.
    const VideoMemoryPlan plan = PlanVideoMemory(request);
    using Owners = std::vector<std::string>;
    // Tiles are listed before maps, and the comparison is sensitive to that order. Layers that
    // share tiles appear as one owner naming them all.
    EXPECT_EQ(plan.ownersOfCharBlock(0),
              (Owners{"tiles of \"Back\" and \"Front\"", "map of \"Back\""}));
    EXPECT_EQ(plan.ownersOfCharBlock(1), (Owners{"tiles of \"Back\" and \"Front\""}));
    // A free block gives an empty list.
    EXPECT_EQ(plan.ownersOfCharBlock(2), Owners{});
    EXPECT_EQ(plan.ownersOfCharBlock(3), (Owners{"map of \"Front\""}));
    // Screen block 3 is the last of the four that Back's map covers, from 0 to 8191.
    EXPECT_EQ(plan.ownersOfScreenBlock(3),
              (Owners{"tiles of \"Back\" and \"Front\"", "map of \"Back\""}));
    // The 600 tiles end at byte 19200, partway through screen block 9 (18432..20479). A partly
    // used block still names its owner, and block 10 is the first free one.
    EXPECT_EQ(plan.ownersOfScreenBlock(9), (Owners{"tiles of \"Back\" and \"Front\""}));
    EXPECT_EQ(plan.ownersOfScreenBlock(10), Owners{});
    EXPECT_EQ(plan.ownersOfScreenBlock(31), (Owners{"map of \"Front\""}));
    ASSERT_EQ(plan.refusals.size(), 1u);
    EXPECT_EQ(plan.refusalText(),
              "\"Back\": its pinned map overlaps the tiles of \"Back\" and \"Front\"");
    // Shared tiles count once, but overlapping bytes count for each owner: 600 x 32 for the tiles,
    // then Back's and Front's maps in full, 29440 altogether.
    EXPECT_EQ(plan.bytesUsed, 19200 + 8192 + 2048);
}

struct RefusalCase {
    const char* what;
    PlanRequest request;
    // Compared as one exact string, so the order of the refusals matters; they are separated by a
    // newline with none at the end.
    std::string text; // every refusal, as the dock lists them
};

TEST(VideoMemoryPlan, RefusesWhatTheConsoleCannotShowWithTheLayerAndTheReason) {
    // Built apart from the table because layer() has no parameter for flipped cells.
    PlanLayer flipped = layer("Spin", AF, 32, 32, 0);
    flipped.flippedCells = 3;
    // Tiles must start on a character block, so in the 64 KiB case even Top's 32 bytes find no
    // place: Deep's 64000 bytes reach into the fourth and last block. Tile refusals come before
    // map refusals, and maps are reported front first. The pinned map starts at 30 x 2048 = 61440
    // and ends at 69632, 4096 past 65536. The 17 in the palette case is the number of banks used
    // by the 256-colour layers.
    const RefusalCase cases[] = {
        {"mode 2 with a regular layer",
         {{layer("A", AF, 32, 32, 0), layer("B", AF, 32, 32, 0), layer("Text", R4, 32, 32, 1)},
          {{AF, 1, 4}, {R4, 1, 4}}},
         "\"Text\": it is a regular layer, and two affine layers need video mode 2, which shows "
         "no regular backgrounds"},
        {"more than two affine layers",
         {{layer("A", AF, 16, 16, 0), layer("B", AF, 16, 16, 0), layer("C", AF, 16, 16, 0)},
          {{AF, 1, 4}}},
         "\"C\": at most two layers can be affine, and this is the third"},
        {"mode 1 with three regular layers",
         {{layer("A", R4, 32, 32, 0), layer("B", R4, 32, 32, 0), layer("C", R4, 32, 32, 0),
           layer("Turn", AF, 32, 32, 1)},
          {{R4, 1, 4}, {AF, 1, 4}}},
         "\"C\": an affine layer needs video mode 1, which shows only two regular backgrounds, "
         "and this is the third"},
        {"more than four layers",
         {{layer("A", R4, 32, 32, 0), layer("B", R4, 32, 32, 0), layer("C", R4, 32, 32, 0),
           layer("D", R4, 32, 32, 0), layer("E", R4, 32, 32, 0)},
          {{R4, 1, 4}}},
         "\"E\": the console shows at most four backgrounds, and this is layer 5"},
        {"an affine layer with flips",
         {{flipped}, {{AF, 1, 4}}},
         "\"Spin\": it is affine and 3 cells are flipped; affine backgrounds cannot flip tiles"},
        {"an affine layer over 256 tiles",
         {{layer("Big", AF, 64, 64, 0)}, {{AF, 1, 257}}},
         "\"Big\": its tiles come to 257; affine backgrounds number at most 256 tiles"},
        {"an affine layer that is not one of the four squares",
         {{layer("Odd", AF, 40, 30, 0)}, {{AF, 1, 4}}},
         "\"Odd\": it is affine and 40 x 30 cells; affine maps are 16, 32, 64 or 128 cells "
         "square"},
        {"a regular 256-colour layer over 1024 tiles",
         {{layer("Deep", R8, 32, 32, 0)}, {{R8, 1, 1025}}},
         "\"Deep\": its tiles come to 1025; regular backgrounds number at most 1024 tiles\n"
         "\"Deep\": its tiles (65600 bytes) do not fit in video memory: 64 bytes over"},
        // 1000 tiles of 64 bytes leave 1536 bytes at the top, and a map
        // needs a whole 2048-byte screen block: none has room.
        {"a plan over 64 KiB",
         {{layer("Deep", R8, 32, 32, 0), layer("Top", R4, 32, 32, 1)}, {{R8, 1, 1000}, {R4, 1, 1}}},
         "\"Top\": its tiles (32 bytes) do not fit in video memory: 32 bytes over\n"
         "\"Top\": its map (2048 bytes) does not fit in video memory: 2048 bytes over\n"
         "\"Deep\": its map (2048 bytes) does not fit in video memory: 2048 bytes over"},
        {"256-colour pages of more than 256 colours",
         {{layer("Plain", R4, 32, 32, 0), layer("Rich", R8, 32, 32, 1)},
          {{R4, 1, 4}, {R8, 1, 4}},
          17},
         "\"Rich\": the 256-colour layers' pages come to 272 colours (17 banks of 16); their one "
         "palette holds 256"},
        {"a pinned map past the end",
         {{pinned(layer("Wide", R4, 64, 64, 0), -1, 30)}, {{R4, 1, 1}}},
         "\"Wide\": its map (8192 bytes) runs 4096 bytes past the end of video memory from the "
         "pinned block"},
        {"pins that split shared tiles",
         {{pinned(layer("A", R4, 32, 32, 0), 0, -1), pinned(layer("B", R4, 32, 32, 0), 2, -1)},
          {{R4, 1, 1}}},
         "\"B\": it is pinned to character block 2, but shares its tiles with a layer pinned to "
         "block 0"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        const VideoMemoryPlan plan = PlanVideoMemory(c.request);
        EXPECT_FALSE(plan.fits());
        // The exact match also catches a second, unexpected refusal, which fits() alone would not
        // show.
        EXPECT_EQ(plan.refusalText(), c.text);
    }
}

// For regular maps, bit 0 is set when the width exceeds 32 and bit 1 when the height does, so 33 x
// 32 gives 1 and 32 x 33 gives 2. Larger sizes stay at 3, even 256 x 256. AffineSide gives the
// side for a square of 16, 32, 64 or 128 and 0 for the other sizes here.
TEST(VideoMemoryPlan, SizesFollowTheHardwareTables) {
    const struct {
        int width, height, regularBits, affineSide;
    } cases[] = {
        {32, 32, 0, 32}, {33, 32, 1, 0},  {32, 33, 2, 0},     {64, 64, 3, 64},
        {1, 1, 0, 0},    {16, 16, 0, 16}, {128, 128, 3, 128}, {256, 256, 3, 0},
    };
    for (const auto& c : cases) {
        // The cases have no names, so the size itself labels a failure.
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_EQ(RegularSizeBits(c.width, c.height), c.regularBits);
        EXPECT_EQ(AffineSide(c.width, c.height), c.affineSide);
    }
}

} // namespace
} // namespace brixa::exporting
