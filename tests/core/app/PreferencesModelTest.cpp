/*
 * Checks the models behind the preferences pages without opening a window. The tests load a page
 * from settings held in memory, change its fields as a user would, save it and look at the stored
 * values; for undo levels they also look at the limit and budget given to the UndoHistory. Missing
 * keys stand for a first start. The last test saves all pages together through PreferencesModel
 * and checks the order in which the keys are written.
 */
#include "app/PreferencesModel.h"

#include "fakes/FakeServices.h"
#include "fakes/MemorySettings.h"
#include "model/UndoHistory.h"

#include <gtest/gtest.h>

namespace brixa::app {
namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
using platform::Rgb;

// Settings that also note the order of the keys written.
class OrderedSettings : public testing::MemorySettings {
public:
    // Notes the key and then lets the base class store the value, so the settings still work as in
    // the other tests. The section is not noted.
    void writeInt(const std::string& section, const std::string& key, int value) override {
        written.push_back(key);
        MemorySettings::writeInt(section, key, value);
    }
    void writeString(const std::string& section, const std::string& key,
                     const std::string& value) override {
        written.push_back(key);
        MemorySettings::writeString(section, key, value);
    }
    std::vector<std::string> written;
};

TEST(UndoLevelsPage, SliderPositionsAndWhatTheyStore) {
    // label is the text beside the slider and, read as a number, what save writes. In these rows a
    // position is worth five levels: 23 / 5 = 4, and 4 * 5 = 20 is shown. Position 0 shows 1
    // instead, and numbers above 40 stop at position 8.
    struct Case {
        std::optional<int> stored;
        int position;
        const char* label;
    };
    // A user who set a number keeps it.
    const Case cases[] = {
        {0, 0, "1"},   {1, 0, "1"},   {10, 2, "10"},  {23, 4, "20"},
        {40, 8, "40"}, {41, 8, "40"}, {500, 8, "40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or(-99));
        testing::MemorySettings settings;
        if (c.stored)
            settings.writeInt("Settings", "UndoLevels", *c.stored);
        UndoLevelsPageModel page;
        page.load(settings);
        EXPECT_EQ(page.position, c.position);
        EXPECT_EQ(page.levelsLabel(), c.label);
        EXPECT_TRUE(page.sliderEnabled());

        model::UndoHistory undo;
        // Starts from a limit of 1, so rows with another label prove that save sets the history
        // and not just the settings.
        undo.SetUndoLimit(1);
        page.save(settings, undo);
        // Saving stores what the slider shows, not what was loaded: 23 comes back as 20 and 500 as
        // 40.
        EXPECT_EQ(settings.ints.at({"Settings", "UndoLevels"}), std::stoi(c.label));
        EXPECT_EQ(undo.undoLimit(), std::stoi(c.label));
    }
}

TEST(UndoLevelsPage, AFirstStartShowsUnlimitedLevelsWithinTheMemoryBudget) {
    testing::MemorySettings settings;
    UndoLevelsPageModel page;
    page.load(settings);
    EXPECT_TRUE(page.unlimited);
    EXPECT_FALSE(page.sliderEnabled());
    EXPECT_EQ(page.memoryMiB, 256);

    model::UndoHistory undo;
    undo.SetUndoLimit(1);
    page.memoryMiB = 32;
    page.save(settings, undo);
    // Unlimited is stored as -1, and the history takes the same number as its limit.
    EXPECT_EQ(settings.ints.at({"Settings", "UndoLevels"}), -1);
    EXPECT_EQ(settings.ints.at({"Settings", "UndoMemoryMiB"}), 32);
    EXPECT_EQ(undo.undoLimit(), -1);
    // The page counts in MiB and the history in bytes: 32 << 20 is 33,554,432.
    EXPECT_EQ(undo.memoryBudget(), std::size_t(32) << 20);

    // A stored budget outside what the page offers comes back within it.
    settings.writeInt("Settings", "UndoMemoryMiB", 0);
    page.load(settings);
    EXPECT_EQ(page.memoryMiB, UndoLevelsPageModel::kMinMemoryMiB);
}

TEST(UndoLevelsPage, UnlimitedOnlyAfterYes) {
    testing::MemorySettings settings;
    testing::FakeServices services;
    UndoLevelsPageModel page;
    page.load(settings);

    // The answer has to be queued before the call that asks. Empty settings bring the page up
    // unlimited, so No does more than leave it as it was: it turns the option off.
    services.answerNext(MessageAnswer::No);
    page.setUnlimited(true, services, "Brixa v0.99");
    EXPECT_FALSE(page.unlimited);
    EXPECT_TRUE(page.sliderEnabled());
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0],
              (testing::RecordedMessage{"Brixa v0.99",
                                        "Selecting this option gives brixa the freedom to "
                                        "potentially consume large amounts of memory.  If your "
                                        "system becomes low on memory, applications may begin to "
                                        "behave erratically or exhibit poor performance.  Are "
                                        "you sure you'd like to use this feature?",
                                        MessageIcon::Warning, MessageButtons::YesNo}));

