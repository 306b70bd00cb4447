// brixa-cli export-c / export-raw MAP.brx OUTDIR [options]: the "Header" and
// "Binary" exports of a map file into a folder.

#include "cli/CliCommand.h"
#include "cli/CliSession.h"
#include "export/CSourceWriter.h"
#include "export/CustomizeExportModel.h"
#include "export/ExportPaths.h"
#include "export/RawWriter.h"
#include "model/Workspace.h"

#include <cstdio>
#include <optional>

namespace brixa::cli {

namespace {

// Turns two commands into one export run: export-c and export-raw both enter runExport and differ
// there only in the raw flag. The arguments are parsed and range-checked in full before a session
// exists, so a usage error touches no map. Then the definition is settled, the map loaded, and the
// options translated for the writer that raw selects. Each command record needs its handler's
// address and the handlers need the records for usageError, hence the declarations ahead.
int runExportC(const std::vector<std::string>& args, const CliContext& context);
int runExportRaw(const std::vector<std::string>& args, const CliContext& context);

const CliCommandInfo kExportC{
    "export-c",
    "MAP.brx OUTDIR [--bank-offset N] [--tile-offset N] [--saturation V] [--luminance V] "
    "[--definition FILE.mdf | --default-definition]",
    "export the map as C source (the Header export); V is a slider value 0..200, 100 = "
    "unchanged; without a definition option the saved export definition is used",
    runExportC};

const CliCommandInfo kExportRaw{"export-raw",
                                "MAP.brx OUTDIR [--saturation V] [--luminance V] "
                                "[--definition FILE.mdf | --default-definition]",
                                "export the map as raw 16-bit files (the Binary export)",
                                runExportRaw};

const CliCommandRegistration registerC(kExportC);
const CliCommandRegistration registerRaw(kExportRaw);

enum class DefinitionChoice { Saved, File, Default };

// The starting values are what an option left out means: no offsets, sliders at their unchanged
// middle, and the saved definition.
struct ExportArguments {
    std::string mapPath;
    std::string folder;
    int bankOffset = 0;
    int tileOffset = 0;
    int saturation = 100;
    int luminance = 100;
    DefinitionChoice definition = DefinitionChoice::Saved;
    std::string definitionPath;
};

// Leaves out untouched unless text is an integer within low..high, both ends included.
bool parseNumber(const std::string& text, int low, int high, int& out) {
    const std::optional<int> value = parseInteger(text);
    if (!value || *value < low || *value > high)
        return false;
    out = *value;
    return true;
}

// False (after saying why) for anything the usage does not allow.
bool parseArguments(const std::vector<std::string>& args, bool withOffsets, ExportArguments& out) {
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        struct NumberOption {
            const char* name;
            int low;
            int high;
            int* target;
            bool allowed;
        };
        // The targets point into out, so a hit stores straight into the result and a repeated
        // option overwrites the earlier value. The offsets are disallowed for the raw export:
        // there --tile-offset matches no row and ends as an unknown option.
        const NumberOption numbers[] = {
            {"--bank-offset", 0, 15, &out.bankOffset, withOffsets},
            {"--tile-offset", 0, 1024, &out.tileOffset, withOffsets},
            {"--saturation", 0, 200, &out.saturation, true},
            {"--luminance", 0, 200, &out.luminance, true},
        };
        bool matched = false;
        for (const NumberOption& option : numbers) {
            if (arg != option.name || !option.allowed)
                continue;
            matched = true;
            if (i + 1 >= args.size() ||
                !parseNumber(args[i + 1], option.low, option.high, *option.target)) {
                std::fprintf(stderr, "brixa-cli: %s needs a whole number from %d to %d\n",
                             option.name, option.low, option.high);
                return false;
            }
            // Skips the value just read. arg still refers to the option's name, not to the value,
            // so the remaining rows cannot match by accident.
            ++i;
        }
        if (matched)
            continue;
        if (arg == "--definition" || arg == "--default-definition") {
            // Anything but Saved means one of the two was already given, so they exclude each
            // other as well as a repeat.
            if (out.definition != DefinitionChoice::Saved) {
                std::fprintf(stderr, "brixa-cli: give --definition or --default-definition once\n");
                return false;
            }
            out.definition =
                arg == "--definition" ? DefinitionChoice::File : DefinitionChoice::Default;
            if (out.definition == DefinitionChoice::File) {
                if (i + 1 >= args.size() || args[i + 1].empty()) {
                    std::fprintf(stderr, "brixa-cli: --definition needs a file\n");
                    return false;
                }
                out.definitionPath = args[++i];
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            std::fprintf(stderr, "brixa-cli: unknown option '%s'\n", arg.c_str());
            return false;
        } else {
            // A lone "-" and an empty string also arrive here; the check after the loop refuses an
            // empty one rather than letting the next argument take its place.
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2 || positional[0].empty() || positional[1].empty())
        return false;
    out.mapPath = positional[0];
    out.folder = positional[1];
    return true;
}

// The definition the export uses; nothing (after telling the user) when a
// definition file cannot be used.
bool chooseDefinition(model::Workspace& workspace, const ExportArguments& args,
                      exporting::WriterSetup& setup) {
    // setup.definition stays as constructed here, which leaves the writer on the saved definition.
    if (args.definition == DefinitionChoice::Saved)
        return true;
    // Default passes this object on as constructed; File has it filled from the file first, and a
    // failed read leaves setup alone.
    exporting::ExportDefinition definition;
    if (args.definition == DefinitionChoice::File &&
        !exporting::ReadDefinitionFileTelling(workspace.services, args.definitionPath,
                                              workspace.caption("Export"), definition))
        return false;
    setup.definition = definition;
    return true;
}

int runExport(const CliCommandInfo& info, const std::vector<std::string>& rawArgs,
              const CliContext& context, bool raw) {
    ExportArguments args;
    if (!parseArguments(rawArgs, !raw, args))
        return usageError(info);
    CliSession session(context);
    model::Workspace& workspace = session.workspace();
    exporting::WriterSetup setup;
    // The definition comes first, so an unusable definition file ends the command before the map
    // is read.
    if (!chooseDefinition(workspace, args, setup) || !session.loadMap(args.mapPath))
        return kExitFailed;

    exporting::ExportOptions options;
    options.path = exporting::NormaliseExportFolder(args.folder);
    options.paletteBankOffset = args.bankOffset;
    options.tileIndexOffset = args.tileOffset;
    // The slider's 0..200 becomes a signed change around zero: 150 gives 50, 100 gives 0 and 0
    // gives -100.
    options.saturationDelta = args.saturation - 100;
    options.luminanceDelta = args.luminance - 100;
    const bool exported = raw ? exporting::exportToRaw(workspace, options, setup)
                              : exporting::exportToHeaders(workspace, options, setup);
    return exported ? kExitOk : kExitFailed;
}

int runExportC(const std::vector<std::string>& args, const CliContext& context) {
    return runExport(kExportC, args, context, false);
}

int runExportRaw(const std::vector<std::string>& args, const CliContext& context) {
    return runExport(kExportRaw, args, context, true);
}

} // namespace

} // namespace brixa::cli
