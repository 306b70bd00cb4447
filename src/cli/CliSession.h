#pragma once

#include "cli/CliCommand.h"
#include "cli/ConsoleServices.h"
#include "model/Workspace.h"
#include "qtcore/QtSettingsStore.h"

#include <optional>
#include <string>

namespace brixa::cli {

// One command's engine: a workspace wired to the console, the user's settings
// and texture-less uploads.
class CliSession {
public:
    explicit CliSession(const CliContext& context)
        : services_(context.answerYes, context.messagesOnStderr), workspace_(services_, settings_, textures_) {
        // Batch work must not crowd the editor's recent-file list.
        workspace_.rememberRecentFiles = false;
    }
    CliSession(const CliSession&) = delete;
    CliSession& operator=(const CliSession&) = delete;

    model::Workspace& workspace() { return workspace_; }

    // Opens the map as the editor does; false when it could not be read (the
    // reader's messages have been printed).
    bool loadMap(const std::string& path);

private:
    ConsoleServices services_;
    qtcore::QtSettingsStore settings_;
    platform::HeadlessTextures textures_;
    model::Workspace workspace_;
};

// A whole decimal number (an optional minus sign and digits), or nothing.
std::optional<int> parseInteger(const std::string& text);

// Prints "brixa-cli: TEXT" on stderr and returns kExitFailed.
int commandFailed(const std::string& text);

} // namespace brixa::cli
