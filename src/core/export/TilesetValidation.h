#pragma once

#include "export/ValidateTilesetDialogModel.h"
#include "model/Tileset.h"
#include "model/Workspace.h"
#include "platform/Services.h"

#include <optional>
#include <string>

namespace brixa::exporting {

// What one tile's 64 pixels say about it.
struct TileFindings {
    bool invalid = false; // the pixels do not all share one palette bank
    int opaqueCount = 0;  // pixels whose low 4 bits are not 0
};

TileFindings InspectTile(const uint8_t pixels[model::kTilePixels]);

// Sparse: at least one and at most `threshold` opaque pixels.
inline bool IsSparseTile(const TileFindings& findings, int threshold) {
    return findings.opaqueCount >= 1 && findings.opaqueCount <= threshold;
}

struct ValidationTotals {
    int invalidTiles = 0;
    int sparseTiles = 0;
};

// Inspects every tile in index order. With `keepOnlyFindings` a tile that is
// neither invalid nor sparse is cleared to colour 0 in the image.
ValidationTotals ValidateTiles(model::Tileset& tileset, int threshold, bool keepOnlyFindings);

enum class ValidationOutcome {
    Refused,      // a field check or the file load said no (message shown)
    NoErrors,     // success message
    ErrorReport,  // the text report
    Cancelled,    // the output image's save dialog was cancelled
    ImageWritten, // "The image has been exported."
    ImageFailed,  // the writer's error text
};

// The message that ends a validation run.
struct ValidationMessage {
    std::string caption;
    std::string text;
    platform::MessageIcon icon = platform::MessageIcon::Information;
};

struct ValidationResult {
    ValidationOutcome outcome = ValidationOutcome::Refused;
    std::optional<ValidationMessage> finalMessage;
};

// "Validate" without its closing message: the field checks and the load show
// their own messages; the closing message (success, report, or the image
// export's result) is handed back for the caller to show. The output image
// goes to `imagePath` when given, else to the path the save dialog returns.
ValidationResult ValidateTilesetFile(model::Workspace& workspace,
                                     const ValidateTilesetDialogModel& dialog,
                                     const std::optional<std::string>& imagePath = std::nullopt);

// The dialog's "Validate" button: the run above with its closing message shown.
ValidationOutcome RunTilesetValidation(model::Workspace& workspace,
                                       const ValidateTilesetDialogModel& dialog);

} // namespace brixa::exporting
