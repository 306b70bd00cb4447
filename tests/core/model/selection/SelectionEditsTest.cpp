// Every edit of a selection on a small map of two tile layers and two tile
// pages, for several shapes: the cells each layer ends with (tiles, pages,
// banks, flips) against a plain cell-by-cell working of the edit, then one
// undo giving the saved bytes from before and one redo those from after.

#include "model/selection/SelectionEdits.h"

#include "core/io/MapFileFixtures.h"
#include "io/MapFileWriter.h"
#include "model/UndoHistory.h"
#include "model/selection/CellClip.h"
#include "model/selection/SelectionLayers.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace brixa::model {
namespace {

constexpr int kW = 12;
constexpr int kH = 10;
// The attribute bits a replacement may compare or overwrite; the other attribute bits of a cell
// have to survive it.
constexpr uint8_t kFlips = kAttrHFlip | kAttrVFlip;

// Two layers of equal size whose cells follow different patterns, so that an edit which mixes up
// layers, rows or columns shows in the comparison. The cell at (2, 2) has index 26: in main it is
// tile 1 of tileset 3 with palette 10, in over tile 4 of tileset 5 with palette 13.
struct TwoLayerMap {
    TwoLayerMap() {
        Workspace& ws = t.workspace;
        testing::addTileset(ws, 3, 32, 16, false, false, "/art/grass.bmp");
        testing::addTileset(ws, 5, 16, 16, false, false, "/art/stone.bmp");
        ws.project.autoPaintCollision = false;
        over = CreateLayer(ws, "Over", kW, kH, 1, 1, LayerKind::Secondary, false);
        main = CreateLayer(ws, "Main", kW, kH, 1, 1, LayerKind::Primary, false);
        for (MapLayer* layer : {main, over})
            for (std::size_t i = 0; i < layer->cellCount(); ++i) {
                TileCell& cell = layer->cells[i];
                // Shifts the pattern of the second layer by three steps, so the same place differs
                // between the layers.
                const std::size_t salt = layer == over ? 3 : 0;
                cell.tile = uint16_t((i + salt) % 5);
                cell.tileset = uint8_t((i / 3 + salt) % 2 == 0 ? 3 : 5);
                cell.palette = uint8_t((i + salt) % 16);
                // Grows with the index up to 119 * 3 = 357, so the flags differ from cell to cell
                // and need more than eight bits.
                cell.flags = uint16_t(i * 3);
                cell.attributes = uint8_t((i + salt) % 4);
            }
        ws.undo.ClearHistory();
        ws.project.activeLayer = main;
    }
    std::vector<uint8_t> saved() {
        return io::EncodeMapFile(t.workspace.project, t.workspace.registry);
    }
    // Main comes first whatever order the layers were created in. The expectations depend on it:
    // index 0 of the grids is main and index 1 is over.
    std::vector<MapLayer*> layers() { return {main, over}; }

