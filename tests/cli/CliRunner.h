#pragma once

#include "fakes/TempFolder.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace brixa::testing {

struct CliResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs brixa-cli with `arguments` (already quoted for the shell), its settings
// kept in `folder` so the user's own are never touched.
inline CliResult runCli(const TempFolder& folder, const std::string& arguments) {
    const std::string errPath = folder.file("stderr.txt");
    const std::string command = "XDG_CONFIG_HOME='" + folder.file("config") + "' '" +
                                BRIXA_CLI_PATH + "' " + arguments + " 2>'" + errPath + "'";
    CliResult result;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.out.append(buffer, got);
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errPath);
    std::stringstream text;
    text << err.rdbuf();
    result.err = text.str();
    return result;
}

// A path quoted for the shell (paths made by the tests hold no quotes).
inline std::string quoted(const std::string& path) {
    return "'" + path + "'";
}

} // namespace brixa::testing
