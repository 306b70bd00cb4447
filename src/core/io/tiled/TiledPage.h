#pragma once

// A Tiled tileset's image as a Brixa tile page: margins and spacing cut away
// so the page's 8 x 8 tiles lie side by side, and a true-colour image made
// into 16-colour banks. A Tiled tile of w x h pixels covers (w / 8) x (h / 8)
// page tiles.

#include "io/tiled/TiledMap.h"
#include "model/Tileset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brixa::io::tiled {

struct TiledPage {
    std::unique_ptr<model::Tileset> tileset; // the page's image and path; no id yet
    int columns = 0;                         // Tiled tiles across
    int cellsAcross = 0;                     // page tiles across one Tiled tile
    int cellsDown = 0;
    int tileCount = 0;                   // Tiled tiles
    std::vector<uint8_t> bankOfPageTile; // the bank each page tile's pixels use

    // The page tile that shows part (x, y) of Tiled tile `tile`, both in page tiles.
    int pageTile(int tile, int x, int y) const {
        const int across = columns * cellsAcross;
        return ((tile / columns) * cellsDown + y) * across + (tile % columns) * cellsAcross + x;
    }
};

// Reads the tileset's image (PNG, BMP or PCX by its extension) and cuts it
// into the page. The tile size must be a multiple of 8. False with `message`
// naming the tileset, the image and what is wrong.
bool ReadTiledPage(const Tileset& tileset, TiledPage& page, std::string& message);

} // namespace brixa::io::tiled
