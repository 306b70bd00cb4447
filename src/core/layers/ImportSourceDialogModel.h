#pragma once

#include "platform/Services.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace brixa::layers {

// The Import Layer from .h/.c/.cpp dialog without its window: three rows,
// each a source file and the array names found in it. The conversion of the
// chosen arrays into a layer does not exist yet, so OK stays disabled.
class ImportSourceDialogModel {
public:
    enum Row { PaletteRow = 0, TileDataRow = 1, MapDataRow = 2 };
    static constexpr int kRowCount = 3;

    struct SourceRow {
        std::string path;
        std::vector<std::string> arrayNames;
        int selectedName = -1; // index into arrayNames, -1 = none
    };

    static std::string caption(const std::string& programTitle) {
        return programTitle + " - Import Layer from .h/.c/.cpp";
    }
    static constexpr const char* kNotReadyNote = "Note: this tool is not quite ready yet";

    std::array<SourceRow, kRowCount> rows;
    std::string mapWidthText;

    bool okEnabled() const { return false; }

    // "...": the file dialog "Load Header"; the chosen path goes into the
    // row's edit. False when cancelled.
    bool browse(platform::Services& services, int row);

    // What stops "<" from scanning the row's file, as the text of a plain
    // message; nothing when the file was read into `text`.
    std::optional<std::string> readSource(int row, std::string& text) const;

    // "<": fills the row's list from its file and selects the first name, or
    // shows why it could not. True when the file was scanned.
    bool scan(platform::Services& services, const std::string& programTitle, int row);
};

} // namespace brixa::layers
