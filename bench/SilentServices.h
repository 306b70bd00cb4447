#pragma once

// Desktop stand-ins for benchmarks: nothing is shown, every question is
// declined, every texture accepted.

#include "model/Workspace.h"
#include "platform/HeadlessServices.h"
#include "platform/SettingsStore.h"

namespace brixa::bench {

class SilentServices final : public platform::HeadlessServices {
public:
    platform::MessageAnswer messageBox(const std::string&, const std::string&,
                                       platform::MessageIcon,
                                       platform::MessageButtons buttons) override {
        ++messages;
        return buttons == platform::MessageButtons::Ok ? platform::MessageAnswer::Ok
                                                       : platform::MessageAnswer::No;
    }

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

// A workspace wired to the stand-ins.
struct SilentWorkspace {
    SilentServices services;
    SilentSettings settings;
    platform::HeadlessTextures textures;
    model::Workspace workspace{services, settings, textures};
};

} // namespace brixa::bench
