#pragma once

#include "app/Editor.h"

#include <string>

namespace brixa::app {

// The folder of a program path: everything before its last separator, with
// backslashes turned into forward slashes. Empty for a bare file name.
std::string ProgramFolderOf(const std::string& executablePath);

// The path of the running program, or `fallback` (usually argv[0]) when the
// system does not say.
std::string RunningProgramPath(const std::string& fallback);

// Where the program lies and whether "baseRom.gba" can be read there, which
// decides whether Run Map is offered.
StartupEnvironment FindStartupEnvironment(const std::string& executablePath);

// What runs before any window is made: the start-up settings are installed
// (so every value the view reads exists), the temporary files that
// interrupted saves left in the folders of the recent maps and in the
// recovery folder are removed and the environment is found. The window then makes the Editor with it, calls FrameCreated and ViewCreated
// (FrameCommands.h) as it builds itself, and opens the map named on the
// command line (MapPathFromArguments) with OpenMapFile.
StartupEnvironment PrepareStartup(platform::SettingsStore& settings,
                                  const std::string& executablePath);

} // namespace brixa::app
