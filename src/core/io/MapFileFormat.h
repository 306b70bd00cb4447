#pragma once

#include "model/MapLayer.h"
#include "model/MapProject.h"
#include "model/Tileset.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brixa::io {

// The map file (.brx): a header, the layer blocks from the bottom layer up,
// then every registered tileset with its pixels, and, only for a map that
// keeps properties of another editor, their record (KeptPropertiesRecord.h).
// Version 7 is written for maps whose layers are all regular 16-colour
// backgrounds without pinned blocks, so such maps stay readable by programs
// that know no later version; version 8, the same layout whose layer records
// carry the background kind, the affine wrap and the pinned blocks, for the
// others. Versions 1 to 8 are read.
inline constexpr int kMapVersionWritten = 7;
inline constexpr int kBackgroundMapVersion = 8;
inline constexpr int kNewestMapVersion = kBackgroundMapVersion;
inline constexpr int kOldestMapVersion = 1;
inline constexpr std::size_t kMagicSize = 9; // "Brixa_vN\n"

// How the layer record of a version is laid out.
enum class LayerRecordLayout {
    Old68,        // versions 1 to 5: kind from two flag bytes, no entity layers
    Short64,      // version 6: the first 64 bytes of the version 7 record
    Full96,       // version 7
    Background96, // version 8: version 7 with the background settings in reserved bytes
};

inline constexpr std::size_t kOldLayerRecordSize = 68;
inline constexpr std::size_t kShortLayerRecordSize = 64;
inline constexpr std::size_t kLayerRecordSize = 96;
inline constexpr std::size_t kCellSize = 8;
inline constexpr std::size_t kVersion1CellSize = 6;

// How the pixels of a tileset record are stored.
enum class PixelFormat {
    EmbeddedBmp, // format 1 (versions 1 to 4): a length, then a whole 8-bit BMP
    Raw,         // format 2 (versions 5 to 7): indices top row first, then 768 palette bytes
};

// Where the embedded BMP of format 1 keeps its colour table and its rows.
inline constexpr std::size_t kBmpColourTableOffset = 54;
inline constexpr std::size_t kBmpPixelOffset = 1078;

// Path and name fields of a tileset record hold at most this many bytes,
// the terminator included.
inline constexpr int32_t kMaxRecordStringLength = 256;

// What differs between the versions.
struct MapLayout {
    int version = kMapVersionWritten;
    bool hasFirstLine = true;
    bool hasUnoptimisedByte = true;
    std::size_t pathFieldSize = 256;
    LayerRecordLayout layerRecord = LayerRecordLayout::Full96;
    std::size_t cellSize = kCellSize;
    PixelFormat pixelFormat = PixelFormat::Raw;

    std::size_t layerRecordSize() const;
};

// The layout of a version 1..8.
MapLayout LayoutForVersion(int version);

// "Brixa_vN\n" for a version 2..8.
std::string MagicForVersion(int version);

// The version the layers need: 8 when one of them has background settings
// (see MapLayer::hasBackgroundSettings), else 7.
int MapVersionFor(const std::vector<const model::MapLayer*>& layers);

// The header values stored with the map.
struct MapFileHeader {
    bool unoptimised = false;
    int32_t nextTilesetId = 0;
    int32_t activeTilesetId = 0;
    bool showMapGrid = true;
    bool showTileGrid = false;
    bool autoPaintCollision = true;
    std::string path; // as stored; the loader puts the opened path in its place
};

// The header values of the project, and back: everything but the path, which
// a loaded project takes from where it was opened.
MapFileHeader HeaderOf(const model::MapProject& project);
void TakeHeader(const MapFileHeader& header, model::MapProject& project);

// A map as read from a file, not yet part of any project.
struct MapFileContents {
    int version = 0;
    MapFileHeader header;
    std::vector<std::unique_ptr<model::MapLayer>> layers;  // bottom layer first; links unset
    std::vector<std::unique_ptr<model::Tileset>> tilesets; // in file order
    // Reading stopped at a tileset that memory could not be found for; the
    // tilesets before it were read completely.
    bool tilesetAllocationFailed = false;
    // The optional record after the tilesets.
    std::vector<model::KeptProperty> keptProperties;
};

} // namespace brixa::io
