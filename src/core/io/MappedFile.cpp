/*
 * Gives read access to a regular file in two ways: a private read-only mapping of the whole file,
 * and copy(), which reads through the descriptor kept open beside it. open() has to succeed first;
 * it sets the size that release() and copy() limit themselves to. Mapping and descriptor are then
 * held until the destructor.
 */
#include "io/MappedFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brixa::io {

namespace {

// mmap refuses a length of 0, so an empty file gets this address: data() is then non-null with a
// size of 0.
const uint8_t kNoBytes[1] = {};

} // namespace

MappedFile::~MappedFile() {
    if (mapping_)
        ::munmap(mapping_, size_);
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

bool MappedFile::open(const std::string& path) {
    error_ = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error_ = errno;
        return false;
    }
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0;
    if (!ok)
        error_ = errno;
    else if (!S_ISREG(info.st_mode)) {
        ok = false;
        error_ = S_ISDIR(info.st_mode) ? EISDIR : ENODEV;
    }
    if (ok && info.st_size > 0) {
        void* mapping = ::mmap(nullptr, std::size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        ok = mapping != MAP_FAILED;
        if (!ok)
            error_ = errno;
        if (ok) {
            mapping_ = mapping;
            size_ = std::size_t(info.st_size);
            data_ = static_cast<const uint8_t*>(mapping);
            ::madvise(mapping, size_, MADV_SEQUENTIAL);
        }
    } else if (ok) {
        data_ = kNoBytes;
    }
    if (ok)
        descriptor_ = fd; // kept for copy()
    else
        ::close(fd);
    return ok;
}

void MappedFile::release(std::size_t offset) {
    if (!mapping_)
        return;
    const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
    // Rounded down, since the page holding `offset` still has unread bytes: with 4096-byte pages,
    // 10000 gives 8192.
    const std::size_t end = std::min(offset, size_) / page * page;
    if (end <= released_)
        return;
    ::madvise(static_cast<uint8_t*>(mapping_) + released_, end - released_, MADV_DONTNEED);
    released_ = end;
}

bool MappedFile::copy(std::size_t offset, uint8_t* out, std::size_t count) const {
    if (descriptor_ < 0 || offset > size_ || count > size_ - offset)
        return false;
    while (count > 0) {
        const ssize_t read = ::pread(descriptor_, out, count, off_t(offset));
        if (read < 0 && errno == EINTR)
            continue;
        // 0 means the file now ends earlier than when it was opened; without this test the loop
        // would not finish.
        if (read <= 0)
            return false;
        out += read;
        offset += std::size_t(read);
        count -= std::size_t(read);
    }
    return true;
}

} // namespace brixa::io
