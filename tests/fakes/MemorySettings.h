/*
 * Settings live in two maps keyed by section and key, one for ints and one for strings. Writes
 * replace the stored value, and reads fall back to the caller's default.
 */
#pragma once

#include "platform/SettingsStore.h"

#include <map>
#include <string>
#include <utility>

namespace brixa::testing {

// Settings kept in memory; each value is either an int or a string.
class MemorySettings : public platform::SettingsStore {
public:
    int readInt(const std::string& section, const std::string& key,
                int defaultValue) const override {
        // Looking up with find keeps a read from adding an entry, so the map shows only what was
        // written. A string stored under the same key is not seen here.
        auto it = ints.find({section, key});
        return it == ints.end() ? defaultValue : it->second;
    }
    std::string readString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const override {
        auto it = strings.find({section, key});
        return it == strings.end() ? defaultValue : it->second;
    }
    void writeInt(const std::string& section, const std::string& key, int value) override {
        ints[{section, key}] = value;
    }
    void writeString(const std::string& section, const std::string& key,
                     const std::string& value) override {
        strings[{section, key}] = value;
    }

    std::map<std::pair<std::string, std::string>, int> ints;
    std::map<std::pair<std::string, std::string>, std::string> strings;
};

} // namespace brixa::testing
