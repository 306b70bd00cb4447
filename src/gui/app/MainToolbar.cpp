/*
 * Builds the main toolbar by walking the engine's toolbar layout and fetching an action for each
 * button from CommandActions. The layout decides order and separators, the command table gives the
 * tooltip, and the table here gives the picture.
 */
#include "gui/app/MainToolbar.h"

#include "gui/app/CommandActions.h"
#include "app/CommandTable.h"
#include "gui/app/ToolbarIcon.h"

#include <QAction>
#include <QToolBar>
#include <utility>

namespace brixa::gui {

using app::CommandId;

QString ToolbarPicturePath(CommandId id) {
    // Holds bare file names; the prefix and extension are added on a match, so Undo becomes
    // ":/toolbar/undo.svg".
    static const std::pair<CommandId, const char*> pictures[] = {
        {CommandId::NewMapWizard, "new_map_wizard"},
        {CommandId::OpenMap, "open_map"},
        {CommandId::OpenTilesets, "open_tilesets"},
        {CommandId::SaveMap, "save_map"},
        {CommandId::Undo, "undo"},
        {CommandId::Redo, "redo"},
        {CommandId::ExportHeader, "export_header"},
        {CommandId::ExportBinary, "export_binary"},
        {CommandId::AddNewLayer, "add_layer"},
        {CommandId::ResizeActiveLayer, "resize_layer"},
        {CommandId::UniqueTileCount, "unique_tile_count"},
        {CommandId::PaintTool, "paint"},
        {CommandId::DetailPaintTool, "detail_paint"},
        {CommandId::RubberStampTool, "rubber_stamp"},
        {CommandId::FloodFillTool, "flood_fill"},
        {CommandId::FlagPaintTool, "flag_paint"},
        {CommandId::EntityPlacementTool, "entity_placement"},
    };
    for (const auto& [command, name] : pictures)
        if (command == id)
            return QString(":/toolbar/%1.svg").arg(name);
    // A command without a picture gets a null string, which BuildMainToolbar() passes on to the
    // icon loader as it is.
    return QString();
}

QToolBar* BuildMainToolbar(CommandActions& actions, QWidget* parent) {
    auto* toolbar = new QToolBar("Toolbar", parent);
    // The name under which the window's layout is saved.
    toolbar->setObjectName("Toolbar");
    toolbar->setAccessibleName("Toolbar");
    toolbar->setIconSize(kToolbarIconSize);
    for (const app::ToolbarButton& button : app::ToolbarLayout()) {
        if (button.separatorBefore)
            toolbar->addSeparator();
        const app::CommandEntry& entry = app::CommandEntryFor(button.id);
        // Asked for with the toolbar as its surface, apart from the actions requested for menus.
        QAction* action = actions.action(button.id, app::CommandSurface::Toolbar, entry.tooltip);
        action->setIcon(LoadToolbarIcon(ToolbarPicturePath(button.id)));
        // QToolBar does not take ownership of an action added this way.
        toolbar->addAction(action);
    }
    return toolbar;
}

} // namespace brixa::gui