    testing::TestWorkspace t;
    MapLayer* main = nullptr;
    MapLayer* over = nullptr;
};

using Grid = std::vector<TileCell>; // one layer's cells, row-major

// A named way to fill an empty selection. The replace operations read the tile to look for at the
// corner of the bounds, so each shape has to contain that corner cell.
struct Shape {
    const char* what;
    std::function<void(CellSelection&)> build;
};

const Shape kShapes[] = {
    {"rectangle",
     [](CellSelection& s) {
         s.addRect({2, 1, 4, 3});
     }},
    {"one cell",
     [](CellSelection& s) {
         s.addRect({7, 6, 1, 1});
     }},
    {"L shape",
     [](CellSelection& s) {
         // The two arms overlap in columns 1 and 2 of rows 5 and 6, so a cell added twice must
         // still count once. The bounds are 5 by 5 from (1, 2), with unselected cells at the upper
         // right.
         s.addRect({1, 2, 2, 5});
         s.addRect({1, 5, 5, 2});
     }},
    {"frame with a hole",
     [](CellSelection& s) {
         // The hole lies inside the bounds, so a paste or move of this shape must leave the cells
         // under the hole as they are.
         s.addRect({3, 3, 5, 4});
         s.subtractRect({4, 4, 3, 2});
     }},
    {"everything", [](CellSelection& s) { s.selectAll(); }},
};

// What an edit does, run on the map and worked out by hand.
struct Operation {
    const char* what;
    // Also decides which checks follow the run: an operation that writes must leave one undo step,
    // the others none.
    bool writes; // false: the map and the history stay as they are
    std::function<void(TwoLayerMap&, const CellSelection&)> run;
    // The cells of every layer after the edit, from those before it.
    std::function<std::vector<Grid>(const std::vector<Grid>&, const CellSelection&)> expect;
};

// The two offsets differ, so swapped axes would show. They are small enough that the larger shapes
// overlap their old place, and large enough to push part of the full selection off the map.
constexpr int kDx = 3;
constexpr int kDy = 2;

bool selected(const CellSelection& s, int x, int y) {
    return s.contains(x, y);
}

std::vector<Grid> cleared(std::vector<Grid> grids, const CellSelection& s) {
    for (Grid& grid : grids)
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (selected(s, x, y))
                    grid[std::size_t(y * kW + x)] = TileCell{};
    return grids;
}

// Each selected cell of `from` written at its place moved by (dx, dy) into
// `to`, mirrored left to right inside the selection's bounds if asked.
std::vector<Grid> landed(std::vector<Grid> to, const std::vector<Grid>& from,
                         const CellSelection& s, int dx, int dy, bool mirror) {
    // Needs a selection with at least one cell, since the bounds are dereferenced unchecked.
    // Neither offset may be negative: the check below guards only the right and bottom edges.
    const CellRect b = *s.bounds();
    for (std::size_t l = 0; l < to.size(); ++l)
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                if (!selected(s, x, y))
                    continue;
                // Read from the untouched grids, not from the ones being written. With overlapping
                // places, a cell read from the target could already have been blanked or
                // overwritten by an earlier cell.
                TileCell cell = from[l][std::size_t(y * kW + x)];
                int nx = x;
                if (mirror) {
                    // Mirrors the column inside the bounds before the offset is added. For bounds
                    // starting at 2 with width 4, column 2 goes to 5 and column 5 to 2; with an
                    // offset of 3 they land in 8 and 5.
                    nx = b.x + (b.width - 1 - (x - b.x));
                    // The picture of each tile has to turn as well as its place. Toggling the bit,
                    // rather than setting it, makes a tile that was already flipped upright again.
                    cell.attributes ^= kAttrHFlip;
                }
                nx += dx;
                const int ny = y + dy;
                // Cells that land past the edge are dropped, not wrapped into the next row: moving
                // the full selection by 3 takes column 9 to 12, which no longer exists.
                if (nx < kW && ny < kH)
                    to[l][std::size_t(ny * kW + nx)] = cell;
            }
    return to;
}

// Passed where a flip asks for the collision shapes. The maps flipped with it have only a primary
// and a secondary layer.
CollisionFlipMaps noCollisionFlips;

