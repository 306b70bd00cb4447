// Save Map and Save Map As: dialogs, settings, and a previous file that
// survives every failure.

#include "app/MapFileCommands.h"
#include "app/RecentFiles.h"
#include "core/io/MapFileFixtures.h"
#include "fakes/OrdinaryFileAccess.h"
#include "io/FileBytes.h"
#include "io/MapFileWriter.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace brixa::app {
namespace {

using platform::MessageIcon;
using testing::MapFileTest;

// Returns the names sorted, because a directory iterator gives entries in no fixed order and the
// tests compare the whole list. Every entry directly inside the folder counts, so a leftover
// temporary file shows up as an extra name.
std::vector<std::string> filesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class MapFileSave : public MapFileTest {
protected:
    // Gives the map one primary layer, without which SaveMap stops at "Nothing to save." A fatal
    // failure here keeps the test body from running.
    void SetUp() override {
        ASSERT_NE(model::CreateLayer(workspace(), "Main", 30, 20, 1.0f, 1.0f,
                                     model::LayerKind::Primary, false),
                  nullptr);
    }
};

TEST_F(MapFileSave, NothingToSaveWithoutLayers) {
    // Uses a workspace of its own, since SetUp has already put a layer into the fixture's.
    testing::TestWorkspace empty;
    EXPECT_FALSE(SaveMap(empty.workspace, false));
    ASSERT_EQ(empty.services.messages.size(), 1u);
    EXPECT_EQ(empty.services.messages[0].text, "Nothing to save.");
    EXPECT_EQ(empty.services.messages[0].icon, MessageIcon::Warning);
}

TEST_F(MapFileSave, NeverSavedMapAsksForAPathEvenOnSave) {
    t.settings.writeString("Settings", "LastMapPath", "/maps/last");
    // An empty choice stands for a dialog closed without a file. SaveMap must then return false
    // and leave the project as it was.
    services().chooseFileNext(std::nullopt);
    EXPECT_FALSE(SaveMap(workspace(), false));
    ASSERT_EQ(services().fileDialogs.size(), 1u);
    const platform::FileDialogRequest& request = services().fileDialogs[0];
    EXPECT_EQ(request.title, "Save Map");
    EXPECT_EQ(request.filter, "Map Files (*.brx)|*.brx||");
    EXPECT_EQ(request.defaultExtension, ".brx");
    EXPECT_EQ(request.startFolder, "/maps/last");
    // The dialog is the last recorded call, so neither a wait cursor nor a message follows a
    // cancelled choice.
    EXPECT_EQ(services().calls.back(), "saveFile");
    EXPECT_TRUE(project().modified);
    EXPECT_TRUE(project().path.empty());
}

TEST_F(MapFileSave, SaveAsAsksEvenWithAPathAndRemembersTheFolder) {
    // With a path already set, a plain Save writes there and opens no dialog.
    project().path = folder.file("first.brx");
    ASSERT_TRUE(SaveMap(workspace(), false));
    EXPECT_TRUE(services().fileDialogs.empty());

    // Once UseDefMapPath is 1, the dialog starts in DefMapPath instead of the LastMapPath folder
    // that the previous test sees.
    t.settings.writeString("Settings", "DefMapPath", "/maps/default");
    t.settings.writeInt("Settings", "UseDefMapPath", 1);
    const std::string second = folder.file("second.brx");
    services().chooseFileNext(second);
    // The first save cleared the flag, so it is set again to let the check below show that Save As
    // clears it too.
    project().MarkModified();
    ASSERT_TRUE(SaveMap(workspace(), true));
    ASSERT_EQ(services().fileDialogs.size(), 1u);
    EXPECT_EQ(services().fileDialogs[0].startFolder, "/maps/default");
    EXPECT_EQ(project().path, second);
    EXPECT_FALSE(project().modified);
    // The remembered folder is that of the chosen file, not /maps/default, where the dialog
    // started.
    EXPECT_EQ(t.settings.readString("Settings", "LastMapPath", ""), folder.path().string());
    EXPECT_EQ(services().windowTitles.back(), "Brixa v0.99 - " + second);
    // The newest file comes first, and the earlier plain Save has put its own path on the list as
    // well.
    EXPECT_EQ(app::RecentFiles(t.settings).entries(),
              (std::vector<std::string>{second, folder.file("first.brx")}));
    EXPECT_EQ(testing::readBytes(second).size(),
              testing::readBytes(folder.file("first.brx")).size());
}

// One good save fixes the reference bytes, then a second layer changes the map, so a write that
// slipped through would alter the file. Both passes start from the same state because a failed
// save must change nothing.
TEST_F(MapFileSave, FailedWriteLeavesThePreviousFileUntouched) {
    const std::string path = folder.file("map.brx");
    project().path = path;
    ASSERT_TRUE(SaveMap(workspace(), false));
    const std::vector<uint8_t> before = testing::readBytes(path);

    // A changed map that cannot be written, saved in place and under a new name.
    ASSERT_NE(model::CreateLayer(workspace(), "More", 30, 20, 1.0f, 1.0f,
                                 model::LayerKind::Secondary, false),
              nullptr);
    for (bool saveAs : {false, true}) {
        SCOPED_TRACE(saveAs ? "save as" : "save");
        // Messages and calls are cleared so that each pass counts its own; without this the second
        // pass would find two messages.
        services().messages.clear();
        services().calls.clear();
        if (saveAs)
            services().chooseFileNext(folder.file("renamed.brx"));
        // Arms exactly one failure. The reset to 0 after the call keeps an unused failure from
        // hitting a later write.
        io::FailNextAtomicWrites(1);
        EXPECT_FALSE(SaveMap(workspace(), saveAs));
        io::FailNextAtomicWrites(0);

        // The write runs behind the wait cursor, which is gone before the message.
        const std::vector<std::string>& calls = services().calls;
        // Guards the iterator arithmetic below, which would be undefined with fewer than three
        // calls. Just the tail is compared, because the Save As pass also records its dialog.
        ASSERT_GE(calls.size(), 3u);
        const std::vector<std::string> tail(calls.end() - 3, calls.end());
        EXPECT_EQ(tail, (std::vector<std::string>{"waitCursorOn", "waitCursorOff", "messageBox"}));

        EXPECT_EQ(testing::readBytes(path), before);
        // Neither renamed.brx nor a temporary file may remain beside the old map.
        EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"map.brx"});
        EXPECT_TRUE(project().modified);
        // The name picked in the dialog becomes the project's path after a successful write, so
        // here the old path stays.
        EXPECT_EQ(project().path, path);
        ASSERT_EQ(services().messages.size(), 1u);
        EXPECT_EQ(services().messages[0].icon, MessageIcon::Warning);
        EXPECT_NE(services().messages[0].text.find("The map was not saved"), std::string::npos)
            << services().messages[0].text;
        EXPECT_EQ(app::RecentFiles(t.settings).entries(), std::vector<std::string>{path});
    }
}

