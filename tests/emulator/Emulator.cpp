#include "Emulator.h"

extern "C" {
#include <mgba/core/config.h>
#include <mgba/core/core.h>
#include <mgba/core/log.h>
}

#include <cstdarg>

namespace brixa::testing {

namespace {

void discardLog(mLogger*, int, mLogLevel, const char*, va_list) {}

mLogger quietLogger{discardLog, nullptr};

} // namespace

Emulator::Emulator(const std::string& romPath) {
    mLogSetDefaultLogger(&quietLogger);
    core_ = mCoreFind(romPath.c_str());
    if (!core_)
        return;
    if (!core_->init(core_)) {
        core_ = nullptr;
        return;
    }
    // A configuration of defaults only: nothing of the user's is read.
    mCoreInitConfig(core_, nullptr);
    unsigned width = 0;
    unsigned height = 0;
    core_->desiredVideoDimensions(core_, &width, &height);
    if (width != kWidth || height != kHeight)
        return;
    frame_.assign(std::size_t(kWidth) * kHeight, 0);
    core_->setVideoBuffer(core_, frame_.data(), kWidth);
    if (!mCoreLoadFile(core_, romPath.c_str()))
        return;
    core_->reset(core_);
    started_ = true;
}

Emulator::~Emulator() {
    if (!core_)
        return;
    mCoreConfigDeinit(&core_->config);
    core_->deinit(core_);
}

void Emulator::run(int frames, uint32_t keys) {
    core_->setKeys(core_, keys);
    for (int i = 0; i < frames; ++i)
        core_->runFrame(core_);
}

// The emulator widens each 5-bit channel to 8 bits (red lowest); the top five
// bits are the console's own value.
std::vector<uint16_t> Emulator::screen() const {
    std::vector<uint16_t> colours(frame_.size());
    for (std::size_t i = 0; i < frame_.size(); ++i) {
        const uint32_t pixel = frame_[i];
        const uint32_t red = (pixel >> 3) & 0x1F;
        const uint32_t green = (pixel >> 11) & 0x1F;
        const uint32_t blue = (pixel >> 19) & 0x1F;
        colours[i] = uint16_t(blue << 10 | green << 5 | red);
    }
    return colours;
}

} // namespace brixa::testing
