#pragma once

#include <string>

namespace brixa::io {

// The file of a tile page named in a map. Maps made elsewhere (the demo among
// them) may name their pages relative to the map file: such a page is found
// beside the map, not in whatever folder the editor was started from.
std::string TilePageFile(const std::string& pagePath, const std::string& mapPath);

} // namespace brixa::io
