#pragma once

#include "export/targets/ExportTarget.h"

#include <string>

namespace brixa::platform {
class Services;
class SettingsStore;
} // namespace brixa::platform

namespace brixa::exporting {

// The settings section the target dialogs remember their choices in, under
// "<target> folder" and "<target> <option>".
inline constexpr const char* kTargetExportSection = "Export Targets";

// The Export dialog of File > Export Map As > <target>: the folder and the
// target's options, remembered per target.
class TargetExportDialogModel {
public:
    explicit TargetExportDialogModel(const ExportTarget& target) : target_(&target) {}

    const ExportTarget& target() const { return *target_; }
    std::string title(const std::string& programTitle) const;

    // The remembered choices; a value that is not one of its option's
    // choices any more gives the default. The folder defaults to the home folder.
    void load(const platform::SettingsStore& settings);
    void save(platform::SettingsStore& settings) const;
    // "...": the folder browser.
    void chooseFolder(platform::Services& services);

    std::string value(const std::string& key) const { return values_.value(key); }
    void setValue(const std::string& key, std::string value) { values_.set(key, std::move(value)); }

    // After OK: the export with these choices into the folder.
    bool run(model::Workspace& workspace) const;

    std::string folder;

private:
    const ExportTarget* target_;
    TargetSettings values_;
};

} // namespace brixa::exporting
