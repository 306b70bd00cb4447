/*
 * Holds the input rules of the tileset check: it parses the pixel threshold, lets the user pick a
 * file and refuses incomplete entries. validate() has to pass before threshold() is used, since
 * threshold() hides unparsable text behind a 1.
 */
#include "export/ValidateTilesetDialogModel.h"

#include "io/FileDialogWithMemory.h"
#include "io/ImageFile.h"

#include <algorithm>
#include <cstdio>

namespace brixa::exporting {

namespace {

// A sparse tile has at least 1 opaque pixel, so 0 could match nothing, while 64 would match every
// tile that has an opaque pixel.
constexpr int kMinThreshold = 1;
constexpr int kMaxThreshold = 63;

// Shows only that the file opens; whether it holds a usable image is left to the loader.
bool canOpenForReading(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

} // namespace

std::optional<int> ValidateTilesetDialogModel::parseThreshold(const std::string& text) {
    // The edit takes digits only. Leading zeros still spell the number ("007"
    // is 7); the running value is capped so a long entry cannot overflow.
    if (text.empty())
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // "999" runs 9, 64, 64: once at 64 the value stays there, and the range check below
        // refuses it.
        value = std::min(value * 10 + (c - '0'), kMaxThreshold + 1);
    }
    if (value < kMinThreshold || value > kMaxThreshold)
        return std::nullopt;
    return value;
}

int ValidateTilesetDialogModel::threshold() const {
    if (!checkSparse)
        return 1;
    return parseThreshold(thresholdText).value_or(1);
}

bool ValidateTilesetDialogModel::browse(model::Workspace& workspace) {
    const auto chosen = io::OpenFileDialogWithMemory(
        workspace, io::DialogFileKind::Tileset, "Validate Tileset", io::kTilePageFilter, ".bmp");
    if (!chosen)
        return false;
    path = *chosen;
    return true;
}

std::optional<std::string> ValidateTilesetDialogModel::validate() const {
    if (!checkInvalid && !checkSparse)
        return std::string("You have not specified any error types to check for.");
    // Bad threshold text is ignored while the box is unticked, as threshold() does not read it
    // then.
    if (checkSparse && !parseThreshold(thresholdText))
        return std::string("Please enter a pixel count threshold.");
    if (path.empty())
        return std::string("Please enter a valid path to a tileset.");
    if (!canOpenForReading(path))
        return std::string("The requested tileset does not exist.");
    return std::nullopt;
}

} // namespace brixa::exporting
