#pragma once

#include "app/Editor.h"
#include "fakes/FakeDialogHost.h"
#include "fakes/FakeServices.h"
#include "fakes/FakeTextures.h"
#include "fakes/MemorySettings.h"

namespace brixa::testing {

// An editor engine wired to the fakes, with its view built.
struct TestEditor {
    explicit TestEditor(app::StartupEnvironment environment = {"/opt/brixa", false})
        : editor(services, settings, textures, dialogs, std::move(environment)) {
        editor.viewExists = true;
    }

    FakeServices services;
    MemorySettings settings;
    FakeTextures textures;
    FakeDialogHost dialogs;
    app::Editor editor;
    model::Workspace& workspace() { return editor.workspace; }
};

} // namespace brixa::testing
