// brixa-cli dump [--summary] MAP: the whole map (.brx, or a Tiled .tmx or
// .tmj as it opens) as JSON.

#include "base/Sha256.h"
#include "cli/CliSession.h"
#include "cli/JsonWriter.h"
#include "model/EntitySlot.h"
#include "model/Workspace.h"

#include <charconv>
#include <cstdio>
#include <string>

namespace brixa::cli {

namespace {

// Declared ahead because the two refer to each other: kDump holds the handler's address, and the
// handler passes kDump to usageError.
int runDump(const std::vector<std::string>& args, const CliContext& context);

const CliCommandInfo kDump{"dump", "[--summary] MAP",
                           "print the map (.brx, .tmx or .tmj) as JSON: header, layers with "
                           "their cells, tilesets (--summary leaves out cells, entities and "
                           "collision values)",
                           runDump};

// The constructor runs during static initialisation, so the command is registered without any call
// from elsewhere; kDump stands above it in this file and is therefore ready by then.
const CliCommandRegistration registration(kDump);

const char* kindName(model::LayerKind kind) {
    switch (kind) {
    case model::LayerKind::Primary:
        return "Primary";
    case model::LayerKind::Collision:
        return "Collision";
    case model::LayerKind::Secondary:
        return "Secondary";
    case model::LayerKind::Entity:
        return "Entity";
    }
    // Reached when the kind holds a number outside the enumerators; the layer's "kind" member
    // still shows that number.
    return "Unknown";
}

// The float's shortest decimal form, so 0.3f prints as 0.3.
double shortest(float value) {
    // to_chars on a float gives the fewest digits that read back as the same float, and from_chars
    // then takes the double nearest to those digits. Widening 0.3f directly would give about
    // 0.30000001192 instead. 32 characters are ample for the shortest form of any float.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof(buffer), value).ptr;
    double widened = 0;
    std::from_chars(buffer, end, widened);
    return widened;
}

// Adds its members to the object the caller has already opened, so it must be called between
// beginObject and endObject.
void writeHeader(JsonWriter& json, const model::MapProject& project) {
    json.member("path", project.path);
    json.member("unoptimised", project.unoptimised);
    json.member("nextTilesetId", project.nextTilesetId);
    json.member("activeTilesetId", project.activeTilesetId);
    json.member("showMapGrid", project.showMapGrid);
    json.member("showTileGrid", project.showTileGrid);
    json.member("autoPaintCollision", project.autoPaintCollision);
}

void writeCells(JsonWriter& json, const model::MapLayer& layer) {
    json.key("cells");
    json.beginArray();
    for (std::size_t i = 0; i < layer.cellCount(); ++i) {
        const model::TileCell& cell = layer.cells[i];
        // The five numbers carry no keys, so their order is the format: tile, tileset, palette,
        // flags, attributes. Reordering these calls would silently change what a reader of the
        // dump sees.
        json.beginArray(true);
        json.value(cell.tile);
        json.value(cell.tileset);
        json.value(cell.palette);
        json.value(cell.flags);
        json.value(cell.attributes);
        json.endArray();
    }
    json.endArray();
}

void writeEntities(JsonWriter& json, const model::MapLayer& layer) {
    json.key("entities");
    json.beginArray();
    // Unused slots are written too, with inUse false, so an element's index in the array is its
    // slot number.
    for (int slot = 0; slot < model::kEntitySlotCount; ++slot) {
        const model::EntitySlot entity = model::ReadEntitySlot(layer, slot);
        json.beginObject();
        json.member("inUse", entity.inUse);
        json.member("type", entity.type);
        json.member("facing", int(entity.facing));
        json.member("x", entity.x);
        json.member("y", entity.y);
        json.endObject();
    }
    json.endArray();
}

void writeLayer(JsonWriter& json, const model::MapLayer& layer, bool summary) {
    json.beginObject();
    json.member("kind", int(layer.kind));
    json.member("kindName", kindName(layer.kind));
    json.member("name", layer.nameString());
    // The comparisons with zero select the writer's bool overload, so these members print as true
    // or false and not as numbers.
    json.member("visible", layer.visible != 0);
    json.member("alpha", layer.alpha != 0);
    json.member("locked", layer.locked != 0);
    json.member("width", layer.width);
    json.member("height", layer.height);
    json.member("parallaxX", shortest(layer.parallaxX));
    json.member("parallaxY", shortest(layer.parallaxY));
    json.member("tileGroup2", layer.tileGroup2 != 0);
    // An entity layer without entity data falls through to the cells test, and a layer with
    // neither gets no key for them. A reader must treat "entities" and "cells" as optional even in
    // a full dump.
    if (!summary) {
        if (layer.isEntityLayer() && layer.entities)
            writeEntities(json, layer);
        else if (layer.cells)
            writeCells(json, layer);
    }
    json.endObject();
}

void writeTileset(JsonWriter& json, const model::Tileset& tileset, bool summary) {
    json.beginObject();
    json.member("id", tileset.id);
    json.member("isCollisionTileset", tileset.isCollisionTileset);
    json.member("hasCollisionSet", tileset.hasCollisionSet);
    json.member("path", tileset.path);
    json.member("name", tileset.name);
    json.member("width", tileset.image.width);
    json.member("height", tileset.image.height);
    if (!summary) {
        // In a full dump this key is present for every tileset, with an empty array when there is
        // no collision set; hasCollisionSet tells the cases apart.
        json.key("collisionSet");
        json.beginArray(true);
        if (tileset.hasCollisionSet)
            for (uint8_t value : tileset.collisionSet)
                json.value(value);
        json.endArray();
    }
    // Hashes stand in for the image data, so two dumps reveal a changed picture or palette without
    // listing pixels. They are written in a summary too.
    json.member("pixelsSha256", base::Sha256Hex(tileset.image.pixels));
    json.member("paletteSha256",
                base::Sha256Hex(tileset.image.palette.data(), tileset.image.palette.size()));
    json.endObject();
}

std::string dumpMap(const model::Workspace& workspace, bool summary) {
    JsonWriter json;
    json.beginObject();
    writeHeader(json, workspace.project);
    json.key("layers");
    json.beginArray();
    // List order is kept, so a layer's index in this array is the position that layer-bmp takes as
    // its LAYER argument.
    for (const model::MapLayer* layer = workspace.project.firstLayer; layer; layer = layer->next)
        writeLayer(json, *layer, summary);
    json.endArray();
    json.key("tilesets");
    json.beginArray();
    for (const auto& [id, tileset] : workspace.registry)
        writeTileset(json, *tileset, summary);
    json.endArray();
    // Only maps opened from another editor keep properties.
    if (!workspace.project.keptProperties.empty()) {
        json.key("keptProperties");
        json.beginArray();
        for (const model::KeptProperty& property : workspace.project.keptProperties) {
            json.beginObject();
            json.member("owner", property.owner);
            json.member("name", property.name);
            json.member("type", property.type);
            json.member("value", property.value);
            json.endObject();
        }
        json.endArray();
    }
    json.endObject();
    return json.text();
}

int runDump(const std::vector<std::string>& args, const CliContext& context) {
    bool summary = false;
    std::string path;
    for (const std::string& arg : args) {
        // A second --summary fails this test, then the next one because of its leading dash, and
        // ends as a usage error. So does a second path, since path is no longer empty.
        if (arg == "--summary" && !summary)
            summary = true;
        else if (path.empty() && !arg.empty() && arg.front() != '-')
            path = arg;
        else
            return usageError(kDump);
    }
    if (path.empty())
        return usageError(kDump);

    CliSession session(context);
    if (!session.loadMap(path))
        return kExitFailed;
    // The document is complete in memory before a byte is printed, so a map that fails to load
    // leaves no partial JSON on stdout.
    const std::string text = dumpMap(session.workspace(), summary);
    std::fwrite(text.data(), 1, text.size(), stdout);
    // Output is buffered, so a write error such as a full disk may surface only at the flush;
    // checking it here carries that error into the exit code.
    return std::fflush(stdout) == 0 ? kExitOk : kExitFailed;
}

} // namespace

} // namespace brixa::cli
