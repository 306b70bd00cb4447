/*
 * Names, encodes, finds and lists the pairs of files that hold recovery copies, and tells whether
 * the process that owns a pair still runs. A pair shares one stem made of the owner's process id
 * and start time, so the owner can be read from the name alone when the text file is gone.
 * RecoveryCopyOf builds that stem and ReadRecoveryFolder takes it apart, so the two must agree on
 * its form. EncodeRecoveryRecord and DecodeRecoveryRecord must likewise agree on the keys and the
 * escaping of the text file. Nothing here keeps state between calls; the disk and /proc are read
 * anew each time.
 */
#include "app/RecoveryFiles.h"

#include "io/FileBytes.h"
#include "io/MapFileFormat.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace brixa::app {

namespace {

constexpr const char* kRecordHeading = "Brixa recovery copy";
constexpr const char* kCopyPrefix = "copy-";

// The 22nd field of /proc/<pid>/stat: when the process started, in clock
// ticks after boot. 0 when it cannot be read; `zombie` tells a process that
// has ended but was not yet collected by its parent.
uint64_t startTimeOf(int64_t pid, bool* zombie = nullptr) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name in parentheses may hold blanks; the fields follow its end.
    const std::size_t close = text.rfind(')');
    // An unreadable stat file gives an empty text, which ends here with 0 and leaves `zombie` as
    // the caller set it.
    if (close == std::string::npos)
        return 0;
    std::istringstream fields(text.substr(close + 1));
    std::string field;
    // Fields 1 and 2, the id and the command name, lie before the parenthesis, so counting starts
    // at 3. In "42 (my app) S 1 ..." the first word read is "S", the state.
    for (int index = 3; index <= 22 && fields >> field; ++index) {
        if (index == 3 && zombie)
            *zombie = field == "Z";
        if (index == 22)
            return std::strtoull(field.c_str(), nullptr, 10);
    }
    return 0;
}

// "\" and line ends escaped, so any path fits on one line.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// Undoes escaped(). Because the backslash itself is doubled there, a path holding a real backslash
// followed by "n" is stored with two backslashes and comes back as those two characters, not as a
// line end.
std::string unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone backslash at the very end has nothing to escape and is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

std::string utcText(int64_t seconds) {
    const std::time_t time = std::time_t(seconds);
    std::tm parts {};
    // The reentrant form fills a local struct; RecoveryWriter encodes records on its own thread,
    // where gmtime's shared buffer could be overwritten by another thread.
    gmtime_r(&time, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &parts);
    return text;
}

} // namespace

std::string RecoveryFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/')
        return std::string(state) + "/brixa/recovery";
    // With HOME unset or empty the folder becomes /tmp/.local/state/brixa/recovery.
    const char* home = std::getenv("HOME");
    return std::string(home && home[0] ? home : "/tmp") + "/.local/state/brixa/recovery";
}

ProcessIdentity ThisProcess() {
    return IdentityOf(::getpid());
}

ProcessIdentity IdentityOf(int64_t pid) {
    return {pid, startTimeOf(pid)};
}

bool IsRunning(const ProcessIdentity& process) {
    // kill() takes 0 and negative ids for process groups, so they must not reach it.
    if (process.pid <= 0)
        return false;
    // Signal 0 delivers nothing and only checks that the process exists. EPERM means that it does
    // exist but belongs to another user, so it counts as running.
    if (::kill(pid_t(process.pid), 0) != 0 && errno != EPERM)
        return false;
    // Without /proc the id alone has to do.
    bool zombie = false;
    const uint64_t started = startTimeOf(process.pid, &zombie);
    if (zombie)
        return false;
    // A start time of 0 on either side means unknown, and then the id decides. Otherwise both must
    // match: a record of pid 4200 started at 900 is not running if pid 4200 now shows 5000.
    return started == 0 || process.startTime == 0 || started == process.startTime;
}

// Process 4200 started at 900 gets copy-4200-900.brx and copy-4200-900.txt. Only the owner is
// filled in; the map path and the time are left for the caller to set.
RecoveryCopy RecoveryCopyOf(const std::string& folder, const ProcessIdentity& owner) {
    const std::string stem = folder + "/" + kCopyPrefix + std::to_string(owner.pid) + "-" +
                             std::to_string(owner.startTime);
    RecoveryCopy copy;
    copy.copyPath = stem + ".brx";
    copy.recordPath = stem + ".txt";
    copy.record.owner = owner;
    return copy;
}

std::string EncodeRecoveryRecord(const RecoveryRecord& record) {
    std::string text = std::string(kRecordHeading) + "\n";
    if (record.mapPath.empty())
        text += "map: never saved\n";
    else
        text += "map: " + escaped(record.mapPath) + "\n";
    // The date in parentheses is for people; decoding reads the number and stops at the blank
    // after it.
    text += "time: " + std::to_string(record.savedAt) + " (" + utcText(record.savedAt) + ")\n";
    text += "pid: " + std::to_string(record.owner.pid) + "\n";
    text += "started: " + std::to_string(record.owner.startTime) + "\n";
    return text;
}

