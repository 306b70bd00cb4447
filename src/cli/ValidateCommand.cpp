// brixa-cli validate IMAGE [--invalid] [--sparse N] [--image OUT.bmp]: the
// Validate Tileset tool on a tile page file.

#include "cli/CliSession.h"
#include "export/TilesetValidation.h"

#include <cstdio>

namespace brixa::cli {

namespace {

int runValidate(const std::vector<std::string>& args, const CliContext& context);

const CliCommandInfo kValidate{
    "validate", "IMAGE [--invalid] [--sparse N] [--image OUT.bmp]",
    "check each 8x8 tile for mixed palette banks (--invalid, the default) and for 1..N opaque "
    "pixels (--sparse N); report as text, or write only the offending tiles to OUT.bmp",
    runValidate};

const CliCommandRegistration registration(kValidate);

// The dialog's fields from the arguments; nothing on a usage error.
std::optional<exporting::ValidateTilesetDialogModel>
parseArguments(const std::vector<std::string>& args, std::optional<std::string>& imagePath) {
    exporting::ValidateTilesetDialogModel dialog;
    dialog.checkInvalid = false;
    bool havePath = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--invalid") {
            dialog.checkInvalid = true;
        } else if (arg == "--sparse" && hasValue) {
            dialog.checkSparse = true;
            dialog.thresholdText = args[++i]; // the dialog's own check judges it
        } else if (arg == "--image" && hasValue && !args[i + 1].empty()) {
            dialog.reportForm = exporting::ValidationReportForm::OutputImage;
            imagePath = args[++i];
        } else if (!arg.empty() && arg[0] != '-' && !havePath) {
            dialog.path = arg;
            havePath = true;
        } else {
            return std::nullopt;
        }
    }
    if (!havePath)
        return std::nullopt;
    // Without a choice, the dialog's start state: the bank-mix check alone.
    if (!dialog.checkSparse)
        dialog.checkInvalid = true;
    return dialog;
}

int runValidate(const std::vector<std::string>& args, const CliContext& context) {
    std::optional<std::string> imagePath;
    const auto dialog = parseArguments(args, imagePath);
    if (!dialog)
        return usageError(kValidate);
    CliSession session(context);
    const exporting::ValidationResult result =
        exporting::ValidateTilesetFile(session.workspace(), *dialog, imagePath);
    if (result.finalMessage) {
        // The report is the command's output, so it goes to stdout even
        // though the editor shows it as a warning; only a failed write is an error.
        std::FILE* out =
            result.outcome == exporting::ValidationOutcome::ImageFailed ? stderr : stdout;
        std::fprintf(out, "%s: %s\n", result.finalMessage->caption.c_str(),
                     result.finalMessage->text.c_str());
    }
    return result.outcome == exporting::ValidationOutcome::NoErrors ? kExitOk : kExitFailed;
}

} // namespace

} // namespace brixa::cli
