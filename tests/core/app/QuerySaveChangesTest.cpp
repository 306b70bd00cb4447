/*
 * Checks the question asked before the open project is given up, and the wizard that starts a .cll
 * project. QuerySaveChanges returns true when the caller may go on. A modified map with layers is
 * offered for saving through a callback, which here counts its calls and succeeds or fails as the
 * test tells it. A collision set project is offered for export to its .cll file instead, and the
 * callback is not called. The user's answers are queued in fake services before each question.
 */
#include "app/QuerySaveChanges.h"

#include "app/MakeCllWizardModel.h"
#include "fakes/TilePages.h"
#include "io/CollisionProject.h"
#include "model/ProjectEditing.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace brixa::app {
namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

const char* kCllQuestion = "There are unsaved changes to the .cll.  Would you like to export them?";
const char* kMapQuestion = "There are unsaved changes.  Would you like to save them?";

class QuerySaveChangesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(testing::registerCollisionTiles(ws())); }

    model::Workspace& ws() { return t.workspace; }
    // Relative to the temporary folder: the .cll writer lowercases the whole path.
    std::string writePage() {
        return testing::writeBmp("page.bmp",
                                 testing::makeTilePage(2, 2, [](int tile) { return tile; }));
    }
    // The save callback: counts its calls and answers `saveSucceeds`.
    SaveMapFunction saver() {
        // Captures the fixture's this pointer, so saveSucceeds is read when the callback runs, not
        // when it is made. The callback must not outlive the fixture.
        return [this](model::Workspace&) {
            ++saves;
            return saveSucceeds;
        };
    }
    // Wants exactly one message, so a test that asks several times has to clear the messages in
    // between.
    void expectAsked(const char* text) {
        ASSERT_EQ(t.services.messages.size(), 1u);
        EXPECT_EQ(t.services.messages[0],
                  (testing::RecordedMessage{"Brixa v0.99", text, MessageIcon::Warning,
                                            MessageButtons::YesNoCancel}));
    }

    // The order matters: members are destroyed in reverse, so cwd goes before the folder it points
    // into.
    testing::TempFolder folder;
    testing::ScopedCurrentDirectory cwd{folder.path()};
    testing::TilesetWorkspace t;
    int saves = 0;
    bool saveSucceeds = true;
};

TEST_F(QuerySaveChangesTest, AsksNothingWhenThereIsNothingToLose) {
    EXPECT_TRUE(QuerySaveChanges(ws(), saver()));
    ws().project.modified = true; // but no layers
    EXPECT_TRUE(QuerySaveChanges(ws(), saver()));
    ASSERT_NE(model::CreateLayer(ws(), "p", 2, 2, 1, 1, model::LayerKind::Primary, false), nullptr);
    // Creating a layer marks the project as modified, so the flag is cleared to get a map with
    // layers but no changes.
    ws().project.modified = false;
    ws().project.collisionSetModified = true; // only the .cll flag
    EXPECT_TRUE(QuerySaveChanges(ws(), saver()));
    EXPECT_TRUE(t.services.messages.empty());
    EXPECT_EQ(saves, 0);
}

TEST_F(QuerySaveChangesTest, OffersToSaveAModifiedMap) {
    ASSERT_NE(model::CreateLayer(ws(), "p", 2, 2, 1, 1, model::LayerKind::Primary, false), nullptr);
    // result tells whether the caller may go on: a failed save stops it just as Cancel does, while
    // No goes on without a save. The callback leaves the modified flag set, so each row is asked
    // again.
    struct Case {
        MessageAnswer answer;
        bool saveSucceeds;
        bool result;
        int saves;
    };
    const Case cases[] = {{MessageAnswer::Yes, true, true, 1},
                          {MessageAnswer::Yes, false, false, 1},
                          {MessageAnswer::No, true, true, 0},
                          {MessageAnswer::Cancel, true, false, 0}};
    for (const Case& c : cases) {
        t.services.messages.clear();
        saves = 0;
        saveSucceeds = c.saveSucceeds;
        t.services.answerNext(c.answer);
        EXPECT_EQ(QuerySaveChanges(ws(), saver()), c.result);
        expectAsked(kMapQuestion);
        EXPECT_EQ(saves, c.saves);
    }
}

