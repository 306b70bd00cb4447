#pragma once

#include "base/ByteWriter.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace brixa::io {

// Reads a whole regular file; false when it cannot be opened or read (a
// folder or a device is refused rather than read).
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out);

// Which step of an atomic write went wrong.
enum class AtomicWriteFailure {
    None,
    Create, // no temporary file could be made in the target's folder (`message` says why)
    Write,  // writing, flushing, closing or renaming failed
};

// Writes a file's bytes into the streaming writer it is given.
using FileContents = std::function<void(base::ByteWriter& out)>;

// The buffer a streamed write goes through.
inline constexpr std::size_t kWriteBufferSize = std::size_t(1) << 20;

// Writes the contents to a temporary file beside `path` (".brixa-" and six
// characters, hidden, in the same folder) through a buffer of
// kWriteBufferSize, flushes it to disk and renames it over `path`, so the
// previous file survives any failure. The temporary file is locked (flock)
// while it is written, and a successful write removes the temporary files
// that interrupted writes left in the folder. On failure the temporary file
// is removed, `message` says what went wrong and `failure` (when given)
// which step it was.
bool WriteFileAtomically(const std::string& path, const FileContents& contents,
                         std::string& message, AtomicWriteFailure* failure = nullptr);
bool WriteFileAtomically(const std::string& path, const uint8_t* data, std::size_t size,
                         std::string& message, AtomicWriteFailure* failure = nullptr);
inline bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                                std::string& message, AtomicWriteFailure* failure = nullptr) {
    return WriteFileAtomically(path, bytes.data(), bytes.size(), message, failure);
}

// The same, for a file written in parts: the parts go to the temporary file
// as they come, and commit() flushes, closes and renames it as above. A
// writer dropped without commit() removes its temporary file. After the
// first failed write the others do nothing, and commit() reports it.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::string path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool write(const uint8_t* data, std::size_t size);
    bool commit(std::string& message, AtomicWriteFailure* failure = nullptr);

private:
    // Writes of at least this many bytes start going to disk at once.
    static constexpr std::size_t kEarlyWritebackFrom = std::size_t(256) << 10;

    std::string path_;
    std::string temporary_;
    int fd_ = -1;
    int error_ = 0;
    std::size_t written_ = 0;
};

// Removes the temporary files of atomic writes in the folder that no
// process holds locked: what writes that were interrupted (a crash, a kill)
// left behind. A file a running write holds is never touched. Returns the
// number removed.
int RemoveOrphanedTemporaries(const std::string& folder);

// The folder part of a path with its final "/" ("." for a bare file name).
std::string FolderOf(const std::string& path);

// Test hook: the next `count` atomic writes fail as if the disk were full.
void FailNextAtomicWrites(int count);

// Test hook: called after each step of an atomic write (temporary file made,
// each part written, flushed, renamed, folder synced), on the writing
// thread; an empty function removes it.
void SetAtomicWriteStepHook(std::function<void()> hook);

} // namespace brixa::io
