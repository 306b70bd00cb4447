/*
 * Turns a tile layer into an 8-bit indexed image, and writes the active tileset or its palette to
 * a file. For a layer, the palettes its cells use are collected first, banks that look alike
 * sharing one number; that number then gives both the bank's place in the 256-entry colour table
 * and the high nibble of the pixels. The same row drawing serves an image rendered whole in memory
 * and a file streamed a row of cells at a time. The functions that ask for a path pass it to the
 * same writers as those that are given one.
 */
#include "export/ImageExport.h"

#include "base/Allocation.h"
#include "io/BmpWriter.h"
#include "io/FileBytes.h"
#include "io/FileDialogWithMemory.h"
#include "io/ImageFile.h"
#include "io/PaletteFile.h"
#include "io/PngRowWriter.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace brixa::exporting {

namespace {

using platform::MessageButtons;
using platform::MessageIcon;

// 14 bytes of file header, 40 of info header and 256 colours of 4 bytes: 14 + 40 + 1024.
constexpr std::size_t kBmpHeaderBytes = 1078; // file and info headers, 256-entry colour table

void warn(model::Workspace& workspace, const std::string& caption, const std::string& text) {
    workspace.services.messageBox(caption, text, MessageIcon::Warning, MessageButtons::Ok);
}

// The palette holds three bytes a colour, so a bank takes 48 bytes and bank 2 starts at byte 96.
const uint8_t* bankColours(const model::Tileset& tileset, int bank) {
    return tileset.image.palette.data() + std::size_t(bank) * kPaletteColours * 3;
}

// Colour 0 is transparent, so two banks that differ only there look the same.
bool sameVisibleColours(const model::Tileset& a, int bankA, const model::Tileset& b, int bankB) {
    // Skipping three bytes leaves out colour 0; the other 15 colours, 45 bytes, must match
    // exactly.
    const uint8_t* first = bankColours(a, bankA) + 3;
    return std::equal(first, first + (kPaletteColours - 1) * 3, bankColours(b, bankB) + 3);
}

// Gives the number of an entry that looks the same, or adds the key as a new entry. The first
// match wins, so numbers follow the order in which the palettes are first met, and a shared number
// keeps the colour 0 of the bank that came first.
int matchLayerPalette(LayerPalettes& palettes, const model::TilesetRegistry& registry,
                      const model::Tileset& tileset, PaletteKey key) {
    const int bank = paletteKeyBank(key);
    for (int n = 0; n < palettes.count(); ++n) {
        const PaletteKey entry = palettes.uniquePalettes[std::size_t(n)];
        if (entry == key)
            return n;
        const model::Tileset* other = registry.find(paletteKeyTileset(entry));
        // An entry whose tileset is no longer there cannot be compared and is passed over.
        if (other && sameVisibleColours(*other, paletteKeyBank(entry), tileset, bank))
            return n;
    }
    // There is no limit here: the list may pass 16 entries, and checkActiveLayer() turns such a
    // layer down.
    palettes.uniquePalettes.push_back(key);
    return palettes.count() - 1;
}

const model::Tileset* cellTileset(const model::TilesetRegistry& registry,
                                  const model::TileCell& cell) {
    return registry.findByCellId(cell.tileset);
}

void fillColourTable(const LayerPalettes& palettes, const model::TilesetRegistry& registry,
                     model::IndexedImage& image) {
    // Slots without a palette stay black.
    image.palette.fill(0);
    // The second bound keeps the copy inside the table, which has room for 16 banks. Palette 2
    // fills colours 32 to 47.
    for (int n = 0; n < palettes.count() && n < kMaxPalettes; ++n) {
        const PaletteKey key = palettes.uniquePalettes[std::size_t(n)];
        if (const model::Tileset* tileset = registry.find(paletteKeyTileset(key)))
            std::copy_n(bankColours(*tileset, paletteKeyBank(key)), kPaletteColours * 3,
                        image.palette.data() + std::size_t(n) * kPaletteColours * 3);
    }
}

// The cell's 8 x 8 pixels at `origin` in rows `stride` bytes apart.
void drawCell(const model::Tileset& tileset, const model::TileCell& cell, int paletteNumber,
              uint8_t* origin, std::size_t stride) {
    uint8_t pixels[model::kTilePixels] = {};
    // An index outside the tileset has no pixels; it shows the palette's colour 0.
    model::GetTilePixelsFlipped(tileset, int(int16_t(cell.tile)), pixels,
                                (cell.attributes & model::kAttrHFlip) != 0,
                                (cell.attributes & model::kAttrVFlip) != 0);
    // The low nibble of the base is zero, so OR-ing in the pixel adds it: palette 3 and pixel 5
    // give 48 + 5 = 53. The number has to be below 16, as 16 would wrap round to 0.
    const auto base = uint8_t(paletteNumber * kPaletteColours);
    for (int y = 0; y < model::kTileSize; ++y)
        for (int x = 0; x < model::kTileSize; ++x)
            origin[std::size_t(y) * stride + std::size_t(x)] =
                uint8_t(base | (pixels[y * model::kTileSize + x] & 0x0F));
}

// One row of cells as 8 rows of pixels, `stride` bytes apart; false when a
// cell's tileset or palette is missing.
bool drawCellRow(const model::MapLayer& layer, const model::TilesetRegistry& registry,
                 const LayerPalettes& palettes, int row, uint8_t* origin, std::size_t stride) {
    // Expects room at `origin` for eight pixel rows of the layer's full width. On failure the
    // cells to the left of the bad one have already been drawn.
    for (int column = 0; column < layer.width; ++column) {
        const model::TileCell& cell = model::CellAt(layer, column, row);
        const model::Tileset* tileset = cellTileset(registry, cell);
        const auto number = palettes.paletteNumber.find(cellPaletteKey(cell));
        // The number is missing when the palettes were collected from other cells than these, or
        // when the cell's tileset was not found then.
        if (!tileset || number == palettes.paletteNumber.end())
            return false;
        // Cells lie side by side, so column 3 starts 24 bytes into the row.
        drawCell(*tileset, cell, number->second, origin + std::size_t(column) * model::kTileSize,
                 stride);
    }
    return true;
}

// One byte a pixel is the whole size: BMP rows are padded to four bytes, and a width that is a
// multiple of 8 never needs it. Both the in-memory image and the PNG route keep to this limit too.
bool imageSizeFits(const model::MapLayer& layer) {
    const std::size_t width = std::size_t(layer.width) * model::kTileSize;
    const std::size_t height = std::size_t(layer.height) * model::kTileSize;
    // The BMP's 32-bit size field has to hold the whole file.
    return width * height <= UINT32_MAX - kBmpHeaderBytes;
}

// The palettes of the active layer when it can be exported; tells the user why not.
std::optional<LayerPalettes> checkActiveLayer(model::Workspace& workspace) {
    const model::MapLayer* layer = workspace.project.activeLayer;
    // Has to come first, as the later checks read the layer.
    if (!layer) {
        warn(workspace, workspace.title,
             "No active layer was present.  There is nothing to export.");
        return std::nullopt;
    }
    if (layer->isEntityLayer()) {
        warn(workspace, workspace.title, "Only normal tile layers can be exported to a BMP!");
        return std::nullopt;
    }
    LayerPalettes palettes = CollectLayerPalettes(*layer, workspace.registry);
    // Also the outcome for a layer without cells, or one where no cell names a known tileset. If
    // just some cells lack theirs, the layer passes here and the drawing fails later.
    if (palettes.count() == 0) {
        warn(workspace, workspace.title, "Error!  No palettes were detected!");
        return std::nullopt;
    }
    // A pixel has four bits for the palette number, so 16 palettes of 16 colours fill the 256
    // entries.
    if (palettes.count() > kMaxPalettes) {
        warn(workspace, workspace.title,
             "Error!  More than 16 palettes were detected on this layer.  It cannot be "
             "exported to a 256 colour bmp!");
        return std::nullopt;
    }
    return palettes;
}

void tellWriteFailure(model::Workspace& workspace, io::AtomicWriteFailure failure,
                      const std::string& detail) {
    // Failing to open the output gets advice on locked and read-only files; other failures say
    // that the old file was kept.
    if (failure == io::AtomicWriteFailure::Create)
        warn(workspace, workspace.title,
             "The file could not be opened for output! It may be locked by another "
             "application or marked read-only.\n\n" +
                 detail + ".");
    else
        warn(workspace, workspace.title,
             detail + ".\n\nThe layer was not exported; a file that was already there is "
                      "unchanged.");
}

// The layer is written a row of cells at a time, in the order the format
// keeps its rows (a BMP bottom row first, a PNG top row first through the
// progressive encoder), so only eight rows of pixels are ever held. The
// file replaces an existing one only once complete: a missing tileset
// leaves it as it was.
bool writeLayer(model::Workspace& workspace, const LayerPalettes& palettes,
                const std::string& path) {
    // Both callers have run checkActiveLayer(), so the active layer is there and has between 1 and
    // 16 palettes.
    const model::MapLayer& layer = *workspace.project.activeLayer;
    model::IndexedImage colours;
    fillColourTable(palettes, workspace.registry, colours);
    const int32_t width = int32_t(layer.width) * model::kTileSize;
    const int32_t height = int32_t(layer.height) * model::kTileSize;
    std::vector<uint8_t> band;
    // The size is tested before the buffer is made and the file is opened. A layer 100 cells wide
    // needs 800 x 8 = 6400 bytes, whatever its height.
    if (!imageSizeFits(layer) ||
        !base::resizeChecked(band, std::size_t(width) * model::kTileSize)) {
        warn(workspace, workspace.title,
             "Memory allocation failed when trying to create an output buffer!");
        return false;
    }
    io::AtomicFileWriter file(path);
    // The same choice of format as WriteImageFile makes.
    const bool topFirst = io::FileExtension(path) == "png";
    // Declared after the file its callback writes to, so it is destroyed first and never outlives
    // it.
    std::optional<io::PngRowWriter> png;
    if (topFirst) {
        png.emplace(
            width, height, colours.palette.data(),
            [&file](const uint8_t* data, std::size_t size) { return file.write(data, size); });
    } else {
        // The BMP header carries the sizes and the colour table, so it goes out ahead of the
        // pixels.
        const std::vector<uint8_t> header =
            io::EncodeBmp8Header(width, height, colours.palette.data());
        file.write(header.data(), header.size());
    }
    const std::size_t stride = std::size_t(width);
    for (int i = 0; i < layer.height; ++i) {
        // In a layer three rows high, a BMP takes rows 2, 1, 0 and a PNG takes 0, 1, 2.
        const int row = topFirst ? i : layer.height - 1 - i;
        if (!drawCellRow(layer, workspace.registry, palettes, row, band.data(), stride)) {
            // Leaves without commit(), although rows may have been written by now.
            warn(workspace, workspace.title,
                 "Expected a tileset, but couldn't find a suitable one!");
            return false;
        }
        // The pixel rows inside the band need the same turn as the cell rows: a BMP starts at
        // pixel row 7. Without it each row of tiles would come out upside down.
        for (int k = 0; k < model::kTileSize; ++k) {
            const uint8_t* pixels =
                band.data() + std::size_t(topFirst ? k : model::kTileSize - 1 - k) * stride;
            if (png)
                png->writeRow(pixels);
            else
                file.write(pixels, stride);
        }
    }
    std::string detail;
    // When the encoder stopped because the file could not be written, its own message is skipped
    // and control goes on to commit(), so that the file error is the one told.
    if (png && !png->finish(detail) && !png->sinkFailed()) {
        warn(workspace, workspace.title,
             "The layer could not be encoded as a PNG: " + detail +
                 ".\n\nA file that was already there is unchanged.");
        return false;
    }
    io::AtomicWriteFailure failure = io::AtomicWriteFailure::None;
    // Must come after finish(), which may still hand the encoder's last bytes to the file.
    if (!file.commit(detail, &failure)) {
        tellWriteFailure(workspace, failure, detail);
        return false;
    }
    // Reached only once the file is in place, so the sound means success.
    workspace.services.beep(240, 5);
    return true;
}

} // namespace