// Needs the heading, a map line and a positive pid. Unknown keys and lines without ": " are passed
// over, and a missing time or start time stays 0, which IsRunning takes as unknown.
std::optional<RecoveryRecord> DecodeRecoveryRecord(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kRecordHeading)
        return std::nullopt;
    RecoveryRecord record;
    bool hasMap = false;
    bool hasPid = false;
    while (std::getline(lines, line)) {
        // The first ": " splits the line, so a path that contains ": " itself stays whole in the
        // value.
        const std::size_t colon = line.find(": ");
        if (colon == std::string::npos)
            continue;
        const std::string key = line.substr(0, colon);
        const std::string value = line.substr(colon + 2);
        if (key == "map") {
            hasMap = true;
            record.mapPath = value == "never saved" ? std::string() : unescaped(value);
        } else if (key == "time") {
            record.savedAt = std::strtoll(value.c_str(), nullptr, 10);
        } else if (key == "pid") {
            hasPid = true;
            record.owner.pid = std::strtoll(value.c_str(), nullptr, 10);
        } else if (key == "started") {
            record.owner.startTime = std::strtoull(value.c_str(), nullptr, 10);
        }
    }
    if (!hasMap || !hasPid || record.owner.pid <= 0)
        return std::nullopt;
    return record;
}

std::string MapPathStoredIn(const std::string& copyPath) {
    // The magic, the unoptimised byte, two identifiers and three flags come first.
    constexpr std::size_t kPathOffset = io::kMagicSize + 1 + 4 + 4 + 3;
    constexpr std::size_t kPathSize = 256;
    std::ifstream file(copyPath, std::ios::binary);
    std::string head(kPathOffset + kPathSize, '\0');
    file.read(head.data(), std::streamsize(head.size()));
    // A file shorter than the header and path field gives fewer bytes than asked for and counts as
    // no map, as does one that starts with neither of the two accepted magics.
    if (std::size_t(file.gcount()) != head.size() ||
        (head.compare(0, io::kMagicSize, io::MagicForVersion(io::kMapVersionWritten)) != 0 &&
         head.compare(0, io::kMagicSize, io::MagicForVersion(io::kBackgroundMapVersion)) != 0))
        return {};
    const std::string path = head.substr(kPathOffset, kPathSize);
    // A path that fills all 256 bytes has no NUL; find then gives npos and the whole field is
    // taken.
    return path.substr(0, path.find('\0'));
}

RecoveryFolderContents ReadRecoveryFolder(const std::string& folder) {
    RecoveryFolderContents contents;
    std::error_code error;
    // With the error code passed, a folder that is missing or cannot be opened gives an empty list
    // instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::filesystem::path& path = entry.path();
        const std::string name = path.filename().string();
        if (name.rfind(kCopyPrefix, 0) != 0 || !entry.is_regular_file(error))
            continue;
        if (path.extension() == ".txt") {
            std::vector<uint8_t> bytes;
            if (!io::ReadWholeFile(path.string(), bytes))
                continue;
            const std::optional<RecoveryRecord> record =
                DecodeRecoveryRecord(std::string(bytes.begin(), bytes.end()));
            if (!record)
                continue;
            RecoveryCopy copy;
            copy.recordPath = path.string();
            copy.copyPath = std::filesystem::path(path).replace_extension(".brx").string();
            copy.record = *record;
            // The record decides what is looked for: with its .brx present the pair is offered,
            // without it the record is stale.
            if (std::filesystem::is_regular_file(copy.copyPath, error))
                contents.copies.push_back(copy);
            else
                contents.staleRecords.push_back(copy);
        } else if (path.extension() == ".brx") {
            const std::string recordPath =
                std::filesystem::path(path).replace_extension(".txt").string();
            // A copy with a text file beside it belongs to the branch above; skipping it here
            // keeps a pair from being listed twice.
            if (std::filesystem::exists(recordPath, error))
                continue;
            // "copy-<pid>-<start time>.brx"
            const std::string stem = path.stem().string().substr(std::strlen(kCopyPrefix));
            const std::size_t dash = stem.find('-');
            if (dash == std::string::npos)
                continue;
            char* end = nullptr;
            const long long pid = std::strtoll(stem.c_str(), &end, 10);
            // The number must end exactly at the dash. "4200-900" parses to 4200 and stops at
            // index 4, where the dash is; "x-900" parses nothing and is skipped.
            if (end != stem.c_str() + dash || pid <= 0)
                continue;
            RecoveryCopy copy;
            copy.copyPath = path.string();
            copy.recordPath = recordPath;
            copy.record.owner = {pid, std::strtoull(stem.c_str() + dash + 1, nullptr, 10)};
            copy.record.mapPath = MapPathStoredIn(copy.copyPath);
            // Without a record the file's modification time stands in for the time of saving. If
            // it cannot be read the time stays 0 and the copy sorts first.
            struct stat info {};
            if (::stat(copy.copyPath.c_str(), &info) == 0)
                copy.record.savedAt = int64_t(info.st_mtime);
            contents.copies.push_back(copy);
        }
    }
    // Directory order is unspecified, so the copies are sorted by time here; stale records keep
    // the order in which they were met.
    std::sort(contents.copies.begin(), contents.copies.end(),
              [](const RecoveryCopy& a, const RecoveryCopy& b) {
                  return a.record.savedAt < b.record.savedAt;
              });
    return contents;
}

} // namespace brixa::app
