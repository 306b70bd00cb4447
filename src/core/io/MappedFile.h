#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace brixa::io {

// A regular file mapped read-only into memory, so that reading it needs no
// copy of its bytes. Pages that have been read can be handed back as the
// reader moves on. Large runs that are copied out anyway are better read with
// copy(): a fault on the mapping maps the whole block the system caches the
// file in (up to megabytes for a file just written), far ahead of the reader.
class MappedFile {
public:
    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    // False when the file cannot be opened or mapped, or is no regular file
    // (a folder or a device is refused rather than read).
    bool open(const std::string& path);
    // Why the last open failed, as an errno value: EISDIR for a folder,
    // ENODEV for another file that is no regular one.
    int error() const { return error_; }

    const uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }

    // The bytes before `offset` will not be read again: their pages are
    // dropped from memory (the file itself is untouched).
    void release(std::size_t offset);

    // Copies `count` bytes from `offset` into `out` from the file itself,
    // without mapping them into this process. False when the file cannot be
    // read there (it may have been cut short since it was opened).
    bool copy(std::size_t offset, uint8_t* out, std::size_t count) const;

private:
    const uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    void* mapping_ = nullptr;
    std::size_t released_ = 0;
    int descriptor_ = -1;
    int error_ = 0;
};

} // namespace brixa::io
