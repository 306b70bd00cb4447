/*
 * Decides whether a command can run, how it is shown, and runs it. The fixed rules come from the
 * command table, the current conditions from the facts the caller passes in, and the work from
 * handlers plugged in by id. state() combines the three, and execute() goes through state() first,
 * so a key or button cannot run what the same surface would show as disabled.
 */
#include "app/CommandRegistry.h"

namespace brixa::app {

namespace {

using view::AutoHideMode;
using view::ToolMode;

// The table's own rules, without looking at handlers.
bool RuleAllows(const CommandEntry& entry, const CommandFacts& facts, CommandSurface surface) {
    // This test and the next come before the Layers rule, so that rule cannot enable a command
    // that lacks its ROM image or is marked Never.
    if (entry.needsRomBase && !facts.romBasePresent)
        return false;
    if (entry.enable == EnableRule::Never)
        return false;
    // When a menu of the menu bar opens, every item of the Layers menu is
    // enabled exactly when there is a layer or a collision set to export,
    // whatever the item's own rule says; its key follows its menu item.
    if (surface == CommandSurface::MainMenu && InLayersMenu(entry))
        return facts.layersMenuEnabled();
    switch (entry.enable) {
    case EnableRule::Always:
    // True here only means the table has no objection; state() still asks the handler's own
    // enabled function when it has one.
    case EnableRule::ByHandler:
        return true;
    case EnableRule::Map:
        return facts.hasMap();
    case EnableRule::CollisionSetModified:
        return facts.collisionSetModified;
    case EnableRule::UndoNotEmpty:
        return facts.canUndo;
    case EnableRule::RedoNotEmpty:
        return facts.canRedo;
    case EnableRule::Never:
        break;
    }
    return false;
}

// The table's check rule; ByHandler answers false here.
bool RuleChecks(const CommandEntry& entry, const CommandFacts& facts) {
    switch (entry.check) {
    case CheckRule::None:
    case CheckRule::ByHandler:
        return false;
    // Paint alone also needs a map to be checked; the other tools look only at the mode.
    case CheckRule::ToolModePaintWithMap:
        return facts.toolMode == ToolMode::Paint && facts.hasMap();
    case CheckRule::ToolModeDetailPaint:
        return facts.toolMode == ToolMode::DetailPaint;
    case CheckRule::ToolModeRubberStamp:
        return facts.toolMode == ToolMode::RubberStamp;
    case CheckRule::ToolModeFloodFill:
        return facts.toolMode == ToolMode::FloodFill;
    case CheckRule::ToolModeFlagPaint:
        return facts.toolMode == ToolMode::FlagPaint;
    case CheckRule::ToolModeEntityPlacement:
        return facts.toolMode == ToolMode::EntityPlacement;
    case CheckRule::LayerBarVisible:
        return facts.layerBarVisible;
    case CheckRule::AutoHideNever:
        return facts.autoHideMode == AutoHideMode::Never;
    case CheckRule::AutoHideAlways:
        return facts.autoHideMode == AutoHideMode::Always;
    case CheckRule::AutoHideDuringSelection:
        return facts.autoHideMode == AutoHideMode::DuringSelection;
    }
    return false;
}

} // namespace

std::string ItemTextWithDetail(const std::string& text, const std::string& detail) {
    if (detail.empty())
        return text;
    const std::size_t tab = text.find('\t');
    if (tab == std::string::npos)
        return text + " " + detail;
    // The detail goes in before the tab so the key text stays last: "&Redo\tCtrl+Y" with "Move"
    // splits at index 5 and gives "&Redo Move\tCtrl+Y".
    return text.substr(0, tab) + " " + detail + text.substr(tab);
}

void CommandRegistry::setHandler(CommandId id, CommandHandler handler) {
    // Replaces an earlier handler for the same id as a whole, including its checked, enabled and
    // detail functions.
    handlers_[id] = std::move(handler);
}

void CommandRegistry::removeHandler(CommandId id) {
    handlers_.erase(id);
}

bool CommandRegistry::hasHandler(CommandId id) const {
    const auto found = handlers_.find(id);
    return found != handlers_.end() && found->second.run;
}

CommandState CommandRegistry::state(CommandId id, const CommandFacts& facts,
                                    CommandSurface surface) const {
    const CommandEntry& entry = CommandEntryFor(id);
    CommandState result;
    result.present = !entry.needsRomBase || facts.romBasePresent;
    const auto found = handlers_.find(id);
    // A handler with no run function counts as none, so its other functions are not asked either.
    const CommandHandler* handler =
        found != handlers_.end() && found->second.run ? &found->second : nullptr;
    // The handler's enabled function is called last, only once the table's rule has allowed the
    // command.
    result.enabled = result.present && handler && RuleAllows(entry, facts, surface) &&
                     (!handler->enabled || handler->enabled());
    // The check mark and the detail do not depend on enabled: a disabled item can still show both.
    if (entry.check == CheckRule::ByHandler)
        result.checked = handler && handler->checked && handler->checked();
    else
        result.checked = RuleChecks(entry, facts);
    if (handler && handler->detail)
        result.detail = handler->detail();
    return result;
}

bool CommandRegistry::execute(CommandId id, const CommandFacts& facts, CommandSurface surface) {
    if (!state(id, facts, surface).enabled)
        return false;
    // A copy: the handler may replace itself (or others) while it runs.
    const std::function<void()> run = handlers_.at(id).run;
    run();
    return true;
}

} // namespace brixa::app
