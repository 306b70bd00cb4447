#pragma once

#include <string>
#include <string_view>

namespace brixa::io {

// What the comment block at the top of grit's .s, .c and .h files says about
// the data: the bit depth of the tiles and the map's size, layout and
// compression. Each field is left at its "not said" value when the comment
// does not give it.
struct GritSummary {
    int bitsPerPixel = 0; // from "<name>, <W>x<H>@<bpp>,"
    bool hasMap = false;  // a "+ regular map" or "+ affine map" line
    bool affine = false;
    bool screenBlocks = false; // "(in SBBs)"
    int mapWidth = 0;          // in cells
    int mapHeight = 0;
    bool metatiled = false;
    // The parts grit compressed ("palette", "tiles", "map"), each followed by
    // its method, such as "map (lz77)"; empty when nothing is compressed.
    std::string compressedParts;
};

GritSummary ReadGritSummary(std::string_view text);

} // namespace brixa::io
