/*
 * Turns the command line into a single command run and returns that command's result as the exit
 * code. The flags are sorted out first, wherever they stand; the first remaining word picks the
 * command and the others become its arguments, with the --yes choice passed along in the context.
 * Usage text goes to stdout when it was asked for and to stderr when no known command was given.
 */
#include "cli/CliCommand.h"
#include "model/Workspace.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace brixa::cli;

namespace {

void printUsage(std::FILE* out) {
    std::fprintf(out, "usage: brixa-cli [--yes] COMMAND [ARGUMENTS]\n"
                      "       brixa-cli --help | --version\n\n"
                      "Commands:\n");
    for (const CliCommandInfo& command : registeredCommands())
        std::fprintf(out, "  %s %s\n      %s\n", command.name, command.usage, command.summary);
    std::fprintf(out, "\nOptions:\n"
                      "  --yes      answer the questions the editor would ask with OK/Yes\n"
                      "             (without it they are answered Cancel/No)\n"
                      "  --help     show this text\n"
                      "  --version  show the program version\n");
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    CliContext context;
    std::vector<std::string> rest;
    for (const std::string& arg : args) {
        // Wins even after a command name, since no command runs until the whole list has been
        // read.
        if (arg == "--help" || arg == "-h") {
            printUsage(stdout);
            return kExitOk;
        }
        if (arg == "--version") {
            std::printf("%s\n", brixa::model::kProgramTitle);
            return kExitOk;
        }
        // Taken out here, so a command finds the answer in its context and not among its
        // arguments.
        if (arg == "--yes")
            context.answerYes = true;
        else
            rest.push_back(arg);
    }
    if (rest.empty()) {
        printUsage(stderr);
        return kExitUsage;
    }
    const std::string name = rest.front();
    rest.erase(rest.begin());
    for (const CliCommandInfo& command : registeredCommands()) {
        if (name == command.name)
            return command.run(rest, context);
    }
    std::fprintf(stderr, "brixa-cli: unknown command '%s'\n\n", name.c_str());
    printUsage(stderr);
    return kExitUsage;
}
