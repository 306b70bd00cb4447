/*
 * Tests the steps around the file writer: the checks for missing tiles and wrong tile grouping,
 * the counts report, and the overflow checks that decide whether the writer is called at all. The
 * fixture builds maps with an exact number of distinct tiles and palettes and passes in a writer
 * that only records its calls. Most tests put a count right at a limit and then one above it, and
 * read the single message that results. Counts mode reports and stops, so it does not reach the
 * writer.
 */
#include "export/ExportMap.h"

#include "ReductionFixture.h"
#include "fakes/TestWorkspace.h"

#include <gtest/gtest.h>

namespace brixa::exporting {
namespace {

using namespace fixture;
using model::LayerKind;
using platform::MessageButtons;
using platform::MessageIcon;
using testing::RecordedMessage;

const char* const kPaletteOverflow =
    "There are more than 16 unique palettes in your exported data.\n\nNOTE: if you have applied "
    "a palette bank offset, this will reduce the over-all number of palettes that can be "
    "exported.  If possible, reduce the bank offset.  If this isn't possible, the only other "
    "solution is to use fewer unique palettes on your map.";
const char* const kTileOverflow =
    "There are more than 1024 unique tiles in your exported data.\n\nNOTE: if you have applied a "
    "tile index offset, this will reduce the over-all number of tiles that can be exported.  If "
    "possible, reduce the index offset.  If this isn't possible, the only other solution is to "
    "use fewer unique tiles on your map.";

// Tile i: colour 15 in the top-left corner and i in base 14 next to it, so no
// two tiles are equal in any orientation.
Pixels numberedTile(int i) {
    // Each digit becomes a colour from 1 to 14, so 15 stays unique to the corner. Tile 15 is 1 and
    // 1 in base 14 and gets the colours 2, 2, 1. Three digits are enough for 14 * 14 * 14 = 2744
    // tiles.
    Pixels pixels{};
    pixels[0] = 15;
    for (int digit = 1; digit <= 3; ++digit, i /= 14)
        pixels[std::size_t(digit)] = uint8_t(1 + i % 14);
    return pixels;
}

struct ExportMapTest : ::testing::Test {
    testing::TestWorkspace t;
    model::Workspace& ws = t.workspace;
    int writerCalls = 0;
    // Starts at -1, as does the cursor depth below, so that a writer that was not called cannot be
    // taken for one that saw 0.
    int writerPalettes = -1;
    int waitCursorInWriter = -1;
    bool writerResult = true;

    // The collision tileset is in the registry from the start, so the tests without map tiles show
    // that it does not count as something to export.
    ExportMapTest() {
        model::Tileset& collision = addTileset(ws.registry, 1, 1, 1);
        collision.isCollisionTileset = true;
        ws.project.collisionTileset = &collision;
    }

    // A primary layer of `tiles` distinct tiles drawn with `palettes` distinct banks:
    // 16 from one tileset, any further ones from a second tileset.
    model::MapLayer& buildMap(int tiles, int palettes) {
        // 64 by 17 gives 1088 tiles, room for the 1025 that the overflow tests need.
        model::Tileset& first = addTileset(ws.registry, 2, 64, 17);
        model::Tileset& second = addTileset(ws.registry, 3, 1, 1);
        for (int i = 0; i < tiles; ++i)
            setTile(first, i, numberedTile(i));
        setTile(second, 0, numberedTile(0));
        // The banks are filled from 0 to 15 in one tileset and from 20 to 35 in the other. The
        // ranges do not overlap, so no bank of the second is merged with one of the first.
        for (int bank = 0; bank < 16; ++bank) {
            fillBank(first, bank, bank);
            fillBank(second, bank, 20 + bank);
        }
        ws.project.tilesetLoaded = true;
        // Splits the palettes between the tilesets: 17 palettes mean 16 banks from the first and
        // one extra cell for the second.
        const int firstBanks = std::min(palettes, 16);
        // The row must be long enough to show each tile and each bank once. With 4 tiles and 16
        // palettes it has 16 cells, and the tiles repeat through i % 4.
        const int mainCells = std::max(tiles, firstBanks);
        const int extraCells = std::max(palettes - 16, 0);
        model::MapLayer& layer =
            addLayer(ws.project, LayerKind::Primary, mainCells + extraCells, 1);
        for (int i = 0; i < mainCells; ++i)
            layer.cells[i] = cell(2, i % tiles, i % firstBanks);
        // The second tileset's tile 0 has the same pixels as the first one's, so these cells add a
        // palette without adding a unique tile.
        for (int k = 0; k < extraCells; ++k)
            layer.cells[mainCells + k] = cell(3, 0, k);
        return layer;
    }

    // Runs the export with a writer that notes the palette count and the wait cursor's depth at
    // the moment of the call and answers with writerResult.
    bool run(ExportOptions options) {
        return exportMap(ws, options,
                         [this](model::Workspace& w, const ExportOptions&, ExportReduction& r) {
                             ++writerCalls;
                             writerPalettes = r.paletteCount();
                             waitCursorInWriter = t.services.waitCursorDepth;
                             (void)w;
                             return writerResult;
                         });
    }

