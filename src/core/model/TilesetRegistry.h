#pragma once

#include "model/Tileset.h"

#include <array>
#include <map>
#include <memory>

namespace brixa::model {

// All tilesets of the program, in ascending identifier order. Cells name a
// tileset by the low 8 bits of its identifier, so only 1..kMaxTilesetId can be
// referred to.
inline constexpr int kMaxTilesetId = 127;

class TilesetRegistry {
public:
    using Map = std::map<int, std::unique_ptr<Tileset>>;

    // Enters the tileset under its id, replacing an entry with the same id.
    Tileset& insert(std::unique_ptr<Tileset> tileset);
    // Takes the tileset out and hands it back; null when absent.
    std::unique_ptr<Tileset> remove(int id);
    void clear() {
        tilesets_.clear();
        byCellId_.fill(nullptr);
    }

    Tileset* find(int id) const;
    // The tileset a cell's 8-bit tileset field refers to; one array look-up.
    Tileset* findByCellId(uint8_t cellTilesetId) const {
        // The field is read as a signed byte, so 128..255 name no tileset.
        const int id = int(int8_t(cellTilesetId));
        return id > 0 ? byCellId_[std::size_t(id)] : nullptr;
    }
    // Lowest-numbered tileset that is not the collision tileset.
    Tileset* firstNonCollision() const;
    // Lowest-numbered collision tileset.
    Tileset* firstCollision() const;
    bool hasNonCollision() const { return firstNonCollision() != nullptr; }

    bool empty() const { return tilesets_.empty(); }
    std::size_t size() const { return tilesets_.size(); }
    Map::const_iterator begin() const { return tilesets_.begin(); }
    Map::const_iterator end() const { return tilesets_.end(); }

private:
    Map tilesets_;
    // The tilesets with identifiers 1..kMaxTilesetId, by identifier.
    std::array<Tileset*, kMaxTilesetId + 1> byCellId_{};
};

} // namespace brixa::model
