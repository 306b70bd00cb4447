#pragma once

#include <string>
#include <vector>

namespace brixa::cli {

// Options every command understands.
struct CliContext {
    bool answerYes = false; // --yes: questions are answered OK/Yes instead of Cancel/No
    // Set by commands whose standard output is not theirs (a build calls
    // them): every message, information too, goes to standard error.
    bool messagesOnStderr = false;
};

// Exit codes: 0 success, 1 refused or failed, 2 usage error.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

using CommandHandler = int (*)(const std::vector<std::string>& args, const CliContext& context);

struct CliCommandInfo {
    const char* name;
    const char* usage;   // arguments, e.g. "MAP.brx"
    const char* summary; // one line for --help
    CommandHandler run;
};

// Each command file registers itself with a static CliCommandRegistration.
class CliCommandRegistration {
public:
    explicit CliCommandRegistration(const CliCommandInfo& info);
};

const std::vector<CliCommandInfo>& registeredCommands();

// Prints "usage: brixa-cli NAME USAGE" on stderr and returns kExitUsage.
int usageError(const CliCommandInfo& info);

} // namespace brixa::cli
