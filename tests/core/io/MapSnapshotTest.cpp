// A snapshot writes the map file as it was when it was taken, while the
// project goes on being edited before and during the writing.

#include "core/io/MapFileFixtures.h"
#include "io/MapFileWriter.h"
#include "io/MapSnapshot.h"
#include "layers/ResizeLayer.h"

#include <gtest/gtest.h>
#include <thread>

namespace brixa::io {
namespace {

// Every kind of change the file stores: cells, a layer's record and its
// background settings, the entities, a grid replaced, a layer taken away,
// the header.
void editEverything(model::Workspace& workspace) {
    model::MapProject& project = workspace.project;
    model::MapLayer* main = project.FindLayerByKind(model::LayerKind::Primary);
    for (std::size_t i = main->cellCount(); i-- > 0;)
        main->cells[i].tile = 99;
    main->setName("Renamed");
    main->parallaxX = 3.0f;
    main->background = model::BackgroundKind::Affine;
    main->pinnedScreenBlock = 7;
    project.FindLayerByKind(model::LayerKind::Entity)->entities[5] = 0xEE;
    model::MapLayer* collision = project.FindLayerByKind(model::LayerKind::Collision);
    ASSERT_TRUE(layers::ResizeLayer(workspace, *collision, 50, 10, 0, false, false));
    workspace.undo.ClearHistory(); // the old grid goes for good
    project.UnlinkLayer(project.FindLayerByKind(model::LayerKind::Secondary)).reset();
    project.showMapGrid = !project.showMapGrid;
}

// A map of today's layers stays version 7 in the snapshot however the layers
// change after it; one with a 256-colour layer is version 8.
TEST(MapSnapshot, WritesTheMapAsItWasWhenTaken) {
    for (const auto& [duringTheWrite, deep] :
         {std::pair{false, false}, {false, true}, {true, false}, {true, true}}) {
        SCOPED_TRACE(duringTheWrite ? "edited while it is written" : "edited before it is written");
        SCOPED_TRACE(deep ? "a 256-colour layer" : "16-colour layers");
        testing::TestWorkspace t;
        testing::buildSampleMap(t.workspace);
        if (deep)
            t.workspace.project.FindLayerByKind(model::LayerKind::Secondary)->background =
                model::BackgroundKind::Regular8;
        const std::vector<uint8_t> before =
            EncodeMapFile(t.workspace.project, t.workspace.registry);
        MapSnapshot snapshot(t.workspace.project, t.workspace.registry);
        base::ByteWriter out;
        if (duringTheWrite) {
            std::thread writer([&] { snapshot.write(out); });
            editEverything(t.workspace);
            writer.join();
        } else {
            editEverything(t.workspace);
            snapshot.write(out);
        }
        EXPECT_EQ(out.buffer(), before);
        EXPECT_EQ(std::string(before.begin(), before.begin() + 9),
                  deep ? "Brixa_v8\n" : "Brixa_v7\n");
        EXPECT_NE(EncodeMapFile(t.workspace.project, t.workspace.registry), before);
    }
}

} // namespace
} // namespace brixa::io
