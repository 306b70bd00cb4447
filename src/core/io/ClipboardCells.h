#pragma once

#include "model/TilesetRegistry.h"
#include "model/selection/CellClip.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace brixa::io {

// The type the editor's cells take on the system clipboard.
inline constexpr const char* kClipboardCellsType = "application/x-brixa-cells";

using PageHash = std::array<uint8_t, 32>;

// A tile page's identity across maps: the SHA-256 of its size, pixels and
// palette, so two maps holding the same picture agree whatever its path.
PageHash PageContentHash(const model::Tileset& page);

// A page a clip's cells use: the page number the cells name and its hash.
struct ClipPage {
    uint8_t cellId = 0;
    PageHash hash{};
    friend bool operator==(const ClipPage&, const ClipPage&) = default;
};

struct ClipboardCells {
    model::CellClip clip;
    std::vector<ClipPage> pages;
};

// The clip with the pages of `registry` its cells use (pages the registry
// does not hold are left out; their cells keep their page numbers).
std::vector<uint8_t> EncodeClipboardCells(const model::CellClip& clip,
                                          const model::TilesetRegistry& registry);
// False with `message`, `out` untouched, when the bytes are not a whole clip.
bool DecodeClipboardCells(const uint8_t* data, std::size_t size, ClipboardCells& out,
                          std::string& message);

// Renames the clip's page numbers to the pages of `registry` with the same
// content; the pages it has no match for are returned, their cells left as
// they were.
std::vector<ClipPage> MatchClipPages(ClipboardCells& cells, const model::TilesetRegistry& registry);

} // namespace brixa::io
