#pragma once

#include "emulator/EmulatorCore.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brixa::testing {

// The editor's emulator running one ROM image file, read whole.
class Emulator {
public:
    static constexpr int kWidth = emulator::EmulatorCore::kWidth;
    static constexpr int kHeight = emulator::EmulatorCore::kHeight;
    static constexpr uint32_t kKeyB = emulator::EmulatorCore::kKeyB;
    static constexpr uint32_t kKeyRight = emulator::EmulatorCore::kKeyRight;
    static constexpr uint32_t kKeyLeft = emulator::EmulatorCore::kKeyLeft;
    static constexpr uint32_t kKeyUp = emulator::EmulatorCore::kKeyUp;
    static constexpr uint32_t kKeyDown = emulator::EmulatorCore::kKeyDown;

    explicit Emulator(const std::string& romPath);

    // False when the image could not be loaded.
    bool started() const { return started_; }
    // Runs `frames` frames with `keys` held.
    void run(int frames, uint32_t keys = 0);
    // The last frame as 15-bit colours (blue << 10 | green << 5 | red), top row first.
    std::vector<uint16_t> screen() const;

private:
    emulator::EmulatorCore core_;
    bool started_ = false;
};

} // namespace brixa::testing
