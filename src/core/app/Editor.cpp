/*
 * Wires the parts of the editor engine together, then answers two questions while it runs: which
 * facts the command rules see at this moment, and what a key press does. A key goes from chord to
 * table entry to execute(), under the rule of the surface chosen for it.
 */
#include "app/Editor.h"

#include "app/BudgetCommands.h"
#include "app/DialogCommands.h"
#include "app/FrameCommands.h"
#include "app/LayerCommandHandlers.h"
#include "app/PaletteRemapper.h"
#include "app/ToolCommands.h"
#include "app/ViewCommands.h"

#include <utility>

namespace brixa::app {

namespace {

// A key does what its menu item would, so it follows the same rule: that of
// the main menu when it is there, else of its button, else of the view's
// context menus.
CommandSurface surfaceOfKey(const CommandEntry& entry) {
    // The whole list is searched, since the main menu's placement need not be the first one.
    for (const MenuPlacement& placement : entry.placements)
        if (placement.menu == MenuId::Main)
            return CommandSurface::MainMenu;
    return entry.placements.empty() ? CommandSurface::Toolbar : CommandSurface::ContextMenu;
}

} // namespace

Editor::Editor(platform::Services& services, platform::SettingsStore& settings,
               platform::TextureUploader& textures, DialogHost& dialogs,
               StartupEnvironment environment)
    : workspace(services, settings, textures), dialogs(dialogs),
      environment(std::move(environment)) {
    // Points at a sibling member, as does `mapView.tools` below; both live exactly as long as the
    // editor.
    workspace.brushes = &brushes;
    InstallFrameCommands(*this);
    InstallViewCommands(commands, mapView);
    InstallDialogCommands(*this);
    InstallLayerCommands(*this);
    mapView.tools = &tools;
    // Has to follow InstallFrameCommands, whose plain tool-mode handlers are replaced by those of
    // the painting tools.
    InstallToolCommands(*this, tools);
    InstallBudgetCommands(*this);
    InstallPageFileWriter(workspace);
}

CommandFacts Editor::facts() const {
    CommandFacts f;
    f.viewExists = viewExists;
    f.hasLayer = workspace.project.firstLayer != nullptr;
    f.collisionSetModified = workspace.project.collisionSetModified;
    f.canUndo = workspace.undo.CanUndo();
    f.canRedo = workspace.undo.CanRedo();
    f.romBasePresent = environment.romBasePresent;
    f.layerBarVisible = layerBarVisible;
    f.toolMode = toolMode;
    f.autoHideMode = display.autoHideMode;
    return f;
}

bool Editor::pressKey(const platform::KeyChord& chord, bool inMapView) {
    if (ScopeOf(chord) == KeyScope::MapView && !inMapView)
        return false;
    const CommandEntry* entry = CommandForKey(chord);
    // An unbound chord gives a null entry, and the && then returns false without running anything.
    return entry && execute(entry->id, surfaceOfKey(*entry));
}

} // namespace brixa::app
