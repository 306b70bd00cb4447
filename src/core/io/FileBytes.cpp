#include "io/FileBytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brixa::io {

namespace {

int& pendingWriteFaults() {
    static int count = 0;
    return count;
}

bool consumeWriteFault() {
    if (pendingWriteFaults() <= 0)
        return false;
    --pendingWriteFaults();
    return true;
}

// The path up to and including its last "/"; empty for a bare file name.
std::string folderPrefix(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string folderOf(const std::string& path) {
    const std::string prefix = folderPrefix(path);
    return prefix.empty() ? std::string(".") : prefix;
}

// A short name in the target's folder, so that it fits wherever the target's
// own name (up to 255 bytes) does; hidden, so a file left by a crash stays
// out of the way.
std::string temporaryPattern(const std::string& path) {
    return folderPrefix(path) + ".brixa-XXXXXX";
}

bool writeAll(int fd, const uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO; // no progress: give up rather than spin
            return false;
        }
        data += written;
        size -= std::size_t(written);
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced is no error.
void syncFolder(const std::string& path) {
    const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Keeps the mode of a file being replaced; a new file gets the usual one.
mode_t modeFor(const std::string& path) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0)
        return existing.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

void FailNextAtomicWrites(int count) {
    pendingWriteFaults() = count;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out) {
    out.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    struct stat info {};
    bool ok = ::fstat(::fileno(file), &info) == 0 && S_ISREG(info.st_mode);
    if (ok) {
        out.resize(std::size_t(info.st_size));
        ok = out.empty() || std::fread(out.data(), 1, out.size(), file) == out.size();
    }
    std::fclose(file);
    if (!ok)
        out.clear();
    return ok;
}

AtomicFileWriter::AtomicFileWriter(std::string path)
    : path_(std::move(path)), temporary_(temporaryPattern(path_)) {
    fd_ = ::mkstemp(temporary_.data());
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    ::fchmod(fd_, modeFor(path_));
    if (consumeWriteFault())
        error_ = ENOSPC;
}

AtomicFileWriter::~AtomicFileWriter() {
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temporary_.c_str());
    }
}

bool AtomicFileWriter::write(const uint8_t* data, std::size_t size) {
    if (fd_ < 0 || error_ != 0)
        return false;
    if (!writeAll(fd_, data, size))
        error_ = errno;
    return error_ == 0;
}

bool AtomicFileWriter::commit(std::string& message, AtomicWriteFailure* failure) {
    if (failure)
        *failure = AtomicWriteFailure::None;
    if (fd_ < 0) {
        message =
            "Could not create a temporary file beside " + path_ + ": " + std::strerror(error_);
        if (failure)
            *failure = AtomicWriteFailure::Create;
        return false;
    }
    int error = error_;
    if (error == 0 && ::fsync(fd_) != 0)
        error = errno;
    if (::close(fd_) != 0 && error == 0)
        error = errno;
    fd_ = -1;
    if (error == 0 && ::rename(temporary_.c_str(), path_.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary_.c_str());
        message = "Could not write " + path_ + ": " + std::strerror(error);
        if (failure)
            *failure = AtomicWriteFailure::Write;
        return false;
    }
    syncFolder(path_);
    return true;
}

bool WriteFileAtomically(const std::string& path, const uint8_t* data, std::size_t size,
                         std::string& message, AtomicWriteFailure* failure) {
    AtomicFileWriter writer(path);
    writer.write(data, size);
    return writer.commit(message, failure);
}

} // namespace brixa::io
