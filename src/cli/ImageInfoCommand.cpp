// brixa-cli image-info IMAGE: loads a tile page as Open Tilesets does and
// describes it as JSON.

#include "base/Sha256.h"
#include "cli/CliSession.h"
#include "cli/JsonWriter.h"
#include "io/ReadTilesetFile.h"
#include "model/TilesetRegistration.h"

#include <cstdio>

namespace brixa::cli {

namespace {

// Reads a tile page, registers it in a session's workspace and prints a JSON description of the
// registered tileset. The reader yields the tileset and an rgba buffer, registration is handed
// both, and describe works from the pointer that registration returns. The JSON is printed only
// when both steps succeed.
int runImageInfo(const std::vector<std::string>& args, const CliContext& context);

const CliCommandInfo kImageInfo{"image-info", "IMAGE",
                                "load a BMP, PCX or PNG tile page as the editor does and print its "
                                "size, tiles, texture size, collision set and checksums as JSON",
                                runImageInfo};

const CliCommandRegistration registration(kImageInfo);

// Closing the outer object adds the final line feed, so the caller prints the text as it is.
std::string describe(const model::Tileset& tileset) {
    const model::IndexedImage& image = tileset.image;
    int textureWidth = 0;
    int textureHeight = 0;
    model::TextureSizeFor(image.width, image.height, textureWidth, textureHeight);

    JsonWriter json;
    json.beginObject();
    json.member("path", tileset.path);
    json.member("width", image.width);
    json.member("height", image.height);
    json.member("tileCount", tileset.tileCount);
    // Integer division: a strip narrower than a tile at the right or bottom edge is not counted.
    json.member("tilesAcross", image.width / model::kTileSize);
    json.member("tilesDown", image.height / model::kTileSize);
    json.member("textureWidth", textureWidth);
    json.member("textureHeight", textureHeight);
    json.member("largestTextureSide", platform::kLargestTextureSide);
    json.member("editorCanShow", model::EditorCanShow(image.width, image.height));
    json.member("hasCollisionSet", tileset.hasCollisionSet);
    // The key is written in both cases; null marks a page without a set, so readers can rely on
    // the member being there.
    json.key("collisionSet");
    if (tileset.hasCollisionSet) {
        json.beginArray(true);
        for (uint8_t value : tileset.collisionSet)
            json.value(int(value));
        json.endArray();
    } else {
        json.valueNull();
    }
    json.member("pixelsSha256", base::Sha256Hex(image.pixels));
    json.member("paletteSha256", base::Sha256Hex(image.palette.data(), image.palette.size()));
    json.endObject();
    return json.text();
}

int runImageInfo(const std::vector<std::string>& args, const CliContext& context) {
    if (args.size() != 1 || args[0].empty())
        return usageError(kImageInfo);
    CliSession session(context);
    model::Workspace& workspace = session.workspace();

    std::vector<uint8_t> rgba;
    io::ReadTilesetResult read = io::ReadTilesetFile(workspace, args[0], rgba);
    if (!read.tileset)
        return kExitFailed;
    // The tileset and the buffer are given up here, so from now on only the returned pointer may
    // be used; null means that registration failed.
    const model::Tileset* tileset =
        model::RegisterTileset(workspace, std::move(read.tileset), std::move(rgba));
    if (!tileset)
        return kExitFailed;
    std::fputs(describe(*tileset).c_str(), stdout);
    return kExitOk;
}

} // namespace

} // namespace brixa::cli
