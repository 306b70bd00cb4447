#include "rom/RomAssembly.h"

#include "base/Allocation.h"
#include "export/ExportMap.h"
#include "io/FileBytes.h"
#include "rom/RomImage.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <unistd.h>

namespace brixa::rom {

namespace {

using exporting::ExportReduction;
using platform::MessageButtons;
using platform::MessageIcon;

void tell(model::Workspace& workspace, const std::string& action, const std::string& text,
          MessageIcon icon = MessageIcon::Warning) {
    workspace.services.messageBox(workspace.caption(action), text, icon, MessageButtons::Ok);
}

std::string pathInFolder(const std::string& folder, const char* name) {
    const auto first = folder.find_first_not_of(" \t");
    if (first == std::string::npos)
        return name;
    std::string path = folder.substr(first, folder.find_last_not_of(" \t") - first + 1);
    if (path.back() != '/')
        path += '/';
    return path + name;
}

std::string hex(int value) {
    char text[16];
    std::snprintf(text, sizeof(text), "%x", unsigned(value));
    return text;
}

// The header has one tile block and three tile-layer slots; a map that needs
// more would come out silently wrong, so it is refused before any work.
bool checkMapShape(model::Workspace& workspace) {
    int tileLayers = 0;
    bool grouping = false;
    for (const model::MapLayer* layer = workspace.project.firstLayer; layer; layer = layer->next) {
        if (!layer->isGraphicsLayer())
            continue;
        ++tileLayers;
        grouping = grouping || layer->tileGroup2;
    }
    if (grouping) {
        tell(workspace, "Run Map",
             "This map uses tile grouping, but a ROM image holds only one group of tiles.  Set "
             "every layer to tile group 1 to run the map.");
        return false;
    }
    if (tileLayers > kRomTileLayerSlots) {
        tell(workspace, "Run Map",
             "This map has " + std::to_string(tileLayers) +
                 " tile layers, but a ROM image holds at most 3.  Remove or merge layers to run "
                 "the map.");
        return false;
    }
    return true;
}

bool checkReductionFits(model::Workspace& workspace, const ExportReduction& reduction) {
    if (reduction.paletteCount() > exporting::kMaxPalettes) {
        tell(workspace, "Palette Overflow",
             "There are " + std::to_string(reduction.paletteCount()) +
                 " unique palettes in your map, but a ROM image holds at most 16.  Use fewer "
                 "unique palettes on your map to run it.");
        return false;
    }
    if (reduction.tileCount(1) > exporting::kMaxTiles) {
        tell(workspace, "Tile Overflow",
             "There are " + std::to_string(reduction.tileCount(1)) +
                 " unique tiles in your map, but a ROM image holds at most 1024.  Use fewer "
                 "unique tiles on your map to run it.");
        return false;
    }
    return true;
}

// The reduced and packed map; nothing when it was refused (the user was told).
std::optional<RomBlock> packMap(model::Workspace& workspace, std::vector<uint8_t> workingBuffer) {
    ExportReduction reduction;
    {
        platform::ScopedWaitCursor wait(workspace.services);
        reduction = exporting::reduceMap(workspace.project, workspace.registry, false);
    }
    if (!checkReductionFits(workspace, reduction))
        return std::nullopt;
    RomBlock block;
    {
        platform::ScopedWaitCursor wait(workspace.services);
        block = BuildRomBlock(workspace.project, workspace.registry, reduction,
                              std::move(workingBuffer));
    }
    if (block.bytes.size() > kRomDataLimit) {
        tell(workspace, "Data Overflow",
             "The map needs " + std::to_string(block.bytes.size()) +
                 " bytes of ROM data, but a ROM image holds at most 524288.  Make the layers "
                 "smaller or use fewer unique tiles to run the map.");
        return std::nullopt;
    }
    if (reduction.paletteErrorCount > 0 || reduction.tileErrorCount > 0) {
        workspace.services.beep(240, 5);
        tell(workspace, "Export Map Errors!",
             "Data errors were encountered while processing your map for exporting.  The "
             "mapwill most likely not run correctly.\n\nPalette Error Code: " +
                 hex(reduction.paletteErrorCount) +
                 "\nTile Error Code: " + hex(reduction.tileErrorCount),
             MessageIcon::Information);
    }
    return block;
}

bool canRead(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

// The folder where a user keeps files a program can always make again.
std::string userCacheFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && cache[0] == '/')
        return std::string(cache) + "/brixa";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.cache/brixa";
    return {};
}

} // namespace

std::string BaseRomPath(const std::string& programFolder) {
    const std::string beside = pathInFolder(programFolder, kBaseRomName);
    if (canRead(beside))
        return beside;
    const std::string installed =
        std::filesystem::path(pathInFolder(programFolder, kInstalledDataFolder) + "/" +
                              kBaseRomName)
            .lexically_normal()
            .string();
    return canRead(installed) ? installed : beside;
}

std::string MergedRomPath(const std::string& programFolder) {
    const std::filesystem::path beside =
        std::filesystem::path(BaseRomPath(programFolder)).replace_filename(kMergedRomName);
    const std::string folder = beside.parent_path().string();
    std::error_code error;
    const bool unwritable =
        std::filesystem::is_directory(folder, error) && ::access(folder.c_str(), W_OK | X_OK) != 0;
    const std::string cache = userCacheFolder();
    if (!unwritable || cache.empty())
        return beside.string();
    return cache + "/" + kMergedRomName;
}

bool IsRunMapAvailable(const std::string& programFolder) {
    return canRead(BaseRomPath(programFolder));
}

bool AssembleRomImage(model::Workspace& workspace, const std::string& basePath,
                      const std::string& outputPath) {
    std::vector<uint8_t> workingBuffer;
    if (!base::resizeChecked(workingBuffer, kRomDataLimit)) {
        tell(workspace, "Low Memory",
             "There is not enough free memory to allocate a scratch pad for the export "
             "process.\n\nClosing down other applications may allow you to export correctly.");
        return false;
    }
    if (!exporting::checkTilesetsUsable(workspace, false) || !checkMapShape(workspace))
        return false;

    std::vector<uint8_t> baseRom;
    if (!io::ReadWholeFile(basePath, baseRom)) {
        tell(workspace, "Run Map", "The base ROM <" + basePath + "> could not be read.");
        return false;
    }
    const std::optional<RomBlock> block = packMap(workspace, std::move(workingBuffer));
    if (!block)
        return false;

    std::string message;
    if (!io::WriteFileAtomically(outputPath, MergeRomImage(baseRom, block->bytes), message)) {
        tell(workspace, "Run Map",
             "The ROM image <" + outputPath + "> could not be written.\n\n" + message);
        return false;
    }
    return true;
}

bool RunMap(model::Workspace& workspace, const std::string& programFolder, bool romBasePresent) {
    if (!romBasePresent)
        return false;
    const std::string merged = MergedRomPath(programFolder);
    // The cache folder may not be there yet; a folder that cannot be made
    // shows as a file that cannot be written.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(merged).parent_path(), ignored);
    if (!AssembleRomImage(workspace, BaseRomPath(programFolder), merged))
        return false;
    if (!workspace.services.openWithAssociatedProgram(merged))
        tell(workspace, "Run Map",
             "The ROM image <" + merged +
                 "> was written, but no program could be started to open it.");
    return true;
}

} // namespace brixa::rom