// Each entry pairs an edit with an independent calculation of its result from the grids before it.
// The edits work on a map in place; the calculations get the old grids and return new ones, so
// neither can borrow the other's outcome.
const Operation kOperations[] = {
    {"copy", false,
     [](TwoLayerMap& m, const CellSelection& s) {
         // The clip keeps the order of the layers given here, so its layer 1 is compared with
         // over.
         const CellClip clip = CopyCells({m.main, m.over}, s);
         const CellRect b = *s.bounds();
         ASSERT_EQ(clip.width, b.width);
         ASSERT_EQ(clip.height, b.height);
         ASSERT_EQ(clip.layers.size(), 2u);
         for (int y = 0; y < b.height; ++y)
             for (int x = 0; x < b.width; ++x) {
                 EXPECT_EQ(clip.holds(x, y), s.contains(b.x + x, b.y + y));
                 // Compared for the whole bounding rectangle, selected or not: a clip carries the
                 // cells in a hole too, and only holds() tells which of them belong to the
                 // selection.
                 EXPECT_EQ(clip.layers[1].cells[std::size_t(y * b.width + x)],
                           CellAt(*m.over, b.x + x, b.y + y));
             }
     },
     [](const std::vector<Grid>& g, const CellSelection&) { return g; }},
    {"cut", true,
     [](TwoLayerMap& m, const CellSelection& s) {
         const CellClip clip = CopyCells({m.main, m.over}, s);
         EXPECT_FALSE(clip.empty());
         DeleteCells(m.t.workspace.undo, m.layers(), s, "Cut");
     },
     [](const std::vector<Grid>& g, const CellSelection& s) { return cleared(g, s); }},
    {"delete", true,
     [](TwoLayerMap& m, const CellSelection& s) { DeleteCells(m.t.workspace.undo, m.layers(), s); },
     [](const std::vector<Grid>& g, const CellSelection& s) { return cleared(g, s); }},
    {"paste elsewhere", true,
     [](TwoLayerMap& m, const CellSelection& s) {
         const CellRect b = *s.bounds();
         // The clip floats over the place it was copied from, and the originals stay in the map.
         // That is why the expected grids are landed on the full grids, not on cleared ones.
         FloatingCells pasted(m.layers(), CopyCells({m.main, m.over}, s), b.x, b.y);
         pasted.moveTo(b.x + kDx, b.y + kDy);
         pasted.place(m.t.workspace.undo);
     },
     [](const std::vector<Grid>& g, const CellSelection& s) {
         return landed(g, g, s, kDx, kDy, false);
     }},
    {"duplicate, then moved", true,
     [](TwoLayerMap& m, const CellSelection& s) {
         const CellRect b = *s.bounds();
         FloatingCells copy(m.layers(), CopyCells({m.main, m.over}, s), b.x, b.y, "Duplicate");
         copy.moveTo(b.x + 1, b.y + 1);
         copy.place(m.t.workspace.undo);
     },
     [](const std::vector<Grid>& g, const CellSelection& s) {
         return landed(g, g, s, 1, 1, false);
     }},
    {"move", true,
     [](TwoLayerMap& m, const CellSelection& s) {
         // Lifting alone does not write to the map; the old place is blanked when the cells are
         // placed. Where the old and new places overlap, the moved cell wins: the rectangle's cell
         // (2, 1) lands on (5, 3), which was itself selected.
         FloatingCells lifted = FloatingCells::Lift(m.layers(), s);
         lifted.moveTo(lifted.x() + kDx, lifted.y() + kDy);
         lifted.place(m.t.workspace.undo);
     },
     [](const std::vector<Grid>& g, const CellSelection& s) {
         return landed(cleared(g, s), g, s, kDx, kDy, false);
     }},
    {"move flipped while floating", true,
     [](TwoLayerMap& m, const CellSelection& s) {
         FloatingCells lifted = FloatingCells::Lift(m.layers(), s);
         // Flipped before it is moved. The bounds do not change in a flip, so the offset still
         // counts from the same corner.
         lifted.flipHorizontally(noCollisionFlips);
         lifted.moveTo(lifted.x() + kDx, lifted.y() + kDy);
         lifted.place(m.t.workspace.undo);
     },
     [](const std::vector<Grid>& g, const CellSelection& s) {
         return landed(cleared(g, s), g, s, kDx, kDy, true);
     }},
    {"move cancelled", false,
     [](TwoLayerMap& m, const CellSelection& s) {
         // The floating cells go out of scope without being placed, and this must leave neither a
         // changed cell nor an undo step.
         FloatingCells lifted = FloatingCells::Lift(m.layers(), s);
         lifted.moveTo(lifted.x() + kDx, lifted.y() + kDy);
     },
     [](const std::vector<Grid>& g, const CellSelection&) { return g; }},
    {"replace the tile of the first selected cell, keeping flips", true,
     [](TwoLayerMap& m, const CellSelection& s) {
         const CellRect b = *s.bounds();
         TileReplacement replacement;
         replacement.from = CellAt(*m.main, b.x, b.y);
         // No cell of the map uses tile 9, so each replaced cell is sure to change. The flags of 0
         // here must not reach the map, since the cells keep their own.
         replacement.to = TileCell{9, 5, 7, 0, kAttrVFlip, 0};
         replacement.within = &s;
         // The corner cell was the pattern itself and lies in the selection, so at least one cell
         // matches.
         EXPECT_GT(ReplaceTile(m.t.workspace.undo, m.layers(), replacement), 0);
     },
     [](std::vector<Grid> g, const CellSelection& s) {
         const CellRect b = *s.bounds();
         // Taken as a copy because the loop below rewrites this very cell; a reference would turn
         // into the new tile and stop matching the rest.
         const TileCell from = g[0][std::size_t(b.y * kW + b.x)];
         for (Grid& grid : g)
             for (int y = 0; y < kH; ++y)
                 for (int x = 0; x < kW; ++x) {
                     TileCell& cell = grid[std::size_t(y * kW + x)];
                     // Palette and flags play no part in the match, so cells of the same tile with
                     // another palette are replaced too.
                     if (!selected(s, x, y) || cell.tile != from.tile ||
                         cell.tileset != from.tileset ||
                         (cell.attributes & kFlips) != (from.attributes & kFlips))
                         continue;
                     cell = TileCell{
                         9, 5, 7, cell.flags, uint8_t((cell.attributes & ~kFlips) | kAttrVFlip), 0};
                 }
         return g;
     }},
    {"replace ignoring flips", true,
     [](TwoLayerMap& m, const CellSelection& s) {
         const CellRect b = *s.bounds();
         TileReplacement replacement;
         replacement.from = CellAt(*m.main, b.x, b.y);
         replacement.to = TileCell{11, 3, 2, 0, 0, 0};
         // A cell matches whatever its flips are, and it keeps all its attributes instead of
         // taking those of the new tile.
         replacement.ignoreFlips = true;
         replacement.within = &s;
         ReplaceTile(m.t.workspace.undo, m.layers(), replacement);
     },
     [](std::vector<Grid> g, const CellSelection& s) {
         const CellRect b = *s.bounds();
         const TileCell from = g[0][std::size_t(b.y * kW + b.x)];
         for (Grid& grid : g)
             for (int y = 0; y < kH; ++y)
                 for (int x = 0; x < kW; ++x) {
                     TileCell& cell = grid[std::size_t(y * kW + x)];
                     if (selected(s, x, y) && cell.tile == from.tile &&
                         cell.tileset == from.tileset)
                         cell = TileCell{11, 3, 2, cell.flags, cell.attributes, 0};
                 }
         return g;
     }},
};

