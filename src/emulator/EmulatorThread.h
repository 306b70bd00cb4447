#pragma once

#include "emulator/EmulatorCore.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace brixa::emulator {

// A frame the emulator showed, and which image it came from.
struct EmulatorFrame {
    std::vector<uint32_t> pixels; // as EmulatorCore::frame()
    uint64_t image = 0;           // the number load() returned for the image shown
};

// Runs an EmulatorCore on a thread of its own at the console's frame rate.
// Every call returns at once: images, keys and frames pass through single
// atomic slots, so the caller never waits for the emulator (only the
// destructor waits, for the frame under way to end).
class EmulatorThread {
public:
    // The console draws 228 lines of 1232 cycles at 16.78 MHz: 59.73 frames a second.
    static constexpr double kFramesPerSecond = 16777216.0 / (228.0 * 1232.0);

    EmulatorThread();
    ~EmulatorThread();
    EmulatorThread(const EmulatorThread&) = delete;
    EmulatorThread& operator=(const EmulatorThread&) = delete;

    // The console restarts with this image before its next frame. An image
    // not yet taken is replaced. Returns the number its frames will carry.
    uint64_t load(std::vector<uint8_t> image);
    // Frames run only while running; a stopped emulator sleeps.
    void setRunning(bool running);
    void setKeys(uint32_t keys) { keys_.store(keys); }
    // The newest frame since the last call, if there was one; `frame`'s old
    // storage is reused.
    bool takeFrame(EmulatorFrame& frame);
    // The number of the last image the core refused (0 when none was).
    uint64_t refusedImage() const { return refusedImage_.load(); }

private:
    struct Image {
        std::vector<uint8_t> bytes;
        uint64_t number = 0;
    };

    void run();
    void publish(const EmulatorCore& core, uint64_t image);

    std::atomic<Image*> pendingImage_{nullptr};
    std::atomic<EmulatorFrame*> latestFrame_{nullptr};
    std::atomic<EmulatorFrame*> spareFrame_{nullptr};
    std::atomic<uint32_t> keys_{0};
    std::atomic<bool> running_{false};
    std::atomic<bool> quit_{false};
    std::atomic<uint64_t> refusedImage_{0};
    uint64_t lastImage_ = 0; // the caller's count
    std::thread thread_;
};

} // namespace brixa::emulator
