/*
 * Turns each edit of a tile page's colours into a changed copy of its image and puts that copy in
 * the map as one undo step. An edit looks the tileset up by id, works on the copy, and returns
 * early when the result equals the present page. Otherwise it hands the copy to RewritePage, which
 * prepares the texture and the file before it replaces the tileset. An outcome with an empty
 * summary means a bad id or index or a cancelled dialog; an unchanged one with text tells of a
 * refusal, a failure or nothing to do. Undo and redo write page files by the same rules, through
 * writePageFile.
 */
#include "app/PaletteRemapper.h"

#include "io/ImageFile.h"
#include "io/PaletteFile.h"
#include "io/TilePagePath.h"
#include "model/PaletteRemap.h"
#include "model/TilesetEditing.h"
#include "model/TilesetRegistration.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>

namespace brixa::app {

namespace {

using platform::MessageButtons;
using platform::MessageIcon;

// Only Failed stops an edit. NotWritable lets it go on in the map alone, with a note in the
// summary.
enum class PageFileWrite { Written, NotWritable, Failed };

// A collision tileset's path is used as it stands, while that of a tile page is resolved with the
// help of the project's path.
std::string pageFileOf(const model::Workspace& workspace, const model::Tileset& page) {
    return page.isCollisionTileset ? page.path
                                   : io::TilePageFile(page.path, workspace.project.path);
}

// A PNG whose header names another colour type than indexed: a true-colour
// picture made into banks when it was read, which an indexed page written
// over it would take from the artist.
bool trueColourPng(const std::string& file) {
    // The offset adds up as 8 bytes of signature, 4 of length, 4 of name, 4 each of width and
    // height and 1 of depth: 25.
    constexpr std::size_t kColourTypeAt = 25; // signature, IHDR length and name, size, depth
    constexpr char kIndexed = 3;
    std::ifstream in(file, std::ios::binary);
    char header[kColourTypeAt + 1] = {};
    // A file too short to fill the 26 bytes fails the read and so doesn't count as true-colour.
    // Greyscale PNGs do count, since any type but 3 gives true.
    return in.read(header, sizeof header) && header[kColourTypeAt] != kIndexed;
}

// Only BMP and indexed PNG pages are written, and a page whose file has gone
// is not made again somewhere the user may not expect it.
bool writable(const std::string& file) {
    const std::optional<std::string> extension = io::FileExtension(file);
    std::error_code ignored;
    // An empty optional is unequal to both texts, so a file without an extension is refused here
    // too. The error code overload makes a failed lookup give false instead of throwing.
    if ((extension != "bmp" && extension != "png") ||
        !std::filesystem::is_regular_file(file, ignored))
        return false;
    return extension == "bmp" || !trueColourPng(file);
}

// `message` is handed on to WriteImageFile alone, so after NotWritable it holds whatever the
// caller had in it.
PageFileWrite writePageFile(const std::string& file, const model::IndexedImage& image,
                            std::string& message) {
    if (!writable(file))
        return PageFileWrite::NotWritable;
    return io::WriteImageFile(file, image, message) ? PageFileWrite::Written
                                                    : PageFileWrite::Failed;
}

// Asks the questions of writable() in the same order, so that the last text is left for the
// true-colour PNG. A new reason to refuse there needs its own text here, or the user is told the
// wrong one.
std::string notWrittenNote(const std::string& file) {
    const std::optional<std::string> extension = io::FileExtension(file);
    std::error_code ignored;
    if (extension != "bmp" && extension != "png")
        return " The file <" + file +
               "> is not rewritten, since Brixa writes BMP and PNG pages only: the map keeps "
               "the change.";
    if (!std::filesystem::is_regular_file(file, ignored))
        return " The file <" + file + "> is not there, so the map alone keeps the change.";
    return " The file <" + file +
           "> is a true-colour picture and is not rewritten as an indexed one: the map keeps "
           "the change.";
}

bool samePage(const model::IndexedImage& a, const model::IndexedImage& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels &&
           a.palette == b.palette;
}

std::string hexColour(const model::PageColour& colour) {
    // Seven characters, as in #FF8000, and the terminating zero fill the buffer exactly.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour[0], colour[1], colour[2]);
    return text;
}

// With 16 colours to a bank, index 37 gives "Bank 2 colour 5": 37 / 16 is 2 and the remainder is
// 5.
std::string entryName(int index) {
    return "Bank " + std::to_string(index / model::kBankColours) + " colour " +
           std::to_string(index % model::kBankColours);
}

void warn(model::Workspace& workspace, const std::string& text) {
    workspace.services.messageBox(workspace.caption(kPaletteRemapperAction), text,
                                  MessageIcon::Warning, MessageButtons::Ok);
}

RemapOutcome unchanged(std::string summary) {
    return {false, std::move(summary)};
}

std::string plural(int count, const std::string& one, const std::string& many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

platform::FileDialogRequest paletteDialog(const std::string& title, const std::string& file) {
    platform::FileDialogRequest request;
    request.title = title;
    request.filter = kPaletteFileFilter;
    request.defaultExtension = ".pal";
    request.initialFile = file;
    return request;
}

} // namespace

// Tilesets without an image are left out as well. The pointers don't own the pages, and an edit
// puts another Tileset object in a page's place, so fetch the list again after each change.
std::vector<const model::Tileset*> RemappablePages(const model::Workspace& workspace) {
    std::vector<const model::Tileset*> pages;
    for (const auto& [id, tileset] : workspace.registry)
        if (!tileset->isCollisionTileset && !tileset->image.empty())
            pages.push_back(tileset.get());
    return pages;
}

std::vector<int> BrushTiles(const model::Brush& brush, const model::Tileset& page) {
    std::vector<int> tiles;
    for (int i = 0; i < brush.cellCount; ++i) {
        const int tile = brush.cellTile[std::size_t(i)];
        // Tile numbers count within their own tileset, so cells from other pages are skipped.
        // Cells with tiles 5, 3, 5 of this page give 5, 3.
        if (brush.cellTileset[std::size_t(i)] == page.id &&
            std::find(tiles.begin(), tiles.end(), tile) == tiles.end())
            tiles.push_back(tile);
    }
    return tiles;
}

RemapOutcome RewritePage(model::Workspace& workspace, int id, model::IndexedImage page,
                         const std::string& stepName, std::string summary) {
    const model::Tileset* old = workspace.registry.find(id);
    if (!old)
        return {};
    const std::string file = pageFileOf(workspace, *old);
    // The new page is built beside the old one, which stays registered until ReplaceTileset; every
    // early return therefore leaves the map as it was. The path and collision set are carried
    // over, and the metrics are worked out from the new image.
    auto fresh = std::make_unique<model::Tileset>();
    fresh->path = old->path;
    fresh->image = std::move(page);
    fresh->hasCollisionSet = old->hasCollisionSet;
    fresh->collisionSet = old->collisionSet;
    model::ComputeTileMetrics(*fresh);

    std::string message;
    std::vector<uint8_t> rgba;
    // Nothing has been uploaded yet, so a failure here can return without DiscardTileset, unlike
    // the two below.
    if (!io::ExpandToRgba(fresh->image, file, rgba, message)) {
        warn(workspace, message);
        return unchanged(message);
    }
    if (!model::UploadTexture(workspace, *fresh, std::move(rgba))) {
        warn(workspace, model::TextureFailureText(workspace, *fresh));
        model::DiscardTileset(workspace, *fresh);
        return unchanged(model::kTextureUploadFailedText);
    }
    // The file is written after the texture is ready, so a failed upload never touches it, and
    // before the tileset is replaced, so a failed write leaves the map on the old page.
    const PageFileWrite written = writePageFile(file, fresh->image, message);
    if (written == PageFileWrite::Failed) {
        const std::string text = "The page could not be changed, since its file <" + file +
                                 "> cannot be written.\n\n" + message;
        warn(workspace, text);
        model::DiscardTileset(workspace, *fresh);
        return unchanged(text);
    }
    model::NameTileset(workspace, *fresh);
    // The last argument tells the undo step whether the file was written along with the map.
    // `fresh` is given away here and `old` has been replaced, so neither may be used below.
    model::ReplaceTileset(workspace, id, std::move(fresh), stepName,
                          written == PageFileWrite::Written);
    workspace.services.requestRepaint();
    if (written == PageFileWrite::NotWritable)
        summary += notWrittenNote(file);
    return {true, std::move(summary)};
}

RemapOutcome EditPageColour(model::Workspace& workspace, int id, int index) {
    const model::Tileset* page = workspace.registry.find(id);
    if (!page || index < 0 || index >= model::kBankCount * model::kBankColours)
        return {};
    const model::PageColour was = model::PageColourAt(page->image, index);
    const std::optional<platform::Rgb> chosen =
        workspace.services.chooseColour({was[0], was[1], was[2]});
    if (!chosen)
        return {};
    const model::PageColour colour{chosen->red, chosen->green, chosen->blue};
    // Picking the same colour makes no undo step, but unlike Cancel it returns a sentence to show.
    if (colour == was)
        return unchanged("The colour stays " + hexColour(colour) + ".");
    model::IndexedImage changed = page->image;
    model::SetPageColour(changed, index, colour);
    std::string summary = entryName(index) + " is " + hexColour(colour) + " now.";
    return RewritePage(workspace, id, std::move(changed), kEditColourStepName, std::move(summary));
}

RemapOutcome MoveTilesToBank(model::Workspace& workspace, int id, const std::vector<int>& tiles,
                             int bank) {
    const model::Tileset* page = workspace.registry.find(id);
    if (!page)
        return {};
    model::TileMove move = model::MoveTilesToBank(page->image, tiles, bank);
    if (!move.moved) {
        warn(workspace, move.reason);
        return unchanged(move.reason);
    }
    // A move can succeed and still leave pixels and palette as they were; that would be an empty
    // undo step.
    if (samePage(move.page, page->image))
        return unchanged("The tiles are in bank " + std::to_string(bank) + " already.");
    // The set counts a tile listed twice once: 4, 4, 7 are two tiles. With 1 added entry and 5
    // colours, a move to bank 3 reads "Moved 2 tiles to bank 3: 1 of their 5 colours went into
    // free entries."
    const int count = int(std::set<int>(tiles.begin(), tiles.end()).size());
    std::string summary = "Moved " + plural(count, "tile", "tiles") + " to bank " +
                          std::to_string(bank) + ": " + std::to_string(move.added) +
                          (count == 1 ? " of its " : " of their ") +
                          plural(move.colours, "colour", "colours") + " went into free entries.";
    return RewritePage(workspace, id, std::move(move.page), kMoveTilesStepName, std::move(summary));
}

RemapOutcome MergeEqualBanks(model::Workspace& workspace, int id) {
    const model::Tileset* page = workspace.registry.find(id);
    if (!page)
        return {};
    model::BankMerge merge = model::MergeEqualBanks(page->image);
    if (merge.merged.empty())
        return unchanged("No bank that tiles use has the same colours as an earlier bank.");
    std::string summary = "Merged " + plural(int(merge.merged.size()), "bank", "banks") + ":";
    // Each pair holds the repeated bank first and the earlier one second: {5, 2} and {7, 2} give
    // "Merged 2 banks: bank 5 into bank 2, bank 7 into bank 2."
    for (std::size_t i = 0; i < merge.merged.size(); ++i)
        summary += std::string(i == 0 ? " " : ", ") + "bank " + std::to_string(merge.merged[i][0]) +
                   " into bank " + std::to_string(merge.merged[i][1]);
    summary += ".";
    return RewritePage(workspace, id, std::move(merge.page), kMergeBanksStepName,
                       std::move(summary));
}

RemapOutcome LoadBankFromFile(model::Workspace& workspace, int id, int bank) {
    const model::Tileset* page = workspace.registry.find(id);
    if (!page || bank < 0 || bank >= model::kBankCount)
        return {};
    const std::optional<std::string> file = workspace.services.openFile(
        paletteDialog("Load Bank " + std::to_string(bank), std::string()));
    if (!file)
        return {};
    std::vector<io::PaletteColour> colours;
    std::string message;
    if (!io::ReadPaletteFile(*file, colours, message)) {
        warn(workspace, message);
        return unchanged(message);
    }
    model::IndexedImage changed = model::WithBankColours(page->image, bank, colours);
    if (samePage(changed, page->image))
        return unchanged("Bank " + std::to_string(bank) + " has the colours of <" + *file +
                         "> already.");
    std::string summary = "Bank " + std::to_string(bank) + " has the colours of <" + *file + ">";
    const int count = int(colours.size());
    // A file of 10 colours fills entries 0 to 9, and the text says that colours 10 to 15 stay. The
    // 15 here and the 16 below are written out, so they must follow kBankColours if it changes.
    if (count < model::kBankColours)
        summary += " now; the file holds " + plural(count, "colour", "colours") + ", so colours " +
                   std::to_string(count) + " to 15 stay as they were.";
    else if (count > model::kBankColours)
        summary += " now: the first 16 of its " + std::to_string(count) + ".";
    else
        summary += " now.";
    return RewritePage(workspace, id, std::move(changed), kLoadBankStepName, std::move(summary));
}

// Even a successful save returns an unchanged outcome, since `changed` speaks of the page and not
// of the palette file. For bank 3 of a page named forest the dialog suggests forest-bank3.pal.
RemapOutcome SaveBankToFile(model::Workspace& workspace, int id, int bank) {
    const model::Tileset* page = workspace.registry.find(id);
    if (!page || bank < 0 || bank >= model::kBankCount)
        return {};
    const std::optional<std::string> file = workspace.services.saveFile(paletteDialog(
        "Save Bank " + std::to_string(bank), page->name + "-bank" + std::to_string(bank) + ".pal"));
    if (!file)
        return {};
    std::string message;
    if (!io::WritePaletteFile(*file, model::BankColours(page->image, bank), message)) {
        warn(workspace, message);
        return unchanged(message);
    }
    return unchanged("Bank " + std::to_string(bank) + " was saved to <" + *file + ">.");
}

void InstallPageFileWriter(model::Workspace& workspace) {
    // The callback is kept by the workspace's own undo history and holds the workspace by
    // reference, so the workspace must stay at the same address while the writer is installed.
    workspace.undo.setPageFileWriter([&workspace](const model::Tileset& page) {
        const std::string file = pageFileOf(workspace, page);
        std::string message;
        // The writer returns nothing, so a failed write can only be reported, not stop the undo or
        // redo. A page that is NotWritable passes without a word; its edit's summary was the place
        // for that note.
        if (writePageFile(file, page.image, message) == PageFileWrite::Failed)
            warn(workspace, "The page's file <" + file +
                                "> could not be written back, so it differs from the map's "
                                "page.\n\n" +
                                message);
    });
}

} // namespace brixa::app
