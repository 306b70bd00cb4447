// Recovery copies: written while a map has unsaved changes, left behind by an
// editor that was killed, offered at the next start, never offered while
// their editor runs, and gone once the changes are saved or given up.

#include "app/CrashRecovery.h"
#include "app/MapFileCommands.h"
#include "app/RecentFiles.h"
#include "core/io/MapFileFixtures.h"
#include "io/FileBytes.h"
#include "io/MapFileWriter.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace brixa::app {
namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using testing::MapFileTest;
using Clock = CrashRecovery::Clock;

std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// An edit as the history makes one: a cell changed, the listeners told.
void editCell(model::Workspace& workspace, uint16_t tile) {
    model::MapLayer* layer = workspace.project.FindLayerByKind(model::LayerKind::Primary);
    layer->cells[0].tile = tile;
    workspace.changes.cellsChanged(*layer, {});
    workspace.project.MarkModified();
}

class CrashRecoveryTest : public MapFileTest {
protected:
    void SetUp() override {
        testing::buildSampleMap(workspace());
        mapPath = folder.file("level.brx");
        project().path = mapPath;
        ASSERT_TRUE(SaveMap(workspace(), false));
        recoveryFolder = folder.file("recovery");
    }

    // An editor in a child process that edits the map, writes its recovery
    // copy and is killed with SIGKILL before it can save.
    void editAndKillAnEditor(uint16_t tile) {
        const pid_t child = ::fork();
        if (child == 0) {
            testing::TestWorkspace editor;
            if (!LoadMap(editor.workspace, mapPath))
                ::_exit(2);
            CrashRecovery recovery(editor.workspace, recoveryFolder);
            editCell(editor.workspace, tile);
            recovery.writeCopy();
            recovery.writer().waitUntilIdle();
            ::kill(::getpid(), SIGKILL);
            ::_exit(3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_EQ(WTERMSIG(status), SIGKILL);
    }

    std::string mapPath;
    std::string recoveryFolder;
};

TEST_F(CrashRecoveryTest, AKilledEditorsCopyIsOfferedRestoredAsUnsavedAndSavedToItsMap) {
    editAndKillAnEditor(77);
    ASSERT_EQ(filesIn(recoveryFolder).size(), 2u); // the copy and its record

    testing::TestWorkspace next;
    next.workspace.layerBar = &layerBar;
    CrashRecovery recovery(next.workspace, recoveryFolder);
    next.services.answerNext(MessageAnswer::Restore);
    EXPECT_TRUE(recovery.offerLeftCopies());
    ASSERT_EQ(next.services.messages.size(), 1u);
    EXPECT_EQ(next.services.messages[0].text,
              "Brixa was closed while " + mapPath + " had unsaved changes. Restore them?");
    EXPECT_EQ(next.services.messages[0].buttons, MessageButtons::RestoreDiscardLater);

    model::MapProject& restored = next.workspace.project;
    EXPECT_EQ(restored.FindLayerByKind(model::LayerKind::Primary)->cells[0].tile, 77);
    EXPECT_EQ(restored.path, mapPath);
    EXPECT_TRUE(restored.modified);
    EXPECT_EQ(next.services.windowTitles.back(), "Brixa v0.99 - " + mapPath + "  (Un-opt. mode)");
    // Restoring is no open of the copy: the recent list does not name it.
    EXPECT_TRUE(RecentFiles(next.workspace.settings).entries().empty());
    // The copy is this editor's now: the dead editor's files are gone.
    recovery.writer().waitUntilIdle();
    EXPECT_EQ(filesIn(recoveryFolder),
              (std::vector<std::string>{
                  std::filesystem::path(recovery.ownCopy().copyPath).filename().string(),
                  std::filesystem::path(recovery.ownCopy().recordPath).filename().string()}));

    ASSERT_TRUE(SaveMap(next.workspace, false));
    recovery.tick();
    recovery.writer().waitUntilIdle();
    EXPECT_TRUE(filesIn(recoveryFolder).empty());
    testing::TestWorkspace reader;
    ASSERT_TRUE(LoadMap(reader.workspace, mapPath));
    EXPECT_EQ(reader.workspace.project.FindLayerByKind(model::LayerKind::Primary)->cells[0].tile,
              77);
}

TEST_F(CrashRecoveryTest, DiscardRemovesTheCopyAndLaterKeepsItForTheNextStart) {
    editAndKillAnEditor(5);
    {
        testing::TestWorkspace start;
        CrashRecovery recovery(start.workspace, recoveryFolder);
        start.services.answerNext(MessageAnswer::Later);
        EXPECT_FALSE(recovery.offerLeftCopies());
        EXPECT_EQ(start.services.messages.size(), 1u);
        EXPECT_EQ(start.workspace.project.firstLayer, nullptr);
    }
    EXPECT_EQ(filesIn(recoveryFolder).size(), 2u);
    {
        testing::TestWorkspace start;
        CrashRecovery recovery(start.workspace, recoveryFolder);
        start.services.answerNext(MessageAnswer::Discard);
        EXPECT_FALSE(recovery.offerLeftCopies());
        EXPECT_EQ(start.services.messages.size(), 1u);
    }
    EXPECT_TRUE(filesIn(recoveryFolder).empty());
}

TEST_F(CrashRecoveryTest, ADamagedCopyIsNamedAsTheRecoveryCopyOfItsMap) {
    editAndKillAnEditor(9);
    std::string copyPath;
    for (const std::string& name : filesIn(recoveryFolder))
        if (std::filesystem::path(name).extension() == ".brx")
            copyPath = recoveryFolder + "/" + name;
    ASSERT_FALSE(copyPath.empty());
    std::filesystem::resize_file(copyPath, std::filesystem::file_size(copyPath) / 2);

    testing::TestWorkspace next;
    next.workspace.layerBar = &layerBar;
    CrashRecovery recovery(next.workspace, recoveryFolder);
    next.services.answerNext(MessageAnswer::Restore);
    EXPECT_FALSE(recovery.offerLeftCopies());
    ASSERT_EQ(next.services.messages.size(), 2u);
    const std::string& text = next.services.messages[1].text;
    const std::string start = "The recovery copy <" + copyPath + "> of <" + mapPath +
                              "> cannot be read: ";
    EXPECT_EQ(text.rfind(start, 0), 0u) << text;
}

TEST_F(CrashRecoveryTest, CopiesOfEditorsThatStillRunAreNeverOffered) {
    // Two editors at once: this one, and the program that started the tests.
    testing::TestWorkspace other;
    ASSERT_TRUE(LoadMap(other.workspace, mapPath));
    CrashRecovery running(other.workspace, recoveryFolder, IdentityOf(::getppid()));
    editCell(other.workspace, 9);
    running.writeCopy();
    running.writer().waitUntilIdle();

    CrashRecovery mine(workspace(), recoveryFolder);
    editCell(workspace(), 10);
    mine.writeCopy();
    mine.writer().waitUntilIdle();
    EXPECT_EQ(filesIn(recoveryFolder).size(), 4u);

    testing::TestWorkspace third;
    CrashRecovery starting(third.workspace, recoveryFolder);
    starting.offerLeftCopies();
    EXPECT_TRUE(third.services.messages.empty());
    // An id that a later process took over is no longer that editor.
    EXPECT_FALSE(IsRunning({::getppid(), IdentityOf(::getppid()).startTime + 1}));
    EXPECT_TRUE(IsRunning(ThisProcess()));
}

TEST_F(CrashRecoveryTest, CopiesFollowTheEditsTheDelayAndTheModifiedFlag) {
    Clock::time_point now{};
    CrashRecovery recovery(workspace(), recoveryFolder);
    recovery.setClock([&now] { return now; });
    const auto at = [&](int seconds) {
        now = Clock::time_point{} + std::chrono::seconds(seconds);
        recovery.tick();
    };

    at(0);
    EXPECT_FALSE(recovery.hasCopy()); // nothing unsaved
    editCell(workspace(), 1);
    at(19);
    EXPECT_FALSE(recovery.hasCopy());
    at(20);
    EXPECT_TRUE(recovery.hasCopy());
    recovery.writer().waitUntilIdle();
    EXPECT_TRUE(std::filesystem::exists(recovery.ownCopy().copyPath));

    // Edits every ten seconds never leave 20 s of quiet: still a copy at
    // most a minute after the first edit it lacks (ticks here are 10 s apart).
    std::vector<int> copiedAt;
    for (int second = 30; second <= 270; second += 10) {
        now = Clock::time_point{} + std::chrono::seconds(second);
        editCell(workspace(), uint16_t(second));
        recovery.writer().waitUntilIdle();
        std::filesystem::remove(recovery.ownCopy().copyPath);
        at(second + 5);
        recovery.writer().waitUntilIdle();
        if (std::filesystem::exists(recovery.ownCopy().copyPath))
            copiedAt.push_back(second + 5);
    }
    EXPECT_EQ(copiedAt, (std::vector<int>{95, 165, 235}));

    // Saved: the copy goes.
    ASSERT_TRUE(SaveMap(workspace(), false));
    at(200);
    recovery.writer().waitUntilIdle();
    EXPECT_FALSE(recovery.hasCopy());
    EXPECT_TRUE(filesIn(recoveryFolder).empty());

    // Switched off: no copy however long the map stays unsaved.
    t.settings.writeInt("Settings", "RecoveryDelay", 0);
    editCell(workspace(), 3);
    at(1000);
    EXPECT_FALSE(recovery.hasCopy());

    // Closed without saving: the copy goes too.
    t.settings.writeInt("Settings", "RecoveryDelay", 5);
    at(1010);
    EXPECT_TRUE(recovery.hasCopy());
    recovery.discardCopy();
    recovery.writer().waitUntilIdle();
    EXPECT_TRUE(filesIn(recoveryFolder).empty());
}

// A copy that cannot be written is said, with its reason, and tried again
// at each tick; once the folder takes writes again the copy comes without a
// new edit and the warning goes.
TEST_F(CrashRecoveryTest, AFailedWriteIsToldAndRetriedUntilACopyIsWritten) {
    const std::string blocker = folder.file("blocker");
    struct Case {
        const char* what;
        std::string recoveryFolder;
        std::function<void()> breakIt;
        std::function<void()> mendIt;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a full disk", recoveryFolder, [] { io::FailNextAtomicWrites(2); }, [] {},
         "No space left on device"},
        {"a folder that cannot be made", blocker + "/recovery",
         [&] { testing::writeBytes(blocker, {1}); }, [&] { std::filesystem::remove(blocker); },
         "Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clock::time_point now{};
        CrashRecovery recovery(workspace(), c.recoveryFolder);
        recovery.setClock([&now] { return now; });
        const auto at = [&](int seconds) {
            now = Clock::time_point{} + std::chrono::seconds(seconds);
            recovery.tick();
            recovery.writer().waitUntilIdle();
        };
        c.breakIt();
        editCell(workspace(), 8);
        at(20); // due: written, and failed
        EXPECT_TRUE(recovery.problem().empty()); // not read before the next tick
        at(21);
        EXPECT_NE(recovery.problem().find("Recovery copies cannot be written"), std::string::npos);
        EXPECT_NE(recovery.problem().find(c.reason), std::string::npos) << recovery.problem();
        EXPECT_EQ(recovery.problemInBrief(),
                  std::string("Recovery copies cannot be written: ") + c.reason);
        EXPECT_FALSE(std::filesystem::exists(recovery.ownCopy().copyPath));
        const std::string told = recovery.problem();
        c.mendIt();
        at(22); // the second try failed too; the third goes out now
        EXPECT_EQ(recovery.problem(), told);
        at(23);
        EXPECT_EQ(recovery.problem(), "");
        EXPECT_EQ(recovery.problemInBrief(), "");
        EXPECT_TRUE(std::filesystem::exists(recovery.ownCopy().copyPath));
        EXPECT_TRUE(std::filesystem::exists(recovery.ownCopy().recordPath));
        recovery.discardCopy();
        recovery.writer().waitUntilIdle();
    }
}

// An editor killed at every step of writing its copy, its first one or a
// later one: the next start offers a copy that holds the edit it had (or the
// one before), or finds nothing left behind at all.
TEST_F(CrashRecoveryTest, AnEditorKilledAtAnyStepOfAWriteLeavesACopyOfferedOrNothing) {
    constexpr uint16_t kEarlier = 41;
    constexpr uint16_t kLater = 42;
    for (const bool laterCopy : {false, true}) {
        bool writeFinished = false;
        for (int killAt = 1; !writeFinished; ++killAt) {
            SCOPED_TRACE((laterCopy ? "a later copy, killed after step " : "the first copy, "
                                                                           "killed after step ") +
                         std::to_string(killAt));
            ASSERT_LT(killAt, 100);
            const pid_t child = ::fork();
            if (child == 0) {
                testing::TestWorkspace editor;
                if (!LoadMap(editor.workspace, mapPath))
                    ::_exit(2);
                CrashRecovery recovery(editor.workspace, recoveryFolder);
                if (laterCopy) {
                    editCell(editor.workspace, kEarlier);
                    recovery.writeCopy();
                    recovery.writer().waitUntilIdle();
                }
                editCell(editor.workspace, kLater);
                int steps = 0;
                io::SetAtomicWriteStepHook([&steps, killAt] {
                    if (++steps == killAt)
                        ::kill(::getpid(), SIGKILL);
                });
                recovery.writeCopy();
                recovery.writer().waitUntilIdle();
                ::_exit(0); // every step done before the kill came
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            writeFinished = WIFEXITED(status);
            if (writeFinished)
                ASSERT_EQ(WEXITSTATUS(status), 0);
            else
                ASSERT_EQ(WTERMSIG(status), SIGKILL);

            // The next start: what interrupted writes left goes, then the offer.
            io::RemoveOrphanedTemporaries(recoveryFolder);
            testing::TestWorkspace next;
            CrashRecovery recovery(next.workspace, recoveryFolder);
            recovery.setDelay(0); // a restored map writes no copy of its own here
            const std::vector<std::string> left = filesIn(recoveryFolder);
            const bool copyLeft = std::any_of(left.begin(), left.end(), [](const std::string& name) {
                return name.ends_with(".brx");
            });
            if (copyLeft)
                next.services.answerNext(MessageAnswer::Restore);
            const bool restored = recovery.offerLeftCopies();
            EXPECT_EQ(restored, copyLeft);
            recovery.writer().waitUntilIdle();
            EXPECT_TRUE(filesIn(recoveryFolder).empty());
            if (!restored) {
                EXPECT_FALSE(laterCopy); // an earlier copy was complete
                EXPECT_TRUE(next.services.messages.empty());
                continue;
            }
            ASSERT_EQ(next.services.messages.size(), 1u);
            EXPECT_EQ(next.services.messages[0].text,
                      "Brixa was closed while " + mapPath + " had unsaved changes. Restore them?");
            const uint16_t tile =
                next.workspace.project.FindLayerByKind(model::LayerKind::Primary)->cells[0].tile;
            if (writeFinished)
                EXPECT_EQ(tile, kLater);
            else
                EXPECT_TRUE(tile == kLater || (laterCopy && tile == kEarlier)) << tile;
        }
    }
}

// What a stopped editor can leave, read at the next start: a copy with its
// text file or alone is offered; a text file alone goes, unless its editor
// still runs (it may be between the two files).
TEST_F(CrashRecoveryTest, LeftFilesAreOfferedOrClearedByWhatIsThere) {
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    const ProcessIdentity gone{ended, 1};
    const ProcessIdentity running = IdentityOf(::getppid());

    struct Case {
        const char* what;
        ProcessIdentity owner;
        bool copy;
        bool record;
        bool offered;
        std::size_t filesLeft;
        bool deep = false; // a 256-colour layer makes the copy a version 8 map
    };
    for (const Case& c :
         {Case{"both files of a gone editor", gone, true, true, true, 0},
          Case{"a gone editor's copy alone", gone, true, false, true, 0},
          Case{"a gone editor's version 8 copy alone", gone, true, false, true, 0, true},
          Case{"a gone editor's text file alone", gone, false, true, false, 0},
          Case{"a running editor's text file alone", running, false, true, false, 1}}) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(recoveryFolder);
        std::filesystem::create_directories(recoveryFolder);
        RecoveryCopy left = RecoveryCopyOf(recoveryFolder, c.owner);
        left.record.mapPath = mapPath;
        left.record.savedAt = 1766700000;
        if (c.record) {
            const std::string text = EncodeRecoveryRecord(left.record);
            testing::writeBytes(left.recordPath, {text.begin(), text.end()});
        }
        if (c.copy) {
            project().FindLayerByKind(model::LayerKind::Secondary)->background =
                c.deep ? model::BackgroundKind::Regular8 : model::BackgroundKind::Regular4;
            editCell(workspace(), 64);
            testing::writeBytes(left.copyPath, io::EncodeMapFile(project(), t.workspace.registry));
        }

        testing::TestWorkspace next;
        CrashRecovery recovery(next.workspace, recoveryFolder);
        recovery.setDelay(0);
        if (c.offered)
            next.services.answerNext(MessageAnswer::Restore);
        EXPECT_EQ(recovery.offerLeftCopies(), c.offered);
        recovery.writer().waitUntilIdle();
        EXPECT_EQ(next.services.messages.size(), c.offered ? 1u : 0u);
        if (c.offered) {
            EXPECT_EQ(next.services.messages[0].text,
                      "Brixa was closed while " + mapPath + " had unsaved changes. Restore them?");
            EXPECT_EQ(next.workspace.project.path, mapPath);
            EXPECT_EQ(
                next.workspace.project.FindLayerByKind(model::LayerKind::Primary)->cells[0].tile,
                64);
        }
        EXPECT_EQ(filesIn(recoveryFolder).size(), c.filesLeft);
    }
}

TEST(RecoveryRecord, KeepsAnyPathAndTellsANeverSavedMap) {
    for (const std::string& path : {std::string("/maps/level one.brx"),
                                   std::string("/odd\\name\nwith a line end\r.brx"),
                                   std::string("/bytes/\xFF\xFE.brx"), std::string()}) {
        RecoveryRecord record{path, 1766700000, {1234, 987654}};
        const std::string text = EncodeRecoveryRecord(record);
        EXPECT_NE(text.find("pid: 1234\n"), std::string::npos);
        EXPECT_NE(text.find(path.empty() ? "map: never saved\n" : "time: 1766700000 ("),
                  std::string::npos);
        const std::optional<RecoveryRecord> back = DecodeRecoveryRecord(text);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->mapPath, path);
        EXPECT_EQ(back->savedAt, 1766700000);
        EXPECT_EQ(back->owner, record.owner);
    }
    EXPECT_FALSE(DecodeRecoveryRecord("").has_value());
    EXPECT_FALSE(DecodeRecoveryRecord("Brixa recovery copy\nmap: /x\n").has_value());
}

TEST(RecoveryFolder, FollowsXdgStateHomeOrTheHomeFolder) {
    const char* savedState = std::getenv("XDG_STATE_HOME");
    const std::string keptState = savedState ? savedState : "";
    ::setenv("XDG_STATE_HOME", "/state", 1);
    EXPECT_EQ(RecoveryFolder(), "/state/brixa/recovery");
    ::setenv("XDG_STATE_HOME", "relative", 1);
    EXPECT_EQ(RecoveryFolder(), std::string(std::getenv("HOME")) + "/.local/state/brixa/recovery");
    if (savedState)
        ::setenv("XDG_STATE_HOME", keptState.c_str(), 1);
    else
        ::unsetenv("XDG_STATE_HOME");
}

} // namespace
} // namespace brixa::app
