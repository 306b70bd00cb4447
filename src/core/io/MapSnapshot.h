#pragma once

#include "base/ByteWriter.h"
#include "io/MapFileFormat.h"
#include "model/MapProject.h"
#include "model/TilesetRegistry.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace brixa::io {

// The map file of a project as it is at one moment, written later on another
// thread while the project goes on being edited. Taking it copies only the
// small parts (the header, each layer's record and entity array, the
// tileset records); the layers' cells are not copied but read as they are
// written (model::CellGridReading), so taking it costs little time and the
// writing little memory however large the map.
class MapSnapshot {
public:
    // On the project's thread.
    MapSnapshot(model::MapProject& project, const model::TilesetRegistry& registry);
    MapSnapshot(const MapSnapshot&) = delete;
    MapSnapshot& operator=(const MapSnapshot&) = delete;

    // The same bytes as WriteMapFile at the moment the snapshot was taken.
    // On one thread, once.
    void write(base::ByteWriter& out);

private:
    struct Layer {
        std::unique_ptr<model::MapLayer> record; // no cells
        std::shared_ptr<model::CellGridReading> cells;
    };
    MapFileHeader header_;
    std::vector<Layer> layers_;
    // The tileset count and records, encoded at once.
    std::vector<uint8_t> tilesets_;
};

} // namespace brixa::io
