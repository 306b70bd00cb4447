#pragma once

// A map of the Tiled editor as its files hold it (TMX, TMJ and the TSX/TSJ
// tilesets they name), read into plain values before anything of Brixa's is
// made of it. Group layers are already flattened: each layer carries the
// offsets, opacity, visibility, lock and parallax its groups give it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brixa::io::tiled {

inline constexpr uint32_t kFlipHorizontal = 0x80000000u;
inline constexpr uint32_t kFlipVertical = 0x40000000u;
inline constexpr uint32_t kFlipDiagonal = 0x20000000u;
inline constexpr uint32_t kRotateHexagonal = 0x10000000u;
inline constexpr uint32_t kGidFlagBits =
    kFlipHorizontal | kFlipVertical | kFlipDiagonal | kRotateHexagonal;

// A custom property; a class property holds its members.
struct Property {
    std::string name;
    std::string type = "string"; // string, int, float, bool, color, file, object, class
    std::string propertyType;    // the custom type's name, when it has one
    std::string value;
    std::vector<Property> members;

    friend bool operator==(const Property&, const Property&) = default;
};

struct Tileset {
    std::string name;
    int tileWidth = 0;
    int tileHeight = 0;
    int spacing = 0;
    int margin = 0;
    int tileCount = 0;
    int columns = 0;
    std::string image;    // the image's path as the file wrote it
    std::string imagePath; // the same as the program opens it (from the tileset file's folder)
    int imageWidth = 0;
    int imageHeight = 0;
    std::optional<std::array<uint8_t, 3>> transparentColour;
    bool imageCollection = false; // one image per tile: no page to cut tiles from
    std::vector<Property> properties;

    friend bool operator==(const Tileset&, const Tileset&) = default;
};

struct TilesetUse {
    uint32_t firstGid = 0;
    std::string source; // the external file as the map names it; empty when embedded
    Tileset tileset;

    friend bool operator==(const TilesetUse&, const TilesetUse&) = default;
};

enum class LayerType { Tiles, Objects };

struct MapObject {
    int id = 0;
    std::string name;
    std::string type; // "type" or "class", whichever the file used
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    uint32_t gid = 0; // a tile object's tile (with its flip bits), 0 for other objects
    bool point = false;
    std::vector<Property> properties;

    friend bool operator==(const MapObject&, const MapObject&) = default;
};

struct Layer {
    LayerType type = LayerType::Tiles;
    int id = 0;
    std::string name;
    std::string className;
    bool visible = true;
    bool locked = false;
    double opacity = 1.0;
    double offsetX = 0; // pixels
    double offsetY = 0;
    double parallaxX = 1.0;
    double parallaxY = 1.0;
    // Tile layers: the area the cells cover, in tiles. A fixed map's layer
    // starts at (0, 0); an infinite map's at the top-left of its chunks.
    int originX = 0;
    int originY = 0;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> gids; // width x height, row by row, 0 for an empty cell
    std::vector<MapObject> objects;
    std::vector<Property> properties;

    friend bool operator==(const Layer&, const Layer&) = default;
};

struct TiledMap {
    std::string orientation = "orthogonal";
    int width = 0; // in tiles
    int height = 0;
    int tileWidth = 0;
    int tileHeight = 0;
    bool infinite = false;
    std::optional<std::array<uint8_t, 3>> backgroundColour;
    std::vector<TilesetUse> tilesets; // by firstGid, ascending
    std::vector<Layer> layers;        // in drawing order, bottom first
    std::vector<Property> properties;
    // What was read but has no place in a tile map of the console (image
    // layers), by name, for the message that says they were left out.
    std::vector<std::string> skippedLayers;

    friend bool operator==(const TiledMap&, const TiledMap&) = default;
};

// The tileset a GID (flip bits cleared) belongs to and the tile's number in
// it; nothing for 0 or a GID no tileset covers.
struct TileOfGid {
    const TilesetUse* tileset = nullptr;
    int tile = 0;
};
std::optional<TileOfGid> FindTile(const TiledMap& map, uint32_t gid);

} // namespace brixa::io::tiled
