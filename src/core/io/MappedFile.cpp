#include "io/MappedFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brixa::io {

namespace {

const uint8_t kNoBytes[1] = {};

} // namespace

MappedFile::~MappedFile() {
    if (mapping_)
        ::munmap(mapping_, size_);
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
            // Page-cache pages can come in huge blocks, which a read maps
            // whole: megabytes ahead of the reader that release() would only
            // drop later. Small pages keep what is held near what is read.
            ::madvise(mapping, size_, MADV_NOHUGEPAGE);
        }
    } else if (ok) {
        data_ = kNoBytes;
    }
    ::close(fd);
    return ok;
}

void MappedFile::release(std::size_t offset) {
    if (!mapping_)
        return;
    const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
    const std::size_t end = std::min(offset, size_) / page * page;
    if (end <= released_)
        return;
    ::madvise(static_cast<uint8_t*>(mapping_) + released_, end - released_, MADV_DONTNEED);
    released_ = end;
}

} // namespace brixa::io