// Copies the cells, so the grids taken before an edit stay unchanged while the edit writes to the
// layers.
std::vector<Grid> gridsOf(const std::vector<MapLayer*>& layers) {
    std::vector<Grid> grids;
    for (const MapLayer* layer : layers)
        grids.emplace_back(layer->cells.get(), layer->cells.get() + layer->cellCount());
    return grids;
}

TEST(SelectionEdits, EachShapeAndEditLandsAndUndoesAsOneStep) {
    for (const Shape& shape : kShapes) {
        for (const Operation& op : kOperations) {
            SCOPED_TRACE(std::string(shape.what) + " / " + op.what);
            // A new map for each pair of shape and edit, so the history holds only this edit and
            // earlier ones cannot shift the starting cells.
            TwoLayerMap m;
            CellSelection selection(kW, kH);
            shape.build(selection);
            const std::vector<Grid> before = gridsOf(m.layers());
            const std::vector<uint8_t> bytesBefore = m.saved();

            op.run(m, selection);

            const std::vector<Grid> expected = op.expect(before, selection);
            const std::vector<Grid> after = gridsOf(m.layers());
            for (std::size_t l = 0; l < after.size(); ++l)
                for (std::size_t i = 0; i < after[l].size(); ++i)
                    ASSERT_EQ(after[l][i], expected[l][i])
                        << "layer " << l << " cell " << i % kW << "," << i / kW;
            UndoHistory& undo = m.t.workspace.undo;
            if (!op.writes) {
                EXPECT_FALSE(undo.CanUndo());
                EXPECT_EQ(m.saved(), bytesBefore);
                continue;
            }
            const std::vector<uint8_t> bytesAfter = m.saved();
            // Without a real change the undo and redo comparisons below would hold without proving
            // anything.
            ASSERT_NE(bytesAfter, bytesBefore);
            ASSERT_EQ(undo.size(), 1u);
            undo.Undo();
            EXPECT_EQ(m.saved(), bytesBefore);
            EXPECT_FALSE(undo.CanUndo());
            undo.Redo();
            EXPECT_EQ(m.saved(), bytesAfter);
        }
    }
}

TEST(SelectionEdits, FlippingTwiceGivesTheClipBackAndFlipsOnlyItsCells) {
    TwoLayerMap m;
    CellSelection selection(kW, kH);
    selection.addRect({1, 1, 3, 3});
    // Leaves a 3 by 3 clip whose middle row holds only its first cell. Clip cells are numbered row
    // by row, so index 3 is held and indices 4 and 5 are the hole.
    selection.subtractRect({2, 2, 2, 1});
    CellClip clip = CopyCells({m.main, m.over}, selection);
    const CellClip original = clip;
    FlipClipVertically(clip, noCollisionFlips);
    // Row 0 and row 2 trade places, so cell 0 now has what cell 6 had, with its vertical flip
    // toggled.
    EXPECT_EQ(clip.layers[0].cells[0].attributes ^ kAttrVFlip,
              original.layers[0].cells[6].attributes);
    // The middle row holds the hole: it stays where it is, and its cells,
    // which the clip does not hold, keep their flips.
    EXPECT_FALSE(clip.holds(1, 1));
    EXPECT_EQ(clip.layers[0].cells[4], original.layers[0].cells[4]);
    // The middle row maps onto itself, so its held cell stays in place but its tile is still
    // flipped.
    EXPECT_EQ(clip.layers[1].cells[3].attributes ^ kAttrVFlip,
              original.layers[1].cells[3].attributes);
    FlipClipVertically(clip, noCollisionFlips);
    EXPECT_EQ(clip, original);
}

