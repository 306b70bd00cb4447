/*
 * Takes write and remove jobs from callers into a queue and carries them out on one background
 * thread. The thread's loop, run(), takes the front job under mutex_, releases the mutex while
 * perform() works on the disk, and takes it again to mark the job done. The mutex guards the
 * queue, both flags and the failure text, so callers wait for it only briefly, whatever the disk
 * does.
 */
#include "app/RecoveryWriter.h"

#include "io/FileBytes.h"

#include <filesystem>
#include <utility>
#include <system_error>

namespace brixa::app {

RecoveryWriter::RecoveryWriter() : thread_([this] { run(); }) {}

RecoveryWriter::~RecoveryWriter() {
    {
        // Setting the flag under the mutex keeps it from falling between the thread's check and
        // its sleep, where the notification would be lost and join() would wait forever.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void RecoveryWriter::write(const RecoveryCopy& copy, io::FileContents contents) {
    // Declared outside the locked block, so the contents that were replaced are destroyed only
    // after the mutex is released.
    io::FileContents replaced;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Only the last job may be replaced, which keeps the order: after write A and remove B, a
        // new write C is queued behind B. The job being performed has already left the queue and
        // cannot be changed here.
        if (!jobs_.empty() && jobs_.back().isWrite) {
            jobs_.back().copy = copy;
            replaced = std::exchange(jobs_.back().contents, std::move(contents));
            return;
        }
        jobs_.push_back({true, copy, std::move(contents), {}});
    }
    wake_.notify_one();
}

void RecoveryWriter::remove(std::vector<std::string> paths) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back({false, {}, {}, std::move(paths)});
    }
    wake_.notify_one();
}

void RecoveryWriter::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    // An empty queue is not enough, since the job being performed is no longer in it.
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

bool RecoveryWriter::idle() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return jobs_.empty() && !busy_;
}

std::string RecoveryWriter::lastFailure() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return failure_;
}

void RecoveryWriter::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Stopping ends the loop only once the queue is empty, so jobs queued before destruction
        // are still performed.
        if (jobs_.empty()) {
            if (stopping_)
                return;
            continue;
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set under the same lock as the pop, so no caller sees an empty queue and an idle writer
        // while a job is in hand.
        busy_ = true;
        lock.unlock();
        perform(job);
        lock.lock();
        busy_ = false;
        if (jobs_.empty())
            idle_.notify_all();
    }
}

void RecoveryWriter::perform(Job& job) {
    std::error_code error;
    if (!job.isWrite) {
        for (const std::string& path : job.paths)
            std::filesystem::remove(path, error);
        return;
    }
    std::string message;
    const std::filesystem::path folder = std::filesystem::path(job.copy.copyPath).parent_path();
    std::filesystem::create_directories(folder, error);
    // Copies hold the user's work: only the user may read them.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, error);
    // The text file first: a copy is never in place without it, and a text
    // file whose copy never came is known for stale at the next start.
    const std::string record = EncodeRecoveryRecord(job.copy.record);
    // If the record cannot be written, && skips the copy and `message` tells about the record.
    const bool written =
        io::WriteFileAtomically(job.copy.recordPath,
                                reinterpret_cast<const uint8_t*>(record.data()), record.size(),
                                message) &&
        io::WriteFileAtomically(job.copy.copyPath, job.contents, message);
    // Releases the contents while the mutex is free; otherwise they would die with the job in
    // run(), which holds the lock by then.
    job.contents = nullptr;
    // run() unlocked the mutex before calling, so taking it here cannot deadlock. Remove jobs
    // return earlier and leave the last write's result standing.
    std::lock_guard<std::mutex> lock(mutex_);
    failure_ = written ? std::string() : message;
}

} // namespace brixa::app
