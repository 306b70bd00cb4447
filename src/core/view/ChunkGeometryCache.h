#pragma once

#include "model/MapProject.h"
#include "model/ProjectChanges.h"
#include "model/TilesetRegistry.h"
#include "view/DrawList.h"
#include "view/VisibleCells.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace brixa::view {

// Cells per side of one chunk of a layer's geometry.
inline constexpr int kChunkSide = 32;

// Where a layer's cells land: cell corner (c, r) at (c * tileSize + shiftX,
// r * tileSize + shiftY), all whole numbers.
struct KeptPlacement {
    float tileSize = 8.0f;
    float shiftX = 0.0f;
    float shiftY = 0.0f;
};

// The tile quads of every layer, cut into chunks of kChunkSide x kChunkSide
// cells and kept between paints, so the canvas can keep them on the GPU and a
// paint sends only chunks whose cells changed. A chunk holds one set of
// corners per tileset texture, in cell units, without the cells that draw
// nothing (no tileset, a tile whose texels are all transparent, a cell the
// brush preview hides).
//
// Each chunk keeps a copy of the cells it was built from and is rebuilt when
// the layer's cells differ from it, so the picture follows every write,
// announced or not; the change notifications mark chunks during an edit and
// drop everything when tilesets or layers change. Chunks out of sight for a
// while are dropped and their ids released to the canvas.
class ChunkGeometryCache final : public model::ProjectChangeListener {
public:
    ChunkGeometryCache() = default;
    ChunkGeometryCache(const ChunkGeometryCache&) = delete;
    ChunkGeometryCache& operator=(const ChunkGeometryCache&) = delete;

    // Starts a paint: drops everything when the tilesets' textures changed.
    void beginPaint(const model::TilesetRegistry& registry);
    // Adds the visible chunks of the layer to the list, grouped by texture.
    void addLayer(DrawList& list, const model::MapLayer& layer,
                  const model::TilesetRegistry& registry, const Colour& colour,
                  const CellRange& visible, const KeptPlacement& placement);
    // Ends a paint: forgets chunks not drawn for a while and hands the ids
    // the canvas may free to the list.
    void endPaint(DrawList& list);

    // Chunks held, for tests and figures.
    std::size_t chunkCount() const;
    // Chunks (re)built since the cache was made.
    std::size_t buildCount() const { return builds_; }

    void cellWillChange(const model::MapLayer& layer, int x, int y) override;
    void projectChanged() override;

private:
    // The quads of one texture, row by row; the opaque ones (tiles that
    // cover completely under a colour of full alpha) apart, as they need no
    // blending.
    struct Group {
        int64_t texture = kNoTexture;
        bool opaque = false;
        uint64_t id = 0;
        std::shared_ptr<const std::vector<TexturedVertex>> corners;
        std::vector<uint32_t> rowStarts; // quads before each row of the chunk, and the total
    };
    struct Chunk {
        std::vector<model::TileCell> cells; // as built, row by row
        std::vector<Group> groups;
        uint64_t lastPaint = 0;
        bool stale = true; // built from nothing yet, or marked by an edit
        bool opaqueColour = false; // built for a colour of full alpha
    };
    struct LayerChunks {
        int width = 0;
        int height = 0;
        std::unordered_map<uint32_t, Chunk> chunks; // key: row << 16 | column
    };
    // What the corners depend on besides the cells.
    struct TextureState {
        const model::Tileset* tileset = nullptr;
        int64_t texture = kNoTexture;
        float uStep = 0.0f;
        float vStep = 0.0f;
        int across = 0;
        bool uploaded = false;
        uint64_t serial = 0;
        friend bool operator==(const TextureState&, const TextureState&) = default;
    };

    bool current(const Chunk& chunk, const model::MapLayer& layer, int column, int row) const;
    void build(Chunk& chunk, const model::MapLayer& layer, const model::TilesetRegistry& registry,
               bool opaqueColour, int column, int row);
    void release(Chunk& chunk);
    void dropAll();

    std::unordered_map<const model::MapLayer*, LayerChunks> layers_;
    std::array<TextureState, 256> textures_{};
    std::vector<uint64_t> released_;
    uint64_t paint_ = 0;
    std::size_t builds_ = 0;
};

} // namespace brixa::view
