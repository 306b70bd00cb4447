#include "app/Startup.h"

#include "app/RecentFiles.h"
#include "app/RecoveryFiles.h"
#include "base/SettingsTable.h"
#include "io/FileBytes.h"
#include "rom/RomAssembly.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace brixa::app {

std::string ProgramFolderOf(const std::string& executablePath) {
    std::string path = executablePath;
    // "C:\brixa\brixa.exe" gives "C:/brixa".
    std::replace(path.begin(), path.end(), '\\', '/');
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return {};
    // A program at the top of the tree lies in "/", not in the current folder.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string RunningProgramPath(const std::string& fallback) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // read_symlink reports failure through the error code instead of throwing, which leads to the
    // fallback.
    return error || self.empty() ? fallback : self.string();
}

StartupEnvironment FindStartupEnvironment(const std::string& executablePath) {
    StartupEnvironment environment;
    environment.programFolder = ProgramFolderOf(executablePath);
    environment.romBasePresent = rom::IsRunMapAvailable(environment.programFolder);
    return environment;
}

StartupEnvironment PrepareStartup(platform::SettingsStore& settings,
                                  const std::string& executablePath) {
    base::InstallDefaultSettings(settings);
    // Saves that were interrupted left their temporary files beside the maps,
    // recovery copies theirs in the recovery folder. A file a running editor
    // is writing is locked and stays.
    std::set<std::string> folders{RecoveryFolder() + "/"};
    for (const std::string& map : RecentFiles(settings).entries())
        folders.insert(io::FolderOf(map));
    for (const std::string& folder : folders)
        io::RemoveOrphanedTemporaries(folder);
    return FindStartupEnvironment(executablePath);
}

} // namespace brixa::app
