#pragma once

#include "platform/Services.h"
#include "platform/TextureUploader.h"

#include <limits>

namespace brixa::platform {

// Services for running without a desktop (command line, benchmarks): no
// dialog is ever shown and each returns Cancel, screen feedback goes nowhere,
// text is measured at a fixed 6 x 13 pixels per character. How messages are
// told is left to the subclass.
class HeadlessServices : public Services {
public:
    std::optional<std::string> openFile(const FileDialogRequest&) override { return std::nullopt; }
    std::vector<std::string> openFiles(const FileDialogRequest&) override { return {}; }
    std::optional<std::string> saveFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> chooseFolder(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<Rgb> chooseColour(const Rgb&) override { return std::nullopt; }
    void setWaitCursor(bool) override {}
    void beep(int, int) override {}
    void requestRepaint() override {}
    void setStatusText(StatusPane, const std::string&) override {}
    void setWindowTitle(const std::string&) override {}
    TextSize measureText(const std::string& text) override { return {int(text.size()) * 6, 13}; }
    bool openWithAssociatedProgram(const std::string&) override { return false; }
    bool startProgram(const std::string&, const std::vector<std::string>&) override {
        return false;
    }
};

// Without a GL context there are no textures; every upload is accepted, so
// the command line reads any page the readers take.
class HeadlessTextures final : public TextureUploader {
public:
    std::optional<int64_t> uploadRgba(const uint8_t*, int, int) override { return next_++; }
    void deleteTexture(int64_t) override {}
    int largestTextureSide() const override { return std::numeric_limits<int>::max(); }

private:
    int64_t next_ = 1;
};

} // namespace brixa::platform
