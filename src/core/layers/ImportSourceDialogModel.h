#pragma once

#include "layers/DialogCheck.h"
#include "layers/ImportSourceData.h"
#include "model/Workspace.h"
#include "platform/SettingsStore.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace brixa::layers {

// The dialog's own settings section; the keys belong to this model.
inline constexpr const char* kImportSourceSection = "ImportSource";

// The Import Layer from C source dialog without its window: what wrote the
// files, the palette, tile and map files with the array each part is read
// from (or grit's symbol base name), the bit depth and map width where the
// files do not say them, and the tile page file the import writes.
class ImportSourceDialogModel {
public:
    enum Row { PaletteRow = PalettePart, TileDataRow = TilePart, MapDataRow = MapPart };
    static constexpr int kRowCount = kSourcePartCount;

    struct SourceRow {
        std::string path;
        std::vector<std::string> arrayNames; // found by the last scan
        std::string arrayName;               // the one chosen or typed
    };

    explicit ImportSourceDialogModel(model::Workspace& workspace) : workspace_(workspace) {}

    static std::string caption(const std::string& programTitle) {
        return programTitle + " - Import Layer from C Source";
    }
    static const char* formatName(SourceFormat format);

    SourceFormat format = SourceFormat::BrixaC;
    std::array<SourceRow, kRowCount> rows;
    std::string symbol;
    int bitsPerPixel = 4; // 4 or 8
    std::string mapWidthText;
    bool screenBlocks = false;
    std::string tileOffsetText = "0";
    std::string bankOffsetText = "0";
    std::string pagePath;

    // Which fields the format uses.
    bool usesArrayNames() const { return format == SourceFormat::BrixaC; }
    bool usesSymbol() const {
        return format == SourceFormat::GritC || format == SourceFormat::GritAssembly;
    }
    // Brixa's C export and binary files never say how wide the map is.
    bool needsMapWidth() const {
        return format == SourceFormat::BrixaC || format == SourceFormat::Binary;
    }

    // OK can be pressed once every field the format needs holds something.
    bool okEnabled() const { return !missingField(); }
    // The first check of OK that fails, in the order of the fields.
    std::optional<DialogCheck> validate() const;
    // The choice OK imports; meaningful once validate() passed.
    SourceChoice choice() const;

    // "..." of a row: an open-file dialog for the format's files. The other
    // rows that are still empty follow it (grit keeps all three parts in one
    // file; binary files sit side by side), the arrays are scanned, grit's
    // symbol is taken from the file and the tile page path is proposed.
    // False when cancelled.
    bool browse(int row);
    // "..." of the tile page: a save-file dialog. False when cancelled.
    bool browsePage();

    // "<": fills the row's list from its file and chooses the first name (or
    // the one already chosen, when the file still has it). True when read.
    bool scan(int row);

    // OK: shows the first failing check, asks before replacing an existing
    // tile page, reads the files and imports the layer, or says exactly what
    // could not be read. True when the dialog closes (the layer is made).
    bool accept();

    // The fields as the dialog was last closed with OK.
    void load(const platform::SettingsStore& settings);
    void save(platform::SettingsStore& settings) const;

private:
    std::optional<DialogCheck> missingField() const;
    bool readArrays(int row, std::vector<std::string>& names, std::string& problem) const;
    void followBrowsedRow(int row);
    std::string layerName() const;

    model::Workspace& workspace_;
};

} // namespace brixa::layers
