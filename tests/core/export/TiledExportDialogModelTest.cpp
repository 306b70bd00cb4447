/*
 * Checks the dialog model behind the Tiled export: which file it offers first, how browsing
 * changes the path, which extensions it accepts and what survives a save and load. The model is
 * driven directly, with in-memory settings and scripted file dialogs in place of a window.
 */
#include "export/TiledExportDialogModel.h"

#include "export/ExportPaths.h"
#include "fakes/FakeServices.h"
#include "fakes/MemorySettings.h"

#include <gtest/gtest.h>

namespace brixa::exporting {
namespace {

// offered is a std::string because the last case builds it at run time from the default export
// folder.
struct FirstFile {
    const char* mapPath;
    std::string offered;
};

class TiledExportFirstFile : public ::testing::TestWithParam<FirstFile> {};

TEST_P(TiledExportFirstFile, IsTheMapsOwnNameWithTmx) {
    testing::MemorySettings settings;
    TiledExportDialogModel model;
    model.load(settings, GetParam().mapPath);
    EXPECT_EQ(model.path, GetParam().offered);
    EXPECT_FALSE(model.csv);
    EXPECT_FALSE(model.embedTilesets);
}

// Only a real extension is replaced: a dot in a folder name or at the start of the file name is
// kept. Without a map path the default folder is used, and a root folder of "/" is dropped first
// so that the result does not start with two slashes.
INSTANTIATE_TEST_SUITE_P(
    MapPaths, TiledExportFirstFile,
    ::testing::Values(FirstFile{"/maps/castle.brx", "/maps/castle.tmx"},
                      FirstFile{"/maps/castle", "/maps/castle.tmx"},
                      FirstFile{"/maps.v2/castle", "/maps.v2/castle.tmx"},
                      FirstFile{"/maps/.hidden", "/maps/.hidden.tmx"},
                      FirstFile{"", (DefaultExportFolder() == "/" ? "" : DefaultExportFolder()) +
                                        "/map.tmx"}));

TEST(TiledExportDialogModel, BrowsingStartsAtTheFileAndTakesTheChosenOne) {
    testing::FakeServices services;
    TiledExportDialogModel model;
    model.path = "/maps/castle.tmx";
    // An empty answer plays a cancelled dialog, which must leave the path alone.
    services.chooseFileNext(std::nullopt);
    model.chooseFile(services);
    EXPECT_EQ(model.path, "/maps/castle.tmx") << "cancelled";
    ASSERT_EQ(services.fileDialogs.size(), 1u);
    EXPECT_EQ(services.fileDialogs[0].startFolder, "/maps");
    EXPECT_EQ(services.fileDialogs[0].initialFile, "castle.tmx");
    EXPECT_EQ(services.fileDialogs[0].filter, kTiledMapFilter);
    services.chooseFileNext("/out/level.tmj");
    model.chooseFile(services);
    EXPECT_EQ(model.path, "/out/level.tmj");
}

TEST(TiledExportDialogModel, OkNeedsATiledExtensionAndKeepsTheChoices) {
    TiledExportDialogModel model;
    std::string message;
    // The comparison ignores case, and .json passes although the refusal message does not list it.
    for (const char* good : {"/a/b.tmx", "/a/b.TMJ", "/a/b.json"}) {
        model.path = good;
        EXPECT_TRUE(model.check(message)) << good;
    }
    model.path = "/a/b.brx";
    EXPECT_FALSE(model.check(message));
    EXPECT_EQ(message, "\"/a/b.brx\" names no Tiled map format: use .tmx or .tmj.");

    testing::MemorySettings settings;
    model.csv = true;
    model.embedTilesets = true;
    // Saving does not repeat the check: the refused path is stored as it is. On loading, a stored
    // path wins over the one derived from the map.
    model.save(settings);
    TiledExportDialogModel again;
    again.load(settings, "/elsewhere/x.brx");
    EXPECT_EQ(again.path, "/a/b.brx");
    EXPECT_TRUE(again.csv);
    EXPECT_TRUE(again.embedTilesets);
    EXPECT_EQ(again.options().encoding, io::tiled::CellEncoding::Csv);
}

} // namespace
} // namespace brixa::exporting
