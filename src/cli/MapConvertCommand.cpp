// brixa-cli convert IN OUT: brings a map of any version up to version 7
// (version 8 when its layers have background settings), makes a Tiled map
// (.tmx, .tmj) a Brixa map, or writes a map as a Tiled map. The output's
// format follows its extension.

#include "app/MapFileCommands.h"
#include "cli/CliSession.h"
#include "io/tiled/TiledExport.h"
#include "io/tiled/TiledImport.h"
#include "model/Workspace.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace brixa::cli {

namespace {

int runConvert(const std::vector<std::string>& args, const CliContext& context);

const CliCommandInfo kConvert{
    "convert", "IN OUT.brx|OUT.tmx|OUT.tmj [--csv] [--embed-tilesets]",
    "load a map (.brx of any version 1 to 8, or a Tiled .tmx or .tmj) and save it as a version 7 "
    ".brx (8 when its layers use another background kind or pinned blocks), or as a Tiled map "
    "with its tile pages as indexed PNG beside it (cells zlib-compressed unless --csv; tilesets in "
    "files of their own unless --embed-tilesets)",
    runConvert};

const CliCommandRegistration registration(kConvert);

struct ConvertArguments {
    std::string in;
    std::string out;
    io::tiled::TiledExportOptions tiled;
    bool tiledOptions = false; // --csv or --embed-tilesets was given
};

// Why no map can be written under this name; empty for a .brx, .tmx or .tmj name.
std::string outputRefusal(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (extension == ".brx" || io::tiled::NamesTiledMap(path))
        return "";
    return "cannot write \"" + path + "\": " +
           (extension.empty() ? std::string("the name has no extension")
                              : "no format brixa-cli writes ends in " + extension) +
           "; name the output .brx, .tmx or .tmj.";
}

bool parseArguments(const std::vector<std::string>& args, ConvertArguments& out) {
    std::vector<std::string> paths;
    for (const std::string& arg : args) {
        if (arg == "--csv" && out.tiled.encoding != io::tiled::CellEncoding::Csv)
            out.tiled.encoding = io::tiled::CellEncoding::Csv;
        else if (arg == "--embed-tilesets" && !out.tiled.embedTilesets)
            out.tiled.embedTilesets = true;
        else if (arg.empty() || arg.rfind("--", 0) == 0)
            return false;
        else {
            paths.push_back(arg);
            continue;
        }
        out.tiledOptions = true;
    }
    if (paths.size() != 2)
        return false;
    out.in = paths[0];
    out.out = paths[1];
    return true;
}

int runConvert(const std::vector<std::string>& args, const CliContext& context) {
    ConvertArguments arguments;
    if (!parseArguments(args, arguments))
        return usageError(kConvert);
    if (const std::string refusal = outputRefusal(arguments.out); !refusal.empty())
        return commandFailed(refusal);
    const bool tiled = io::tiled::NamesTiledMap(arguments.out);
    if (arguments.tiledOptions && !tiled)
        return commandFailed("--csv and --embed-tilesets are for Tiled maps (.tmx, .tmj); \"" +
                             arguments.out + "\" is a .brx.");
    CliSession session(context);
    if (!session.loadMap(arguments.in))
        return kExitFailed;

    std::error_code error;
    const std::filesystem::path target = std::filesystem::absolute(arguments.out, error);
    const std::string outPath = error ? arguments.out : target.lexically_normal().string();
    model::Workspace& workspace = session.workspace();
    if (tiled) {
        std::string message;
        if (!io::tiled::ExportTiledMap(workspace.project, workspace.registry, outPath,
                                       arguments.tiled, message))
            return commandFailed(message);
        return kExitOk;
    }
    // As Save Map As would: the map now lives at OUT, and the file says so.
    workspace.project.path = outPath;
    return app::SaveMap(workspace, false) ? kExitOk : kExitFailed;
}

} // namespace

} // namespace brixa::cli
