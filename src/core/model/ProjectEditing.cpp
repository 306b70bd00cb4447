/*
 * Creates layers, empties the project and steps through the edit history, keeping the tilesets,
 * brushes, undo history and layer bar in line with the layer list. CreateLayer does its
 * allocations before it links the layer, so those failures need no rollback; only a failed fill
 * has to unlink it again. ClearProject takes things down in dependency order and tells the
 * listeners last. Undo and redo share one refresh step.
 */
#include "model/ProjectEditing.h"

#include "base/Allocation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace brixa::model {

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

void warn(Workspace& workspace, const std::string& text, MessageIcon icon) {
    workspace.services.messageBox(workspace.title, text, icon, MessageButtons::Ok);
}

bool confirmSecondCollisionLayer(Workspace& workspace) {
    const MessageAnswer answer = workspace.services.messageBox(
        workspace.title,
        "A collision layer is already present in the project.  Are you sure you want to add "
        "another one?",
        MessageIcon::Question, MessageButtons::YesNo);
    return answer == MessageAnswer::Yes;
}

// Size of a layer that scrolls with the given parallax over the primary layer.
bool deriveSize(const MapProject& project, float parallaxX, float parallaxY, int& width,
                int& height) {
    const MapLayer* primary = project.FindLayerByKind(LayerKind::Primary);
    if (!primary)
        return false;
    // A primary layer of 64 x 32 with parallax 0.5 gives ceil(17) + 30 = 47 wide and ceil(6) + 20
    // = 26 high, where 30 x 20 tiles is one screen.
    width = int(std::ceil(parallaxX * float(primary->width - 30)) + 30.0f);
    height = int(std::ceil(parallaxY * float(primary->height - 20)) + 20.0f);
    // A primary layer narrower than a screen (a small tile page turned into a
    // map) with a parallax above 1 would give no size at all.
    width = std::clamp(width, 1, int(UINT16_MAX));
    // Without the lower bound, a primary layer 10 tiles wide with parallax 2 would give -40 + 30 =
    // -10. The upper bound is the largest size the layer's 16-bit fields can hold.
    height = std::clamp(height, 1, int(UINT16_MAX));
    return true;
}

// kind is passed separately because the new layer still has its default kind at this point. On
// failure the user has already been told, so the caller just returns.
bool allocateContent(Workspace& workspace, MapLayer& layer, LayerKind kind, int width, int height) {
    if (kind == LayerKind::Entity) {
        layer.entities = base::allocateArray<uint8_t>(kEntityArraySize);
        if (!layer.entities) {
            warn(workspace,
                 "Error....entity array allocation failed.  Try closing other applications.",
                 MessageIcon::Warning);
            return false;
        }
        return true;
    }
    layer.cells = base::allocateArray<TileCell>(std::size_t(width) * std::size_t(height));
    if (!layer.cells) {
        warn(workspace, "Error....tile array allocation failed.  Try closing other applications. ",
             MessageIcon::Warning);
        return false;
    }
    return true;
}

// Fills a new tile layer the way the loaded tilesets ask; false when the
// project claims a tileset that is not there.
bool fillNewLayer(Workspace& workspace, MapLayer& layer) {
    // The count comes from the layer's own width and height, so CreateLayer has to store size and
    // kind before calling this.
    const std::size_t count = layer.cellCount();
    switch (layer.kind) {
    case LayerKind::Primary:
    case LayerKind::Secondary: {
        // Having no tileset is a normal state for a new map: the cells stay as allocated and the
        // layer is accepted.
        if (!workspace.project.tilesetLoaded)
            return true;
        const Tileset* tileset = workspace.registry.firstNonCollision();
        if (!tileset)
            return false;
        const auto blank = uint16_t(FirstBlankTile(*tileset, 0));
        for (std::size_t i = 0; i < count; ++i) {
            layer.cells[i].tile = blank;
            layer.cells[i].tileset = uint8_t(tileset->id);
        }
        return true;
    }
    case LayerKind::Collision:
        // Set even when no collision tileset is found; in that case the cells' tileset fields are
        // left alone.
        layer.alpha = 1;
        if (const Tileset* collision = workspace.registry.firstCollision()) {
            for (std::size_t i = 0; i < count; ++i)
                layer.cells[i].tileset = uint8_t(collision->id);
        }
        return true;
    case LayerKind::Entity:
        return true;
    }
    return true;
}

} // namespace