    services.answerNext(MessageAnswer::Yes);
    page.setUnlimited(true, services, "Brixa v0.99");
    EXPECT_TRUE(page.unlimited);
    EXPECT_FALSE(page.sliderEnabled());
    model::UndoHistory undo;
    page.save(settings, undo);
    EXPECT_EQ(settings.ints.at({"Settings", "UndoLevels"}), -1);
    EXPECT_LE(undo.undoLimit(), 0) << "no limit";

    UndoLevelsPageModel reopened;
    reopened.load(settings);
    EXPECT_TRUE(reopened.unlimited);
    reopened.setUnlimited(false, services, "Brixa v0.99"); // clearing asks nothing
    EXPECT_TRUE(reopened.sliderEnabled());
}

TEST(DefaultPathsPage, TheRadioButtonsGreyTheFolderButKeepIt) {
    testing::MemorySettings settings;
    settings.writeString("Settings", "DefMapPath", "/home/me/maps");
    // The tileset flag alone is stored. The map flag is missing and reads as off, so its folder is
    // greyed, but the text is still loaded.
    settings.writeInt("Settings", "UseDefTilesetPath", 1);
    DefaultPathsPageModel page;
    page.load(settings);
    EXPECT_FALSE(DefaultPathsPageModel::folderEnabled(page.map));
    EXPECT_EQ(page.map.folder, "/home/me/maps");
    EXPECT_TRUE(DefaultPathsPageModel::folderEnabled(page.tileset));

    testing::FakeServices services;
    services.chooseFolderNext("/home/me/tiles");
    EXPECT_TRUE(page.browseTilesetFolder(services));
    // Cancelling returns false and leaves the folder as it was, which the saved map path confirms
    // below.
    services.chooseFolderNext(std::nullopt);
    EXPECT_FALSE(page.browseMapFolder(services));
    using Dialog = std::pair<std::string, std::string>;
    // Each dialog starts from the folder the page holds: none yet for tilesets, the stored one for
    // maps.
    EXPECT_EQ(services.folderDialogs, (std::vector<Dialog>{{"Default Tileset Path", ""},
                                                           {"Default Map Path", "/home/me/maps"}}));

    page.save(settings);
    EXPECT_EQ(settings.strings.at({"Settings", "DefMapPath"}), "/home/me/maps");
    // Save writes this flag although it was never stored, and keeps the folder beside it for when
    // the option is turned on.
    EXPECT_EQ(settings.ints.at({"Settings", "UseDefMapPath"}), 0);
    EXPECT_EQ(settings.strings.at({"Settings", "DefTilesetPath"}), "/home/me/tiles");
    EXPECT_EQ(settings.ints.at({"Settings", "UseDefTilesetPath"}), 1);
}

TEST(ScreenSizePage, ShowsTheStoredSizeAndWritesWhatIsTyped) {
    testing::MemorySettings settings;
    ScreenSizePageModel page;
    page.load(settings);
    EXPECT_EQ(page.widthText, "0");
    EXPECT_EQ(page.heightText, "0");
    page.widthText = "256";
    // An emptied field saves as 0, the same value a missing key shows. The result of save is the
    // pair it stored.
    page.heightText = "";
    const ScreenSizePageModel::Pixels saved = page.save(settings);
    EXPECT_EQ(saved.width, 256);
    EXPECT_EQ(saved.height, 0);
    EXPECT_EQ(settings.ints.at({"Settings", "ScreenWidth"}), 256);
    EXPECT_EQ(settings.ints.at({"Settings", "ScreenHeight"}), 0);
}