TEST(SelectionEdits, ReplacingInThePrimaryLayerRepaintsTheCollisionShapes) {
    testing::TestWorkspace t;
    Workspace& ws = t.workspace;
    testing::addTileset(ws, 1, 64, 32, true, false, "collisionTiles.bmp");
    testing::addTileset(ws, 3, 32, 16, false, true, "/art/grass.bmp"); // eight tiles, shape = tile
    MapLayer* collision = CreateLayer(ws, "Collision", 4, 2, 1, 1, LayerKind::Collision, false);
    MapLayer* main = CreateLayer(ws, "Main", 4, 2, 1, 1, LayerKind::Primary, false);
    for (int x = 0; x < 4; ++x) {
        CellAt(*main, x, 0) = TileCell{2, 3, 0, 0, 0, 0};
        CellAt(*main, x, 1) = TileCell{5, 3, 0, 0, 0, 0};
        // Different flags in each cell show below that the repaint changes the shape and leaves
        // each cell's flags alone.
        CellAt(*collision, x, 0) = TileCell{2, 1, 0, uint16_t(0x100 + x), 0, 0};
        CellAt(*collision, x, 1) = TileCell{5, 1, 0, 0, 0, 0};
    }
    ws.undo.ClearHistory();
    const std::vector<uint8_t> before = io::EncodeMapFile(ws.project, ws.registry);
    TileReplacement replacement;
    replacement.from = TileCell{2, 3, 0, 0, 0, 0};
    replacement.to = TileCell{6, 3, 4, 0, kAttrHFlip, 0};
    // Names the collision layer to repaint, along with the registry and the flip tables needed to
    // find the shape of the new tile.
    replacement.collision = {collision, &ws.registry, &ws.collisionFlipMaps};
    // Counts the replaced cells of the primary layer; the four repainted collision cells do not
    // add to it.
    EXPECT_EQ(ReplaceTile(ws.undo, {main}, replacement), 4);
    // The new tile is flipped horizontally, so the expected shape is the mirrored form of shape 6.
    // The collision cell then stores that shape with no flip attribute of its own.
    const uint16_t shape = ws.collisionFlipMaps.flipped(6, true, false);
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(CellAt(*collision, x, 0), (TileCell{shape, 1, 4, uint16_t(0x100 + x), 0, 0}));
        EXPECT_EQ(CellAt(*collision, x, 1), (TileCell{5, 1, 0, 0, 0, 0}));
    }
    ASSERT_EQ(ws.undo.size(), 1u);
    // The step covers both layers, so one undo restores the tiles and their shapes together.
    ws.undo.Undo();
    EXPECT_EQ(io::EncodeMapFile(ws.project, ws.registry), before);
}

TEST(SelectionEdits, CollisionLayerFollowsThePrimaryLayerWhenPaintedWithIt) {
    TwoLayerMap m;
    Workspace& ws = m.t.workspace;
    MapLayer* collision = CreateLayer(ws, "Collision", kW, kH, 1, 1, LayerKind::Collision, false);
    // The map is built with collision painting off, so the active layer stands alone although a
    // collision layer exists.
    EXPECT_EQ(SelectionLayers(ws.project, false), (std::vector<MapLayer*>{m.main}));
    ws.project.autoPaintCollision = true;
    const std::vector<MapLayer*> withCollision = SelectionLayers(ws.project, false);
    ASSERT_EQ(withCollision.size(), 2u);
    EXPECT_TRUE(std::find(withCollision.begin(), withCollision.end(), collision) !=
                withCollision.end());
    // With a secondary layer active the collision layer stays out even though painting it is on:
    // it goes along with the primary layer only.
    ws.project.activeLayer = m.over;
    EXPECT_EQ(SelectionLayers(ws.project, false), (std::vector<MapLayer*>{m.over}));
    m.over->visible = 0;
    m.main->locked = 1;
    // Every visible tile layer: main is locked, over hidden, the collision layer alone stays.
    EXPECT_EQ(SelectionLayers(ws.project, true), (std::vector<MapLayer*>{collision}));
}

} // namespace
} // namespace brixa::model
