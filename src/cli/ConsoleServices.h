#pragma once

#include "platform/Services.h"
#include "platform/TextureUploader.h"

namespace brixa::cli {

// Services for the command line: messages go to stdout (information) or
// stderr (everything else) as "caption: text"; nothing ever waits for input.
// Questions are printed on stderr and answered Cancel/No, or OK/Yes with --yes.
class ConsoleServices final : public platform::Services {
public:
    explicit ConsoleServices(bool answerYes) : answerYes_(answerYes) {}

    platform::MessageAnswer messageBox(const std::string& caption, const std::string& text,
                                       platform::MessageIcon icon,
                                       platform::MessageButtons buttons) override;
    std::optional<std::string> openFile(const platform::FileDialogRequest&) override {
        return std::nullopt;
    }
    std::vector<std::string> openFiles(const platform::FileDialogRequest&) override { return {}; }
    std::optional<std::string> saveFile(const platform::FileDialogRequest&) override {
        return std::nullopt;
    }
    std::optional<std::string> chooseFolder(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<platform::Rgb> chooseColour(const platform::Rgb&) override {
        return std::nullopt;
    }
    void setWaitCursor(bool) override {}
    void beep(int, int) override {}
    void requestRepaint() override {}
    void setStatusText(platform::StatusPane, const std::string&) override {}
    void setWindowTitle(const std::string&) override {}
    platform::TextSize measureText(const std::string& text) override {
        return {int(text.size()) * 6, 13};
    }
    bool openWithAssociatedProgram(const std::string&) override { return false; }

private:
    bool answerYes_;
};

// The command line makes no textures; every upload is accepted.
class HeadlessTextures final : public platform::TextureUploader {
public:
    std::optional<int64_t> uploadRgba(const uint8_t*, int, int) override { return next_++; }
    void deleteTexture(int64_t) override {}

private:
    int64_t next_ = 1;
};

} // namespace brixa::cli
