#include "io/FileBytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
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

std::function<void()>& stepHook() {
    static std::function<void()> hook;
    return hook;
}

void stepDone() {
    if (stepHook())
        stepHook()();
}

// The path up to and including its last "/"; empty for a bare file name.
std::string folderPrefix(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

constexpr char kTemporaryPrefix[] = ".brixa-";
constexpr std::size_t kTemporaryNameLength = sizeof(kTemporaryPrefix) - 1 + 6;

// A short name in the target's folder, so that it fits wherever the target's
// own name (up to 255 bytes) does; hidden, so a file left by a crash stays
// out of the way.
std::string temporaryPattern(const std::string& path) {
    return folderPrefix(path) + kTemporaryPrefix + "XXXXXX";
}

bool isTemporaryName(const char* name) {
    return std::strncmp(name, kTemporaryPrefix, sizeof(kTemporaryPrefix) - 1) == 0 &&
           std::strlen(name) == kTemporaryNameLength;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A new temporary file beside `path`, locked. The lock comes after the file
// was made, so a clean-up in another process may have seen it unlocked and
// removed it in between: then it is made again. A file system without locks
// gets the file unlocked (and its clean-up, unable to lock, removes nothing).
int createLockedTemporary(const std::string& path, std::string& temporary) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = temporaryPattern(path);
        const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
        if (fd < 0)
            return -1;
        if (::flock(fd, LOCK_EX) != 0)
            return fd;
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) == 0 && ::lstat(temporary.c_str(), &named) == 0 &&
            sameFile(opened, named))
            return fd;
        ::close(fd);
    }
    errno = EAGAIN;
    return -1;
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
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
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

std::string FolderOf(const std::string& path) {
    const std::string prefix = folderPrefix(path);
    return prefix.empty() ? std::string(".") : prefix;
}

int RemoveOrphanedTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return 0;
    const int folderFd = ::dirfd(dir);
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryName(entry->d_name))
            continue;
        const int fd =
            ::openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Locked means a write is under way; only a file still under that
        // name once the lock is ours is removed.
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(folderFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            sameFile(opened, named) && ::unlinkat(folderFd, entry->d_name, 0) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}

void FailNextAtomicWrites(int count) {
    pendingWriteFaults() = count;
}

void SetAtomicWriteStepHook(std::function<void()> hook) {
    stepHook() = std::move(hook);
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

AtomicFileWriter::AtomicFileWriter(std::string path) : path_(std::move(path)) {
    fd_ = createLockedTemporary(path_, temporary_);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    ::fchmod(fd_, modeFor(path_));
    if (consumeWriteFault())
        error_ = ENOSPC;
    stepDone();
}

AtomicFileWriter::~AtomicFileWriter() {
    if (fd_ >= 0) {
        ::unlink(temporary_.c_str());
        ::close(fd_);
    }
}

bool AtomicFileWriter::write(const uint8_t* data, std::size_t size) {
    if (fd_ < 0 || error_ != 0)
        return false;
    if (!writeAll(fd_, data, size)) {
        error_ = errno;
        stepDone();
        return false;
    }
    // The disk is set to work on what has been written while the rest is
    // made, so that the flush in commit() waits for little more than the
    // last part. A system that cannot do so leaves it all to the flush.
    if (size >= kEarlyWritebackFrom)
        ::sync_file_range(fd_, off_t(written_), off_t(size), SYNC_FILE_RANGE_WRITE);
    written_ += size;
    stepDone();
    return true;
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
    stepDone();
    // Renamed while still open, so the lock covers the file until it has its
    // own name and no clean-up can take it for a left-over.
    if (error == 0 && ::rename(temporary_.c_str(), path_.c_str()) != 0)
        error = errno;
    stepDone();
    if (error != 0)
        ::unlink(temporary_.c_str());
    // The data is on disk already; what close reports changes nothing.
    ::close(fd_);
    fd_ = -1;
    if (error != 0) {
        message = "Could not write " + path_ + ": " + std::strerror(error);
        if (failure)
            *failure = AtomicWriteFailure::Write;
        return false;
    }
    syncFolder(path_);
    stepDone();
    RemoveOrphanedTemporaries(FolderOf(path_));
    return true;
}

bool WriteFileAtomically(const std::string& path, const uint8_t* data, std::size_t size,
                         std::string& message, AtomicWriteFailure* failure) {
    AtomicFileWriter writer(path);
    writer.write(data, size);
    return writer.commit(message, failure);
}

bool WriteFileAtomically(const std::string& path, const FileContents& contents,
                         std::string& message, AtomicWriteFailure* failure) {
    AtomicFileWriter file(path);
    base::ByteWriter out(
        [&file](const uint8_t* bytes, std::size_t count) { return file.write(bytes, count); },
        kWriteBufferSize);
    contents(out);
    out.flush();
    return file.commit(message, failure);
}

} // namespace brixa::io
