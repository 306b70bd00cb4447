// brixa-cli export --target NAME MAP.brx OUTDIR [--depfile FILE] [--OPTION VALUE ...]:
// the map's files for a tool chain, for a build to call. Every message goes
// to standard error; files whose content did not change are left alone.

#include "cli/CliCommand.h"
#include "cli/CliSession.h"
#include "export/ExportPaths.h"
#include "export/targets/ExportTarget.h"

#include <cstdio>

namespace brixa::cli {

namespace {

// Declared ahead because kTargetExport below stores the function's address, while the body needs
// kTargetExport for its usage error.
int runTargetExport(const std::vector<std::string>& args, const CliContext& context);

const CliCommandInfo kTargetExport{
    "export", "--target NAME MAP.brx OUTDIR [--depfile FILE] [--OPTION VALUE ...]",
    "export the map for a tool chain (grit, butano, gba-toolchain, agb, palette, c, raw); "
    "--list-targets shows each target's options; --depfile writes a make dependency file",
    runTargetExport};

const CliCommandRegistration registerTargetExport(kTargetExport);

// Prints to standard error like the rest of the command, so standard output stays empty even for
// the list.
void listTargets() {
    for (const exporting::ExportTarget* target : exporting::ExportTargets()) {
        std::fprintf(stderr, "%s: %s\n", std::string(target->name()).c_str(),
                     std::string(target->title()).c_str());
        for (const exporting::TargetOption& option : target->options()) {
            // The choices are joined with bars, so "a" and "b" become "a|b"; an option without
            // choices leaves this empty and is shown as TEXT.
            std::string values;
            for (const std::string& choice : option.choices)
                values += (values.empty() ? "" : "|") + choice;
            // The string built for the default lives until the end of this whole call, so its
            // c_str() is still valid while fprintf reads it.
            std::fprintf(stderr, "  --%s %s\n      %s%s\n", option.key.c_str(),
                         values.empty() ? "TEXT" : values.c_str(), option.help.c_str(),
                         option.defaultValue.empty()
                             ? ""
                             : (" (default " + option.defaultValue + ")").c_str());
        }
    }
}

struct TargetArguments {
    std::string target;
    std::string mapPath;
    std::string folder;
    std::string depfile;
    exporting::TargetSettings settings;
    // The option names in the order they were given, passed on beside the settings to
    // CompleteTargetSettings.
    std::vector<std::string> keys;
};

// False (after saying why) for anything the usage does not allow.
bool parseArguments(const std::vector<std::string>& args, TargetArguments& out) {
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Anything shorter than three characters or without two leading dashes is positional, so
        // "-x" and a bare "--" count as paths here.
        if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
            positional.push_back(arg);
            continue;
        }
        if (i + 1 >= args.size()) {
            std::fprintf(stderr, "brixa-cli: %s needs a value\n", arg.c_str());
            return false;
        }
        const std::string key = arg.substr(2);
        // Takes the next argument whatever it looks like and steps over it, so a value may itself
        // begin with dashes.
        const std::string& value = args[++i];
        // A repeated --target or --depfile replaces the earlier value; only the target's own
        // options are refused when given twice.
        if (key == "target")
            out.target = value;
        else if (key == "depfile")
            out.depfile = value;
        else if (out.settings.has(key)) {
            std::fprintf(stderr, "brixa-cli: %s is given twice\n", arg.c_str());
            return false;
        } else {
            out.settings.set(key, value);
            out.keys.push_back(key);
        }
    }
    if (out.target.empty()) {
        std::fprintf(stderr, "brixa-cli: export needs --target NAME\n");
        return false;
    }
    // Prints nothing itself, because the caller answers a false result with the usage text.
    if (positional.size() != 2 || positional[0].empty() || positional[1].empty())
        return false;
    out.mapPath = positional[0];
    out.folder = positional[1];
    return true;
}

int runTargetExport(const std::vector<std::string>& rawArgs, const CliContext& context) {
    // Recognised only as the sole argument; beside others it would go through parseArguments as an
    // option that takes a value.
    if (rawArgs.size() == 1 && rawArgs[0] == "--list-targets") {
        listTargets();
        return kExitOk;
    }
    TargetArguments args;
    if (!parseArguments(rawArgs, args))
        return usageError(kTargetExport);
    const exporting::ExportTarget* target = exporting::FindExportTarget(args.target);
    if (!target) {
        std::string names;
        for (const exporting::ExportTarget* known : exporting::ExportTargets())
            names += " " + std::string(known->name());
        return commandFailed("there is no export target '" + args.target +
                             "'; the targets are:" + names);
    }
    // Options are checked before the map is loaded, so a wrong one fails without the cost of
    // reading the map.
    exporting::TargetSettings settings;
    std::string problem;
    if (!exporting::CompleteTargetSettings(*target, args.settings, args.keys, settings, problem))
        return commandFailed(problem);

    // The caller's context is const, so the flag is set on a copy, and before the session is built
    // from it.
    CliContext quiet = context;
    quiet.messagesOnStderr = true;
    CliSession session(quiet);
    if (!session.loadMap(args.mapPath))
        return kExitFailed;
    exporting::TargetRunSetup setup;
    setup.folder = exporting::NormaliseExportFolder(args.folder);
    setup.depfile = args.depfile;
    return exporting::RunExportTarget(session.workspace(), *target, settings, setup) ? kExitOk
                                                                                     : kExitFailed;
}

} // namespace

} // namespace brixa::cli
