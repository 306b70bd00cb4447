#pragma once

#include "export/targets/TargetMap.h"
#include "export/targets/TargetOutput.h"
#include "model/Workspace.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace brixa::exporting {

// One setting of a target, offered on the command line as --KEY VALUE and in
// the Export dialog.
struct TargetOption {
    std::string key;
    std::string label;                // the dialog's text
    std::vector<std::string> choices; // empty: any text
    std::string defaultValue;         // for the name: empty = from the map's file name
    std::string help;
};

// The value of every option of a target.
class TargetSettings {
public:
    void set(const std::string& key, std::string value) { values_[key] = std::move(value); }
    std::string value(const std::string& key) const {
        const auto it = values_.find(key);
        return it == values_.end() ? std::string() : it->second;
    }
    bool has(const std::string& key) const { return values_.count(key) != 0; }

private:
    std::map<std::string, std::string> values_;
};

// What a target is given to write its files.
struct TargetJob {
    model::Workspace& workspace;
    const TargetMap& map; // empty for a target that reduces the map itself
    const TargetSettings& settings;
    std::string wantedName; // the name option, or the map's file name
    std::string baseName;   // wantedName made valid for the target
    TargetOutput& output;
    std::vector<std::string>& notes; // lines for the closing message
};

// A tool chain's files of a map.
class ExportTarget {
public:
    virtual ~ExportTarget() = default;

    virtual std::string_view name() const = 0;  // on the command line: "grit"
    virtual std::string_view title() const = 0; // in the menu: "grit (devkitPro, libtonc)"
    virtual std::vector<TargetOption> options() const = 0;

    // The reduction the other targets share is not made for a target that
    // makes its own.
    virtual bool reducesItself() const { return false; }
    // `baseName` made valid for the target's names, or empty when it cannot be.
    virtual std::string validName(const std::string& baseName) const;
    // Why the map cannot be written with these settings; empty when it can.
    virtual std::string refusal(const TargetMap& map, const TargetSettings& settings) const = 0;
    // Writes the files; false when one could not be written.
    virtual bool write(TargetJob& job) const = 0;
};

// "NAME became VALID" when a name had to change, for the closing message.
std::string RenameNote(const std::string& wanted, const std::string& valid, const char* why);

// Every target, in menu order.
const std::vector<const ExportTarget*>& ExportTargets();
const ExportTarget* FindExportTarget(std::string_view name);

// The settings with every option the target has, from `given` or the default.
// False with `problem` when a value is not one of its option's choices or a
// key is not the target's.
bool CompleteTargetSettings(const ExportTarget& target, const TargetSettings& given,
                            const std::vector<std::string>& givenKeys, TargetSettings& out,
                            std::string& problem);

// `text` made a C identifier: every character other than a letter, digit or
// "_" becomes "_", and so does a leading digit. Empty when nothing of it can
// name anything (no letter or digit) or it is a C or C++ keyword.
std::string CIdentifierFrom(const std::string& text);
bool IsCppKeyword(std::string_view word);

// Where the map's files go and what they depend on.
struct TargetRunSetup {
    std::string folder;  // ends in "/"
    std::string depfile; // empty: none
};

// The whole export to one target: settings checked, the map reduced and
// checked against the target, the files written (those whose content did not
// change are left alone), the depfile, and the closing message through the
// workspace's services. Nothing is written when a check fails.
bool RunExportTarget(model::Workspace& workspace, const ExportTarget& target,
                     const TargetSettings& settings, const TargetRunSetup& setup);

} // namespace brixa::exporting
