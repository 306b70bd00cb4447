#pragma once

#include "model/MapLayer.h"
#include "model/selection/CellClip.h"
#include "model/selection/CellSelection.h"

#include <optional>
#include <string>
#include <vector>

namespace brixa::model {

class UndoHistory;
class TilesetRegistry;
struct CollisionFlipMaps;

// Each edit below is one undo step, named as the Edit menu shows it, and
// returns the number of cells it wrote (0 writes nothing and adds no step).

// Clears the selected cells of each layer to the empty cell.
int DeleteCells(UndoHistory& history, const std::vector<MapLayer*>& layers,
                const CellSelection& selection, const std::string& name = "Delete");

// Writes the clip's cells with its top-left corner at (x, y): clip layer i
// lands on targets[i]; cells off a layer are dropped.
int PlaceClip(UndoHistory& history, const std::vector<MapLayer*>& targets, const CellClip& clip,
              int x, int y, const std::string& name = "Paste");

// The cells a clip covers with its corner at (x, y), on a grid of the size given.
CellSelection ClipCells(const CellClip& clip, int x, int y, int width, int height);

// Cells floating over the map: pasted, duplicated or lifted off it to be
// moved. The map does not change until the cells are placed, so cancelling
// is dropping them; placing a lifted selection clears where it was and
// writes where it is as one step.
class FloatingCells {
public:
    // A clip to paste on `targets` at (x, y).
    FloatingCells(std::vector<MapLayer*> targets, CellClip clip, int x, int y,
                  std::string name = "Paste");
    // The selected cells of `layers` lifted, to be moved.
    static FloatingCells Lift(std::vector<MapLayer*> layers, const CellSelection& selection);

    int x() const { return x_; }
    int y() const { return y_; }
    void moveTo(int x, int y) {
        x_ = x;
        y_ = y;
    }
    void flipHorizontally(const CollisionFlipMaps& collisionFlips);
    void flipVertically(const CollisionFlipMaps& collisionFlips);
    const CellClip& clip() const { return clip_; }
    const std::vector<MapLayer*>& targets() const { return targets_; }
    // Where the lifted cells were; none for pasted cells.
    const std::optional<CellSelection>& origin() const { return origin_; }
    // Writes the cells as one step; returns the cells written.
    int place(UndoHistory& history) const;

private:
    std::vector<MapLayer*> targets_;
    CellClip clip_;
    int x_ = 0;
    int y_ = 0;
    std::string name_;
    std::optional<CellSelection> origin_;
};

// The collision layer painted with the primary layer: each replaced cell of
// the primary layer gives its collision cell the shape the new tile's page
// has for it, mirrored by the cell's flips.
struct CollisionFollower {
    MapLayer* layer = nullptr;
    const TilesetRegistry* registry = nullptr;
    const CollisionFlipMaps* flips = nullptr;
};

// How far a replacement reaches and what it matches.
struct TileReplacement {
    TileCell from;                         // the tile, page and flips replaced
    TileCell to;                           // the brush tile: tile, page, bank and flips written
    bool ignoreFlips = false;              // match every flip of `from`; a cell keeps its own flips
    const CellSelection* within = nullptr; // null: the whole layer
    CollisionFollower collision;           // no layer: the collision layer is left alone
};

// Replaces every use of a tile in each tile layer given; a replaced cell
// keeps its collision flags.
int ReplaceTile(UndoHistory& history, const std::vector<MapLayer*>& layers,
                const TileReplacement& replacement);

} // namespace brixa::model
