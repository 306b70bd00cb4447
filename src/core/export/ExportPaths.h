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

// Why `fileName` (placeholders already replaced) cannot be used for a file of
// the export into `folder`, or empty when it can: it must name a file (not ""
// or a name ending in "/", "." or ".."), stay inside the folder as text, and
// every folder it passes through that already exists must really lie inside
// the export folder, so no symbolic link below it leads elsewhere.
std::string ExportFileNameRefusal(const std::string& folder, const std::string& fileName);

// The raw form of a configured file name: its extension replaced by ".raw",
// or ".raw" appended when it has none.
std::string RawFileName(const std::string& fileName);

} // namespace brixa::exporting
