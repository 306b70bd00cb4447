/*
 * Connects the dialog commands to functions that mostly share one shape: build a model on the
 * stack, fill it from the settings where it keeps any there, hand it to the editor's DialogHost,
 * and go on only after OK. The choices are then saved and the work is passed on to the exporters,
 * the wizard models or the workspace. InstallDialogCommands registers the handlers, which run
 * later against the same Editor, so each run starts with a fresh model and finds the map and
 * settings as they are then.
 */
#include "app/DialogCommands.h"

#include "app/BudgetCommands.h"
#include "app/MakeCllWizardModel.h"
#include "app/MapFileCommands.h"
#include "app/PreferencesModel.h"
#include "export/CSourceWriter.h"
#include "export/ExportDialogModel.h"
#include "export/RawWriter.h"
#include "export/TiledExportDialogModel.h"
#include "export/ValidateTilesetDialogModel.h"
#include "export/targets/TargetExportDialogModel.h"
#include "model/Tileset.h"

namespace brixa::app {

namespace {

using exporting::ExportDialogModel;

// OK of the wizard: its checks, then the new map. It needs the view that
// will show the map.
bool acceptNewMap(Editor& editor, const NewMapWizardModel& filled) {
    model::Workspace& ws = editor.workspace;
    // The check belongs to OK, not to opening the wizard: returning false here keeps the wizard
    // open with what the user has filled in.
    if (!editor.viewExists) {
        ws.services.messageBox(ws.title, kNoViewForNewMapText, platform::MessageIcon::Warning,
                               platform::MessageButtons::Ok);
        return false;
    }
    // Every outcome except Refused closes the wizard, so an outcome added to the enum later will
    // count as accepted unless it is handled here.
    return filled.accept(ws, ScreenInTiles(editor.display), SaveOpenMap) !=
           NewMapWizardModel::Outcome::Refused;
}

void newMapWizard(Editor& editor) {
    NewMapWizardModel wizard;
    wizard.load(editor.workspace.settings);
    // The callback does the accepting while the wizard is still open. When runNewMapWizard returns
    // true that work is over, and what is left is to scroll to the new map and repaint.
    if (editor.dialogs.runNewMapWizard(wizard, [&editor](const NewMapWizardModel& filled) {
            return acceptNewMap(editor, filled);
        })) {
        editor.mapView.ShowMapTopLeft();
        editor.workspace.services.requestRepaint();
    }
}

// The Export dialog, then the export itself into the folder it names.
void exportMap(Editor& editor, ExportDialogModel::Mode mode) {
    model::Workspace& ws = editor.workspace;
    ExportDialogModel dialog(mode);
    dialog.load(ws.settings);
    const bool ok = editor.dialogs.runExportDialog(dialog);
    if (ok)
        dialog.save(ws.settings);
    // Customize Export keeps what it changes even when the dialog is cancelled.
    editor.budget.reloadExportSettings();
    // The return on Cancel has to wait until the budget has reloaded. Moved up to the dialog call,
    // it would leave the budget on the old export definition after a cancelled dialog in which
    // Customize Export had changed it.
    if (!ok)
        return;
    // Asked after the save, so declining here drops the export but keeps the folder and options
    // for next time.
    if (!ConfirmExportBudget(editor, dialog.options()))
        return;
    if (mode == ExportDialogModel::Mode::Header)
        exporting::exportToHeaders(ws, dialog.options());
    else
        exporting::exportToRaw(ws, dialog.options());
}

// OK remembers the choices and exports with them.
void exportForTarget(Editor& editor, const char* name) {
    model::Workspace& ws = editor.workspace;
    // The result is dereferenced at once, so the name must be one that FindExportTarget knows; the
    // names that arrive here come from kTargetCommands.
    exporting::TargetExportDialogModel dialog(*exporting::FindExportTarget(name));
    dialog.load(ws.settings);
    if (!editor.dialogs.runTargetExportDialog(dialog))
        return;
    dialog.save(ws.settings);
    dialog.run(ws);
}

// The dialog, then the map and its tile pages written where it says.
void exportTiledMap(Editor& editor) {
    model::Workspace& ws = editor.workspace;
    exporting::TiledExportDialogModel dialog;
    dialog.load(ws.settings, ws.project.path);
    if (!editor.dialogs.runTiledExportDialog(dialog))
        return;
    dialog.save(ws.settings);
    std::string message;
    bool written = false;
    {
        // The inner block exists to end the wait cursor before the message box or the status text
        // appears, which is why `message` and `written` are declared outside it.
        platform::ScopedWaitCursor wait(ws.services);
        written = io::tiled::ExportTiledMap(ws.project, ws.registry, dialog.path,
                                            dialog.options(), message);
    }
    if (!written) {
        ws.services.messageBox(ws.caption("Export Tiled Map"), message,
                               platform::MessageIcon::Warning, platform::MessageButtons::Ok);
        return;
    }
    ws.services.setStatusText(platform::StatusPane::Message,
                              "Saved the Tiled map " + dialog.path);
}

void makeCllWizard(Editor& editor) {
    model::Workspace& ws = editor.workspace;
    // Comes before the wizard is built, so a refusal costs the user no input.
    if (!CanStartMakeCllWizard(ws, SaveOpenMap))
        return;
    MakeCllWizardModel wizard;
    if (!editor.dialogs.runMakeCllWizard(wizard))
        return;
    wizard.accept(ws);
    ws.services.requestRepaint();
}

// OK puts every page into effect: the undo depth at once, the screen size in
// the view, and the colours read back for the next repaint.
void preferences(Editor& editor) {
    model::Workspace& ws = editor.workspace;
    PreferencesModel pages;
    pages.load(ws.settings);
    if (!editor.dialogs.runPreferences(pages))
        return;
    // Must run before LoadColorSettings below: this call writes the pages to the settings, and the
    // colours are then read back from there. The screen size takes a shorter way, as the return
    // value.
    const ScreenSizePageModel::Pixels screen = pages.save(ws.settings, ws.undo);
    editor.display.screenWidth = screen.width;
    editor.display.screenHeight = screen.height;
    view::LoadColorSettings(ws.settings, editor.display);
    ws.services.requestRepaint();
}

void validateTileset(Editor& editor) {
    exporting::ValidateTilesetDialogModel dialog;
    editor.dialogs.runValidateTileset(dialog);
}

} // namespace

ScreenTiles ScreenInTiles(const view::DisplayState& display) {
    // Integer division drops a partly covered tile: if kTileSize is 8, a width of 240 gives 30
    // tiles and 244 still gives 30.
    return {display.screenWidth / model::kTileSize, display.screenHeight / model::kTileSize};
}

void InstallDialogCommands(Editor& editor) {
    CommandRegistry& commands = editor.commands;
    // The handlers copy this pointer and use it long after this function has returned. That holds
    // because Editor cannot be copied or moved, so its address stays the same for its whole life.
    Editor* e = &editor;
    commands.setHandler(CommandId::NewMapWizard, {[e] { newMapWizard(*e); }});
    commands.setHandler(CommandId::ExportHeader,
                        {[e] { exportMap(*e, ExportDialogModel::Mode::Header); }});
    commands.setHandler(CommandId::ExportBinary,
                        {[e] { exportMap(*e, ExportDialogModel::Mode::Raw); }});
    // One handler for each row of the table, all sharing exportForTarget; the init-capture gives
    // each its own target name.
    for (const TargetCommand& command : kTargetCommands)
        commands.setHandler(command.id,
                            {[e, name = command.target] { exportForTarget(*e, name); }});
    commands.setHandler(CommandId::ExportTiledMap, {[e] { exportTiledMap(*e); }});
    commands.setHandler(CommandId::MakeCllWizard, {[e] { makeCllWizard(*e); }});
    commands.setHandler(CommandId::Preferences, {[e] { preferences(*e); }});
    commands.setHandler(CommandId::ValidateTileset, {[e] { validateTileset(*e); }});
}

} // namespace brixa::app
