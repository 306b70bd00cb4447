#pragma once

#include "model/Workspace.h"

#include <string>

namespace brixa::rom {

inline constexpr const char* kBaseRomName = "baseRom.gba";
inline constexpr const char* kMergedRomName = "mergedRom.gba";

// "<folder>/baseRom.gba" and "<folder>/mergedRom.gba" for the program folder
// (the folder of the running executable).
std::string BaseRomPath(const std::string& programFolder);
std::string MergedRomPath(const std::string& programFolder);

// Run Map exists only when the base ROM in the program folder can be read.
bool IsRunMapAvailable(const std::string& programFolder);

// Reduces and packs the map and writes `basePath`'s bytes with the block
// appended to `outputPath` (replacing it only once all is written). Every
// refusal and failure is told to the user before anything is written; data
// errors are reported and the image is still written. True when written.
bool AssembleRomImage(model::Workspace& workspace, const std::string& basePath,
                      const std::string& outputPath);

// The Run Map command: assembles "mergedRom.gba" beside the base ROM and opens
// it with the program the desktop associates with it. Does nothing when the
// base ROM was not there at start-up. True when the image was written.
bool RunMap(model::Workspace& workspace, const std::string& programFolder, bool romBasePresent);

} // namespace brixa::rom
