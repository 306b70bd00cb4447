/*
 * Cuts a tileset's indexed image into 8 x 8 tiles and reads, writes and classifies them by tile
 * index. Pixel access goes through one range check and one offset calculation, and tiles are
 * numbered row by row from the top left. ComputeTileMetrics has to run first, because the range
 * check relies on the tile count it sets.
 */
#include "model/Tileset.h"

#include <algorithm>

namespace brixa::model {

namespace {

bool tileInRange(const Tileset& tileset, int tile) {
    return !tileset.image.empty() && tile >= 0 && tile < tileset.tileCount;
}

// Offset of the tile's top-left pixel in the image.
std::size_t tileOrigin(const Tileset& tileset, int tile) {
    // In an image 128 pixels wide, 16 tiles fit across, so tile 18 is column 2 of row 1 and starts
    // at 1 x 8 x 128 + 2 x 8 = 1040.
    const int across = tileset.tilesAcrossCount();
    const std::size_t column = std::size_t(tile % across);
    const std::size_t row = std::size_t(tile / across);
    return row * kTileSize * std::size_t(tileset.image.width) + column * kTileSize;
}

} // namespace

bool ComputeTileMetrics(Tileset& tileset) {
    const IndexedImage& image = tileset.image;
    if (image.width <= 0 || image.height <= 0)
        return false;
    // The product is taken in 64 bits so large images cannot overflow it. A 128 x 64 image gives
    // 8192 / 64 = 128 tiles and a uStep of 8 / 128 = 0.0625, one tile's share of the texture
    // width.
    tileset.tileCount = int32_t((int64_t(image.width) * image.height) / kTilePixels);
    tileset.uStep = 8.0f / float(image.width);
    tileset.vStep = 8.0f / float(image.height);
    tileset.tilesAcross = float(image.width / kTileSize);
    tileset.tilesDown = float(image.height / kTileSize);
    return true;
}

bool GetTilePixels(const Tileset& tileset, int tile, uint8_t out[kTilePixels]) {
    return GetTilePixelsFlipped(tileset, tile, out, false, false);
}

bool GetTilePixelsFlipped(const Tileset& tileset, int tile, uint8_t out[kTilePixels], bool hflip,
                          bool vflip) {
    // On failure the output buffer is left unwritten, so callers must check the result before
    // using it.
    if (!tileInRange(tileset, tile))
        return false;
    const std::size_t origin = tileOrigin(tileset, tile);
    const std::size_t stride = std::size_t(tileset.image.width);
    const uint8_t* pixels = tileset.image.pixels.data();
    for (int y = 0; y < kTileSize; ++y) {
        const int sourceY = vflip ? kTileSize - 1 - y : y;
        const uint8_t* row = pixels + origin + std::size_t(sourceY) * stride;
        for (int x = 0; x < kTileSize; ++x)
            out[y * kTileSize + x] = row[hflip ? kTileSize - 1 - x : x];
    }
    return true;
}

bool SetTilePixels(Tileset& tileset, int tile, const uint8_t in[kTilePixels]) {
    if (!tileInRange(tileset, tile))
        return false;
    const std::size_t origin = tileOrigin(tileset, tile);
    const std::size_t stride = std::size_t(tileset.image.width);
    for (int y = 0; y < kTileSize; ++y)
        std::copy_n(in + y * kTileSize, kTileSize,
                    tileset.image.pixels.data() + origin + std::size_t(y) * stride);
    return true;
}

bool IsBlankTile(const Tileset& tileset, int tile) {
    // A tile that cannot be shown counts as blank: painting over it or
    // trimming it away loses nothing.
    uint8_t pixels[kTilePixels];
    if (!GetTilePixels(tileset, tile, pixels))
        return true;
    return std::all_of(pixels, pixels + kTilePixels, [](uint8_t p) { return p == 0; });
}

int FirstBlankTile(const Tileset& tileset, int start) {
    for (int tile = std::max(start, 0); tile < tileset.tileCount; ++tile) {
        if (IsBlankTile(tileset, tile))
            return tile;
    }
    // Tile 0 may itself be blank, so this result does not tell whether a blank tile was found.
    return 0;
}

uint8_t TilePaletteBank(const Tileset& tileset, int tile) {
    if (!tileInRange(tileset, tile))
        return 0;
    // The top-left pixel alone decides: a value of 0x35 gives bank 3, whatever the other 63 pixels
    // hold.
    return uint8_t(tileset.image.pixels[tileOrigin(tileset, tile)] >> 4);
}

// Clearing a vector keeps its capacity, hence the shrink requests. The texture and its handle stay
// untouched; ClearProject deletes the texture before calling this.
void DestroyTileset(Tileset& tileset) {
    tileset.image.clear();
    tileset.rgba.clear();
    tileset.rgba.shrink_to_fit();
    tileset.collisionSet.clear();
    tileset.collisionSet.shrink_to_fit();
    tileset.hasCollisionSet = false;
}

} // namespace brixa::model
