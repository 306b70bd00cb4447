#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct mCore;

namespace brixa::testing {

// A console emulator running one ROM image without a window or sound.
class Emulator {
public:
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 160;
    // Key bits as the console numbers them.
    static constexpr uint32_t kKeyB = 1u << 1;
    static constexpr uint32_t kKeyRight = 1u << 4;
    static constexpr uint32_t kKeyLeft = 1u << 5;
    static constexpr uint32_t kKeyUp = 1u << 6;
    static constexpr uint32_t kKeyDown = 1u << 7;

    explicit Emulator(const std::string& romPath);
    ~Emulator();
    Emulator(const Emulator&) = delete;
    Emulator& operator=(const Emulator&) = delete;

    // False when the image could not be loaded.
    bool started() const { return started_; }
    // Runs `frames` frames with `keys` held.
    void run(int frames, uint32_t keys = 0);
    // The last frame as 15-bit colours (blue << 10 | green << 5 | red), top row first.
    std::vector<uint16_t> screen() const;

private:
    mCore* core_ = nullptr;
    std::vector<uint32_t> frame_;
    bool started_ = false;
};

} // namespace brixa::testing
