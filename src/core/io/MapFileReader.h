#pragma once

#include "io/MapFileFormat.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace brixa::io {

// The two questions a map file can raise while it is read.
class MapReadPrompts {
public:
    virtual ~MapReadPrompts() = default;
    // The first line names no known version: read the file from its start as version 1?
    virtual bool readAsOldFormat() = 0;
    // The layer count is below 0 or above 32: read on anyway?
    virtual bool readImplausibleLayerCount(int32_t count) = 0;
};

enum class MapReadStatus {
    Loaded,
    Declined, // the user answered a question with Cancel or No
    Failed,   // `message` says what is wrong (or which allocation failed)
};

// More layers than this (or fewer than none) make the reader ask before going on.
inline constexpr int32_t kMaxPlausibleLayers = 32;

class MappedFile;

// What failure messages call the file when nothing else is said.
inline constexpr const char* kUnnamedMapFile = "This map file";

// Decodes a whole map file held in memory into `out`, translating the layouts
// of versions 1 to 6. Nothing is read past the end: every count and size is
// checked against what is left before anything is allocated. A file whose
// first bytes show it is no map (see WhyNotAMap) fails without the old-format
// question. On failure `out` is left empty; `message` begins with `shownAs`,
// what the file is called ("The file <path>").
MapReadStatus DecodeMapFile(const uint8_t* data, std::size_t size, MapReadPrompts& prompts,
                            MapFileContents& out, std::string& message,
                            const std::string& shownAs = kUnnamedMapFile);

// The same for a mapped file, holding little of it at a time: the layers'
// cells are copied out of the file rather than read through the mapping, and
// the mapped records are let go of as the decoder passes them.
MapReadStatus DecodeMapFile(MappedFile& file, MapReadPrompts& prompts, MapFileContents& out,
                            std::string& message, const std::string& shownAs = kUnnamedMapFile);

} // namespace brixa::io
