// The brush and tool commands of the frame's command table.
#include "model/TrimBrush.h"
#include "view/EditingTools.h"

namespace brixa::view {

namespace {

constexpr const char* kLockOffText = " Paint Locking: disabled";
constexpr const char* kLockHorizontalText = " Paint Locking: allow horizontal only";
constexpr const char* kLockVerticalText = " Paint Locking: allow vertical only";

bool activeIsEntityLayer(const model::MapProject& project) {
    return project.activeLayer && project.activeLayer->isEntityLayer();
}

} // namespace

// On an entity layer with the tile page hidden this drops the entity selection and leaves the
// brush as it is; in the other cases it empties the current brush, if there is one.
void EditingTools::ClearBrushCommand() {
    if (!view.display.tilePageShown && activeIsEntityLayer(view.workspace.project)) {
        deselectEntity();
    } else if (model::Brush* brush = view.CurrentBrush()) {
        model::ClearBrush(*brush);
    }
    view.requestRepaint();
}

void EditingTools::TrimBrushCommand() {
    if (model::Brush* brush = view.CurrentBrush())
        model::TrimBrush(*brush, view.workspace.registry);
    view.requestRepaint();
}

void EditingTools::FlipHorizontal() {
    // The horizontal flip acts on the selected entity as well as on the brush flag; the vertical
    // command below changes only the flag.
    FlipSelectedEntity(view.workspace, entities);
    // The brush's cells are not rewritten: painting and preview combine this flag with each cell's
    // own flip, so a second call restores the first look.
    view.input.brushFlipH = !view.input.brushFlipH;
    view.requestRepaint();
}

void EditingTools::FlipVertical() {
    view.input.brushFlipV = !view.input.brushFlipV;
    view.requestRepaint();
}

void EditingTools::ToggleBrushAlpha() {
    if (view.display.tilePageShown)
        return;
    view.display.brushAlpha = !view.display.brushAlpha;
    view.requestRepaint();
}

// The tilesets in identifier order, the collision tileset among them; the
// last wraps to the first.
void EditingTools::NextBrush() {
    const model::TilesetRegistry& registry = view.workspace.registry;
    int& active = view.workspace.project.activeTilesetId;
    auto it = registry.begin();
    while (it != registry.end() && it->first != active)
        ++it;
    // An active identifier that is not registered leaves the choice unchanged. This also covers an
    // empty registry, so registry.begin() below has an entry to read.
    if (it == registry.end())
        return;
    ++it;
    // With tilesets 1, 2 and 5, the command goes from 2 to 5 and from 5 back to 1.
    active = it == registry.end() ? registry.begin()->first : it->first;
    view.requestRepaint();
}

void EditingTools::PreviousBrush() {
    const model::TilesetRegistry& registry = view.workspace.registry;
    int& active = view.workspace.project.activeTilesetId;
    auto it = registry.begin();
    while (it != registry.end() && it->first != active)
        ++it;
    if (it == registry.end())
        return;
    // Moving the first entry to end() lets std::prev reach the last one: with tilesets 1, 2 and 5,
    // going back from 1 gives 5.
    if (it == registry.begin())
        it = registry.end();
    active = std::prev(it)->first;
    view.requestRepaint();
}

void EditingTools::SetDetailShape(DetailShape shape) {
    // Choosing the shape already in use causes no repaint.
    if (detail.detailShape == shape)
        return;
    detail.detailShape = shape;
    view.requestRepaint();
}

void EditingTools::GrowUniform() {
    detail.GrowUniform();
    view.requestRepaint();
}

void EditingTools::ShrinkUniform() {
    detail.ShrinkUniform();
    view.requestRepaint();
}

void EditingTools::GrowWidth() {
    detail.GrowWidth();
    view.requestRepaint();
}

void EditingTools::ShrinkWidth() {
    detail.ShrinkWidth();
    view.requestRepaint();
}

void EditingTools::GrowHeight() {
    detail.GrowHeight();
    view.requestRepaint();
}

void EditingTools::ShrinkHeight() {
    detail.ShrinkHeight();
    view.requestRepaint();
}

// Only the mode is stored here; lockPoint applies it, and only while the left button is down.
void EditingTools::SetPaintLock(PaintLock lock) {
    view.input.paintLock = lock;
    // Any value other than the two locks shows the disabled text.
    const char* text = lock == PaintLock::LockHorizontal ? kLockHorizontalText
                       : lock == PaintLock::LockVertical ? kLockVerticalText
                                                         : kLockOffText;
    view.workspace.services.setStatusText(platform::StatusPane::PaintLocking, text);
}

void EditingTools::ToggleAutoPaintCollision() {
    // No repaint is needed, since autoCollisionTarget reads the flag afresh for each painted
    // footprint and existing cells stay as they are.
    view.workspace.project.autoPaintCollision = !view.workspace.project.autoPaintCollision;
}

} // namespace brixa::view
