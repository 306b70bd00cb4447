/*
 * Tests file dialogs that take their start folder from the settings and, once a file is picked,
 * store its folder there under that kind of file.
 */
#include "io/FileDialogWithMemory.h"

#include "fakes/TestWorkspace.h"

#include <gtest/gtest.h>

namespace brixa::io {
namespace {

TEST(FileDialogWithMemoryTest, FolderOfAPath) {
    // The folder comes back with forward slashes and no slash at the end, and is empty for a bare
    // file name.
    EXPECT_EQ(DialogFolderOf("/maps/town/one.brx"), "/maps/town");
    EXPECT_EQ(DialogFolderOf("C:\\art\\tiles.bmp"), "C:/art");
    EXPECT_EQ(DialogFolderOf("tiles.bmp"), "");
}

TEST(FileDialogWithMemoryTest, StartsInTheChosenFolderAndRemembersPerKind) {
    testing::TestWorkspace t;
    model::Workspace& ws = t.workspace;
    // Both kinds have a last and a default folder, but only tilesets have the switch to the
    // default set, so the two dialogs must start in differently chosen folders.
    t.settings.writeString("Settings", "LastMapPath", "/last/maps");
    t.settings.writeString("Settings", "DefMapPath", "/default/maps");
    t.settings.writeString("Settings", "LastTilesetPath", "/last/tiles");
    t.settings.writeString("Settings", "DefTilesetPath", "/default/tiles");
    t.settings.writeInt("Settings", "UseDefTilesetPath", 1);

    t.services.chooseFileNext(std::string("/picked/maps/a.brx"));
    EXPECT_EQ(OpenFileDialogWithMemory(ws, DialogFileKind::Map, "Open", "Maps|*.brx||", ".brx"),
              "/picked/maps/a.brx");
    // An empty answer plays a cancelled dialog, after which the remembered tileset folder must
    // stay as it was.
    t.services.chooseFileNext(std::nullopt);
    EXPECT_EQ(SaveFileDialogWithMemory(ws, DialogFileKind::Tileset, "Save", "B|*.bmp||", "bmp"),
              std::nullopt);

    ASSERT_EQ(t.services.fileDialogs.size(), 2u);
    EXPECT_EQ(t.services.calls, (std::vector<std::string>{"openFile", "saveFile"}));
    EXPECT_EQ(t.services.fileDialogs[0].startFolder, "/last/maps");
    EXPECT_EQ(t.services.fileDialogs[0].title, "Open");
    EXPECT_EQ(t.services.fileDialogs[0].filter, "Maps|*.brx||");
    EXPECT_EQ(t.services.fileDialogs[0].defaultExtension, ".brx");
    EXPECT_EQ(t.services.fileDialogs[1].startFolder, "/default/tiles");
    EXPECT_EQ(t.settings.readString("Settings", "LastMapPath", ""), "/picked/maps");
    EXPECT_EQ(t.settings.readString("Settings", "LastTilesetPath", ""), "/last/tiles");
}

} // namespace
} // namespace brixa::io