LayerPalettes CollectLayerPalettes(const model::MapLayer& layer,
                                   const model::TilesetRegistry& registry) {
    LayerPalettes palettes;
    // Other kinds of layer give an empty result, which callers see as a count of 0.
    if (!layer.isTileLayer() || !layer.cells)
        return palettes;
    const std::size_t count = layer.cellCount();
    for (std::size_t i = 0; i < count; ++i) {
        const model::TileCell& cell = layer.cells[i];
        const model::Tileset* tileset = cellTileset(registry, cell);
        // Such a cell gets no number; drawing it later reports a missing tileset.
        if (!tileset)
            continue;
        const PaletteKey key = cellPaletteKey(cell);
        // Banks are compared once for each key, not for each cell. Two keys with the same visible
        // colours both map to number 0, say, while the list of unique palettes holds one entry.
        if (!palettes.paletteNumber.count(key))
            palettes.paletteNumber[key] = matchLayerPalette(palettes, registry, *tileset, key);
    }
    return palettes;
}

// The palettes should come from CollectLayerPalettes() for the same layer, as a cell whose key is
// not among them also ends in MissingTileset.
LayerRenderResult RenderLayerImage(const model::MapLayer& layer,
                                   const model::TilesetRegistry& registry,
                                   const LayerPalettes& palettes, model::IndexedImage& image) {
    image.clear();
    const std::size_t width = std::size_t(layer.width) * model::kTileSize;
    const std::size_t height = std::size_t(layer.height) * model::kTileSize;
    // The sizes are stored in the image only after the pixel buffer has been made.
    if (!imageSizeFits(layer) || !base::resizeChecked(image.pixels, width * height))
        return LayerRenderResult::OutOfMemory;
    image.width = int32_t(width);
    image.height = int32_t(height);
    fillColourTable(palettes, registry, image);
    // Rows run top first here; row 2 starts 2 x 8 x width bytes in. If one fails, the image keeps
    // the rows drawn so far.
    for (int row = 0; row < layer.height; ++row)
        if (!drawCellRow(layer, registry, palettes, row,
                         image.pixels.data() + std::size_t(row) * model::kTileSize * width, width))
            return LayerRenderResult::MissingTileset;
    return LayerRenderResult::Done;
}

