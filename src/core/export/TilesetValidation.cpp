/*
 * Checks the tiles of one image file for pixels that mix palette banks and for tiles with few
 * opaque pixels, then reports in text or as an image. RunTilesetValidation shows the closing
 * message handed back by ValidateTilesetFile, which runs the dialog's checks, loads the file into
 * a tileset of its own, counts through ValidateTiles and picks the outcome. In image form the
 * counting pass also clears the tiles without findings in place, so the export has to follow it
 * and use the same tileset.
 */
#include "export/TilesetValidation.h"

#include "base/Allocation.h"
#include "io/FileDialogWithMemory.h"
#include "io/ImageFile.h"

#include <memory>
#include <vector>

namespace brixa::exporting {

namespace {

using platform::MessageButtons;
using platform::MessageIcon;

void warn(model::Workspace& workspace, const std::string& caption, const std::string& text) {
    workspace.services.messageBox(caption, text, MessageIcon::Warning, MessageButtons::Ok);
}

// The private tileset the check runs on; never entered in the registry.
std::unique_ptr<model::Tileset> loadPrivateTileset(model::Workspace& workspace,
                                                   const std::string& path) {
    auto tileset = base::allocateObject<model::Tileset>();
    if (!tileset) {
        warn(workspace, workspace.title,
             "Textures allocation failed.\n\nThe validation process will abort.");
        return nullptr;
    }
    // The loader takes no path argument, so the tileset must carry the path before the call.
    tileset->path = path;
    std::string message;
    // An output the loader asks for; nothing here reads it, because the check works on palette
    // indices.
    std::vector<uint8_t> rgba;
    if (!io::LoadImageFile(*tileset, message, rgba)) {
        warn(workspace, workspace.caption("Tile Load Error"), message);
        return nullptr;
    }
    return tileset;
}

// ValidateTiles counts both kinds whichever boxes are ticked, so a total matters here only
// together with its own box. With just checkInvalid set, 0 invalid and 5 sparse tiles give false
// and the run ends as NoErrors.
bool foundRequestedErrors(const ValidateTilesetDialogModel& dialog,
                          const ValidationTotals& totals) {
    return (dialog.checkInvalid && totals.invalidTiles > 0) ||
           (dialog.checkSparse && totals.sparseTiles > 0);
}

std::string reportText(const ValidateTilesetDialogModel& dialog, const ValidationTotals& totals,
                       int threshold) {
    std::string text = "Tileset: <" + dialog.path + ">\n\n";
    if (dialog.checkInvalid)
        text += "Contains " + std::to_string(totals.invalidTiles) +
                " tiles that are not valid 16 colour tiles.\n\n";
    if (dialog.checkSparse) {
        text += "Contains " + std::to_string(totals.sparseTiles) + " tiles that have " +
                std::to_string(threshold) + " or fewer non-transparent pixels.\n";
        // The note depends on the total and not on checkInvalid, so it also reaches a user who
        // asked for sparse tiles alone.
        if (totals.invalidTiles > 0)
            text += "* Since invalid 16 colour tiles were detected, the checks for pixel counts "
                    "may not be at all accurate.";
    }
    return text;
}

ValidationResult exportImage(model::Workspace& workspace, const model::Tileset& tileset,
                             const std::optional<std::string>& imagePath) {
    std::optional<std::string> path = imagePath;
    if (!path)
        path = io::SaveFileDialogWithMemory(
            workspace, io::DialogFileKind::Tileset, "Export Invalid Tileset",
            std::string("Image Files (*.bmp)|*.bmp|") + io::kPngFilterEntry + "|", "bmp");
    // Cancelling carries no closing message, so RunTilesetValidation shows nothing for it.
    if (!path)
        return {ValidationOutcome::Cancelled, std::nullopt};
    std::string message;
    if (!io::WriteImageFile(*path, tileset.image, message))
        return {ValidationOutcome::ImageFailed,
                ValidationMessage{workspace.title, message, MessageIcon::Warning}};
    return {ValidationOutcome::ImageWritten,
            ValidationMessage{workspace.title, "The image has been exported.",
                              MessageIcon::Information}};
}

} // namespace

TileFindings InspectTile(const uint8_t pixels[model::kTilePixels]) {
    TileFindings findings;
    // The high four bits of the first pixel set the bank that the others must match. 0x12 and 0x1F
    // share bank 0x10; a 0x20 beside them makes the tile invalid although it is transparent and
    // adds nothing to opaqueCount.
    const uint8_t bank = pixels[0] & 0xF0;
    for (int i = 0; i < model::kTilePixels; ++i) {
        // Transparent pixels of another bank break the tile too: the hardware
        // gives a 4-bit tile one bank for all its pixels.
        if ((pixels[i] & 0xF0) != bank)
            findings.invalid = true;
        if (!model::isTransparentIndex(pixels[i]))
            ++findings.opaqueCount;
    }
    return findings;
}

ValidationTotals ValidateTiles(model::Tileset& tileset, int threshold, bool keepOnlyFindings) {
    static const uint8_t kCleared[model::kTilePixels] = {};
    ValidationTotals totals;
    uint8_t pixels[model::kTilePixels];
    for (int tile = 0; tile < tileset.tileCount; ++tile) {
        // A tile whose pixels cannot be fetched enters neither total and is not cleared.
        if (!model::GetTilePixels(tileset, tile, pixels))
            continue;
        const TileFindings findings = InspectTile(pixels);
        // The two findings are independent: a tile with 2 opaque pixels from different banks
        // counts in both totals when the threshold is 2 or more.
        const bool sparse = IsSparseTile(findings, threshold);
        totals.invalidTiles += findings.invalid ? 1 : 0;
        totals.sparseTiles += sparse ? 1 : 0;
        // Clearing comes after the tile has been inspected and counted; the other way round its
        // findings would be lost.
        if (keepOnlyFindings && !findings.invalid && !sparse)
            model::SetTilePixels(tileset, tile, kCleared);
    }
    return totals;
}

ValidationResult ValidateTilesetFile(model::Workspace& workspace,
                                     const ValidateTilesetDialogModel& dialog,
                                     const std::optional<std::string>& imagePath) {
    if (const auto refusal = dialog.validate()) {
        warn(workspace, workspace.title, *refusal);
        // The default result is Refused without a closing message, because the warning has already
        // been shown.
        return {};
    }
    // threshold() falls back to 1 for text it cannot parse, so it is read only once validate() has
    // accepted the fields.
    const int threshold = dialog.threshold();
    std::unique_ptr<model::Tileset> tileset = loadPrivateTileset(workspace, dialog.path);
    if (!tileset)
        return {};

    const bool outputImage = dialog.reportForm == ValidationReportForm::OutputImage;
    ValidationTotals totals;
    {
        // The inner block ends this object's life before the save dialog or a closing message can
        // appear.
        platform::ScopedWaitCursor wait(workspace.services);
        totals = ValidateTiles(*tileset, threshold, outputImage);
    }

    // Tested before the report form, so the image export is reached only when a requested kind of
    // error was found.
    if (!foundRequestedErrors(dialog, totals))
        return {ValidationOutcome::NoErrors,
                ValidationMessage{workspace.caption("Validation Success"),
                                  "Tileset <" + dialog.path +
                                      "> does not contain any errors of the type you requested.",
                                  MessageIcon::Information}};
    if (!outputImage)
        return {ValidationOutcome::ErrorReport,
                ValidationMessage{workspace.caption("Error Report"),
                                  reportText(dialog, totals, threshold), MessageIcon::Warning}};
    return exportImage(workspace, *tileset, imagePath);
}

ValidationOutcome RunTilesetValidation(model::Workspace& workspace,
                                       const ValidateTilesetDialogModel& dialog) {
    // No image path is passed, so image output asks for one through the save dialog.
    const ValidationResult result = ValidateTilesetFile(workspace, dialog);
    if (result.finalMessage)
        workspace.services.messageBox(result.finalMessage->caption, result.finalMessage->text,
                                      result.finalMessage->icon, MessageButtons::Ok);
    return result.outcome;
}

} // namespace brixa::exporting
