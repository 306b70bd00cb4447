/*
 * Maps each setting identifier to its table entry and passes the entry's key and a default to the
 * store. The shorter readers supply the table's default and forward to the longer ones, which
 * accept the caller's own.
 */
#include "base/SettingsTable.h"

#include <cassert>

namespace brixa::base {

int ReadSettingInt(const platform::SettingsStore& store, Setting id) {
    return ReadSettingInt(store, id, Definition(id).intDefault);
}

int ReadSettingInt(const platform::SettingsStore& store, Setting id, int defaultValue) {
    const SettingDefinition& entry = Definition(id);
    // Catches an identifier used with the wrong type, in builds with assertions enabled.
    assert(entry.type == SettingType::Int);
    return store.readInt(kSettingsSection, entry.name, defaultValue);
}

std::string ReadSettingString(const platform::SettingsStore& store, Setting id) {
    return ReadSettingString(store, id, Definition(id).stringDefault);
}

std::string ReadSettingString(const platform::SettingsStore& store, Setting id,
                              const std::string& defaultValue) {
    const SettingDefinition& entry = Definition(id);
    assert(entry.type == SettingType::String);
    return store.readString(kSettingsSection, entry.name, defaultValue);
}

void WriteSettingInt(platform::SettingsStore& store, Setting id, int value) {
    const SettingDefinition& entry = Definition(id);
    assert(entry.type == SettingType::Int);
    store.writeInt(kSettingsSection, entry.name, value);
}

void WriteSettingString(platform::SettingsStore& store, Setting id, const std::string& value) {
    const SettingDefinition& entry = Definition(id);
    assert(entry.type == SettingType::String);
    store.writeString(kSettingsSection, entry.name, value);
}

void InstallDefaultSettings(platform::SettingsStore& store) {
    for (const SettingDefinition& entry : kSettingsTable) {
        // Skipped entries stay absent until something writes them, so a reader's own default can
        // still apply to them.
        if (!entry.installedAtStartup)
            continue;
        // The type picks the matching pair of functions, as their assertions demand. A missing
        // ScreenWidth is read as 240 and stored as 240; a stored 320 is written back as 320.
        if (entry.type == SettingType::Int)
            WriteSettingInt(store, entry.id, ReadSettingInt(store, entry.id));
        else
            WriteSettingString(store, entry.id, ReadSettingString(store, entry.id));
    }
}

} // namespace brixa::base