    bool counts() {
        ExportOptions options;
        options.countsOnly = true;
        return run(options);
    }

    // Records a failure unless there is exactly one message, and returns an empty one if there is
    // none, so that the caller's comparison can still run.
    RecordedMessage only() {
        EXPECT_EQ(t.services.messages.size(), 1u);
        return t.services.messages.empty() ? RecordedMessage{} : t.services.messages.back();
    }
};

TEST_F(ExportMapTest, WithoutTilesNothingIsReducedInEitherMode) {
    // Only the collision tileset, or a tileset while the project says none is loaded.
    for (bool tilesetRegistered : {false, true}) {
        SCOPED_TRACE(tilesetRegistered);
        // The second pass adds a real tileset but leaves the project's tilesetLoaded flag alone;
        // the flag decides, not the registry.
        if (tilesetRegistered)
            addTileset(ws.registry, 2, 1, 1);
        t.services.messages.clear();
        EXPECT_FALSE(counts());
        EXPECT_EQ(only(),
                  (RecordedMessage{"Brixa v0.99 - Unique Counts", "No tiles to compare against.",
                                   MessageIcon::Information, MessageButtons::Ok}));
        t.services.messages.clear();
        EXPECT_FALSE(run({}));
        EXPECT_EQ(only(), (RecordedMessage{
                              "Brixa v0.99 - Export",
                              "There are no tiles in the project so there is nothing to export.",
                              MessageIcon::Information, MessageButtons::Ok}));
    }
    EXPECT_EQ(writerCalls, 0);
    // The refusal comes before any reduction work, so the wait cursor is not shown even once.
    EXPECT_EQ(t.services.waitCursorUses, 0);
}

TEST_F(ExportMapTest, TileGroupTwoNeedsGroupOneAndOptimisedMode) {
    // Both refusals come with the export's caption, in counts mode too.
    auto expectRefused = [this](const char* text) {
        for (bool countsOnly : {true, false}) {
            SCOPED_TRACE(countsOnly);
            t.services.messages.clear();
            ExportOptions options;
            options.countsOnly = countsOnly;
            EXPECT_FALSE(run(options));
            EXPECT_EQ(only(), (RecordedMessage{"Brixa v0.99 - Export", text, MessageIcon::Warning,
                                               MessageButtons::Ok}));
        }
    };
    // The only layer is moved to group 2, which leaves group 1 empty.
    buildMap(2, 1).tileGroup2 = 1;
    expectRefused("There must be a tile 1 grouping.");
    // This layer belongs to group 1 and so satisfies the first check. Without it the same refusal
    // would come again and hide the one for unoptimised mode.
    addLayer(ws.project, LayerKind::Secondary, 1, 1).cells[0] = cell(2, 0);
    ws.project.unoptimised = true;
    expectRefused("Unoptimized mode cannot use tile grouping.");
    EXPECT_EQ(writerCalls, 0);
}

TEST_F(ExportMapTest, CountsReportOptimisedWithoutGrouping) {
    buildMap(5, 3);
    EXPECT_TRUE(counts());
    EXPECT_EQ(only(), (RecordedMessage{"Brixa v0.99 - Unique Counts",
                                       "Number of unique 16 colour palettes detected: \n\t3"
                                       "\n\nNumber of unique tiles detected: \n\t5",
                                       MessageIcon::Information, MessageButtons::Ok}));
    EXPECT_EQ(writerCalls, 0);
    // Shown once during the counting and released again by the time the call returns.
    EXPECT_EQ(t.services.waitCursorUses, 1);
    EXPECT_EQ(t.services.waitCursorDepth, 0);
}

TEST_F(ExportMapTest, CountsReportMarksEveryCountAboveItsLimit) {
    struct Case {
        int palettes, group1, group2;
        const char* text;
    } cases[] = {
        {16, 1024, 768,
         "Number of unique 16 colour palettes detected: \n\t16"
         "\n\nNumber of unique tiles detected in Group1: \n\t1024"
         "\n\nNumber of unique tiles detected in Group2: \n\t768"},
        {17, 1025, 769,
         "Number of unique 16 colour palettes detected: \n\t17 (Error!!!)"
         "\n\nNumber of unique tiles detected in Group1: \n\t1025 (Error!!!)"
         "\n\nNumber of unique tiles detected in Group2: \n\t769 (Error!!!)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.palettes);
        // buildMap registers its tilesets under 2 and 3 each time, so the layers and tilesets of
        // the previous case have to go first.
        ws.project.ReleaseLayers();
        ws.registry.remove(2);
        ws.registry.remove(3);
        t.services.messages.clear();
        buildMap(c.group1, c.palettes);
        // The last argument puts the layer into tile group 2. Its tiles also appear in the first
        // layer but are counted again, since each group has its own count.
        model::MapLayer& second = addLayer(ws.project, LayerKind::Secondary, c.group2, 1, true);
        for (int i = 0; i < c.group2; ++i)
            second.cells[i] = cell(2, i);
        // A report with error marks still counts as success; counts mode does not refuse a map
        // that is too large.
        EXPECT_TRUE(counts());
        EXPECT_EQ(only().text, c.text);
    }
}

TEST_F(ExportMapTest, CountsReportUnoptimised) {
    buildMap(1025, 1);
    // The cells use a single bank, yet the report gives 16 palettes: without optimisation the
    // number is not reduced to the banks in use. The labels drop the word "unique" as well.
    ws.project.unoptimised = true;
    EXPECT_TRUE(showUniqueCounts(ws));
    EXPECT_EQ(only(), (RecordedMessage{"Brixa v0.99 - Counts",
                                       "Number of 16 colour palettes: \n\t16"
                                       "\n\nNumber of tiles detected: \n\t1025 (Error!!!)",
                                       MessageIcon::Information, MessageButtons::Ok}));
}

TEST_F(ExportMapTest, CountsReportIgnoresTheOffsets) {
    buildMap(4, 16);
    ExportOptions options;
    options.countsOnly = true;
    // With the offsets added, 5 + 16 palettes and 1022 + 4 tiles would both be over their limits,
    // but the report shows the bare counts with no mark.
    options.paletteBankOffset = 5;
    options.tileIndexOffset = 1022;
    EXPECT_TRUE(run(options));
    EXPECT_EQ(only().text, "Number of unique 16 colour palettes detected: \n\t16"
                           "\n\nNumber of unique tiles detected: \n\t4");
}

TEST_F(ExportMapTest, PaletteOverflowDependsOnTheBankOffset) {
    buildMap(4, 16);
    ExportOptions options;
    EXPECT_TRUE(run(options));
    EXPECT_EQ(writerCalls, 1);
    EXPECT_EQ(writerPalettes, 16);
    // The wait cursor is already released when the writer starts, so the writer deals with its
    // own.
    EXPECT_EQ(waitCursorInWriter, 0);
    EXPECT_TRUE(t.services.messages.empty());

    // 16 palettes plus an offset of 1 need 17 places. The call count below stays at 1, so the
    // writer was not started a second time.
    options.paletteBankOffset = 1;
    EXPECT_FALSE(run(options));
    EXPECT_EQ(writerCalls, 1);
    EXPECT_EQ(only(), (RecordedMessage{"Brixa v0.99 - Palette Overflow", kPaletteOverflow,
                                       MessageIcon::Warning, MessageButtons::Ok}));
}

TEST_F(ExportMapTest, SeventeenPalettesOverflowBeforeTheTilesAreChecked) {
    // Both limits are exceeded here, but the palette check comes first and ends the export, so the
    // user gets one message and not two.
    buildMap(1025, 17);
    EXPECT_FALSE(run({}));
    EXPECT_EQ(only().caption, "Brixa v0.99 - Palette Overflow");
    EXPECT_EQ(writerCalls, 0);
}

TEST_F(ExportMapTest, TileOverflowDependsOnTheIndexOffset) {
    buildMap(1024, 1);
    ExportOptions options;
    EXPECT_TRUE(run(options));
    EXPECT_EQ(writerCalls, 1);

    // 1024 tiles fill the whole range, so an offset of 1 pushes the last one out: 1 + 1024 is
    // above 1024.
    options.tileIndexOffset = 1;
    EXPECT_FALSE(run(options));
    EXPECT_EQ(only(), (RecordedMessage{"Brixa v0.99 - Tile Overflow", kTileOverflow,
                                       MessageIcon::Warning, MessageButtons::Ok}));
    EXPECT_EQ(writerCalls, 1);
}

TEST_F(ExportMapTest, TileOverflowAt1025Tiles) {
    // One tile too many even without an offset, while the single palette lets the palette check
    // pass.
    buildMap(1025, 1);
    EXPECT_FALSE(run({}));
    EXPECT_EQ(only().caption, "Brixa v0.99 - Tile Overflow");
}

TEST_F(ExportMapTest, ExportChecksOnlyGroupOneAgainstTheTileLimit) {
    buildMap(1, 1);
    // Group 2 gets 1025 tiles, above the 768 that the counts report marks as an error, and the
    // writer is called all the same. Group 1 has a single tile and passes its check.
    model::MapLayer& second = addLayer(ws.project, LayerKind::Secondary, 1025, 1, true);
    for (int i = 0; i < 1025; ++i)
        second.cells[i] = cell(2, i);
    EXPECT_TRUE(run({}));
    EXPECT_EQ(writerCalls, 1);
}

TEST_F(ExportMapTest, TheWritersAnswerIsTheExportsAnswer) {
    buildMap(2, 2);
    writerResult = false;
    // All checks pass and the writer runs once; its false is handed on as the result of the
    // export.
    EXPECT_FALSE(run({}));
    EXPECT_EQ(writerCalls, 1);
    // An empty writer must give false and not be called.
    EXPECT_FALSE(exportMap(ws, {}, {}));
}

} // namespace
} // namespace brixa::exporting