bool ExportActiveLayerToBmp(model::Workspace& workspace) {
    // Checked before the dialog, so nobody picks a name for a layer that cannot be exported.
    const std::optional<LayerPalettes> palettes = checkActiveLayer(workspace);
    if (!palettes)
        return false;
    const auto path = io::SaveFileDialogWithMemory(
        workspace, io::DialogFileKind::Tileset, "Export Layer To BMP",
        std::string("Bitmap Files(*.bmp)|*.bmp|") + io::kPngFilterEntry + "|", ".bmp");
    // Ends quietly when no path comes back.
    if (!path)
        return false;
    // The path's extension picks the format, so despite the function's name this can write a PNG.
    return writeLayer(workspace, *palettes, *path);
}

bool ExportActiveLayerToBmpFile(model::Workspace& workspace, const std::string& path) {
    const std::optional<LayerPalettes> palettes = checkActiveLayer(workspace);
    // The layer is checked first; when that fails the user has been told already and nothing is
    // written.
    return palettes && writeLayer(workspace, *palettes, path);
}

bool ExportActiveTileset(model::Workspace& workspace) {
    // Saves opening the dialog without an active tileset; the function given the path looks it up
    // again, as it can also be called directly.
    if (!workspace.registry.find(workspace.project.activeTilesetId))
        return false;
    const auto path = io::SaveFileDialogWithMemory(
        workspace, io::DialogFileKind::Tileset, "Export Tileset",
        std::string("Image Files (*.bmp)|*.bmp|") + io::kPngFilterEntry + "|", "bmp");
    // Only the path is passed on, not the filter chosen in the dialog.
    return path && ExportActiveTilesetToFile(workspace, *path);
}

