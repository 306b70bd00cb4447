/*
 * Declares the interface through which the engine reads and writes settings, leaving the storage
 * to the implementing class.
 */
#pragma once

#include <string>

namespace brixa::platform {

// Persistent integer and string settings by section and key.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The caller passes its own default with each read, so the interface has no separate way to
    // ask whether a key exists.
    virtual int readInt(const std::string& section, const std::string& key,
                        int defaultValue) const = 0;
    virtual std::string readString(const std::string& section, const std::string& key,
                                   const std::string& defaultValue) const = 0;
    virtual void writeInt(const std::string& section, const std::string& key, int value) = 0;
    virtual void writeString(const std::string& section, const std::string& key,
                             const std::string& value) = 0;
};

} // namespace brixa::platform
