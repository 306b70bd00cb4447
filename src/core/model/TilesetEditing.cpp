#include "model/TilesetEditing.h"

#include "model/CellEditStep.h"
#include "model/TilesetRegistration.h"

#include <utility>

namespace brixa::model {

namespace {

// Visits every cell of the primary and secondary layers, writing each one
// `change` alters as a cell edit named `stepName`.
template <typename Change>
void changeGraphicsCells(Workspace& workspace, const std::string& stepName, Change change) {
    MapLayer* first = workspace.project.firstLayer;
    if (!first)
        return;
    CellEditStep cells(workspace.undo, *first, stepName);
    for (MapLayer* layer = first; layer; layer = layer->next) {
        if (!layer->isGraphicsLayer() || !layer->cells)
            continue;
        for (int y = 0; y < layer->height; ++y) {
            for (int x = 0; x < layer->width; ++x) {
                const TileCell& cell = CellAt(std::as_const(*layer), x, y);
                TileCell changed = cell;
                if (!change(changed) || changed == cell)
                    continue;
                cells.write(*layer, x, y, changed);
            }
        }
    }
}

// The identifier after `id` in the registry, wrapping to the first; 0 when empty.
int nextActiveId(const TilesetRegistry& registry, int id) {
    for (const auto& [candidate, tileset] : registry) {
        if (candidate > id)
            return candidate;
    }
    return registry.empty() ? 0 : registry.begin()->first;
}

} // namespace

Tileset* ReplaceTileset(Workspace& workspace, int id, std::unique_ptr<Tileset> replacement,
                        const std::string& stepName, bool pageFileFollows) {
    MapProject& project = workspace.project;
    Tileset* old = workspace.registry.find(id);
    if (!old) {
        DiscardTileset(workspace, *replacement);
        return nullptr;
    }
    UndoStepScope step(workspace.undo, stepName);
    const TilesetChoices choicesBefore = TilesetChoices::of(project);
    replacement->id = id;
    // The collision tileset may be updated too; the project must follow it.
    replacement->isCollisionTileset = old->isCollisionTileset;
    const bool wasProjectCollision = project.collisionTileset == old;
    std::unique_ptr<Tileset> replaced = workspace.registry.remove(id);
    Tileset& entered = workspace.registry.insert(std::move(replacement));
    if (wasProjectCollision)
        project.collisionTileset = &entered;
    workspace.undo.RecordTileset(id, std::move(replaced), choicesBefore, stepName, pageFileFollows);

    // Cells take the palette bank of the tile they show, as the new image has it.
    const TilesetRegistry& registry = workspace.registry;
    changeGraphicsCells(workspace, stepName, [&](TileCell& cell) {
        const Tileset* tileset = registry.findByCellId(cell.tileset);
        const int tile = int16_t(cell.tile);
        if (!tileset || tile < 0 || tile >= tileset->tileCount)
            return false;
        cell.palette = TilePaletteBank(*tileset, tile);
        return true;
    });
    if (project.firstLayer)
        project.MarkModified();
    return &entered;
}

bool RemoveTileset(Workspace& workspace, int id) {
    MapProject& project = workspace.project;
    if (!workspace.registry.find(id))
        return false;
    UndoStepScope step(workspace.undo, kRemoveTilesetStepName);
    const TilesetChoices choicesBefore = TilesetChoices::of(project);

    // Cells that showed the removed tileset show tile 0 of the collision tileset.
    if (const Tileset* collision = workspace.registry.firstCollision()) {
        const uint8_t bank = TilePaletteBank(*collision, 0);
        changeGraphicsCells(workspace, kRemoveTilesetStepName, [&](TileCell& cell) {
            if (cell.tileset != uint8_t(id))
                return false;
            cell.tile = 0;
            cell.tileset = uint8_t(collision->id);
            cell.palette = bank;
            return true;
        });
    }

    std::unique_ptr<Tileset> removed = workspace.registry.remove(id);
    if (project.collisionTileset == removed.get())
        project.collisionTileset = nullptr;
    project.activeTilesetId = nextActiveId(workspace.registry, id);
    if (!workspace.registry.hasNonCollision())
        project.tilesetLoaded = false;
    workspace.brushes->DestroyBrush(id);
    // The texture stays with the history while the removal can be undone.
    workspace.undo.RecordTileset(id, std::move(removed), choicesBefore, kRemoveTilesetStepName);
    if (project.firstLayer)
        project.MarkModified();
    return true;
}

} // namespace brixa::model
