/*
 * Builds a list of named recipes, each of which makes one dialog or tool window over a bench that
 * owns everything the window works on. A test takes an entry, creates a `DialogBench`, and passes
 * it to `make`, which puts the needed models into the bench and returns the widget to the caller.
 * The widget refers to things inside the bench, so the bench must be created first and destroyed
 * last. A fresh bench for each window keeps one window's changes away from the next.
 */
#pragma once

// Every dialog and tool window of the editor, made over small models the way
// the editor makes them, for the tests that hold each of them to the same
// rules (the first field, Return, the size).

#include "DialogTestSupport.h"
#include "gui/app/AboutDialog.h"
#include "gui/app/MakeCllWizardDialog.h"
#include "gui/app/NewMapWizardDialog.h"
#include "gui/app/PreferencesDialog.h"
#include "gui/app/ShortcutsWindow.h"
#include "gui/export/CustomizeExportDialog.h"
#include "export/CustomizeExportModel.h"
#include "gui/export/ExportDialog.h"
#include "gui/export/ValidateTilesetDialog.h"
#include "gui/layers/AddLayerDialog.h"
#include "gui/layers/ImportSourceDialog.h"
#include "gui/layers/LayerPropertiesDialog.h"
#include "gui/layers/ResizeLayerDialog.h"
#include "gui/layers/ShiftLayerDialog.h"
#include "gui/export/TargetExportDialog.h"
#include "export/targets/ExportTarget.h"
#include "gui/export/TiledExportDialog.h"
#include "model/ProjectEditing.h"
#include "gui/tools/EntitiesToolWindow.h"
#include "gui/tools/FlagsToolWindow.h"
#include "view/EntitiesWindowModel.h"
#include "view/FlagsWindowModel.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

namespace brixa::testing {

// A map of a primary, a secondary and a collision layer, and the models a
// dialog edits, kept alive as long as the dialog.
struct DialogBench {
    // Both layers are in place before any recipe runs, because some models are built straight from
    // the project or from `primary`. The active layer is set last, so the dialogs start from
    // "main" and not from "hills".
    DialogBench() {
        primary =
            model::CreateLayer(workspace, "main", 64, 32, 1, 1, model::LayerKind::Primary, true);
        model::CreateLayer(workspace, "hills", 32, 16, 0.5f, 0.5f, model::LayerKind::Secondary,
                           true);
        workspace.project.activeLayer = primary;
    }
    // The models first: some give the layers back what a dialog changed.
    ~DialogBench() {
        models.clear();
        model::ClearProject(workspace, true);
    }

    RecordingServices services;
    MemorySettings settings;
    platform::HeadlessTextures textures;
    // Built from the three members above, so it must stay below them: members are constructed in
    // the order of declaration and destroyed in reverse.
    model::Workspace workspace{services, settings, textures};
    model::MapLayer* primary = nullptr;
    // A `shared_ptr<void>` remembers how to destroy the type it was made with, so models of
    // unrelated types can share one list.
    std::vector<std::shared_ptr<void>> models;

