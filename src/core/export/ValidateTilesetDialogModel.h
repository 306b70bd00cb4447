#pragma once

#include "model/Workspace.h"

#include <optional>
#include <string>

namespace brixa::exporting {

// How the validation reports what it found.
enum class ValidationReportForm { TextReport, OutputImage };

// The rules of the Validate Tileset dialog, without any window: the fields
// with their start values, which control is enabled when, and the checks that
// "Validate" makes before it touches the file. It keeps no settings of its
// own: the fields live as long as the dialog is open.
class ValidateTilesetDialogModel {
public:
    std::string path;
    ValidationReportForm reportForm = ValidationReportForm::TextReport;
    bool checkInvalid = true; // "Invalid 16 colour tile"
    bool checkSparse = false; // "Tile contains"
    std::string thresholdText = "1";

    // The threshold edit follows the "Tile contains" box.
    bool thresholdEnabled() const { return checkSparse; }

    // The pixel-count threshold the check uses: the edit's number while
    // "Tile contains" is ticked, else 1. Valid only after validate() passed.
    int threshold() const;

    // The first failing check in the dialog's fixed order, as the text of a
    // warning captioned with the program title; nothing when all pass.
    std::optional<std::string> validate() const;

    // "...": the tileset open dialog (starting in and remembering the tileset
    // folder); a chosen file goes into the path. False when cancelled.
    bool browse(model::Workspace& workspace);

    // The edit's number when it is one of 1..63.
    static std::optional<int> parseThreshold(const std::string& text);
};

} // namespace brixa::exporting
