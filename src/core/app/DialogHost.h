#pragma once

#include <functional>

namespace brixa::exporting {
class ExportDialogModel;
class TargetExportDialogModel;
class TiledExportDialogModel;
class ValidateTilesetDialogModel;
} // namespace brixa::exporting
namespace brixa::layers {
class AddLayerDialogModel;
class ImportSourceDialogModel;
class LayerPropertiesDialogModel;
class ResizeLayerDialogModel;
class ShiftLayerDialogModel;
} // namespace brixa::layers

namespace brixa::app {

class MakeCllWizardModel;
class NewMapWizardModel;
class PreferencesModel;

// The modal dialogs the engine opens. The editor implements each with its Qt
// dialog; tests with a fake that records the calls and gives scripted
// answers. Each returns true when the dialog was closed with OK (and has
// done its work by then), false on Cancel.
//
// Whoever builds a dialog adds its method here, with the model the dialog
// edits as parameter, and implements it on both sides.
class DialogHost {
public:
    virtual ~DialogHost() = default;

    // Help > About Brixa.
    virtual bool runAboutBox() = 0;

    // File > New Map Wizard. OK hands the filled model to `accept`, which
    // makes the map or tells the user why not; the dialog closes only when
    // it returns true.
    virtual bool runNewMapWizard(NewMapWizardModel& model,
                                 const std::function<bool(const NewMapWizardModel&)>& accept) = 0;
    // File > Preferences: the pages filled in; the caller stores them.
    virtual bool runPreferences(PreferencesModel& model) = 0;
    // File > Export Map As > Header or Binary: folder, offsets and colour
    // shifts; "Customize Export" edits the definition from inside it.
    virtual bool runExportDialog(exporting::ExportDialogModel& model) = 0;
    // File > Export Map As > a tool chain: the folder and the target's options.
    virtual bool runTargetExportDialog(exporting::TargetExportDialogModel& model) = 0;
    // File > Export Map As > Tiled Map: the file and how it is written. OK
    // closes it only for a file with a Tiled map's extension.
    virtual bool runTiledExportDialog(exporting::TiledExportDialogModel& model) = 0;
    // File > Make .CLL Wizard: the tile page and how its collision layer starts.
    virtual bool runMakeCllWizard(MakeCllWizardModel& model) = 0;
    // Tools > Validate Tileset. It has no OK: "Validate" checks and reports
    // while the dialog stays open, until the user closes it.
    virtual void runValidateTileset(exporting::ValidateTilesetDialogModel& model) = 0;
    // Layers > Add New Layer, with the target screen in tiles.
    virtual bool runAddLayerDialog(layers::AddLayerDialogModel& model, int screenTilesWide,
                                   int screenTilesHigh) = 0;
    // Layers > Resize Active Layer.
    virtual bool runResizeLayerDialog(layers::ResizeLayerDialogModel& model) = 0;
    // Layers > Shift Active Layer, over an open model; without OK the layer
    // gets its cells back.
    virtual bool runShiftLayerDialog(layers::ShiftLayerDialogModel& model) = 0;
    // Layers > Layer Properties: the active layer's kind, wrap and pinned
    // blocks; the caller stores them.
    virtual bool runLayerPropertiesDialog(layers::LayerPropertiesDialogModel& model) = 0;
    // Layers > Import Layer From > .h, .c, .cpp.
    virtual bool runImportSourceDialog(layers::ImportSourceDialogModel& model) = 0;
};

} // namespace brixa::app