TEST(ColorsPage, ButtonsTakeTheStoredColoursAndWriteTheirOwn) {
    testing::MemorySettings settings;
    // Stored colours have red in the lowest byte: 0x336699 gives red 0x99, green 0x66 and blue
    // 0x33. In the same order, the pure red set further down is written as 255.
    settings.writeInt("Settings", "MapGridColor", 0x00336699);
    // Lies above the slider's range, so load brings it down to 15, and the later save writes 15
    // over the 99.
    settings.writeInt("Settings", "LayerAlphaValue", 99);
    ColorsPageModel page;
    page.load(settings);
    EXPECT_EQ(page.colours[ColorsPageModel::MapGrid], (Rgb{0x99, 0x66, 0x33}));
    EXPECT_EQ(page.colours[ColorsPageModel::TileGrid], (Rgb{0, 0, 0})) << "missing is black";
    EXPECT_EQ(page.alphas[ColorsPageModel::MapAlpha], 15) << "held to the slider's range";
    EXPECT_EQ(page.alphas[ColorsPageModel::BrushAlpha], 11);
    EXPECT_TRUE(page.showBackdrop) << "shown unless switched off";

    page.colours[ColorsPageModel::TilesetActive] = Rgb{255, 0, 0};
    page.showBackdrop = false;
    page.save(settings);
    EXPECT_EQ(settings.ints.at({"Settings", "TilesetActiveColor"}), 255);
    EXPECT_EQ(settings.ints.at({"Settings", "MapGridColor"}), 0x00336699);
    EXPECT_EQ(settings.ints.at({"Settings", "LayerAlphaValue"}), 15);
    EXPECT_EQ(settings.ints.at({"Settings", "ShowConsoleBackdrop"}), 0);
    ColorsPageModel again;
    again.load(settings);
    EXPECT_FALSE(again.showBackdrop);
}

TEST(PreferencesModel, OkWritesThePagesInTheirOrder) {
    OrderedSettings settings;
    PreferencesModel preferences;
    // The noted keys are compared as a whole below, so a load that wrote anything would put extra
    // keys in front and fail the test.
    preferences.load(settings);
    EXPECT_EQ(PreferencesModel::caption("Brixa v0.99"), "Brixa v0.99 - Preferences");
    preferences.screenSize.widthText = "256";
    preferences.screenSize.heightText = "192";
    model::UndoHistory undo;
    const ScreenSizePageModel::Pixels screen = preferences.save(settings, undo);
    EXPECT_EQ(screen.width, 256);
    EXPECT_EQ(screen.height, 192);
    EXPECT_EQ(undo.undoLimit(), -1);
    // The order counts, not just the set of keys: a new key, or a page saved earlier or later, has
    // to be entered here at its place.
    EXPECT_EQ(settings.written, (std::vector<std::string>{"UndoLevels",
                                                          "UndoMemoryMiB",
                                                          "RecoveryDelay",
                                                          "DefMapPath",
                                                          "UseDefMapPath",
                                                          "DefTilesetPath",
                                                          "UseDefTilesetPath",
                                                          "CollisionTileColor",
                                                          "BrushWarningColor",
                                                          "MapGridColor",
                                                          "MapSelectionColor",
                                                          "MapDrawSelectionColor",
                                                          "TileGridColor",
                                                          "TileSelectionColor",
                                                          "TileDrawSelectionColor",
                                                          "TilesetFocusColor",
                                                          "TilesetActiveColor",
                                                          "TilesetInactiveColor",
                                                          "BrushAlphaValue",
                                                          "LayerAlphaValue",
                                                          "CollisionLayerAlphaValue",
                                                          "ShowConsoleBackdrop",
                                                          "ScreenWidth",
                                                          "ScreenHeight",
                                                          "MapDrawing"}));
}

} // namespace
} // namespace brixa::app