bool ExportActiveTilesetPalette(model::Workspace& workspace) {
    if (!workspace.registry.find(workspace.project.activeTilesetId))
        return false;
    const auto path = io::SaveFileDialogWithMemory(
        workspace, io::DialogFileKind::Tileset, "Export Tileset Palette",
        "JASC-PAL (*.pal)|*.pal|GIMP Palette (*.gpl)|*.gpl|Adobe Color Table (*.act)|*.act||",
        "pal");
    return path && ExportActiveTilesetPaletteToFile(workspace, *path);
}

bool ExportActiveTilesetPaletteToFile(model::Workspace& workspace, const std::string& path) {
    const model::Tileset* tileset = workspace.registry.find(workspace.project.activeTilesetId);
    // No message is shown for a missing tileset, unlike a failed write.
    if (!tileset)
        return false;
    std::string message;
    // A failed write leaves its reason in `message`, which is shown as it is.
    if (!io::WritePaletteFile(path, io::PaletteColoursOf(tileset->image.palette), message)) {
        warn(workspace, workspace.caption("Export Tileset Palette"), message);
        return false;
    }
    return true;
}

bool ExportActiveTilesetToFile(model::Workspace& workspace, const std::string& path) {
    const model::Tileset* tileset = workspace.registry.find(workspace.project.activeTilesetId);
    if (!tileset)
        return false;
    std::string message;
    // The tileset's image goes out with its own pixels and palette; the renumbering done for
    // layers plays no part here.
    if (!io::WriteImageFile(path, tileset->image, message)) {
        warn(workspace, workspace.caption("Export Tileset"), message);
        return false;
    }
    return true;
}

} // namespace brixa::exporting
