/*
 * Runs the counts command as a separate process and checks its exit code, output and error text.
 * The tests save a small map into a temporary folder, or name a file that is not there, and pass
 * its path on the command line. Exit code 1 means that the map could not be read or counted, 2
 * that the arguments were wrong.
 */
#include "app/MapFileCommands.h"
#include "cli/CliRunner.h"
#include "core/export/ReductionFixture.h"
#include "fakes/TestWorkspace.h"

#include <gtest/gtest.h>

namespace brixa::cli {
namespace {

using namespace exporting::fixture;
using model::LayerKind;

class CountsCommandTest : public ::testing::Test {
protected:
    testing::TempFolder folder;

    testing::CliResult run(const std::string& arguments) {
        return testing::runCli(folder, arguments);
    }

    // A map of one 4 x 1 layer: a blank tile, a tile and its mirror image and a
    // fourth tile, in two palette banks. `group2` puts the layer in tile group 2.
    std::string saveMap(bool group2) {
        testing::TestWorkspace t;
        model::Workspace& ws = t.workspace;
        model::Tileset& tiles = addTileset(ws.registry, 2, 4, 1);
        setTile(tiles, 1, asymmetricPixels(0));
        // A mirror image counts as the same tile, so the four tiles of this map give the 3 unique
        // ones expected below.
        setTile(tiles, 2, mirrorPixels(asymmetricPixels(0), true, false));
        setTile(tiles, 3, asymmetricPixels(5));
        fillBank(tiles, 0, 1);
        fillBank(tiles, 1, 2);
        ws.project.tilesetLoaded = true;
        ws.project.nextTilesetId = 2;
        model::MapLayer& layer = addLayer(ws.project, LayerKind::Primary, 4, 1, group2);
        layer.setName("main");
        // The cells use tiles 0 to 3 with banks 0, 1, 0, 1, so both filled banks are in use and
        // two palettes are counted.
        for (int i = 0; i < 4; ++i)
            layer.cells[i] = cell(2, i, i % 2);
        ws.project.activeLayer = &layer;
        ws.project.path = folder.file(group2 ? "group2.brx" : "map.brx");
        // EXPECT and not ASSERT, since ASSERT can only be used in a function that returns void.
        EXPECT_TRUE(app::SaveMap(ws, false));
        return ws.project.path;
    }
};

TEST_F(CountsCommandTest, PrintsTheUniqueCounts) {
    const testing::CliResult result = run("counts " + testing::quoted(saveMap(false)));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "Brixa v0.99 - Unique Counts: Number of unique 16 colour palettes "
                          "detected: \n\t2\n\nNumber of unique tiles detected: \n\t3\n");
}

TEST_F(CountsCommandTest, RefusedCountsFail) {
    const testing::CliResult result = run("counts " + testing::quoted(saveMap(true)));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "Brixa v0.99 - Export: There must be a tile 1 grouping.\n");
}

TEST_F(CountsCommandTest, UnreadableMapAndBadArgumentsFail) {
    const testing::CliResult missing = run("counts " + testing::quoted(folder.file("none.brx")));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err, "");
    EXPECT_EQ(run("counts").exitCode, 2);
    EXPECT_EQ(run("counts a.brx b.brx").exitCode, 2);
}

} // namespace
} // namespace brixa::cli
