#pragma once

#include <cstddef>
#include <cstdint>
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

// Writes the bytes to a temporary file beside `path` (a short hidden name in
// the same folder), flushes it to disk and renames it over `path`, so the
// previous file survives any failure. On
// failure the temporary file is removed, `message` says what went wrong and
// `failure` (when given) which step it was.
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
    std::string path_;
    std::string temporary_;
    int fd_ = -1;
    int error_ = 0;
};

// Test hook: the next `count` atomic writes fail as if the disk were full.
void FailNextAtomicWrites(int count);

} // namespace brixa::io
