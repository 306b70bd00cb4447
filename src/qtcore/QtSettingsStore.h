/*
 * Puts the platform's settings interface on top of one QSettings object.
 */
#pragma once

#include "platform/SettingsStore.h"

#include <QSettings>

namespace brixa::qtcore {

// The user's settings under "Vestrando Software" / "Brixa"; sections are groups.
class QtSettingsStore final : public platform::SettingsStore {
public:
    QtSettingsStore();

    // Gives defaultValue when the key is missing or its value does not convert to int.
    int readInt(const std::string& section, const std::string& key,
                int defaultValue) const override;
    std::string readString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const override;
    void writeInt(const std::string& section, const std::string& key, int value) override;
    // A value that is not valid UTF-8 is stored as bytes, so readString returns it unchanged.
    void writeString(const std::string& section, const std::string& key,
                     const std::string& value) override;

private:
    mutable QSettings settings_;
};

} // namespace brixa::qtcore
