#include "rom/RomAssembly.h"

#include "base/Allocation.h"
#include "io/FileBytes.h"
#include "rom/RomPacking.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace brixa::rom {

namespace {

using platform::MessageButtons;
using platform::MessageIcon;

void tell(model::Workspace& workspace, const std::string& action, const std::string& text,
          MessageIcon icon = MessageIcon::Warning) {
    workspace.services.messageBox(workspace.caption(action), text, icon, MessageButtons::Ok);
}

std::string pathInFolder(const std::string& folder, const char* name) {
    // Blanks around the folder are dropped and a missing slash is added, so " /opt/x " with
    // "a.gba" gives "/opt/x/a.gba". A blank folder gives the bare name, which the system resolves
    // against the current directory.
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
    // Lower-case digits without a prefix: 26 becomes "1a". The cast is there because %x expects an
    // unsigned value.
    std::snprintf(text, sizeof(text), "%x", unsigned(value));
    return text;
}

void tellRefusal(model::Workspace& workspace, const RomRefusal& refusal) {
    tell(workspace, refusal.action, refusal.text, refusal.icon);
}

void tellDataErrors(model::Workspace& workspace, const RomPacking& packing) {
    if (packing.paletteErrorCount == 0 && packing.tileErrorCount == 0)
        return;
    workspace.services.beep(240, 5);
    tell(workspace, "Export Map Errors!",
         "Data errors were encountered while processing your map for exporting.  The "
         "mapwill most likely not run correctly.\n\nPalette Error Code: " +
             hex(packing.paletteErrorCount) + "\nTile Error Code: " + hex(packing.tileErrorCount),
         MessageIcon::Information);
}

// The program the desktop has for the image, else an emulator from the
// distribution that takes an image on its command line.
bool openInEmulator(platform::Services& services, const std::string& image) {
    if (services.openWithAssociatedProgram(image))
        return true;
    // Tried in order, and the first that starts ends the search.
    for (const char* program : {"mgba-qt", "mgba"})
        if (services.startProgram(program, {image}))
            return true;
    return false;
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
    // Only an absolute path counts. An unset, empty or relative value falls through to HOME, and
    // when that fails the same test the result is empty, which MergedRomPath checks for.
    if (cache && cache[0] == '/')
        return std::string(cache) + "/brixa";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.cache/brixa";
    return {};
}

// Whether Run Map may write beside the base ROM there: only in a folder of
// the user's own, as a build tree is. Not under a system prefix, not in a
// folder someone else owns (root's own installed files among them), not in
// one the running program cannot write. The check is made with the rights
// the program runs with, as the write will be.
bool isUsersOwnFolder(const std::string& folder) {
    for (const char* system : {"/usr/", "/opt/"})
        if (folder.rfind(system, 0) == 0)
            return false;
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

} // namespace

std::string BaseRomPath(const std::string& programFolder) {
    const std::string beside = pathInFolder(programFolder, kBaseRomName);
    if (canRead(beside))
        return beside;
    // Normalizing removes the "..", so a program folder of /usr/bin gives
    // /usr/share/brixa/baseRom.gba.
    const std::string installed =
        std::filesystem::path(pathInFolder(programFolder, kInstalledDataFolder) + "/" +
                              kBaseRomName)
            .lexically_normal()
            .string();
    // With neither file readable the path beside the program is returned, so callers always get a
    // path and must find out for themselves whether it can be read.
    return canRead(installed) ? installed : beside;
}

std::string MergedRomPath(const std::string& programFolder) {
    const std::string base = BaseRomPath(programFolder);
    const std::filesystem::path beside =
        std::filesystem::path(base).replace_filename(kMergedRomName);
    // An installed data folder never takes it: uninstalling would leave the
    // image and the emulator's save file behind.
    const bool installed = base != pathInFolder(programFolder, kBaseRomName);
    const std::string cache = userCacheFolder();
    if ((!installed && isUsersOwnFolder(beside.parent_path().string())) || cache.empty())
        return beside.string();
    return cache + "/" + kMergedRomName;
}

bool IsRunMapAvailable(const std::string& programFolder) {
    return canRead(BaseRomPath(programFolder));
}

bool AssembleRomImage(model::Workspace& workspace, const std::string& basePath,
                      const std::string& outputPath, RomStart start, compress::Choice chunks) {
    std::vector<uint8_t> workingBuffer;
    if (!base::resizeChecked(workingBuffer, kRomDataLimit)) {
        tell(workspace, "Low Memory",
             "There is not enough free memory to allocate a scratch pad for the export "
             "process.\n\nClosing down other applications may allow you to export correctly.");
        return false;
    }
    RomPacking packing;
    {
        platform::ScopedWaitCursor wait(workspace.services);
        packing = PackMapForRom(workspace.project, workspace.registry, start,
                                std::move(workingBuffer), chunks);
    }
    if (packing.refusal) {
        tellRefusal(workspace, *packing.refusal);
        return false;
    }
    std::vector<uint8_t> baseRom;
    if (!io::ReadWholeFile(basePath, baseRom)) {
        tell(workspace, "Run Map", "The base ROM <" + basePath + "> could not be read.");
        return false;
    }
    tellDataErrors(workspace, packing);

    std::string message;
    if (!io::WriteFileAtomically(outputPath, MergeRomImage(baseRom, packing.block.bytes),
                                 message)) {
        tell(workspace, "Run Map",
             "The ROM image <" + outputPath + "> could not be written.\n\n" + message);
        return false;
    }
    return true;
}

bool RunMap(model::Workspace& workspace, const std::string& programFolder, bool romBasePresent,
            RomStart start) {
    if (!romBasePresent)
        return false;
    const std::string merged = MergedRomPath(programFolder);
    // The cache folder may not be there yet; a folder that cannot be made
    // shows as a file that cannot be written.
    std::error_code ignored;
    // Must come before the assembly, which writes into this folder.
    std::filesystem::create_directories(std::filesystem::path(merged).parent_path(), ignored);
    if (!AssembleRomImage(workspace, BaseRomPath(programFolder), merged, start))
        return false;
    // A failed start is only reported. The result stays true because it stands for the written
    // image, not for a running emulator.
    if (!openInEmulator(workspace.services, merged))
        tell(workspace, "Run Map",
             "No program could be started to run the map: the desktop has none for ROM images "
             "and neither mgba-qt nor mgba was found.  Install the emulator (sudo apt-get "
             "install mgba-qt) and run the map again.\n\nThe ROM image was written to <" +
                 merged + ">.");
    return true;
}

} // namespace brixa::rom
