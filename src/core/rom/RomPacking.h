#pragma once

#include "model/MapProject.h"
#include "model/TilesetRegistry.h"
#include "platform/Services.h"
#include "rom/RomImage.h"

#include <optional>
#include <string>
#include <vector>

namespace brixa::rom {

// Why a map cannot become a ROM image, worded for the user: the caption's
// action (after "<title> - "), the text and the message's icon.
struct RomRefusal {
    std::string action;
    std::string text;
    platform::MessageIcon icon = platform::MessageIcon::Warning;
};

struct RomPacking {
    std::optional<RomRefusal> refusal; // set when the map cannot be packed
    RomBlock block;                    // the packed map, when not refused
    int paletteErrorCount = 0;         // cells left out; the block is still made
    int tileErrorCount = 0;
};

// Reduces the map as the exports do (both colour deltas 0) and packs it, or
// says why the layout cannot hold it: no tiles, tile grouping, more than three
// tile layers, too many palettes or tiles, or more data than the working
// buffer takes. Layers larger than one background go in as `large` says,
// streamed with their chunks stored as `chunks` says, or whole; when that
// is more data than the image takes, the other way is tried, and the map is
// refused only when neither fits (with the smaller size). Shows nothing and
// writes nothing, so the editor's preview can use it as often as the map
// changes. The block is built in `workingBuffer`'s storage.
RomPacking PackMapForRom(const model::MapProject& project, const model::TilesetRegistry& registry,
                         RomStart start, std::vector<uint8_t> workingBuffer = {},
                         compress::Choice chunks = kRomChunkCompression,
                         LargeLayers large = LargeLayers::Streamed);

// A whole ROM image made in memory, for the editor's preview: the base ROM
// with the packed map appended, or (image empty) why the map cannot be
// packed. The preview is built again after every pause in the edits, so
// every layer goes in whole, which takes no time to pack; only a map too
// large for that is packed with Run Map's compressed chunks.
struct RomImageBuild {
    std::vector<uint8_t> image;
    std::optional<RomRefusal> refusal;
};

RomImageBuild BuildRomImageInMemory(const model::MapProject& project,
                                    const model::TilesetRegistry& registry,
                                    const std::vector<uint8_t>& baseRom, RomStart start);

} // namespace brixa::rom
