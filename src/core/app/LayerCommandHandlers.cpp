/*
 * Connects the layer commands to the editor. InstallLayerCommands gives the command registry a
 * handler for each command, which either calls a function in the layers namespace directly or goes
 * through one of the local functions that first ask the user something. A dialog function builds a
 * model, shows it through editor.dialogs, and saves settings or refreshes the layer bar only when
 * the dialog reports success. The handlers keep references to the editor and its workspace, so
 * both must outlive the registered handlers.
 */
#include "app/LayerCommandHandlers.h"

#include "app/DialogCommands.h"
#include "app/TilesetCommands.h"
#include "io/FileDialogWithMemory.h"
#include "layers/AddLayerDialogModel.h"
#include "layers/FlipLayer.h"
#include "layers/ImportLayer.h"
#include "layers/ImportSourceDialogModel.h"
#include "layers/LayerCommands.h"
#include "layers/LayerContentCommands.h"
#include "layers/LayerPropertiesDialogModel.h"
#include "layers/ResizeLayerDialogModel.h"
#include "layers/ShiftLayerDialogModel.h"

namespace brixa::app {

namespace {

using platform::MessageButtons;
using platform::MessageIcon;

void runAddLayer(Editor& editor) {
    model::Workspace& ws = editor.workspace;
    // Checked before the model is built, so that without a map the user gets a message instead of
    // a dialog.
    if (!editor.facts().hasMap()) {
        ws.services.messageBox(ws.title, "You must first create a new map workspace",
                               MessageIcon::Warning, MessageButtons::Ok);
        return;
    }
    layers::AddLayerDialogModel model;
    const ScreenTiles screen = ScreenInTiles(editor.display);
    if (editor.dialogs.runAddLayerDialog(model, screen.width, screen.height))
        ws.layerBar->RebuildLayerBar();
}

void runResizeLayer(Editor& editor) {
    model::Workspace& ws = editor.workspace;
    layers::ResizeLayerDialogModel model(ws.project);
    // The dialog starts from the remembered values. They are written back only after it is
    // accepted, so a cancelled dialog leaves the settings as they were.
    model.load(ws.settings);
    if (editor.dialogs.runResizeLayerDialog(model)) {
        model.save(ws.settings);
        ws.layerBar->RebuildLayerBar();
    }
}

void runLayerProperties(Editor& editor) {
    model::Workspace& ws = editor.workspace;
    model::MapLayer* active = ws.project.activeLayer;
    // This test has to come before the model is built, because the model and apply() both take the
    // layer by reference and a null active layer must not be dereferenced. An absent active layer
    // gets the same message as one of the wrong kind.
    if (!active || !active->isGraphicsLayer()) {
        ws.services.messageBox(ws.title,
                               "Only the primary and secondary layers are backgrounds on the "
                               "console; make one of them the active layer.",
                               MessageIcon::Information, MessageButtons::Ok);
        return;
    }
    layers::LayerPropertiesDialogModel model(*active);
    // The order of the && matters: apply() changes the layer and runs only after the dialog was
    // accepted. If apply() returns false, neither the repaint nor the layer bar rebuild happens.
    if (editor.dialogs.runLayerPropertiesDialog(model) && model.apply(ws, *active)) {
        ws.services.requestRepaint();
        ws.layerBar->RebuildLayerBar();
    }
}

void runShiftLayer(Editor& editor) {
    model::Workspace& ws = editor.workspace;
    const model::MapLayer* active = ws.project.activeLayer;
    // Having no active layer passes this test without a message; the model's isOpen() below then
    // decides whether a dialog is shown.
    if (active && active->isEntityLayer()) {
        ws.services.messageBox(ws.title, "Shifting of entity layers is not currently supported.",
                               MessageIcon::Information, MessageButtons::Ok);
        return;
    }
    layers::ShiftLayerDialogModel model(ws);
    if (model.isOpen())
        editor.dialogs.runShiftLayerDialog(model); // closing without OK restores the layer
}

void importLayerFromImage(Editor& editor) {
    model::Workspace& ws = editor.workspace;
    // Uses the tileset file kind, filter and default extension, so the dialog offers the same
    // files as opening a tileset does. No path means that nothing is imported.
    const std::optional<std::string> path = io::OpenFileDialogWithMemory(
        ws, io::DialogFileKind::Tileset, layers::kImportImageDialogTitle, kTilesetFilter,
        kTilesetDefaultExtension);
    if (path)
        layers::ImportLayerFromImageFile(ws, *path);
}

void importLayerFromSource(Editor& editor) {
    model::Workspace& ws = editor.workspace;
    layers::ImportSourceDialogModel model(ws);
    model.load(ws.settings);
    if (editor.dialogs.runImportSourceDialog(model)) {
        model.save(ws.settings);
        ws.layerBar->RebuildLayerBar();
    }
}

} // namespace

void InstallLayerCommands(Editor& editor) {
    model::Workspace& ws = editor.workspace;
    layers::InstallLayerFlipper(ws);
    // Must be set before any handler runs, since the dialog functions above call through
    // ws.layerBar. The workspace only points at the bar; the editor owns it.
    ws.layerBar = &editor.layerBar;
    // The bar reads and writes the flag through these two callbacks, so display.showFlags stays
    // the single value that both sides see.
    editor.layerBar.setFlagDisplay([&editor] { return editor.display.showFlags; },
                                   [&editor](bool on) { editor.display.showFlags = on; });
    CommandRegistry& commands = editor.commands;
    auto plug = [&commands](CommandId id, std::function<void()> run) {
        commands.setHandler(id, CommandHandler(std::move(run)));
    };
    plug(CommandId::AddNewLayer, [&editor] { runAddLayer(editor); });
    plug(CommandId::ResizeActiveLayer, [&editor] { runResizeLayer(editor); });
    plug(CommandId::LayerProperties, [&editor] { runLayerProperties(editor); });
    // The selection is reset only when the deletion reports success; otherwise the selected entity
    // stays selected.
    plug(CommandId::DeleteActiveLayer, [&editor] {
        // The selected entity may have been on the deleted layer.
        if (layers::DeleteActiveLayer(editor.workspace))
            editor.tools.entities = view::EntitySelection{};
    });
    plug(CommandId::CloneActiveLayer, [&ws] { layers::CloneActiveLayer(ws); });
    plug(CommandId::MergeActiveLayer, [&ws] { layers::MergeActiveLayer(ws); });
    plug(CommandId::EatHiddenTiles, [&ws] { layers::EatHiddenTiles(ws); });
    plug(CommandId::ShiftActiveLayer, [&editor] { runShiftLayer(editor); });
    plug(CommandId::FlipLayerVertically, [&ws] { layers::FlipActiveLayerVertically(ws); });
    plug(CommandId::FlipLayerHorizontally, [&ws] { layers::FlipActiveLayerHorizontally(ws); });
    plug(CommandId::NextLayer, [&ws] { layers::NextLayer(ws); });
    plug(CommandId::PreviousLayer, [&ws] { layers::PreviousLayer(ws); });
    plug(CommandId::ShuffleLayerUp, [&ws] { layers::ShuffleLayerUp(ws); });
    plug(CommandId::ShuffleLayerDown, [&ws] { layers::ShuffleLayerDown(ws); });
    plug(CommandId::ToggleLayerVisibility, [&ws] { layers::ToggleLayerVisibility(ws); });
    plug(CommandId::ToggleLayerAlpha, [&ws] { layers::ToggleLayerAlpha(ws); });
    plug(CommandId::ToggleLayerLocking, [&ws] { layers::ToggleLayerLocking(ws); });
    plug(CommandId::ImportLayerFromImage, [&editor] { importLayerFromImage(editor); });
    plug(CommandId::ImportLayerFromCSource, [&editor] { importLayerFromSource(editor); });
}

} // namespace brixa::app
