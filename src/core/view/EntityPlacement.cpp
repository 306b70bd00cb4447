/*
 * Creates, picks, moves, copies, flips, deletes and draws the entities held in an entity layer's
 * fixed array of slots. SpawnEntity and PickEntity start a drag by noting the slot and the pointer
 * in the EntitySelection; DrawEntities shows the dragged sprite at the mouse, and DropEntity
 * writes the new position. Until the drop the slot keeps its old place. Changes to slots run
 * through EntityEdit, which must be made before the write and committed after it. Apart from
 * SpawnEntity, the editing functions work on the active layer and do nothing when it is not an
 * entity layer.
 */
#include "view/EntityPlacement.h"

#include "model/EntitySlot.h"
#include "model/ProjectEditing.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

namespace brixa::view {

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

// Half the sprite's width and its height, in map pixels.
constexpr int kSpriteHalfWidth = 32;
// An entity's position is the middle of its sprite's bottom edge, so the sprite reaches 64 up and
// 32 to either side.
constexpr int kSpriteHeight = 64;
constexpr int kSpawnDrop = 10; // a new entity stands this far below the pointer
constexpr int kFramesPerRow = 8;
constexpr Colour kSelectionCover{0.0f, 1.0f, 0.0f, 0.4f};

// The active layer when it is an entity layer with its array.
model::MapLayer* activeEntityLayer(model::Workspace& workspace) {
    model::MapLayer* layer = workspace.project.activeLayer;
    return layer && layer->isEntityLayer() && layer->entities ? layer : nullptr;
}

// Also turns away -1, which stands for no selection.
bool validSlot(int slot) {
    return slot >= 0 && slot < model::kEntitySlotCount;
}

void reportNoFreeEntities(model::Workspace& workspace) {
    workspace.services.messageBox(workspace.title, kNoFreeEntitiesText, MessageIcon::Warning,
                                  MessageButtons::Ok);
}

// The first entity layer, made on the user's word when there is none.
model::MapLayer* entityLayerForSpawn(model::Workspace& workspace) {
    model::MapProject& project = workspace.project;
    if (model::MapLayer* layer = project.FindLayerByKind(model::LayerKind::Entity))
        return layer;
    // Without an active layer the user is not asked and the spawn fails quietly.
    if (!project.activeLayer)
        return nullptr;
    if (workspace.services.messageBox(workspace.title, kAddEntityLayerQuestion,
                                      MessageIcon::Question,
                                      MessageButtons::YesNo) != MessageAnswer::Yes)
        return nullptr;
    return model::CreateLayer(workspace, kEntityLayerName, 0, 0, 1.0f, 1.0f,
                              model::LayerKind::Entity, true);
}

// Records an entity change for undo: the array is copied before the change
// and handed to the history after it, when something did change.
class EntityEdit {
public:
    // Copies the whole array at once, so it has to be built before the first write. Going out of
    // scope without commit() records nothing.
    EntityEdit(model::Workspace& workspace, model::MapLayer& layer, const char* stepName)
        : workspace_(workspace), layer_(layer), stepName_(stepName),
          before_(std::make_unique<uint8_t[]>(model::kEntityArraySize)) {
        std::memcpy(before_.get(), layer.entities.get(), model::kEntityArraySize);
    }
    void commit() {
        // An edit that leaves the bytes as they were, such as a click that moved nothing, adds no
        // undo step and does not mark the project modified.
        if (std::memcmp(before_.get(), layer_.entities.get(), model::kEntityArraySize) == 0)
            return;
        // The copy is moved out here, so an edit can be committed once only.
        workspace_.undo.RecordEntities(&layer_, std::move(before_), stepName_);
        workspace_.project.MarkModified();
    }

private:
    model::Workspace& workspace_;
    model::MapLayer& layer_;
    const char* stepName_;
    std::unique_ptr<uint8_t[]> before_;
};

} // namespace

// Adds the scroll, takes off the origin and divides by the zoom, cutting toward zero. With scroll
// 100, origin 0, pointer 60 and zoom 2 the result is (100 + 60) / 2 = 80.
model::CellCoord MapPixelAt(const EntityPointer& pointer) {
    const model::ViewGeometry& view = pointer.geometry;
    return {int(std::trunc((view.scrollX - view.originX + pointer.x) / view.zoom)),
            int(std::trunc((view.scrollY - view.originY + pointer.y) / view.zoom))};
}

