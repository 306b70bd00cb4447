// The preview's emulator thread: frames come only while it runs, each says
// which image it shows, a new image restarts the console, and an image the
// emulator refuses is reported.

#include "emulator/EmulatorThread.h"

#include "io/FileBytes.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace brixa::emulator {
namespace {

using namespace std::chrono_literals;

// Polls `done` for up to two seconds.
bool eventually(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + 2s;
    while (std::chrono::steady_clock::now() < until) {
        if (done())
            return true;
        std::this_thread::sleep_for(5ms);
    }
    return done();
}

class EmulatorThreadTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(io::ReadWholeFile(BRIXA_BASE_ROM_PATH, baseRom)); }

    // The newest frame, once one of `image` has come.
    bool frameOf(uint64_t image) {
        return eventually([&] { return emulator.takeFrame(frame) && frame.image == image; });
    }

    std::vector<uint8_t> baseRom;
    EmulatorThread emulator;
    EmulatorFrame frame;
};

TEST_F(EmulatorThreadTest, FramesComeOnlyWhileRunningAndNameTheirImage) {
    const uint64_t first = emulator.load(baseRom);
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(emulator.takeFrame(frame)) << "not running yet";

    emulator.setRunning(true);
    ASSERT_TRUE(frameOf(first));
    EXPECT_EQ(frame.pixels.size(), std::size_t(EmulatorCore::kWidth) * EmulatorCore::kHeight);

    const uint64_t second = emulator.load(baseRom);
    EXPECT_GT(second, first);
    ASSERT_TRUE(frameOf(second));

    emulator.setRunning(false);
    std::this_thread::sleep_for(50ms); // the frame under way ends
    emulator.takeFrame(frame);
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(emulator.takeFrame(frame)) << "a stopped emulator makes no frames";

    emulator.setRunning(true);
    EXPECT_TRUE(eventually([&] { return emulator.takeFrame(frame); }));
}

// Bytes that are no game of the console: nothing runs, and the number says which.
TEST_F(EmulatorThreadTest, AnImageTheEmulatorRefusesIsReported) {
    emulator.setRunning(true);
    const uint64_t junk = emulator.load(std::vector<uint8_t>(4096, 0x5A));
    EXPECT_TRUE(eventually([&] { return emulator.refusedImage() == junk; }));
    EXPECT_FALSE(emulator.takeFrame(frame));
    const uint64_t good = emulator.load(baseRom);
    EXPECT_TRUE(frameOf(good));
}

} // namespace
} // namespace brixa::emulator
