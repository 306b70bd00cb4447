/*
 * Turns a tileset image into a project for editing its collision set, and writes the edited layer
 * back out as a .cll. Building clears the project, registers the image, makes two layers of equal
 * size and fills the collision layer from a stored set or by generation. Exporting goes the other
 * way, from that layer's cells to a file named after the tileset. Both work on the shared
 * Workspace.
 */
#include "io/CollisionProject.h"

#include "io/CollisionGeneration.h"
#include "io/CollisionSetFile.h"
#include "io/ReadTilesetFile.h"
#include "model/FillLayerWithTilePage.h"
#include "model/ProjectEditing.h"
#include "model/TilesetRegistration.h"

namespace brixa::io {

namespace {

using platform::MessageButtons;
using platform::MessageIcon;

void report(model::Workspace& workspace, const char* text, MessageIcon icon) {
    workspace.services.messageBox(workspace.title, text, icon, MessageButtons::Ok);
}

// Cell i of the collision layer takes the value the .cll gave tile i.
void fillFromCollisionSet(model::MapLayer& layer, const model::Tileset& tileset,
                          const model::Tileset& collisionTiles) {
    // The smaller size bounds the loop: with 240 cells and 200 stored values, cells 200 to 239
    // keep what they had.
    const std::size_t count = std::min(layer.cellCount(), tileset.collisionSet.size());
    for (std::size_t i = 0; i < count; ++i) {
        layer.cells[i].tile = tileset.collisionSet[i];
        layer.cells[i].tileset = uint8_t(collisionTiles.id);
    }
}

} // namespace

// The values come from the layer's cells, not from the tileset's collisionSet; the tileset only
// supplies the path that names the file.
bool ExportCollisionSet(model::Workspace& workspace) {
    const model::Tileset* tileset = workspace.registry.firstNonCollision();
    if (!tileset) {
        report(workspace,
               "Supposedly a tileset is loaded, but couldn't find one. Auto-generation of "
               "collision layer aborted.",
               MessageIcon::Error);
        return false;
    }
    const model::MapLayer* layer = workspace.project.FindLayerByKind(model::LayerKind::Collision);
    if (!layer) {
        report(workspace, "Supposedly a collision layer is present, but none was found.",
               MessageIcon::Error);
        return false;
    }
    std::string message;
    if (!WriteCollisionSet(*layer, CollisionSetWritePath(tileset->path), message)) {
        report(workspace, "Could not write out .cll file", MessageIcon::Warning);
        return false;
    }
    workspace.project.modified = false;
    return true;
}

bool BuildCollisionProject(model::Workspace& workspace, const std::string& path, bool loadExisting,
                           bool autoGenerate, bool matchFilter) {
    model::ClearProject(workspace, false);

    platform::ScopedWaitCursor wait(workspace.services);
    std::vector<uint8_t> rgba;
    io::ReadTilesetResult read = io::ReadTilesetFile(workspace, path, rgba);
    if (!read.tileset)
        return false;
    // Tileset and pixels are moved away here, so only the returned pointer may be used from now
    // on.
    model::Tileset* tileset =
        model::RegisterTileset(workspace, std::move(read.tileset), std::move(rgba));
    if (!tileset)
        return false;

    // Whole tiles only: the division drops a partial column or row at the image's edge.
    const int width = tileset->image.width / model::kTileSize;
    const int height = tileset->image.height / model::kTileSize;
    model::MapLayer* page = model::CreateLayer(workspace, kTilePageLayerName, width, height, 1.0f,
                                               1.0f, model::LayerKind::Primary, false);
    if (!page)
        return false;

    model::MapProject& project = workspace.project;
    project.collisionSetModified = true;
    project.MarkModified();
    model::MapLayer* collisionLayer =
        model::CreateLayer(workspace, kCollisionSetLayerName, width, height, 1.0f, 1.0f,
                           model::LayerKind::Collision, false);
    if (!collisionLayer)
        return false;

    // page is used after the second CreateLayer call, so making a layer must not move earlier
    // ones.
    model::FillLayerWithTilePage(workspace, *page, *tileset);

    // A stored set wins over generation. If it is absent, or there is no collision tileset to show
    // its values with, autoGenerate decides; without that the layer stays as created.
    if (loadExisting && tileset->hasCollisionSet && project.collisionTileset)
        fillFromCollisionSet(*collisionLayer, *tileset, *project.collisionTileset);
    else if (autoGenerate)
        AutoGenerateCollision(project, collisionLayer, *tileset, matchFilter);
    // The made project is where editing starts, but it is not saved yet.
    workspace.undo.ClearHistory();
    workspace.undo.ForgetClean();
    workspace.changes.projectChanged();
    workspace.services.requestRepaint();
    return true;
}

} // namespace brixa::io