bool SpawnEntity(model::Workspace& workspace, EntitySelection& selection, int type,
                 const EntityPointer& pointer) {
    // An entity layer made for the entity comes back with it.
    model::UndoStepScope step(workspace.undo, "Spawn Entity");
    // May create the layer, which is why the undo scope is opened first. The result is null when
    // the user declines.
    model::MapLayer* layer = entityLayerForSpawn(workspace);
    if (!layer || !layer->entities)
        return false;
    const int slot = model::FirstFreeEntitySlot(*layer);
    if (slot < 0) {
        reportNoFreeEntities(workspace);
        return false;
    }
    const model::CellCoord at = MapPixelAt(pointer);
    EntityEdit edit(workspace, *layer, "Spawn Entity");
    // For a pointer at map pixel (80, 50) the entity is stored at (80, 60), so the pointer lies
    // inside its sprite.
    model::WriteEntitySlot(*layer, slot,
                           model::EntitySlot{true, uint16_t(type), 1, at.x, at.y + kSpawnDrop});
    edit.commit();
    // The new entity is in a drag from the start: the travel from this point is added to its
    // position by DropEntity.
    selection.dragStartX = pointer.x;
    selection.dragStartY = pointer.y;
    selection.entityDragging = true;
    selection.selectedEntity = slot;
    workspace.services.requestRepaint();
    return true;
}

// Slots are tried in rising order and the first hit wins, so of overlapping entities the lowest
// slot is taken. A miss leaves the earlier selection as it is.
void PickEntity(model::Workspace& workspace, EntitySelection& selection,
                const EntityPointer& pointer) {
    const model::MapLayer* layer = activeEntityLayer(workspace);
    if (!layer)
        return;
    const model::CellCoord at = MapPixelAt(pointer);
    for (int slot = 0; slot < model::kEntitySlotCount; ++slot) {
        const model::EntitySlot entity = model::ReadEntitySlot(*layer, slot);
        // The edges count as hits: an entity at (100, 200) is hit for x from 68 to 132 and y from
        // 136 to 200.
        if (entity.inUse && entity.x - kSpriteHalfWidth <= at.x &&
            at.x <= entity.x + kSpriteHalfWidth && entity.y - kSpriteHeight <= at.y &&
            at.y <= entity.y) {
            selection.selectedEntity = slot;
            selection.dragStartX = pointer.x;
            selection.dragStartY = pointer.y;
            selection.entityDragging = true;
            return;
        }
    }
}

void DropEntity(model::Workspace& workspace, EntitySelection& selection,
                const EntityPointer& pointer) {
    model::MapLayer* layer = activeEntityLayer(workspace);
    if (layer && selection.entityDragging && validSlot(selection.selectedEntity)) {
        const double zoom = pointer.geometry.zoom;
        EntityEdit edit(workspace, *layer, "Move Entity");
        model::EntitySlot entity = model::ReadEntitySlot(*layer, selection.selectedEntity);
        // The mouse travel is in view pixels and the position in map pixels, hence the division.
        // From 40 to 70 at zoom 2, an entity at 100 moves to 30 / 2 + 100 = 115.
        entity.x = int32_t(std::trunc((pointer.x - selection.dragStartX) / zoom + entity.x));
        entity.y = int32_t(std::trunc((pointer.y - selection.dragStartY) / zoom + entity.y));
        model::WriteEntitySlot(*layer, selection.selectedEntity, entity);
        edit.commit();
    }
    // The drag ends even when nothing could be moved; the entity stays selected.
    selection.entityDragging = false;
}

void DeleteEntity(model::Workspace& workspace, EntitySelection& selection) {
    model::MapLayer* layer = activeEntityLayer(workspace);
    if (!layer || !validSlot(selection.selectedEntity))
        return;
    EntityEdit edit(workspace, *layer, "Delete Entity");
    model::EntitySlot entity = model::ReadEntitySlot(*layer, selection.selectedEntity);
    // Only the mark is cleared. The other fields stay in the slot until it is written again.
    entity.inUse = false;
    model::WriteEntitySlot(*layer, selection.selectedEntity, entity);
    edit.commit();
    // The slot is free now; keeping it selected would let Clone and Flip work
    // on an entity that is no longer there.
    selection.selectedEntity = -1;
    selection.entityDragging = false;
    workspace.services.requestRepaint();
}

