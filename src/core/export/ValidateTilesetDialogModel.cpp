#include "export/ValidateTilesetDialogModel.h"

#include "io/FileDialogWithMemory.h"

#include <cstdio>

namespace brixa::exporting {

namespace {

constexpr int kMinThreshold = 1;
constexpr int kMaxThreshold = 63;

bool canOpenForReading(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

} // namespace

std::optional<int> ValidateTilesetDialogModel::parseThreshold(const std::string& text) {
    // The edit takes digits only; anything longer than two digits is out of range anyway.
    if (text.empty() || text.size() > 2)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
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
        workspace, io::DialogFileKind::Tileset, "Validate Tileset",
        "All Supported Tileset Formats|*.bmp;*.pcx|Bitmaps (*.bmp)|*.bmp|ZSoft PCX (*.pcx)|*.pcx||",
        ".bmp");
    if (!chosen)
        return false;
    path = *chosen;
    return true;
}

std::optional<std::string> ValidateTilesetDialogModel::validate() const {
    if (!checkInvalid && !checkSparse)
        return std::string("You have not specified any error types to check for.");
    if (checkSparse && !parseThreshold(thresholdText))
        return std::string("Please enter a pixel count threshold.");
    if (path.empty())
        return std::string("Please enter a valid path to a tileset.");
    if (!canOpenForReading(path))
        return std::string("The requested tileset does not exist.");
    return std::nullopt;
}

} // namespace brixa::exporting
