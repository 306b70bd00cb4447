#pragma once

#include "app/RecoveryFiles.h"
#include "io/FileBytes.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace brixa::app {

// Writes recovery copies on a thread of its own, so the window never waits
// for the disk. Jobs run one at a time in the order given.
class RecoveryWriter {
public:
    RecoveryWriter();
    // Finishes what is queued, then ends the thread.
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter&) = delete;
    RecoveryWriter& operator=(const RecoveryWriter&) = delete;

    // Writes the copy's record, then the map file that `contents` streams
    // (on this writer's thread) to the copy's path beside it, each with the
    // safe save of a real one; the folder is made when missing. A write still
    // waiting its turn is replaced by this one. The contents are let go of
    // once written.
    void write(const RecoveryCopy& copy, io::FileContents contents);
    // Removes the files, in the order given, once the jobs before are done.
    void remove(std::vector<std::string> paths);
    // Returns once every job given so far is done.
    void waitUntilIdle();
    // Whether every job given so far is done.
    bool idle() const;
    // Why the last write failed; empty when it succeeded.
    std::string lastFailure() const;

private:
    struct Job {
        bool isWrite = false;
        RecoveryCopy copy;
        io::FileContents contents;
        std::vector<std::string> paths;
    };
    void run();
    void perform(Job& job);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::string failure_;
    std::thread thread_; // last: started once everything above exists
};

} // namespace brixa::app