TEST_F(QuerySaveChangesTest, OffersToExportTheCllOfACollisionSetProject) {
    ASSERT_TRUE(io::BuildCollisionProject(ws(), writePage(), false, true, false));
    const std::string cll = "page.cll";

    // Cancel and No both leave the project modified, which is why the same question can be put
    // again for the next answer.
    t.services.answerNext(MessageAnswer::Cancel);
    EXPECT_FALSE(QuerySaveChanges(ws(), saver()));
    expectAsked(kCllQuestion);

    t.services.messages.clear();
    t.services.answerNext(MessageAnswer::No);
    EXPECT_TRUE(QuerySaveChanges(ws(), saver()));
    EXPECT_FALSE(std::filesystem::exists(cll));

    t.services.messages.clear();
    t.services.answerNext(MessageAnswer::Yes);
    EXPECT_TRUE(QuerySaveChanges(ws(), saver()));
    EXPECT_TRUE(std::filesystem::exists(cll));
    EXPECT_EQ(saves, 0); // the map question never came

    // Exported: nothing is asked until the next edit.
    t.services.messages.clear();
    EXPECT_TRUE(QuerySaveChanges(ws(), saver()));
    EXPECT_TRUE(t.services.messages.empty());
}

TEST_F(QuerySaveChangesTest, AFailedExportKeepsTheProject) {
    ASSERT_TRUE(io::BuildCollisionProject(ws(), writePage(), false, true, false));
    // The .cll is written beside the page, and there is no folder named gone, so the export fails.
    // A second message follows the question, and the project stays modified, so the changes can
    // still be exported.
    ws().registry.firstNonCollision()->path = "gone/page.bmp";
    t.services.answerNext(MessageAnswer::Yes);
    EXPECT_FALSE(QuerySaveChanges(ws(), saver()));
    ASSERT_EQ(t.services.messages.size(), 2u);
    EXPECT_EQ(t.services.messages[1].text, "Could not write out .cll file");
    EXPECT_TRUE(ws().project.modified);
}

TEST_F(QuerySaveChangesTest, MakeCllWizardRules) {
    MakeCllWizardModel wizard;
    EXPECT_EQ(MakeCllWizardModel::caption(ws()), "Brixa v0.99 - Make .CLL Wizard");
    EXPECT_TRUE(wizard.tilesetPath.empty());
    EXPECT_TRUE(wizard.loadExisting);
    EXPECT_TRUE(wizard.autoGenerate);
    EXPECT_FALSE(wizard.matchFilter);
    EXPECT_TRUE(wizard.matchFilterEnabled());
    // The match filter can be chosen only while autoGenerate is on.
    wizard.setAutoGenerate(false);
    EXPECT_FALSE(wizard.matchFilterEnabled());
    wizard.setAutoGenerate(true);
    EXPECT_TRUE(wizard.matchFilterEnabled());

    t.settings.writeString("Settings", "LastTilesetPath", "/tiles");
    const std::string path = writePage();
    t.services.chooseFileNext(path);
    ASSERT_TRUE(wizard.browse(ws()));
    EXPECT_EQ(wizard.tilesetPath, path);
    const platform::FileDialogRequest& request = t.services.fileDialogs.back();
    EXPECT_EQ(request.title, "Load Tileset");
    EXPECT_EQ(request.filter, "All Supported Tileset Formats|*.bmp;*.pcx;*.png|Bitmaps "
                              "(*.bmp)|*.bmp|ZSoft PCX (*.pcx)|*.pcx|"
                              "PNG Images (*.png)|*.png||");
    EXPECT_EQ(request.defaultExtension, ".bmp");
    EXPECT_EQ(request.startFolder, "/tiles");
    // browse has replaced the /tiles stored above. Had the key gone, the default given here would
    // come back.
    EXPECT_EQ(t.settings.readString("Settings", "LastTilesetPath", "<unset>"), "");

    t.services.chooseFileNext(std::nullopt);
    EXPECT_FALSE(wizard.browse(ws()));
    EXPECT_EQ(wizard.tilesetPath, path);

    wizard.matchFilter = true;
    // accept builds the project from the chosen page; it starts with two layers and already counts
    // as modified, though nothing was edited.
    EXPECT_TRUE(wizard.accept(ws()));
    EXPECT_EQ(t.services.windowTitles.back(), "Brixa v0.99 - New .CLL");
    EXPECT_TRUE(ws().project.collisionSetModified);
    EXPECT_EQ(ws().project.layerCount(), 2);
}

TEST_F(QuerySaveChangesTest, TheWizardStartsOnlyWhenTheOpenMapMayGo) {
    ASSERT_NE(model::CreateLayer(ws(), "p", 2, 2, 1, 1, model::LayerKind::Primary, false), nullptr);
    t.services.answerNext(MessageAnswer::Cancel);
    EXPECT_FALSE(CanStartMakeCllWizard(ws(), saver()));
    // The Cancel above changed nothing, so the question comes a second time and needs an answer of
    // its own.
    t.services.answerNext(MessageAnswer::No);
    EXPECT_TRUE(CanStartMakeCllWizard(ws(), saver()));
}

} // namespace
} // namespace brixa::app
