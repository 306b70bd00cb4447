/*
 * Turns a tileset's image into a page of tiles without gaps. The image is decoded to palette
 * indices or RGBA, the tileset's grid is checked against its size, and the tiles are copied into a
 * tight grid. Indexed pixels go straight into the page's image, while RGBA pixels pass through a
 * temporary page that is then indexed. The caller's page is filled only after the last step that
 * can fail, so a refusal leaves it as it was.
 */
#include "io/tiled/TiledPage.h"

#include "base/Allocation.h"
#include "io/BmpReader.h"
#include "io/ImageReading.h"
#include "io/PcxReader.h"
#include "io/PngReader.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace brixa::io::tiled {

namespace {

std::string lowerExtension(const std::string& path) {
    const auto separator = path.find_last_of("/\\");
    // A dot before the last separator belongs to a folder: in "maps.v2/tiles" the dot at 4
    // precedes the slash at 7, so there is no extension.
    const auto dot = path.rfind('.');
    if (dot == std::string::npos || (separator != std::string::npos && dot < separator))
        return "";
    std::string extension = path.substr(dot + 1);
    for (char& c : extension)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

// The picture's pixels, each `bytes` wide: indices, or RGBA.
struct Picture {
    int width = 0;
    int height = 0;
    int bytes = 1;
    const uint8_t* pixels = nullptr;
};

// Copies the tiles of the picture into the page's rows, tile k of the
// tileset at its place in a grid of `columns` tiles without gaps.
void cutTiles(const Picture& from, const Tileset& tileset, int columns, int count, uint8_t* to,
              int toWidth) {
    const std::size_t rowBytes = std::size_t(tileset.tileWidth) * std::size_t(from.bytes);
    for (int tile = 0; tile < count; ++tile) {
        // With 16 x 16 tiles, margin 1, spacing 2 and 4 columns, tile 5 sits in column 1 of row 1:
        // its source corner is 1 + 1 * 18 = 19 both ways, its target corner 16 both ways.
        const int sourceX =
            tileset.margin + (tile % columns) * (tileset.tileWidth + tileset.spacing);
        const int sourceY =
            tileset.margin + (tile / columns) * (tileset.tileHeight + tileset.spacing);
        const int targetX = (tile % columns) * tileset.tileWidth;
        const int targetY = (tile / columns) * tileset.tileHeight;
        // Row by row, since the picture and the page can differ in width. Nothing is clipped here:
        // ReadTiledPage checks the grid against the picture first.
        for (int row = 0; row < tileset.tileHeight; ++row)
            std::memcpy(
                to + (std::size_t(targetY + row) * std::size_t(toWidth) + std::size_t(targetX)) *
                         std::size_t(from.bytes),
                from.pixels +
                    (std::size_t(sourceY + row) * std::size_t(from.width) + std::size_t(sourceX)) *
                        std::size_t(from.bytes),
                rowBytes);
    }
}

bool readPicture(const std::string& path, const std::string& extension, PngPicture& picture,
                 std::string& message) {
    std::vector<uint8_t> bytes;
    if (!ReadImageBytes(path, bytes, message))
        return false;
    if (extension == "png")
        return DecodePngPicture(bytes.data(), bytes.size(), path, false, picture, message);
    if (extension == "bmp")
        return DecodeBmp(bytes.data(), bytes.size(), path, picture.indexed, message);
    if (extension == "pcx")
        return DecodePcx(bytes.data(), bytes.size(), path, picture.indexed, message);
    message = "<" + path + "> is neither a PNG, a BMP nor a PCX picture.";
    return false;
}

} // namespace

bool ReadTiledPage(const Tileset& tileset, TiledPage& page, std::string& message) {
    const std::string name = "The tileset \"" + tileset.name + "\"";
    if (tileset.tileWidth % model::kTileSize != 0 || tileset.tileHeight % model::kTileSize != 0) {
        message = name + " has tiles of " + std::to_string(tileset.tileWidth) + " x " +
                  std::to_string(tileset.tileHeight) +
                  " pixels; Brixa takes tiles whose sides are multiples of 8 pixels (a 16 x 16 "
                  "tile becomes 2 x 2 cells).";
        return false;
    }
    PngPicture picture;
    std::string why;
    if (!readPicture(tileset.imagePath, lowerExtension(tileset.imagePath), picture, why)) {
        message = name + ": its image cannot be read.\n\n" + why;
        return false;
    }
    // Only borrows the pixels, so `picture` has to live until the tiles are cut.
    Picture from;
    if (picture.trueColour)
        from = {picture.rgba.width, picture.rgba.height, 4, picture.rgba.rgba.data()};
    else
        from = {picture.indexed.width, picture.indexed.height, 1, picture.indexed.pixels.data()};

    const int pitchX = tileset.tileWidth + tileset.spacing;
    const int pitchY = tileset.tileHeight + tileset.spacing;
    // The last tile needs no spacing after it, so one spacing is added before dividing: 4 tiles of
    // 16 with spacing 2 and margin 1 take 72 pixels, and (72 - 2 + 2) / 18 = 4.
    const int fitAcross = std::max(0, (from.width - 2 * tileset.margin + tileset.spacing) / pitchX);
    const int fitDown = std::max(0, (from.height - 2 * tileset.margin + tileset.spacing) / pitchY);
    // Zero, the value when the file gives no number, means the image's size decides.
    const int columns = tileset.columns > 0 ? tileset.columns : fitAcross;
    const int count = tileset.tileCount > 0 ? tileset.tileCount : fitAcross * fitDown;
    // Rounding up counts a last row that is only partly filled: 10 tiles in 4 columns need (10 +
    // 3) / 4 = 3 rows. Fewer columns than would fit are accepted.
    if (columns < 1 || count < 1 || columns > fitAcross ||
        (count + columns - 1) / columns > fitDown) {
        message = name + " has " + std::to_string(count) + " tiles of " +
                  std::to_string(tileset.tileWidth) + " x " + std::to_string(tileset.tileHeight) +
                  " pixels in " + std::to_string(columns) +
                  " columns, which do not fit in its "
                  "image <" +
                  tileset.imagePath + "> of " + std::to_string(from.width) + " x " +
                  std::to_string(from.height) + " pixels.";
        return false;
    }
    const int rows = (count + columns - 1) / columns;
    const int width = columns * tileset.tileWidth;
    const int height = rows * tileset.tileHeight;
    const std::string limit = TileLimitRefusal(tileset.imagePath, width, height);
    if (!limit.empty()) {
        message = name + ": " + limit;
        return false;
    }

    auto made = base::allocateObject<model::Tileset>();
    if (!made) {
        message = PixelAllocationMessage(tileset.imagePath);
        return false;
    }
    made->path = tileset.imagePath;
    // The gaps are cut away before the colours are indexed, so pixels in margins and spacing take
    // no part in making the palettes.
    if (picture.trueColour) {
        TrueColourPage cut;
        cut.width = width;
        cut.height = height;
        if (!AllocateBytes(cut.rgba, std::size_t(width) * std::size_t(height) * 4)) {
            message = PixelAllocationMessage(tileset.imagePath);
            return false;
        }
        cutTiles(from, tileset, columns, count, cut.rgba.data(), width);
        if (!IndexTrueColourPage(cut, tileset.imagePath, tileset.transparentColour, made->image,
                                 message)) {
            message = name + ": " + message;
            return false;
        }
    } else {
        model::IndexedImage& image = made->image;
        if (!AllocateImage(image, width, height, tileset.imagePath, message))
            return false;
        image.palette = picture.indexed.palette;
        cutTiles(from, tileset, columns, count, image.pixels.data(), width);
    }
    // Has to precede the loop: nothing else here sets the count of page tiles it runs over.
    model::ComputeTileMetrics(*made);
    page.bankOfPageTile.resize(std::size_t(made->tileCount));
    for (int tile = 0; tile < made->tileCount; ++tile)
        page.bankOfPageTile[std::size_t(tile)] = model::TilePaletteBank(*made, tile);
    page.tileset = std::move(made);
    page.columns = columns;
    // For 16 x 16 tiles in 4 columns this gives 2 x 2 cells, and pageTile(5, 1, 0) is (1 * 2 + 0)
    // * 8 + 1 * 2 + 1 = 19.
    page.cellsAcross = tileset.tileWidth / model::kTileSize;
    page.cellsDown = tileset.tileHeight / model::kTileSize;
    page.tileCount = count;
    return true;
}

} // namespace brixa::io::tiled
