#pragma once

#include "app/DialogHost.h"
#include "layers/AddLayerDialogModel.h"
#include "layers/ImportSourceDialogModel.h"
#include "layers/LayerPropertiesDialogModel.h"
#include "layers/ResizeLayerDialogModel.h"
#include "layers/ShiftLayerDialogModel.h"

#include <functional>
#include <string>
#include <vector>

namespace brixa::app {
class MakeCllWizardModel;
class NewMapWizardModel;
class PreferencesModel;
} // namespace brixa::app
namespace brixa::exporting {
class ExportDialogModel;
class TargetExportDialogModel;
class TiledExportDialogModel;
class ValidateTilesetDialogModel;
} // namespace brixa::exporting

namespace brixa::testing {

// Records which dialogs were opened; each closes with `answer` (OK when true).
// A test fills a dialog's model as a user would through the fill hooks,
// which run before the dialog closes.
class FakeDialogHost : public app::DialogHost {
public:
    bool runAboutBox() override { return record("About"); }

    // The wizard presses OK once per entry of `newMapFills` (or once without
    // any), stopping at the first that is accepted; the results are noted.
    bool
    runNewMapWizard(app::NewMapWizardModel& model,
                    const std::function<bool(const app::NewMapWizardModel&)>& accept) override {
        opened.emplace_back("New Map Wizard");
        if (!answer)
            return false;
        if (newMapFills.empty())
            newMapFills.push_back([](app::NewMapWizardModel&) {});
        for (const auto& fill : newMapFills) {
            fill(model);
            newMapAccepted.push_back(accept(model));
            if (newMapAccepted.back())
                return true;
        }
        return false; // the user gave up and cancelled
    }
    bool runPreferences(app::PreferencesModel& model) override {
        return fillThen("Preferences", fillPreferences, model);
    }
    bool runExportDialog(exporting::ExportDialogModel& model) override {
        return fillThen("Export", fillExport, model);
    }
    bool runTargetExportDialog(exporting::TargetExportDialogModel& model) override {
        return fillThen("Export Target", fillTargetExport, model);
    }
    bool runTiledExportDialog(exporting::TiledExportDialogModel& model) override {
        return fillThen("Export Tiled Map", fillTiledExport, model);
    }
    bool runMakeCllWizard(app::MakeCllWizardModel& model) override {
        return fillThen("Make .CLL Wizard", fillMakeCll, model);
    }
    void runValidateTileset(exporting::ValidateTilesetDialogModel& model) override {
        opened.emplace_back("Validate Tileset");
        if (validate)
            validate(model);
    }

    // The layer dialogs run `fill` on their model when set (a test's user
    // at work), then close with `answer`.
    bool runAddLayerDialog(layers::AddLayerDialogModel& model, int wide, int high) override {
        addLayerScreen = {wide, high};
        if (fillAddLayer)
            fillAddLayer(model);
        return record("Add Layer");
    }
    bool runResizeLayerDialog(layers::ResizeLayerDialogModel& model) override {
        if (fillResizeLayer)
            fillResizeLayer(model);
        return record("Resize Layer");
    }
    bool runShiftLayerDialog(layers::ShiftLayerDialogModel& model) override {
        if (fillShiftLayer)
            fillShiftLayer(model);
        return record("Shift Layer Data");
    }
    bool runLayerPropertiesDialog(layers::LayerPropertiesDialogModel& model) override {
        if (fillLayerProperties)
            fillLayerProperties(model);
        return record("Layer Properties");
    }
    bool runImportSourceDialog(layers::ImportSourceDialogModel& model) override {
        if (fillImportSource)
            fillImportSource(model);
        return record("Import Layer from Source");
    }

    std::function<void(layers::AddLayerDialogModel&)> fillAddLayer;
    std::function<void(layers::ResizeLayerDialogModel&)> fillResizeLayer;
    std::function<void(layers::ShiftLayerDialogModel&)> fillShiftLayer;
    std::function<void(layers::LayerPropertiesDialogModel&)> fillLayerProperties;
    std::function<void(layers::ImportSourceDialogModel&)> fillImportSource;
    std::pair<int, int> addLayerScreen;

    std::vector<std::string> opened;
    bool answer = true;
    std::vector<std::function<void(app::NewMapWizardModel&)>> newMapFills;
    std::vector<bool> newMapAccepted;
    std::function<void(app::PreferencesModel&)> fillPreferences;
    std::function<void(exporting::ExportDialogModel&)> fillExport;
    std::function<void(exporting::TargetExportDialogModel&)> fillTargetExport;
    std::function<void(exporting::TiledExportDialogModel&)> fillTiledExport;
    std::function<void(app::MakeCllWizardModel&)> fillMakeCll;
    // What the user does in the Validate Tileset dialog before closing it.
    std::function<void(exporting::ValidateTilesetDialogModel&)> validate;

private:
    // Names are made in place: GCC 12 at -O3 warns, wrongly, of an overflow
    // where a temporary string is moved into the vector.
    bool record(const char* name) {
        opened.emplace_back(name);
        return answer;
    }
    template <typename Model>
    bool fillThen(const char* name, const std::function<void(Model&)>& fill, Model& model) {
        opened.emplace_back(name);
        if (answer && fill)
            fill(model);
        return answer;
    }
};

} // namespace brixa::testing
