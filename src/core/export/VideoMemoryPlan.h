#pragma once

#include "model/MapLayer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brixa::exporting {

inline constexpr int kVideoMemoryBytes = 65536;
inline constexpr int kCharBlockBytes = 16384;
inline constexpr int kCharBlocks = 4;
inline constexpr int kScreenBlockBytes = 2048;
inline constexpr int kScreenBlocks = 32;
inline constexpr int kMaxBackgrounds = 4;
inline constexpr int kMaxAffineBackgrounds = 2;
inline constexpr int kMaxAffineTiles = 256;
inline constexpr int kDeepPaletteColours = 256;

// One background layer as the plan needs it: what the budget counts, not the cells.
struct PlanLayer {
    std::string name;
    model::BackgroundKind kind = model::BackgroundKind::Regular4;
    int width = 32; // cells
    int height = 32;
    bool wrap = false;
    int tileSet = 0;      // index into PlanRequest::tileSets
    int flippedCells = 0; // refused on affine layers
    int charPin = model::kUnpinned;
    int screenPin = model::kUnpinned;
};

// Tiles the export writes once for the layers that share them.
struct PlanTileSet {
    model::BackgroundKind kind = model::BackgroundKind::Regular4;
    int group = 1;
    int tiles = 0;
};

struct PlanRequest {
    std::vector<PlanLayer> layers; // bottom (back) layer first
    std::vector<PlanTileSet> tileSets;
    // The 16-colour banks the 256-colour layers use, laid end to end.
    int deepPaletteBanks = 0;
};

// A range of video memory and whose it is.
struct PlannedRange {
    std::string owner; // "tiles of \"Sky\"", "map of \"Sky\""
    int start = 0;     // byte offset from the start of background video memory
    int bytes = 0;
    bool placed = false; // false: it found no room and is not drawn
};

// Where one layer goes and the control register that says so.
struct PlannedLayer {
    std::string name;
    int background = 0; // BG0..BG3
    int priority = 0;   // 0 in front
    int charBlock = 0;
    int screenBlock = 0;
    bool deepColour = false; // 256 colours
    bool affine = false;
    int sizeBits = 0;
    bool wrap = false;
    int mapBytes = 0;
    int tileBytes = 0;
    uint16_t control = 0; // BGxCNT

    // "BG0CNT 0xDC02: priority 2, character block 0, screen block 28,
    // 16 colours, 64 x 64 tiles".
    std::string registerText() const;
};

// Why the map cannot be shown as planned, and on which layer.
struct PlanRefusal {
    std::string layer;
    std::string reason;
};

// The whole plan: the video mode, each layer's blocks and register, every
// range placed, and what stops it.
struct VideoMemoryPlan {
    int mode = 0;
    std::vector<PlannedLayer> layers; // as the request lists them
    std::vector<PlannedRange> ranges;
    std::vector<PlanRefusal> refusals;
    int bytesUsed = 0; // by the ranges placed

    bool fits() const { return refusals.empty(); }
    // Who has bytes in a character block (0..3) or a screen block (0..31):
    // none is a gap, two or more an overlap.
    std::vector<std::string> ownersOfCharBlock(int block) const;
    std::vector<std::string> ownersOfScreenBlock(int block) const;
    // "Refused: \"Sky\": ...", one line each.
    std::string refusalText() const;
};

// The size bits of a regular background that holds width x height cells,
// and its map bytes (the game streams larger layers into a 64 x 64 one).
int RegularSizeBits(int width, int height);
// 16, 32, 64 or 128 for the square an affine layer needs, 0 when it is none of them.
int AffineSide(int width, int height);

// Places the pinned blocks first, then the rest: tile sets from the bottom
// of memory up, each at the lowest character block where it fits, in the
// order of their first layer from the back; maps from the top down, the
// front layer's first, each at the highest screen block where it fits. The
// same request always gives the same plan.
VideoMemoryPlan PlanVideoMemory(const PlanRequest& request);

} // namespace brixa::exporting
