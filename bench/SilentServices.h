#pragma once

// Desktop stand-ins for benchmarks: nothing is shown, every question is
// declined, every texture accepted.

#include "model/Workspace.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "platform/TextureUploader.h"

namespace brixa::bench {

class SilentServices final : public platform::Services {
public:
    platform::MessageAnswer messageBox(const std::string&, const std::string&,
                                       platform::MessageIcon,
                                       platform::MessageButtons buttons) override {
        ++messages;
        return buttons == platform::MessageButtons::Ok ? platform::MessageAnswer::Ok
                                                       : platform::MessageAnswer::No;
    }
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

    int messages = 0; // a benchmark that expects none can check
};

class SilentSettings final : public platform::SettingsStore {
public:
    int readInt(const std::string&, const std::string&, int defaultValue) const override {
        return defaultValue;
    }
    std::string readString(const std::string&, const std::string&,
                           const std::string& defaultValue) const override {
        return defaultValue;
    }
    void writeInt(const std::string&, const std::string&, int) override {}
    void writeString(const std::string&, const std::string&, const std::string&) override {}
};

class SilentTextures final : public platform::TextureUploader {
public:
    std::optional<int64_t> uploadRgba(const uint8_t*, int, int) override { return next++; }
    void deleteTexture(int64_t) override {}
    int64_t next = 1;
};

// A workspace wired to the stand-ins.
struct SilentWorkspace {
    SilentServices services;
    SilentSettings settings;
    SilentTextures textures;
    model::Workspace workspace{services, settings, textures};
};

} // namespace brixa::bench
