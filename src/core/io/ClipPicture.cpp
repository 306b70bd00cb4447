/*
 * Draws a clip of map cells into one indexed picture and encodes it as PNG. ClipPicture paints the
 * layers in order, each over the ones before, and gives every distinct RGB colour it meets an
 * index of its own, since tile pages may use the same index for different colours.
 * EncodeClipPicture adds the refusal of an empty picture and hands the rest to the PNG writer.
 */
#include "io/ClipPicture.h"

#include "io/PngWriter.h"
#include "model/Tileset.h"

#include <map>

namespace brixa::io {

namespace {

// Picture colours go where the low four bits are not 0: colour 0 of every
// bank is the clear one.
constexpr int kColourSlots = 240;

// Steps over the first entry of each bank: 0 gives 1, 14 gives 15, 15 gives 17, and the last slot,
// 239, gives 255.
int slotIndex(int n) {
    return n / 15 * 16 + n % 15 + 1;
}

} // namespace

bool ClipPicture(const model::CellClip& clip, const model::TilesetRegistry& registry,
                 model::IndexedImage& picture, std::string& message) {
    using model::kTileSize;
    picture = model::IndexedImage{};
    // An empty clip succeeds with an empty picture; EncodeClipPicture is where that becomes a
    // refusal.
    if (clip.empty())
        return true;
    picture.width = clip.width * kTileSize;
    picture.height = clip.height * kTileSize;
    // Index 0 is never given to a colour, so whatever no layer paints stays clear.
    picture.pixels.assign(std::size_t(picture.width) * std::size_t(picture.height), 0);
    std::map<uint32_t, uint8_t> slots; // RGB to picture index
    for (const model::ClipLayer& layer : clip.layers) {
        if (layer.kind == model::LayerKind::Collision)
            continue;
        for (int row = 0; row < clip.height; ++row) {
            for (int column = 0; column < clip.width; ++column) {
                if (!clip.holds(column, row))
                    continue;
                const model::TileCell& cell =
                    layer.cells[std::size_t(row) * std::size_t(clip.width) + std::size_t(column)];
                const model::Tileset* page = registry.findByCellId(cell.tileset);
                // A cell whose page is unknown or empty, or whose tile lies past the page's end,
                // draws nothing and lets the layers below show; the test also keeps the pixel
                // reads inside the page.
                if (!page || page->image.empty() || cell.tile >= page->tileCount)
                    continue;
                const int across = page->tilesAcrossCount();
                // Tiles are numbered row by row: on a page 32 tiles across, tile 35 is in column 3
                // of row 1.
                const int tx = cell.tile % across * kTileSize, ty = cell.tile / across * kTileSize;
                const bool h = cell.attributes & model::kAttrHFlip;
                const bool v = cell.attributes & model::kAttrVFlip;
                for (int py = 0; py < kTileSize; ++py) {
                    // A flip mirrors the place read from, while the place written to stays in
                    // normal order.
                    const int sy = ty + (v ? kTileSize - 1 - py : py);
                    for (int px = 0; px < kTileSize; ++px) {
                        const int sx = tx + (h ? kTileSize - 1 - px : px);
                        const uint8_t index =
                            page->image.pixels[std::size_t(sy) * std::size_t(page->image.width) +
                                               std::size_t(sx)];
                        // Leaves what a lower layer painted here, and takes no colour slot.
                        if (model::isTransparentIndex(index))
                            continue;
                        const uint8_t* rgb = &page->image.palette[std::size_t(index) * 3];
                        const uint32_t key =
                            uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2];
                        auto slot = slots.find(key);
                        if (slot == slots.end()) {
                            // Checked only for a colour not seen before, so a picture of exactly
                            // 240 colours passes. A colour counts once painted, even if a later
                            // layer covers it.
                            if (int(slots.size()) == kColourSlots) {
                                message = "The cells use more than 240 colours, too many for "
                                          "one picture.";
                                // Drops the half-drawn picture, so a failure leaves nothing that
                                // looks usable.
                                picture = model::IndexedImage{};
                                return false;
                            }
                            // The map's size before the insertion numbers the new colour, so slots
                            // fill in the order colours are met.
                            const int at = slotIndex(int(slots.size()));
                            std::copy(rgb, rgb + 3, &picture.palette[std::size_t(at) * 3]);
                            slot = slots.emplace(key, uint8_t(at)).first;
                        }
                        picture
                            .pixels[std::size_t(row * kTileSize + py) * std::size_t(picture.width) +
                                    std::size_t(column * kTileSize + px)] = slot->second;
                    }
                }
            }
        }
    }
    return true;
}

bool EncodeClipPicture(const model::CellClip& clip, const model::TilesetRegistry& registry,
                       std::vector<uint8_t>& png, std::string& message) {
    model::IndexedImage picture;
    if (!ClipPicture(clip, registry, picture, message))
        return false;
    if (picture.empty()) {
        message = "There are no cells to draw.";
        return false;
    }
    // Painted pixels never have an index whose low four bits are 0, so the clear entries of the
    // banks cannot hide any of them.
    return EncodePng8(picture, png, message, PngAlpha::BankColourZeroClear);
}

} // namespace brixa::io
