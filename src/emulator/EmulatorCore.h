#pragma once

#include <cstdint>
#include <vector>

struct mCore;

namespace brixa::emulator {

// How serious a line of the emulator's log is.
enum class EmulatorLogLevel { Debug, Info, Warning, Error };

// Where the emulator's log lines go instead of the terminal. Called from
// whichever thread runs a core; set it once, before any core runs.
using EmulatorLogSink = void (*)(EmulatorLogLevel level, const char* category, const char* text);
void SetEmulatorLogSink(EmulatorLogSink sink);

// One console emulator running a ROM image held in memory: no window, no
// sound, no file read or written, no user configuration. The one place that
// talks to the emulator library. Use it from one thread at a time.
class EmulatorCore {
public:
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 160;
    // Key bits as the console numbers them.
    static constexpr uint32_t kKeyB = 1u << 1;
    static constexpr uint32_t kKeyRight = 1u << 4;
    static constexpr uint32_t kKeyLeft = 1u << 5;
    static constexpr uint32_t kKeyUp = 1u << 6;
    static constexpr uint32_t kKeyDown = 1u << 7;

    EmulatorCore() = default;
    ~EmulatorCore();
    EmulatorCore(const EmulatorCore&) = delete;
    EmulatorCore& operator=(const EmulatorCore&) = delete;

    // Puts the image in the cartridge slot and resets the console. The core
    // keeps its own copy. False when the library does not take the image as
    // a game of this console; nothing is loaded then.
    bool load(const std::vector<uint8_t>& image);
    bool loaded() const { return loaded_; }
    // One frame with `keys` held.
    void runFrame(uint32_t keys);
    // The last frame, kWidth x kHeight pixels, top row first, each pixel
    // 0xXXBBGGRR with every 5-bit channel widened to 8 bits.
    const std::vector<uint32_t>& frame() const { return frame_; }

private:
    bool create(const std::vector<uint8_t>& image);

    mCore* core_ = nullptr;
    std::vector<uint32_t> frame_ = std::vector<uint32_t>(std::size_t(kWidth) * kHeight, 0);
    bool loaded_ = false;
};

} // namespace brixa::emulator
