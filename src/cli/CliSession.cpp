/*
 * Opens maps in the session's workspace and provides strict number parsing and failure output for
 * commands.
 */
#include "cli/CliSession.h"

#include "app/MapFileCommands.h"

#include <charconv>
#include <cstdio>

namespace brixa::cli {

bool CliSession::loadMap(const std::string& path) {
    return app::LoadMap(workspace_, path);
}

std::optional<int> parseInteger(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be used: "12x" stops before the end, and an out-of-range number sets
    // error.
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

int commandFailed(const std::string& text) {
    std::fprintf(stderr, "brixa-cli: %s\n", text.c_str());
    return kExitFailed;
}

} // namespace brixa::cli
