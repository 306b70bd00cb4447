#pragma once

// Runs shell commands for the tests that build exported files with the
// cross and host compilers.

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace brixa::exporting::fixture {

struct CommandResult {
    int exitCode = -1;
    std::string output; // standard output and error
};

inline CommandResult runShell(const std::string& command) {
    CommandResult result;
    std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.output.append(buffer, got);
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

inline std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

} // namespace brixa::exporting::fixture
