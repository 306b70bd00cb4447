#pragma once

#include "fakes/FakeServices.h"
#include "fakes/FakeTextures.h"
#include "fakes/MemorySettings.h"
#include "model/Workspace.h"

namespace brixa::testing {

// A workspace wired to the fakes, for engine tests.
struct TestWorkspace {
    FakeServices services;
    MemorySettings settings;
    FakeTextures textures;
    model::Workspace workspace{services, settings, textures};
};

} // namespace brixa::testing
