#pragma once

#include "model/Workspace.h"
#include "rom/RomImage.h"

#include <string>

namespace brixa::rom {

inline constexpr const char* kBaseRomName = "baseRom.gba";
inline constexpr const char* kMergedRomName = "mergedRom.gba";

// Where the installed program keeps the base ROM, relative to the program
// folder: <prefix>/share/brixa beside <prefix>/bin.
inline constexpr const char* kInstalledDataFolder = "../share/brixa";

// The base ROM for the program folder (the folder of the running executable):
// "<folder>/baseRom.gba", as in a build tree; when that is missing and the
// installed data folder holds one, that one.
std::string BaseRomPath(const std::string& programFolder);
// Where Run Map writes: "mergedRom.gba" beside the base ROM when that folder
// is the user's own (a build tree: owned by the user, writable, not under
// /usr or /opt). Otherwise (an installed program, run by a user or by root)
// the user's cache folder: $XDG_CACHE_HOME/brixa, else ~/.cache/brixa.
std::string MergedRomPath(const std::string& programFolder);

// Run Map exists only when the base ROM in the program folder can be read.
bool IsRunMapAvailable(const std::string& programFolder);

// Reduces and packs the map and writes `basePath`'s bytes with the block
// appended to `outputPath` (replacing it only once all is written). Every
// refusal and failure is told to the user before anything is written; data
// errors are reported and the image is still written. The console starts
// showing the map at `start`. Streamed layers' chunks are stored as `chunks`
// says. True when written.
bool AssembleRomImage(model::Workspace& workspace, const std::string& basePath,
                      const std::string& outputPath, RomStart start = {},
                      compress::Choice chunks = kRomChunkCompression);

// The Run Map command: assembles "mergedRom.gba" (at MergedRomPath) and opens
// it with the program the desktop associates with it, or else with mgba-qt or
// mgba from the PATH or the games folders; when none starts, says what to
// install and where the image is. Does nothing when the base ROM was not
// there at start-up. The console starts at `start` (where the map view is).
// True when the image was written.
bool RunMap(model::Workspace& workspace, const std::string& programFolder, bool romBasePresent,
            RomStart start = {});

} // namespace brixa::rom
