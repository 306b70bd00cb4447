/*
 * Makes one QAction for each combination of surface, command and text, and keeps its look in step
 * with the engine. The command, surface and plain text are stored as properties on the action, so
 * refresh() can ask for its state from the action alone. A trigger runs the command, refreshes
 * that action and then emits commandIssued(), so that other actions can be refreshed in turn.
 */
#include "gui/app/CommandActions.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

namespace brixa::gui {

namespace {

constexpr const char* kCommandProperty = "brixaCommand";
constexpr const char* kSurfaceProperty = "brixaSurface";
constexpr const char* kTextProperty = "brixaText"; // the text before any detail

} // namespace

CommandActions::CommandActions(app::Editor& editor, QObject* parent)
    : QObject(parent), editor_(editor) {}

QAction* CommandActions::action(app::CommandId id, app::CommandSurface surface,
                                const std::string& text) {
    // The text is part of the key, so one command shown under two wordings on the same surface
    // gets two actions.
    const auto key = std::make_tuple(surface, id, text);
    if (auto found = actions_.find(key); found != actions_.end())
        return found->second;

    const app::CommandEntry& entry = app::CommandEntryFor(id);
    auto* made = new QAction(QString::fromStdString(text), this);
    made->setStatusTip(QString::fromStdString(entry.prompt));
    if (!entry.tooltip.empty())
        made->setToolTip(QString::fromStdString(entry.tooltip));
    made->setCheckable(entry.check != app::CheckRule::None);
    made->setProperty(kCommandProperty, int(id));
    made->setProperty(kSurfaceProperty, int(surface));
    made->setProperty(kTextProperty, QString::fromStdString(text));
    // QAction sends triggered for a user's click but not for setChecked(), so the refresh below
    // cannot run the command a second time.
    connect(made, &QAction::triggered, this, [this, id, surface, made] {
        editor_.execute(id, surface);
        // A checkable action flips itself when clicked; the engine says what holds.
        refresh(*made);
        emit commandIssued();
    });
    actions_.emplace(key, made);
    refresh(*made);
    return made;
}

std::optional<app::CommandId> CommandActions::commandOf(const QAction& action) {
    const QVariant command = action.property(kCommandProperty);
    if (!command.isValid())
        return std::nullopt;
    return app::CommandId(command.toInt());
}

void CommandActions::refresh(QAction& action) {
    const std::optional<app::CommandId> command = commandOf(action);
    // Separators and actions made elsewhere carry no command property and are left as they are.
    if (!command)
        return;
    const app::CommandId id = *command;
    const auto surface = app::CommandSurface(action.property(kSurfaceProperty).toInt());
    const app::CommandState state = editor_.state(id, surface);
    action.setVisible(state.present);
    action.setEnabled(state.enabled);
    // Undo and Redo say what they would act on.
    const std::string text = action.property(kTextProperty).toString().toStdString();
    // Built from the stored plain text, not the text on show; otherwise each refresh would add the
    // detail to the one before.
    action.setText(QString::fromStdString(app::ItemTextWithDetail(text, state.detail)));
    const std::string& tooltip = app::CommandEntryFor(id).tooltip;
    if (!tooltip.empty())
        action.setToolTip(QString::fromStdString(app::ItemTextWithDetail(tooltip, state.detail)));
    if (action.isCheckable())
        action.setChecked(state.checked);
}

// A submenu is offered while any of its items is.
void CommandActions::refresh(QMenu& menu) {
    for (QAction* item : menu.actions()) {
        if (QMenu* submenu = item->menu()) {
            // The submenu goes first, since its items' fresh states decide whether its own entry
            // is enabled. Nested menus are thus settled from the innermost outwards, and an empty
            // submenu ends up disabled.
            refresh(*submenu);
            const QList<QAction*> items = submenu->actions();
            item->setEnabled(std::any_of(items.begin(), items.end(), [](const QAction* inner) {
                return inner->isVisible() && inner->isEnabled() && !inner->isSeparator();
            }));
        } else {
            refresh(*item);
        }
    }
}

} // namespace brixa::gui
