/*
 * Keeps the command table that static registrations fill, sorted by name after each addition.
 */
#include "cli/CliCommand.h"

#include <algorithm>
#include <cstdio>

namespace brixa::cli {

namespace {

// A function-local static is built on first use, so registrations in other source files can run in
// whatever order static initialisation takes.
std::vector<CliCommandInfo>& commandTable() {
    static std::vector<CliCommandInfo> table;
    return table;
}

} // namespace

CliCommandRegistration::CliCommandRegistration(const CliCommandInfo& info) {
    auto& table = commandTable();
    table.push_back(info);
    std::sort(table.begin(), table.end(), [](const CliCommandInfo& a, const CliCommandInfo& b) {
        return std::string(a.name) < std::string(b.name);
    });
}

const std::vector<CliCommandInfo>& registeredCommands() {
    return commandTable();
}

int usageError(const CliCommandInfo& info) {
    std::fprintf(stderr, "usage: brixa-cli %s %s\n", info.name, info.usage);
    return kExitUsage;
}

} // namespace brixa::cli
