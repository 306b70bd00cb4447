/*
 * Paces an emulator core on a worker thread, which alone touches the core, while the caller
 * reaches it through atomic pointer slots. Exchanging a slot hands over ownership of what it held,
 * so an image or frame has one owner at a time. An image goes from load() to run(), and a finished
 * frame from publish() to takeFrame(), which gives the emptied buffer back as the spare for a
 * later frame.
 */
#include "emulator/EmulatorThread.h"

#include <chrono>

namespace brixa::emulator {

namespace {

using Clock = std::chrono::steady_clock;

const Clock::duration kFramePeriod = std::chrono::duration_cast<Clock::duration>(
    std::chrono::duration<double>(1.0 / EmulatorThread::kFramesPerSecond));
// Further behind than this (the machine was busy), the emulator gives up
// catching up and keeps time from now.
constexpr int kMostFramesBehind = 4;

template <typename T> void dropSlot(std::atomic<T*>& slot) {
    delete slot.exchange(nullptr);
}

} // namespace

// thread_ is declared last, so the slots and flags it reads are initialised before run() starts.
EmulatorThread::EmulatorThread() : thread_([this] { run(); }) {}

EmulatorThread::~EmulatorThread() {
    // quit_ is set before running_, so a thread woken from its wait returns to the loop's test and
    // finds it. The slots are emptied only after the join, when the worker can no longer fill
    // them.
    quit_.store(true);
    running_.store(true);
    running_.notify_one();
    thread_.join();
    dropSlot(pendingImage_);
    dropSlot(latestFrame_);
    dropSlot(spareFrame_);
}

uint64_t EmulatorThread::load(std::vector<uint8_t> image) {
    // Numbers start at 1, which leaves 0 to mean that no image was refused. The count is not
    // atomic, so load() belongs to one calling thread.
    auto next = std::make_unique<Image>(Image{std::move(image), ++lastImage_});
    delete pendingImage_.exchange(next.release());
    return lastImage_;
}

void EmulatorThread::setRunning(bool running) {
    running_.store(running);
    running_.notify_one();
}

bool EmulatorThread::takeFrame(EmulatorFrame& frame) {
    EmulatorFrame* latest = latestFrame_.exchange(nullptr);
    if (!latest)
        return false;
    std::swap(frame, *latest);
    delete spareFrame_.exchange(latest);
    return true;
}

void EmulatorThread::publish(const EmulatorCore& core, uint64_t image) {
    EmulatorFrame* frame = spareFrame_.exchange(nullptr);
    if (!frame)
        frame = new EmulatorFrame;
    frame->pixels = core.frame();
    frame->image = image;
    // A frame the window has not taken yet becomes the next spare.
    EmulatorFrame* untaken = latestFrame_.exchange(frame);
    if (untaken)
        delete spareFrame_.exchange(untaken);
}

void EmulatorThread::run() {
    EmulatorCore core;
    uint64_t shown = 0;
    Clock::time_point due = Clock::now();
    while (!quit_.load()) {
        if (!running_.load()) {
            running_.wait(false);
            // Time spent stopped must not count as lag, so the schedule starts afresh.
            due = Clock::now();
            continue;
        }
        if (Image* image = pendingImage_.exchange(nullptr)) {
            const std::unique_ptr<Image> taken(image);
            if (core.load(taken->bytes))
                shown = taken->number;
            else
                refusedImage_.store(taken->number);
        }
        if (core.loaded()) {
            core.runFrame(keys_.load());
            publish(core, shown);
        }
        due += kFramePeriod;
        const Clock::time_point now = Clock::now();
        // A frame lasts about 16.74 ms, so a lag of up to about 67 ms is made up by shorter
        // sleeps; past that the missed frames are dropped.
        if (now - due > kMostFramesBehind * kFramePeriod)
            due = now;
        std::this_thread::sleep_until(due);
    }
}

} // namespace brixa::emulator