void CloneEntity(model::Workspace& workspace, EntitySelection& selection) {
    model::MapLayer* layer = activeEntityLayer(workspace);
    if (!layer || !validSlot(selection.selectedEntity))
        return;
    const int free = model::FirstFreeEntitySlot(*layer);
    if (free < 0) {
        reportNoFreeEntities(workspace);
        return;
    }
    EntityEdit edit(workspace, *layer, "Clone Entity");
    // The copy lands exactly on the original, and the selection stays with the original slot.
    model::WriteEntitySlot(*layer, free, model::ReadEntitySlot(*layer, selection.selectedEntity));
    edit.commit();
    workspace.services.requestRepaint();
}

// Negates the facing, which DrawEntities shows as a mirrored sprite. True means an entity was
// selected, not that something changed: a facing of 0 stays 0 and is not recorded. It asks for no
// repaint itself.
bool FlipSelectedEntity(model::Workspace& workspace, const EntitySelection& selection) {
    model::MapLayer* layer = activeEntityLayer(workspace);
    if (!layer || !validSlot(selection.selectedEntity))
        return false;
    EntityEdit edit(workspace, *layer, "Entity Facing");
    model::EntitySlot entity = model::ReadEntitySlot(*layer, selection.selectedEntity);
    entity.facing = int8_t(-entity.facing);
    model::WriteEntitySlot(*layer, selection.selectedEntity, entity);
    edit.commit();
    return true;
}

void DrawEntities(DrawList& list, const model::MapLayer& layer, const EntitySelection& selection,
                  float zoom, int mouseX, int mouseY, int offsetX, int offsetY,
                  int64_t spriteTexture) {
    if (!layer.entities)
        return;
    const Colour colour{1.0f, 1.0f, 1.0f, layer.alpha ? 0.5f : 1.0f};
    QuadBatchOp batch{colour, {}};
    // Hands the gathered quads to the list as one operation and starts an empty batch of the same
    // colour.
    auto flush = [&] {
        if (!batch.corners.empty())
            list.add(std::exchange(batch, QuadBatchOp{colour, {}}));
    };
    list.add(BindTextureOp{spriteTexture});
    for (int slot = 0; slot < model::kEntitySlotCount; ++slot) {
        const model::EntitySlot entity = model::ReadEntitySlot(layer, slot);
        if (!entity.inUse)
            continue;
        // The offsets are in view pixels, so they come off after the zoom. At zoom 2 with no
        // offset, an entity at (100, 200) stands at (200, 400) and its quad runs from (136, 272)
        // to (264, 400).
        float px = std::trunc(zoom * float(entity.x) - float(offsetX));
        float py = std::trunc(float(entity.y) * zoom - float(offsetY));
        if (selection.entityDragging && slot == selection.selectedEntity) {
            // Added unscaled, as both the mouse and px are view pixels; the slot itself is not
            // changed.
            px += float(mouseX - selection.dragStartX);
            py += float(mouseY - selection.dragStartY);
        }
        const float left = std::trunc(px - zoom * kSpriteHalfWidth);
        const float top = std::trunc(py - kSpriteHeight * zoom);
        const float side = kSpriteHeight * zoom;

        // Type 10 is in row 1, column 2, so U runs from 0.25 to 0.375. V counts whole rows; the
        // catalogue's types are all in row 0 and use V from 0 to 1.
        const int row = entity.type / kFramesPerRow;
        const int column = entity.type - kFramesPerRow * row;
        float leftU = float(column) / kFramesPerRow;
        float rightU = leftU + 1.0f / kFramesPerRow;
        // Swapping the sides mirrors the picture while the quad keeps its place.
        if (entity.facing < 0)
            std::swap(leftU, rightU);
        const float topV = float(row);
        const float bottomV = topV + 1.0f;
        batch.corners.push_back({left, top, leftU, topV});
        batch.corners.push_back({left + side, top, rightU, topV});
        batch.corners.push_back({left + side, top + side, rightU, bottomV});
        batch.corners.push_back({left, top + side, leftU, bottomV});

        if (slot == selection.selectedEntity) {
            // The list runs in order, so the sprites gathered so far must go out before the cover,
            // or it would end up beneath them. The texture is bound again for the slots that
            // follow.
            flush();
            list.add(BindTextureOp{kNoTexture});
            list.add(FillRectOp{kSelectionCover, left, top, left + side, top + side});
            list.add(BindTextureOp{spriteTexture});
        }
    }
    // Sends the sprites gathered since the last flush; without this they would not be drawn.
    flush();
}

} // namespace brixa::view
