#pragma once

#include <string>

namespace brixa::exporting {

// The folder as the export uses it: backslashes turned into slashes and
// exactly one trailing slash (a folder that already ends in one gets none).
std::string NormaliseExportFolder(const std::string& folder);

// The export folder offered before the user has chosen one: the home folder.
std::string DefaultExportFolder();

// True when `fileName` (placeholders already replaced) names a place inside
// the export folder: it is relative and no ".." climbs above the folder.
// Sub-folders below it are fine.
bool StaysInsideExportFolder(const std::string& fileName);

// The refusal shown for a file name that would leave the export folder.
std::string EscapingFileNameMessage(const std::string& fileName);

// The raw form of a configured file name: its extension replaced by ".raw",
// or ".raw" appended when it has none.
std::string RawFileName(const std::string& fileName);

} // namespace brixa::exporting
