#pragma once

#include "app/CommandTable.h"
#include "app/Editor.h"

#include <QObject>
#include <map>
#include <optional>
#include <string>
#include <tuple>

class QAction;
class QMenu;

namespace brixa::gui {

// The Qt actions of the engine's commands, one per command, place (main menu,
// toolbar, context menu) and text. Triggering one runs the command through the
// engine, which checks its rule again; their enabled and checked looks are
// refreshed from the engine's rules, never decided here.
class CommandActions final : public QObject {
    Q_OBJECT
public:
    CommandActions(app::Editor& editor, QObject* parent);

    // The action for `id` shown on `surface` with `text`, made on first use.
    QAction* action(app::CommandId id, app::CommandSurface surface, const std::string& text);

    // Asks the engine for the state of each command action in `menu` and its
    // submenus.
    void refresh(QMenu& menu);
    void refresh(QAction& action);

    // The command an action made here runs; nothing for any other action.
    static std::optional<app::CommandId> commandOf(const QAction& action);

signals:
    // A command ran (or was refused); what it changed may change other states.
    void commandIssued();

private:
    app::Editor& editor_;
    std::map<std::tuple<app::CommandSurface, app::CommandId, std::string>, QAction*> actions_;
};

} // namespace brixa::gui