// Two different causes stop the save at the same step, creating the temporary file beside the
// target. The old map has not been touched by then, and the system's own reason ends the message.
TEST_F(MapFileSave, FolderThatCannotBeWrittenKeepsTheOldFile) {
    const std::string path = folder.file("map.brx");
    project().path = path;
    ASSERT_TRUE(SaveMap(workspace(), false));
    const std::vector<uint8_t> before = testing::readBytes(path);
    project().MarkModified();

    // A folder that does not exist cannot take the temporary file.
    project().path = folder.file("gone/map.brx");
    EXPECT_FALSE(SaveMap(workspace(), false));
    EXPECT_EQ(services().messages.back().text,
              "File could not be opened for save.\n\nCould not create a temporary file beside " +
                  folder.file("gone/map.brx") + ": No such file or directory.");
    EXPECT_TRUE(project().modified);

    project().path = path;
    // Read and execute without write still lets the folder be listed and its files opened, but no
    // new file can be created in it.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::owner_exec);
    {
        // Lives just for this block, so ordinary access ends before the permissions are restored.
        // If it had not taken effect, a root user could save here and the test would prove
        // nothing.
        testing::OrdinaryFileAccess ordinary; // root, too, is refused the read-only folder
        ASSERT_TRUE(ordinary.applied());
        EXPECT_FALSE(SaveMap(workspace(), false));
    }
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(services().messages.back().text,
              "File could not be opened for save.\n\nCould not create a temporary file beside " +
                  path + ": Permission denied.");
    EXPECT_EQ(testing::readBytes(path), before);
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"map.brx"});
    EXPECT_TRUE(project().modified);
}

// For length 249 the name is 245 letters plus the four of ".brx". At 255 bytes, the usual limit
// for one name, a temporary name made by adding a suffix to the target's would no longer fit.
TEST_F(MapFileSave, NamesUpToTheLongestTheFileSystemTakesAreSaved) {
    for (const std::size_t length : {249u, 255u}) {
        SCOPED_TRACE(length);
        const std::string path = folder.file(std::string(length - 4, 'm') + ".brx");
        project().path = path;
        // Needed in each pass, since the save in the pass before cleared the flag.
        project().MarkModified();
        ASSERT_TRUE(SaveMap(workspace(), false)) << services().messages.back().text;
        EXPECT_FALSE(project().modified);
        // Compares the file with a direct encoding of the same project, so the content is checked
        // as well as the success.
        EXPECT_EQ(testing::readBytes(path), io::EncodeMapFile(project(), t.workspace.registry));
        std::filesystem::remove(path);
        EXPECT_TRUE(filesIn(folder.path()).empty()); // no temporary file is left behind
    }
}

TEST_F(MapFileSave, SaveKeepsTheFileModeAndCollisionSetFlag) {
    const std::string path = folder.file("map.brx");
    project().path = path;
    ASSERT_TRUE(SaveMap(workspace(), false));
    // Sets mode 0640. A save that swaps in a new file would lose this mode unless it carried it
    // over.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    // This flag is separate from the project's modified flag, and saving the map must not clear
    // it.
    project().collisionSetModified = true;
    project().MarkModified();
    ASSERT_TRUE(SaveMap(workspace(), false));
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_write |
                                                               std::filesystem::perms::group_read);
    EXPECT_TRUE(project().collisionSetModified);
}

} // namespace
} // namespace brixa::app
