/*
 * Lays imported tiles out as one page image with a grid of cells, then adds both to the workspace.
 * BuildSourcePage checks the entries, decides which tile and bank each page tile holds, draws the
 * page and derives the cells from it, without touching workspace or disk. ImportSourceLayer then
 * writes the PNG, makes a tileset of the image and opens the undo step just before registering it,
 * so earlier failures record no step. A tile and its bank travel between the helpers as one
 * number, tile x 16 + bank.
 */
#include "layers/ImportSourceLayer.h"

#include "base/Allocation.h"
#include "base/Bgr555.h"
#include "io/ImageReading.h"
#include "io/PngWriter.h"
#include "model/ProjectEditing.h"
#include "model/TilesetRegistration.h"

namespace brixa::layers {

namespace {

using platform::MessageButtons;
using platform::MessageIcon;

// Tile data holds one byte per pixel, 8 x 8 to a tile, for 4-bit tiles too.
constexpr int kTilePixels = 64;

// Tiles across a page: 16, doubled while the page would be over 2048 pixels high.
int pageColumns(int tiles) {
    // With 4096 tiles, 16 columns give 256 rows and exactly 2048 pixels, so 16 stays. One tile
    // more needs 257 rows, and 32 columns bring that down to 129. Doubling stops at 256 columns
    // whatever the height.
    int columns = 16;
    while (columns < 256 && (tiles + columns - 1) / columns * 8 > 2048)
        columns *= 2;
    return columns;
}

// Where each (tile, bank) pair goes on the page; appended pairs after the
// tiles' own numbers.
struct PageSlots {
    std::vector<int32_t> slot;     // tile x 16 + bank -> page tile, -1 when unused
    std::vector<int32_t> sourceOf; // page tile -> tile x 16 + bank
};

// Entries must already be checked against the tile count, since they index the tables directly.
// The flip bits are ignored, so flipped and unflipped uses share a page tile. With 4 tiles, tile 2
// in bank 1 takes page tile 2; tile 2 in bank 3 then gets page tile 4, whose source is 35.
PageSlots assignSlots(const SourceData& data) {
    const int tiles = data.tileCount();
    PageSlots slots;
    slots.slot.assign(std::size_t(tiles) * 16, -1);
    slots.sourceOf.assign(std::size_t(tiles), -1);
    for (uint16_t entry : data.entries) {
        const int tile = entry & 0x3FF;
        const int bank = entry >> 12;
        // The reference stays valid through the loop because only sourceOf grows, not slot.
        int32_t& at = slots.slot[std::size_t(tile * 16 + bank)];
        if (at >= 0)
            continue;
        if (slots.sourceOf[std::size_t(tile)] < 0) {
            at = tile;
            slots.sourceOf[std::size_t(tile)] = tile * 16 + bank;
        } else {
            // The size before the push is the index the new page tile will have.
            at = int32_t(slots.sourceOf.size());
            slots.sourceOf.push_back(tile * 16 + bank);
        }
    }
    // This waits until all entries are seen; earlier, bank 0 would claim numbers that belong to
    // the first bank really used.
    for (int tile = 0; tile < tiles; ++tile)
        if (slots.sourceOf[std::size_t(tile)] < 0)
            slots.sourceOf[std::size_t(tile)] = tile * 16; // unused: shown in bank 0
    return slots;
}

void drawPage(const SourceData& data, const std::vector<int32_t>& sourceOf, SourcePage& page) {
    const int tiles = int(sourceOf.size());
    const int columns = pageColumns(tiles);
    model::IndexedImage& image = page.image;
    image.width = columns * 8;
    // At least one row is kept, so data without tiles still gives a page 8 pixels high.
    image.height = std::max(1, (tiles + columns - 1) / columns) * 8;
    image.pixels.assign(std::size_t(image.width) * std::size_t(image.height), 0);
    for (int i = 0; i < 256; ++i) {
        const std::array<uint8_t, 3> rgb = base::FromBgr555(data.palette[std::size_t(i)]);
        std::copy(rgb.begin(), rgb.end(), image.palette.begin() + 3 * i);
    }
    for (int t = 0; t < tiles; ++t) {
        const int source = sourceOf[std::size_t(t)];
        // The bank fills the upper four bits: source 35 is tile 2 in bank 3, so colour 5 becomes
        // 0x35. An 8-bit pixel already uses the whole byte and is left alone.
        const uint8_t bank = data.bitsPerPixel == 8 ? 0 : uint8_t((source % 16) << 4);
        const uint8_t* pixels = data.tilePixels.data() + std::size_t(source / 16) * kTilePixels;
        const int left = (t % columns) * 8;
        const int top = (t / columns) * 8;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                image.pixels[std::size_t(top + y) * std::size_t(image.width) +
                             std::size_t(left + x)] = uint8_t(bank | pixels[y * 8 + x]);
    }
}

} // namespace

bool BuildSourcePage(const SourceData& data, SourcePage& page, std::string& message) {
    page = SourcePage{};
    const int tiles = data.tileCount();
    for (std::size_t i = 0; i < data.entries.size(); ++i) {
        const uint16_t entry = data.entries[i];
        // An affine entry is a tile number as a whole; otherwise only the low ten bits are, with
        // flips and bank above them.
        const int tile = data.affine ? entry : entry & 0x3FF;
        if (tile >= tiles) {
            // Entries run row by row, so with a width of 32, entry 70 is reported at column 6, row
            // 2, both counted from zero.
            const std::size_t width = std::size_t(data.width);
            message = "The map entry at column " + std::to_string(i % width) + ", row " +
                      std::to_string(i / width) + " (" + EntryText(entry) + ") names tile " +
                      std::to_string(tile) + ", but the tile data holds " +
                      (tiles == 0 ? "no tiles" : "only " + std::to_string(tiles) + " tiles") + ".";
            return false;
        }
    }
    const bool banked = data.bitsPerPixel == 4 && !data.affine;
    std::vector<int32_t> sourceOf;
    PageSlots slots;
    if (banked) {
        slots = assignSlots(data);
        sourceOf = slots.sourceOf;
    } else {
        // Multiplying by 16 encodes bank 0, which lets drawPage treat both kinds of list alike.
        for (int t = 0; t < tiles; ++t)
            sourceOf.push_back(t * 16);
    }
    // Pairs appended for further banks can exceed the limit even when the tiles alone fit. Testing
    // before drawing avoids building the oversized image.
    if (sourceOf.size() > std::size_t(model::kMaxPageTiles)) {
        message = "The map draws its tiles in so many banks that the page would need " +
                  std::to_string(sourceOf.size()) + " tiles; a tile page holds at most " +
                  std::to_string(model::kMaxPageTiles) + ".";
        return false;
    }
    drawPage(data, sourceOf, page);
    page.width = data.width;
    page.height = data.height;
    page.cells.resize(data.entries.size());
    for (std::size_t i = 0; i < data.entries.size(); ++i) {
        const uint16_t entry = data.entries[i];
        model::TileCell& cell = page.cells[i];
        if (data.affine) {
            cell.tile = entry;
        } else {
            const int tile = entry & 0x3FF;
            // The slot cannot be -1 here, because assignSlots went through these same entries.
            cell.tile =
                uint16_t(banked ? slots.slot[std::size_t(tile * 16 + (entry >> 12))] : tile);
            cell.attributes = uint8_t((entry & 0x0400 ? model::kAttrHFlip : 0) |
                                      (entry & 0x0800 ? model::kAttrVFlip : 0));
        }
        // The bank a cell is exported with: the one its page tile is drawn in.
        const std::size_t topLeft =
            std::size_t(cell.tile / (page.image.width / 8)) * 8 * std::size_t(page.image.width) +
            std::size_t(cell.tile % (page.image.width / 8)) * 8;
        // In a banked page all 64 pixels of a tile share their upper bits, so one is enough. On a
        // page 16 tiles wide, tile 35 starts at 2 x 8 x 128 + 24 = 2072.
        cell.palette = uint8_t(page.image.pixels[topLeft] >> 4);
    }
    return true;
}

model::MapLayer* ImportSourceLayer(model::Workspace& workspace, const SourceData& data,
                                   const std::string& pagePath, const std::string& layerName) {
    SourcePage page;
    std::string message;
    if (!BuildSourcePage(data, page, message)) {
        workspace.services.messageBox(workspace.title, message, MessageIcon::Warning,
                                      MessageButtons::Ok);
        return nullptr;
    }
    // The file is written before the undo step opens, so it is not part of that step.
    if (!io::WriteImagePng(pagePath, page.image, message)) {
        workspace.services.messageBox(
            workspace.title, "The tile page <" + pagePath + "> could not be written: " + message,
            MessageIcon::Warning, MessageButtons::Ok);
        return nullptr;
    }
    std::unique_ptr<model::Tileset> tileset = base::allocateObject<model::Tileset>();
    if (!tileset) {
        workspace.services.messageBox(workspace.title, model::kTilesetAllocationFailedText,
                                      MessageIcon::Warning, MessageButtons::Ok);
        return nullptr;
    }
    tileset->path = pagePath;
    std::vector<uint8_t> rgba;
    if (!io::CommitImage(*tileset, page.image, message, rgba)) {
        workspace.services.messageBox(workspace.caption(model::kTileLoadErrorAction), message,
                                      MessageIcon::Warning, MessageButtons::Ok);
        return nullptr;
    }
    model::ComputeTileMetrics(*tileset);
    // The tile page, the layer and its cells are one step.
    model::UndoStepScope step(workspace.undo, kImportSourceStepName);
    // Ownership of the tileset and its pixels moves away here; only the returned pointer may be
    // used from now on.
    model::Tileset* registered =
        model::RegisterTileset(workspace, std::move(tileset), std::move(rgba));
    if (!registered)
        return nullptr;
    workspace.services.requestRepaint(); // the tile page gets its new tab
    model::MapLayer* layer = model::CreateLayer(workspace, layerName, page.width, page.height, 1.0f,
                                                1.0f, model::LayerKind::Secondary, false);
    // A layer without a cell grid is returned as it is, since there is nothing to fill.
    if (!layer || !layer->cells)
        return layer;
    // The new layer's whole grid, written once.
    for (std::size_t i = 0; i < page.cells.size(); ++i) {
        model::TileCell& cell = layer->cells[i];
        cell.tile = page.cells[i].tile;
        cell.tileset = uint8_t(registered->id);
        cell.palette = page.cells[i].palette;
        // Only the two flip bits are replaced; the other attributes CreateLayer gave the cell are
        // kept.
        cell.attributes = uint8_t((cell.attributes & ~(model::kAttrHFlip | model::kAttrVFlip)) |
                                  page.cells[i].attributes);
    }
    workspace.services.requestRepaint();
    return layer;
}

} // namespace brixa::layers
