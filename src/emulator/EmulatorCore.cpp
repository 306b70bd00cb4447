#include "emulator/EmulatorCore.h"

extern "C" {
#include <mgba-util/vfs.h>
#include <mgba/core/config.h>
#include <mgba/core/core.h>
#include <mgba/core/log.h>
}

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace brixa::emulator {

namespace {

std::atomic<EmulatorLogSink> logSink{nullptr};

EmulatorLogLevel levelOf(mLogLevel level) {
    switch (level) {
    case mLOG_FATAL:
    case mLOG_ERROR:
        return EmulatorLogLevel::Error;
    case mLOG_WARN:
    case mLOG_GAME_ERROR:
        return EmulatorLogLevel::Warning;
    case mLOG_INFO:
        return EmulatorLogLevel::Info;
    default:
        return EmulatorLogLevel::Debug;
    }
}

void forwardLog(mLogger*, int category, mLogLevel level, const char* format, va_list args) {
    const EmulatorLogSink sink = logSink.load();
    if (!sink)
        return;
    char text[512];
    std::vsnprintf(text, sizeof(text), format, args);
    const char* name = mLogCategoryName(category);
    sink(levelOf(level), name ? name : "", text);
}

// The library's default logger writes to the terminal; this one is installed
// before the first core is made and stays for the program's life.
mLogger forwardingLogger{forwardLog, nullptr};

void installLogger() {
    static const bool installed = [] {
        mLogSetDefaultLogger(&forwardingLogger);
        return true;
    }();
    (void)installed;
}

// A file of the library's own that holds a copy of the image; the core
// closes it when the image is unloaded.
VFile* imageFile(const std::vector<uint8_t>& image) {
    return VFileMemChunk(image.data(), image.size());
}

} // namespace

void SetEmulatorLogSink(EmulatorLogSink sink) {
    logSink.store(sink);
}

EmulatorCore::~EmulatorCore() {
    if (!core_)
        return;
    mCoreConfigDeinit(&core_->config);
    core_->deinit(core_);
}

bool EmulatorCore::create(const std::vector<uint8_t>& image) {
    installLogger();
    VFile* probe = imageFile(image);
    if (!probe)
        return false;
    core_ = mCoreFindVF(probe);
    probe->close(probe);
    if (!core_)
        return false;
    if (!core_->init(core_)) {
        core_ = nullptr;
        return false;
    }
    // Defaults only: no configuration of the user's is read.
    mCoreInitConfig(core_, nullptr);
    unsigned width = 0;
    unsigned height = 0;
    core_->desiredVideoDimensions(core_, &width, &height);
    if (width != unsigned(kWidth) || height != unsigned(kHeight)) {
        mCoreConfigDeinit(&core_->config);
        core_->deinit(core_);
        core_ = nullptr;
        return false;
    }
    core_->setVideoBuffer(core_, frame_.data(), kWidth);
    return true;
}

bool EmulatorCore::load(const std::vector<uint8_t>& image) {
    if (!core_ && !create(image))
        return false;
    if (loaded_)
        core_->unloadROM(core_);
    loaded_ = false;
    VFile* file = imageFile(image);
    if (!file)
        return false;
    if (!core_->loadROM(core_, file)) {
        file->close(file);
        return false;
    }
    core_->reset(core_);
    loaded_ = true;
    return true;
}

void EmulatorCore::runFrame(uint32_t keys) {
    if (!loaded_)
        return;
    core_->setKeys(core_, keys);
    core_->runFrame(core_);
}

} // namespace brixa::emulator
