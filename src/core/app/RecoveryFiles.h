#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brixa::app {

// Where recovery copies live: $XDG_STATE_HOME/brixa/recovery, or
// ~/.local/state/brixa/recovery when that variable is unset or not absolute.
std::string RecoveryFolder();

// One running program, told apart from a later one that got the same
// process id by the time the system started it.
struct ProcessIdentity {
    int64_t pid = 0;
    uint64_t startTime = 0;
    friend bool operator==(const ProcessIdentity&, const ProcessIdentity&) = default;
};

ProcessIdentity ThisProcess();
// The process with that id as it runs now (start time 0 when there is none).
ProcessIdentity IdentityOf(int64_t pid);
// Whether that process is still running.
bool IsRunning(const ProcessIdentity& process);

// What the text file beside a recovery copy says.
struct RecoveryRecord {
    std::string mapPath; // empty: the map was never saved
    int64_t savedAt = 0; // seconds since 1970, UTC
    ProcessIdentity owner;
};

// The copy of one program's map and the text file beside it.
struct RecoveryCopy {
    std::string copyPath;
    std::string recordPath;
    RecoveryRecord record;
};

// The file names a process's copy gets in `folder`.
RecoveryCopy RecoveryCopyOf(const std::string& folder, const ProcessIdentity& owner);

std::string EncodeRecoveryRecord(const RecoveryRecord& record);
std::optional<RecoveryRecord> DecodeRecoveryRecord(const std::string& text);

// The map path a copy's own header holds (cut at 256 bytes by the file
// layout); empty when the file is not a map of the written version.
std::string MapPathStoredIn(const std::string& copyPath);

// What the folder holds. A copy is written after its text file and removed
// before it, so an editor stopped at any moment leaves one of three states:
// both files (a copy to offer), a text file alone (its copy never came or
// already went: stale), or, from versions that wrote the copy first, a copy
// alone, offered too with the record its name and its header give.
struct RecoveryFolderContents {
    std::vector<RecoveryCopy> copies; // oldest first
    std::vector<RecoveryCopy> staleRecords;
};
RecoveryFolderContents ReadRecoveryFolder(const std::string& folder);

} // namespace brixa::app
