#pragma once

#include "app/CommandTable.h"
#include "view/DisplayState.h"

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace brixa::app {

// What the enabling and check-mark rules look at, worked out once per
// update from the editor (Editor::facts()).
struct CommandFacts {
    bool viewExists = false;
    bool hasLayer = false; // the project's firstLayer is set
    bool collisionSetModified = false;
    bool canUndo = false;
    bool canRedo = false;
    bool romBasePresent = false;
    bool layerBarVisible = true;
    view::ToolMode toolMode = view::ToolMode::Paint; // the frame's
    view::AutoHideMode autoHideMode = view::AutoHideMode::DuringSelection;

    // The "map" rule: the view exists and the project has a layer.
    bool hasMap() const { return viewExists && hasLayer; }
    // The Layers rule.
    bool layersMenuEnabled() const { return hasLayer || collisionSetModified; }
};

// Where a command is issued from. A main-menu item of the Layers menu (and
// its key) follows the Layers rule instead of its own; a toolbar button and
// a context-menu item follow the command's own rule.
enum class CommandSurface { MainMenu, Toolbar, ContextMenu };

// What a command plugs in. `run` does the work. `checked` answers for
// commands whose check rule is ByHandler. `enabled`, when set, is a further
// condition besides the table's rule (both must hold). `detail`, when set,
// names what the command would act on now; the menu item and the tooltip
// show it after their own text ("Undo" becomes "Undo Paint").
struct CommandHandler {
    CommandHandler() = default;
    CommandHandler(std::function<void()> run, std::function<bool()> checked = {},
                   std::function<bool()> enabled = {}, std::function<std::string()> detail = {})
        : run(std::move(run)), checked(std::move(checked)), enabled(std::move(enabled)),
          detail(std::move(detail)) {}

    std::function<void()> run;
    std::function<bool()> checked;
    std::function<bool()> enabled;
    std::function<std::string()> detail;
};

struct CommandState {
    bool present = false; // shown at all (Run Map needs the base ROM image)
    bool enabled = false;
    bool checked = false;
    std::string detail; // empty: the item shows only its own text
};

// "&Undo\tCtrl+Z" with detail "Paint" is "&Undo Paint\tCtrl+Z".
std::string ItemTextWithDetail(const std::string& text, const std::string& detail);

// The handlers of the commands of the table. Whoever builds a command plugs
// it in with setHandler; a command without a handler is disabled, and a
// disabled command does not run:
//
//     editor.commands.setHandler(CommandId::Grid,
//                                {[&] { mapView.toggleGrid(); },      // run
//                                 [&] { return mapView.gridShown(); }}); // checked
//
// The window asks state() for every item when a menu opens and after each
// command, and calls execute() for menu items, buttons and keys.
class CommandRegistry {
public:
    void setHandler(CommandId id, CommandHandler handler);
    void removeHandler(CommandId id);
    bool hasHandler(CommandId id) const;

    CommandState state(CommandId id, const CommandFacts& facts, CommandSurface surface) const;

    // Runs the handler when the command is present and enabled from that
    // surface; true when it ran.
    bool execute(CommandId id, const CommandFacts& facts, CommandSurface surface);

private:
    std::map<CommandId, CommandHandler> handlers_;
};

} // namespace brixa::app
