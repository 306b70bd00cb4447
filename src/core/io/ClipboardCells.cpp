/*
 * Turns a clip of map cells into one run of bytes and back, and fits a decoded clip to the pages
 * of another registry. The bytes are a 14-byte header, a table of page numbers with content
 * hashes, the mask, then the layers, with 16-bit values low byte first. Encoder and decoder share
 * this layout and must change together. Matching comes after decoding: equal hashes show which
 * local page holds the same picture, and the cells are renumbered to it.
 */
#include "io/ClipboardCells.h"

#include "base/Sha256.h"
#include "model/Tileset.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

namespace brixa::io {

namespace {

constexpr char kMagic[8] = {'B', 'R', 'X', 'C', 'L', 'I', 'P', '1'};
constexpr std::size_t kHeaderBytes = 8 + 2 + 2 + 1 + 1;
constexpr std::size_t kPageBytes = 1 + 32;
constexpr std::size_t kCellBytes = 8;
constexpr std::size_t kMaxSide = 0xFFFF;

void put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

uint16_t get16(const uint8_t* at) {
    return uint16_t(at[0] | (at[1] << 8));
}

} // namespace

PageHash PageContentHash(const model::Tileset& page) {
    base::Sha256 hash;
    // The size is hashed first, in a fixed byte order: without it, 8 x 16 and 16 x 8 pages with
    // the same pixels would agree. A width of 128 gives the bytes 128, 0, 0, 0.
    const uint32_t size[2] = {uint32_t(page.image.width), uint32_t(page.image.height)};
    uint8_t sizeBytes[8];
    for (int i = 0; i < 8; ++i)
        sizeBytes[i] = uint8_t(size[i / 4] >> (8 * (i % 4)));
    hash.update(sizeBytes, sizeof sizeBytes);
    hash.update(page.image.pixels.data(), page.image.pixels.size());
    hash.update(page.image.palette.data(), page.image.palette.size());
    return hash.finish();
}

std::vector<uint8_t> EncodeClipboardCells(const model::CellClip& clip,
                                          const model::TilesetRegistry& registry) {
    // A set, so a page is hashed once however many cells use it, and the table comes out in
    // ascending page number. Collision layers are left out here as in MatchClipPages.
    std::set<uint8_t> used;
    for (const model::ClipLayer& layer : clip.layers)
        for (std::size_t i = 0; i < layer.cells.size(); ++i)
            if (clip.mask[i] && layer.kind != model::LayerKind::Collision)
                used.insert(layer.cells[i].tileset);
    std::vector<ClipPage> pages;
    for (uint8_t id : used)
        if (const model::Tileset* page = registry.findByCellId(id))
            pages.push_back({id, PageContentHash(*page)});

    const std::size_t count = std::size_t(clip.width) * std::size_t(clip.height);
    std::vector<uint8_t> out;
    out.reserve(kHeaderBytes + pages.size() * kPageBytes + count +
                clip.layers.size() * (1 + count * kCellBytes));
    for (const auto byte : kMagic) // one at a time: GCC 12 misjudges a range insert here
        out.push_back(uint8_t(byte));
    put16(out, uint32_t(clip.width));
    put16(out, uint32_t(clip.height));
    out.push_back(uint8_t(clip.layers.size()));
    out.push_back(uint8_t(pages.size()));
    for (const ClipPage& page : pages) {
        out.push_back(page.cellId);
        out.insert(out.end(), page.hash.begin(), page.hash.end());
    }
    out.insert(out.end(), clip.mask.begin(), clip.mask.end());
    for (const model::ClipLayer& layer : clip.layers) {
        out.push_back(uint8_t(layer.kind));
        // Cells outside the mask are written too, which gives every layer the same length. The
        // decoder relies on this byte order: tile at 0, tileset 2, palette 3, flags 4, attributes
        // 6, reserved 7.
        for (const model::TileCell& cell : layer.cells) {
            put16(out, cell.tile);
            out.push_back(cell.tileset);
            out.push_back(cell.palette);
            put16(out, cell.flags);
            out.push_back(cell.attributes);
            out.push_back(cell.reserved);
        }
    }
    return out;
}

bool DecodeClipboardCells(const uint8_t* data, std::size_t size, ClipboardCells& out,
                          std::string& message) {
    // The length is tested first so that memcmp never reads past a short buffer.
    if (size < kHeaderBytes || std::memcmp(data, kMagic, sizeof kMagic) != 0) {
        message = "The clipboard does not hold map cells.";
        return false;
    }
    const std::size_t width = get16(data + 8), height = get16(data + 10);
    const std::size_t layers = data[12], pageCount = data[13];
    const std::size_t count = width * height;
    // The counts come from the bytes, so the sum below must not wrap; this also stops a build
    // whose size_t has only 32 bits.
    static_assert(kMaxSide * kMaxSide < SIZE_MAX / (kCellBytes * 256));
    const std::size_t expected =
        kHeaderBytes + pageCount * kPageBytes + count + layers * (1 + count * kCellBytes);
    // An exact match keeps every read below inside the data. A 2 x 3 clip with one layer and no
    // pages takes 14 + 6 + (1 + 48) = 69 bytes.
    if (width == 0 || height == 0 || layers == 0 || size != expected) {
        message = "The map cells on the clipboard are incomplete or damaged.";
        return false;
    }
    ClipboardCells cells;
    const uint8_t* at = data + kHeaderBytes;
    for (std::size_t i = 0; i < pageCount; ++i, at += kPageBytes) {
        ClipPage& page = cells.pages.emplace_back();
        page.cellId = at[0];
        std::copy(at + 1, at + kPageBytes, page.hash.begin());
    }
    cells.clip.width = int(width);
    cells.clip.height = int(height);
    cells.clip.mask.assign(at, at + count);
    at += count;
    for (std::size_t l = 0; l < layers; ++l) {
        model::ClipLayer& layer = cells.clip.layers.emplace_back();
        // Tested before the cast; the cells are still in a local, so leaving here does not touch
        // `out`.
        if (*at > uint8_t(model::LayerKind::Secondary)) {
            message = "The map cells on the clipboard name a layer kind Brixa does not know.";
            return false;
        }
        layer.kind = model::LayerKind(*at++);
        layer.cells.resize(count);
        for (model::TileCell& cell : layer.cells) {
            cell = model::TileCell{get16(at), at[2], at[3], get16(at + 4), at[6], at[7]};
            at += kCellBytes;
        }
    }
    out = std::move(cells);
    return true;
}

std::vector<ClipPage> MatchClipPages(ClipboardCells& cells,
                                     const model::TilesetRegistry& registry) {
    // When two local pages hold the same picture, emplace keeps the first in registry order.
    std::map<PageHash, uint8_t> here;
    for (const auto& entry : registry) {
        const model::Tileset& page = *entry.second;
        if (!page.isCollisionTileset)
            here.emplace(PageContentHash(page), uint8_t(page.id));
    }
    std::map<uint8_t, uint8_t> rename;
    std::vector<ClipPage> missing;
    for (const ClipPage& page : cells.pages) {
        const auto found = here.find(page.hash);
        if (found == here.end())
            missing.push_back(page);
        else
            rename[page.cellId] = found->second;
    }
    for (model::ClipLayer& layer : cells.clip.layers) {
        if (layer.kind == model::LayerKind::Collision)
            continue;
        // Each cell is looked up once by its old number, so pages that trade numbers (1 to 2 and 2
        // to 1) do not get mixed up.
        for (std::size_t i = 0; i < layer.cells.size(); ++i) {
            const auto to = rename.find(layer.cells[i].tileset);
            if (cells.clip.mask[i] && to != rename.end())
                layer.cells[i].tileset = to->second;
        }
    }
    // Done after the cells so that the table names the same numbers they do; `missing` already
    // holds its own copies.
    for (ClipPage& page : cells.pages) {
        const auto to = rename.find(page.cellId);
        if (to != rename.end())
            page.cellId = to->second;
    }
    return missing;
}

} // namespace brixa::io
