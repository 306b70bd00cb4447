#include "core/export/ReductionFixture.h"
#include "fakes/TempFolder.h"
#include "fakes/TestWorkspace.h"
#include "io/MapFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace brixa::cli {
namespace {

using namespace exporting::fixture;
using model::LayerKind;

struct CliResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class CountsCommandTest : public ::testing::Test {
protected:
    testing::TempFolder folder;

    // Runs brixa-cli with its settings in the temporary folder.
    CliResult run(const std::string& arguments) {
        const std::string errPath = folder.file("stderr.txt");
        const std::string command = "XDG_CONFIG_HOME='" + folder.file("config") + "' '" +
                                    BRIXA_CLI_PATH + "' " + arguments + " 2>'" + errPath + "'";
        CliResult result;
        std::FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe)
            return result;
        char buffer[4096];
        std::size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            result.out.append(buffer, got);
        const int status = ::pclose(pipe);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream err(errPath);
        std::stringstream text;
        text << err.rdbuf();
        result.err = text.str();
        return result;
    }

    // A map of one 4 x 1 layer: a blank tile, a tile and its mirror image and a
    // fourth tile, in two palette banks. `group2` puts the layer in tile group 2.
    std::string saveMap(bool group2) {
        testing::TestWorkspace t;
        model::Workspace& ws = t.workspace;
        model::Tileset& tiles = addTileset(ws.registry, 2, 4, 1);
        setTile(tiles, 1, asymmetricPixels(0));
        setTile(tiles, 2, mirrorPixels(asymmetricPixels(0), true, false));
        setTile(tiles, 3, asymmetricPixels(5));
        fillBank(tiles, 0, 1);
        fillBank(tiles, 1, 2);
        ws.project.tilesetLoaded = true;
        ws.project.nextTilesetId = 2;
        model::MapLayer& layer = addLayer(ws.project, LayerKind::Primary, 4, 1, group2);
        layer.setName("main");
        for (int i = 0; i < 4; ++i)
            layer.cells[i] = cell(2, i, i % 2);
        ws.project.activeLayer = &layer;
        ws.project.path = folder.file(group2 ? "group2.brx" : "map.brx");
        EXPECT_TRUE(io::SaveMap(ws, false));
        return ws.project.path;
    }
};

TEST_F(CountsCommandTest, PrintsTheUniqueCounts) {
    const CliResult result = run("counts '" + saveMap(false) + "'");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "Brixa v0.99 - Unique Counts: Number of unique 16 colour palettes "
                          "detected: \n\t2\n\nNumber of unique tiles detected: \n\t3\n");
}

TEST_F(CountsCommandTest, RefusedCountsFail) {
    const CliResult result = run("counts '" + saveMap(true) + "'");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "Brixa v0.99 - Export: There must be a tile 1 grouping.\n");
}

TEST_F(CountsCommandTest, UnreadableMapAndBadArgumentsFail) {
    const CliResult missing = run("counts '" + folder.file("none.brx") + "'");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err, "");
    EXPECT_EQ(run("counts").exitCode, 2);
    EXPECT_EQ(run("counts a.brx b.brx").exitCode, 2);
}

} // namespace
} // namespace brixa::cli