MapLayer* CreateLayer(Workspace& workspace, const std::string& name, int width, int height,
                      float parallaxX, float parallaxY, LayerKind kind, bool makeActive,
                      BackgroundKind background) {
    MapProject& project = workspace.project;

    if (kind == LayerKind::Collision && project.FindLayerByKind(LayerKind::Collision) &&
        !confirmSecondCollisionLayer(workspace))
        return nullptr;
    // A map has one primary layer, so a further one becomes secondary. This happens before the
    // active-layer test below, so the demoted layer becomes active only if it is asked to or none
    // is active.
    if (kind == LayerKind::Primary && project.FindLayerByKind(LayerKind::Primary))
        kind = LayerKind::Secondary;

    project.MarkModified();

    std::unique_ptr<MapLayer> layer = base::allocateObject<MapLayer>();
    if (!layer) {
        warn(workspace, "Error...layer allocation failed.  Try closing other applications. ",
             MessageIcon::Warning);
        return nullptr;
    }

    // One zero is enough to derive both dimensions; a size given for the other axis is replaced
    // too.
    if (width == 0 || height == 0) {
        if (!deriveSize(project, parallaxX, parallaxY, width, height)) {
            warn(workspace, "Error...No primary layer found for scale reference.",
                 MessageIcon::Warning);
            return nullptr;
        }
    }

    if (!allocateContent(workspace, *layer, kind, width, height))
        return nullptr;

    // Kept both to restore the selection if the fill fails and to let the undo record know which
    // layer was active before.
    MapLayer* const previousActive = project.activeLayer;
    // A plain pointer is needed because ownership passes to the project in PushFront, after which
    // the unique_ptr is empty.
    MapLayer* const created = layer.get();
    if (!project.activeLayer || kind == LayerKind::Primary || makeActive)
        project.activeLayer = created;
    project.PushFront(std::move(layer));

    created->width = uint16_t(width);
    created->height = uint16_t(height);
    created->parallaxX = parallaxX;
    created->parallaxY = parallaxY;
    created->kind = kind;
    // Collision and entity layers keep the default Regular4, whatever background the caller
    // passed.
    if (created->isGraphicsLayer())
        created->background = background;
    created->setName(name);

    if (!fillNewLayer(workspace, *created)) {
        workspace.services.messageBox(
            workspace.title,
            "Supposedly a tileset is loaded, but couldn't find one. Layer creation aborted.",
            MessageIcon::Error, MessageButtons::Ok);
        project.UnlinkLayer(created); // released here; the old first layer is first again
        project.activeLayer = previousActive;
        return nullptr;
    }

    // Recorded only after the last step that can fail, so the history never refers to a layer that
    // was released again.
    workspace.undo.RecordLayerAdded(created, previousActive);

    workspace.layerBar->RebuildLayerBar();
    // This may be the earlier layer rather than the new one, as a new layer does not always become
    // active.
    workspace.layerBar->SelectLayerRow(project.activeLayer);
    return created;
}

void ClearProject(Workspace& workspace, bool includeCollisionTileset) {
    MapProject& project = workspace.project;
    TilesetRegistry& registry = workspace.registry;

    int keptCollisionId = -1;
    // The ids are gathered first and removed in a second loop, so the registry does not change
    // while it is being walked.
    std::vector<int> doomed;
    for (const auto& [id, tileset] : registry) {
        const bool keep = tileset->isCollisionTileset && !includeCollisionTileset;
        if (keep)
            keptCollisionId = id;
        else
            doomed.push_back(id);
    }
    for (int id : doomed) {
        std::unique_ptr<Tileset> tileset = registry.remove(id);
        // The texture is deleted while the tileset still holds its handle; the tileset itself is
        // released at the end of each pass.
        if (tileset->textureUploaded)
            workspace.textures.deleteTexture(tileset->texture);
        DestroyTileset(*tileset);
    }
    // The project only points at this tileset, and the loop above has just released it.
    if (includeCollisionTileset)
        project.collisionTileset = nullptr;

    project.tilesetLoaded = false;

    workspace.brushes->DestroyBrushesExcept(includeCollisionTileset ? -1 : keptCollisionId);
    workspace.brushes->EmptyRubberStamp();

    // The history may hold the only pointers to layers of this project.
    workspace.undo.ClearHistory();
    project.ReleaseLayers();

    project.modified = false;
    project.collisionSetModified = false;
    project.path.clear();
    project.keptProperties.clear();
    // Told last, so listeners that rebuild from the project find it already empty, with its path
    // and flags reset.
    workspace.changes.projectChanged();
}

namespace {

// An undo or redo can add or remove layers and change the active one, so the bar is rebuilt from
// the list before its row is selected.
void afterHistoryMove(Workspace& workspace) {
    workspace.services.requestRepaint();
    workspace.layerBar->RebuildLayerBar();
    workspace.layerBar->SelectLayerRow(workspace.project.activeLayer);
}

} // namespace

// With nothing to undo it returns early, which also spares the repaint and the rebuilding of the
// layer bar.
void UndoLastEdit(Workspace& workspace) {
    if (!workspace.undo.CanUndo())
        return;
    workspace.undo.Undo();
    afterHistoryMove(workspace);
}

void RedoLastEdit(Workspace& workspace) {
    if (!workspace.undo.CanRedo())
        return;
    workspace.undo.Redo();
    afterHistoryMove(workspace);
}

} // namespace brixa::model