    // Makes a model that lives as long as the bench and hands back a reference to it. Each model
    // sits in its own heap block, so the reference stays good when the list grows. The flags
    // window depends on this: it keeps two objects and uses the first after the second was added.
    template <typename T, typename... Args> T& keep(Args&&... args) {
        auto made = std::make_shared<T>(std::forward<Args>(args)...);
        models.push_back(made);
        return *made;
    }
};

struct CatalogueEntry {
    // Also a key for the tests: DialogKeysTest finds "Resize Layer" by it and looks up the
    // expected first field with `at()`, which throws for a name it doesn't know. A new entry with
    // `hasOk` true needs a row there too.
    const char* name;
    // True for the dialogs that close with OK; the tool windows and the
    // boxes that only report have none.
    bool hasOk;
    // Ownership of the widget goes to the caller, while its models stay in the bench passed in.
    // Destroy the widget before that bench.
    std::function<std::unique_ptr<QWidget>(DialogBench&)> make;
};

// Making the list creates no widgets; that happens only when an entry's `make` is called. The
// lambdas capture nothing, so an entry can be used with any bench.
inline std::vector<CatalogueEntry> DialogCatalogue() {
    using namespace brixa;
    return {
        {"New Map Wizard", true,
         [](DialogBench& b) {
             // Models are made through `keep` and not as locals, since a local would be gone as
             // soon as the recipe returned its dialog. Where a model has a `load`, it is filled
             // before the dialog is built on it.
             auto& model = b.keep<app::NewMapWizardModel>();
             model.load(b.settings);
             return std::make_unique<gui::NewMapWizardDialog>(
                 model, b.services, b.workspace.title,
                 [](const app::NewMapWizardModel&) { return false; });
         }},
        {"Preferences", true,
         [](DialogBench& b) {
             auto& model = b.keep<app::PreferencesModel>();
             model.load(b.settings);
             return std::make_unique<gui::PreferencesDialog>(model, b.services, b.workspace.title);
         }},
        {"Export", true,
         [](DialogBench& b) {
             auto& model =
                 b.keep<exporting::ExportDialogModel>(exporting::ExportDialogModel::Mode::Header);
             model.load(b.settings);
             return std::make_unique<gui::ExportDialog>(model, b.services, b.settings,
                                                        b.workspace.title, "/opt/brixa");
         }},
        {"Export Map As grit", true,
         [](DialogBench& b) {
             // The lookup result is dereferenced without a check, so "grit" has to remain the name
             // of a known export target.
             auto& model =
                 b.keep<exporting::TargetExportDialogModel>(*exporting::FindExportTarget("grit"));
             model.load(b.settings);
             return std::make_unique<gui::TargetExportDialog>(model, b.services, b.workspace.title);
         }},
        {"Export Tiled Map", true,
         [](DialogBench& b) {
             auto& model = b.keep<exporting::TiledExportDialogModel>();
             model.load(b.settings, "/maps/castle.brx");
             return std::make_unique<gui::TiledExportDialog>(model, b.services, "Brixa v0.99");
         }},
        {"Customize Export", true,
         [](DialogBench& b) {
             auto& model = b.keep<exporting::CustomizeExportModel>();
             model.load(b.settings);
             return std::make_unique<gui::CustomizeExportDialog>(model, b.services,
                                                                 b.workspace.title, "/opt/brixa");
         }},
        {"Make .CLL Wizard", true,
         [](DialogBench& b) {
             auto& model = b.keep<app::MakeCllWizardModel>();
             return std::make_unique<gui::MakeCllWizardDialog>(model, b.workspace);
         }},
        {"Validate Tileset", false,
         [](DialogBench& b) {
             auto& model = b.keep<exporting::ValidateTilesetDialogModel>();
             return std::make_unique<gui::ValidateTilesetDialog>(model, b.workspace);
         }},
        {"Add Layer", true,
         [](DialogBench& b) {
             auto& model = b.keep<layers::AddLayerDialogModel>();
             return std::make_unique<gui::AddLayerDialog>(b.workspace, model, 30, 20);
         }},
        {"Resize Layer", true,
         [](DialogBench& b) {
             auto& model = b.keep<layers::ResizeLayerDialogModel>(b.workspace.project);
             return std::make_unique<gui::ResizeLayerDialog>(b.workspace, model);
         }},
        {"Layer Properties", true,
         [](DialogBench& b) {
             // Relies on the bench's constructor having set `primary`; the dialog edits that layer
             // of the bench's own project.
             auto& model = b.keep<layers::LayerPropertiesDialogModel>(*b.primary);
             return std::make_unique<gui::LayerPropertiesDialog>(b.workspace.title, model);
         }},
        {"Shift Layer", true,
         [](DialogBench& b) {
             auto& model = b.keep<layers::ShiftLayerDialogModel>(b.workspace);
             return std::make_unique<gui::ShiftLayerDialog>(b.workspace.title, model);
         }},
        {"Import Layer From C Source", true,
         [](DialogBench& b) {
             auto& model = b.keep<layers::ImportSourceDialogModel>(b.workspace);
             return std::make_unique<gui::ImportSourceDialog>(b.workspace.title, model);
         }},
        {"Keyboard Shortcuts", false,
         [](DialogBench& b) {
             // Needs no model at all, only the title as a Qt string.
             return std::make_unique<gui::ShortcutsWindow>(
                 QString::fromStdString(b.workspace.title));
         }},
        {"About", false,
         [](DialogBench& b) {
             return std::make_unique<gui::AboutDialog>(b.workspace.title, b.services);
         }},
        {"Flags tool window", false,
         [](DialogBench& b) {
             // The settings come first because the window model is built on them, and both have to
             // outlive the window.
             auto& tool = b.keep<view::FlagPaintSettings>();
             auto& model = b.keep<view::FlagsWindowModel>(tool);
             return std::make_unique<gui::FlagsToolWindow>(
                 model, [] {}, nullptr);
         }},
        {"Entities tool window", false,
         [](DialogBench& b) {
             // The actions are left at their defaults and there is no parent window, so the
             // returned pointer is the widget's only owner.
             auto& model = b.keep<view::EntitiesWindowModel>();
             return std::make_unique<gui::EntitiesToolWindow>(model, gui::EntityActions{}, nullptr);
         }},
    };
}

} // namespace brixa::testing
