#pragma once

// Reading back the custom properties of BrixaProperties.h: which page and
// bank a tileset is, what kind a layer is, the header's values. A file that
// names them with values Brixa never writes is refused, not guessed at.

#include "io/MapFileFormat.h"
#include "io/tiled/TiledMap.h"
#include "model/MapLayer.h"
#include "model/Tileset.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brixa::io::tiled {

// Whether the property is one of Brixa's own ("brixa." and more).
bool IsBrixaProperty(const std::string& name);

// The property of that name, or null.
const Property* FindProperty(const std::vector<Property>& list, const char* name);

// What a tileset says of itself: page 0 for a tileset of another editor;
// bank -1 for a page's own tileset.
struct BrixaTileset {
    int32_t page = 0;
    int bank = -1;
    const Tileset* tileset = nullptr;
};
// False with `message` ("has ...", following the tileset's name) for a
// page or bank out of range.
bool ReadTilesetRole(const Tileset& tileset, BrixaTileset& role, std::string& message);

// A page's path, whether it is the collision page and its collision set.
bool TakePageValues(const BrixaTileset& role, model::Tileset& page, std::string& message);

// The header values the map's properties carry; the others stay as they are.
bool TakeHeaderValues(const std::vector<Property>& properties, MapFileHeader& header,
                      std::string& message);

// A tile layer's kind, second tile group and cell bits, when Brixa wrote it.
struct BrixaTileLayer {
    model::LayerKind kind = model::LayerKind::Primary;
    bool tileGroup2 = false;
    std::vector<uint32_t> cellBits; // empty when the layer has none
};
// Nothing for a layer without "brixa.kind". `cells` is the layer's width x
// height, the number of words the cell bits must hold.
std::optional<BrixaTileLayer> ReadBrixaTileLayer(const Layer& layer, std::size_t cells,
                                                 std::string& message, bool& ok);

// An entity layer's size and the array the objects are put into, when
// Brixa wrote it.
struct BrixaEntityLayer {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> entities; // kEntityArraySize bytes, zeros unless the file has them
};
std::optional<BrixaEntityLayer> ReadBrixaEntityLayer(const Layer& layer, std::string& message,
                                                     bool& ok);

// An entity's slot and facing; the slot nothing when the object has none.
struct BrixaObject {
    std::optional<int> slot;
    int8_t facing = 1;
};
bool ReadBrixaObject(const MapObject& object, BrixaObject& values, std::string& message);

} // namespace brixa::io::tiled
