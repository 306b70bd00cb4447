/*
 * Tests the logic behind the export dialog and the dialog that customizes text export, without any
 * windows. Models load their fields from an in-memory settings store, the tests change those
 * fields as a user would, and saving or a button method carries the result to the store, to export
 * options or to a definition file. Fake services supply the answers to file and folder choosers
 * and record the messages shown, so an answer must be set before the call that asks for it.
 * Definition files are real ones in a temporary folder.
 */
#include "export/ExportDialogModel.h"

#include "export/CustomizeExportModel.h"
#include "export/ExportPaths.h"
#include "fakes/FakeServices.h"
#include "fakes/MemorySettings.h"
#include "fakes/TempFolder.h"

#include <gtest/gtest.h>

namespace brixa::exporting {
namespace {

using platform::MessageButtons;
using platform::MessageIcon;
using testing::RecordedMessage;

const std::string kTitle = "Brixa v0.99";

TEST(ExportDialogModel, OpensWithTheDefaultsAndTheHomeFolder) {
    testing::MemorySettings settings;
    ExportDialogModel model(ExportDialogModel::Mode::Header);
    model.load(settings);
    EXPECT_EQ(model.folder, DefaultExportFolder());
    EXPECT_EQ(model.bankOffset, 0);
    EXPECT_EQ(model.tileOffsetText, "0");
    // The colour values are centred on 100, which means no change; the options hold the distance
    // from it.
    EXPECT_EQ(model.saturation, 100);
    EXPECT_EQ(model.luminance, 100);
    EXPECT_EQ(model.title(kTitle), "Brixa v0.99 - Export To Header");
    EXPECT_EQ(ExportDialogModel(ExportDialogModel::Mode::Raw).title(kTitle),
              "Brixa v0.99 - Export To Raw");
}

// Follows one set of values from the edits through labels and settings to the options handed to
// the exporter.
TEST(ExportDialogModel, OkStoresWhatTheNextOpeningShows) {
    testing::MemorySettings settings;
    ExportDialogModel model(ExportDialogModel::Mode::Raw);
    model.load(settings);
    model.folder = "C:\\games\\out";
    model.bankOffset = 3;
    model.tileOffsetText = "128";
    model.saturation = 150;
    model.luminance = 40;
    EXPECT_EQ(model.bankOffsetLabel(), "3");
    // Labels show the distance from 100: 150 reads as 50% and 40 as -60%.
    EXPECT_EQ(model.saturationLabel(), "50%");
    EXPECT_EQ(model.luminanceLabel(), "-60%");
    model.save(settings);
    // The settings keep the raw position, not the difference, and the tile offset as a number
    // although it is edited as text.
    EXPECT_EQ(settings.ints.at({"Settings", "Saturation"}), 150);
    EXPECT_EQ(settings.ints.at({"Settings", "TileOffset"}), 128);

    // Saved in raw mode and reopened in header mode: both modes share the same stored values.
    ExportDialogModel reopened(ExportDialogModel::Mode::Header);
    reopened.load(settings);
    EXPECT_EQ(reopened.folder, "C:\\games\\out");
    EXPECT_EQ(reopened.bankOffset, 3);
    EXPECT_EQ(reopened.tileOffsetText, "128");
    const ExportOptions options = reopened.options();
    // The folder stays as typed in the dialog; only the options get forward slashes and a closing
    // slash, so a file name can be appended directly.
    EXPECT_EQ(options.path, "C:/games/out/");
    EXPECT_EQ(options.paletteBankOffset, 3);
    EXPECT_EQ(options.tileIndexOffset, 128);
    EXPECT_EQ(options.saturationDelta, 50);
    EXPECT_EQ(options.luminanceDelta, -60);
    EXPECT_FALSE(options.countsOnly);

    reopened.resetColours();
    EXPECT_EQ(reopened.saturation, 100);
    EXPECT_EQ(reopened.luminance, 100);
    // Resetting the colours must not touch the offsets.
    EXPECT_EQ(reopened.bankOffset, 3);
}

// Text that is not wholly a number in range counts as 0, with no partial reading: "4x" gives 0,
// not 4. The last value is beyond a 32-bit int and also gives 0 instead of wrapping.
TEST(ExportDialogModel, TileOffsetEditTakesDigitsOnly) {
    ExportDialogModel model(ExportDialogModel::Mode::Header);
    for (auto [text, value] : {std::pair{"", 0}, std::pair{"17", 17}, std::pair{"-3", 0},
                               std::pair{"4x", 0}, std::pair{"99999999999", 0}}) {
        model.tileOffsetText = text;
        EXPECT_EQ(model.tileOffset(), value) << text;
    }
}

// Unlike the other fields, a chosen folder is written without waiting for OK. Cancelling, which
// the fake expresses as an empty optional, keeps the old folder and writes nothing.
TEST(ExportDialogModel, FolderBrowserStoresTheChoiceAtOnce) {
    testing::MemorySettings settings;
    testing::FakeServices services;
    ExportDialogModel model(ExportDialogModel::Mode::Header);
    model.folder = "/old";
    services.chooseFolderNext(std::nullopt);
    model.chooseFolder(services, settings);
    EXPECT_EQ(model.folder, "/old");
    EXPECT_TRUE(settings.strings.empty());
    services.chooseFolderNext("/new");
    model.chooseFolder(services, settings);
    EXPECT_EQ(model.folder, "/new");
    EXPECT_EQ(settings.strings.at({"Settings", "ExportHeaderPath"}), "/new");
}

TEST(ExportDialogModel, HelpButtonsExplainTheOffsets) {
    testing::FakeServices services;
    ExportDialogModel model(ExportDialogModel::Mode::Header);
    model.showTileOffsetHelp(services, kTitle);
    model.showBankOffsetHelp(services, kTitle);
    ASSERT_EQ(services.messages.size(), 2u);
    // The extra parentheses keep the preprocessor from taking the commas inside the braces as
    // separators of macro arguments.
    EXPECT_EQ(services.messages[0],
              (RecordedMessage{
                  "Brixa v0.99 - Tile Index Offset",
                  "Tile Index Offset allows you to offset the tile index (stored with each tile "
                  "in your map) at export time.\n\nNOTE: it is the responsibility of the "
                  "programmer to ensure that the tile data is loaded into the correct tile "
                  "memory offset.\n\nWARNING: if the number of tiles in the map to be exported "
                  "cannot fit into the reduced space caused by offsetting the data, the map "
                  "export will abort, notifying you of the error.",
                  MessageIcon::Information, MessageButtons::Ok}));
    EXPECT_EQ(services.messages[1],
              (RecordedMessage{
                  "Brixa v0.99 - Palette Bank Offset",
                  "Bank Offset allows you to offset the palette index (stored with each tile in "
                  "your map) at export time.\n\nNOTE: it is the responsibility of the "
                  "programmer to ensure that the palette data is loaded into the correct "
                  "palette memory offset.\n\nWARNING: if the number of palettes in the map to "
                  "be exported cannot fit into the reduced space caused by offsetting the data, "
                  "the map export will abort, notifying you of the error.",
                  MessageIcon::Information, MessageButtons::Ok}));
}

// The two resets are independent, so each is checked to restore its own template while the other
// keeps what was typed.
TEST(CustomizeExportModel, ResetsAndCounterRange) {
    testing::MemorySettings settings;
    CustomizeExportModel model;
    model.load(settings);
    EXPECT_EQ(CustomizeExportModel::title(kTitle), "Brixa v0.99 - Customize Text Export");
    model.definition.file(DataKind::Map).format = "typed";
    model.definition.file(DataKind::Map).externString = "typed";
    model.resetFormat(DataKind::Map);
    EXPECT_EQ(model.definition.file(DataKind::Map).format,
              "const u16 bgMap[%arraySize%]ALIGN4 = \r\n{\r\n%data%\r\n};");
    EXPECT_EQ(model.definition.file(DataKind::Map).externString, "typed");
    model.resetExtern(DataKind::Map);
    EXPECT_EQ(model.definition.file(DataKind::Map).externString,
              "extern const u16 bgMap[%arraySize%];");

    // State 0 means no extern declaration is wanted, which disables the controls for that kind
    // alone; the palette still has its default of 1.
    model.definition.file(DataKind::Tile).externState = 0;
    EXPECT_FALSE(model.externControlsEnabled(DataKind::Tile));
    EXPECT_TRUE(model.externControlsEnabled(DataKind::Palette));
    // The range is applied on saving, so the model may hold 10000 while the store receives 0.
    for (auto [typed, stored] : {std::pair{10000, 0}, std::pair{-1, 0}, std::pair{9999, 9999}}) {
        model.definition.numAutoGen = typed;
        model.save(settings);
        EXPECT_EQ(settings.ints.at({"Exporting", "NumAutoGen"}), stored);
    }
}

// One model writes a definition file and a second one reads it back, so the file is the only path
// between them.
TEST(CustomizeExportModel, DefinitionsGoToAndComeFromFiles) {
    testing::TempFolder folder;
    testing::FakeServices services;
    testing::MemorySettings settings;
    CustomizeExportModel model;
    model.load(settings);
    model.definition.file(DataKind::Collision).includes = "#include \"a.h\"\r\n#include \"b.h\"";
    model.definition.file(DataKind::Collision).externState = 2;
    model.definition.autoPadPalettes = false;
    services.chooseFileNext(folder.file("team.mdf"));
    EXPECT_TRUE(model.exportDefinition(services, kTitle, "/opt/brixa"));
    ASSERT_EQ(services.fileDialogs.size(), 1u);
    EXPECT_EQ(services.fileDialogs[0].title, "Save Export Definition");
    EXPECT_EQ(services.fileDialogs[0].filter, "Brixa Export Definition Files (*.mdf)|*.mdf||");
    EXPECT_EQ(services.fileDialogs[0].defaultExtension, ".mdf");
    EXPECT_EQ(services.fileDialogs[0].startFolder, "/opt/brixa");

    CustomizeExportModel other;
    // The store is still empty, so this model starts with the defaults and can equal the first one
    // only through the file.
    other.load(settings);
    services.chooseFileNext(folder.file("team.mdf"));
    EXPECT_TRUE(other.importDefinition(services, kTitle, "/opt/brixa"));
    EXPECT_EQ(services.fileDialogs[1].title, "Load Export Definition");
    EXPECT_EQ(other.definition, model.definition);
    EXPECT_TRUE(settings.strings.empty()); // only OK writes the settings
    EXPECT_TRUE(services.messages.empty());
}

// Walks through the ways a transfer can end without success. Each has its own presentation: a
// foreign file, a truncated one and a failed save differ in caption, text or icon, and a cancelled
// dialog shows nothing.
TEST(CustomizeExportModel, BadDefinitionFilesAreReported) {
    testing::TempFolder folder;
    testing::FakeServices services;
    CustomizeExportModel model;
    const ExportDefinition before = model.definition;

    testing::writeBytes(folder.file("v3.mdf"),
                        {9, 0, 0, 0, 'd', 'e', 'f', ' ', 'V', '3', '.', '0', 0});
    services.chooseFileNext(folder.file("v3.mdf"));
    EXPECT_FALSE(model.importDefinition(services, kTitle, ""));
    EXPECT_EQ(services.messages.back(),
              (RecordedMessage{"Brixa",
                               "The file " + folder.file("v3.mdf") +
                                   " is not an export definition: it does not begin with \"def "
                                   "V2.0\" or \"def V1.0\".",
                               MessageIcon::None, MessageButtons::Ok}));
    // A file with the wrong version leaves the model untouched, in contrast to the truncated file
    // below.
    EXPECT_EQ(model.definition, before);

    // A file that ends after its version and pad flag.
    testing::writeBytes(folder.file("short.mdf"),
                        {9, 0, 0, 0, 'd', 'e', 'f', ' ', 'V', '2', '.', '0', 0, 0, 0, 0, 0});
    services.chooseFileNext(folder.file("short.mdf"));
    EXPECT_FALSE(model.importDefinition(services, kTitle, ""));
    EXPECT_EQ(services.messages.back().caption, "Brixa v0.99 - Customize Text Export");
    EXPECT_EQ(services.messages.back().text,
              folder.file("short.mdf") +
                  ": The export definition file ends before its palette file name.  The fields "
                  "before it were loaded; the others were left as they were.");
    // The import returns false, yet the pad flag read before the end of the file has reached the
    // model. A false result therefore does not mean that nothing changed.
    EXPECT_FALSE(model.definition.autoPadPalettes);

    // The subfolder was not created, so the file cannot be opened for writing.
    services.chooseFileNext(folder.file("missing/x.mdf"));
    EXPECT_FALSE(model.exportDefinition(services, kTitle, ""));
    EXPECT_EQ(services.messages.back().icon, MessageIcon::Warning);
    // A position of 0 means the text begins with this sentence; what follows the blank line is
    // left open.
    EXPECT_EQ(services.messages.back().text.find("The export definition could not be saved.\n\n"),
              0u);
    services.chooseFileNext(std::nullopt);
    EXPECT_FALSE(model.importDefinition(services, kTitle, ""));
    // Still the three messages from the failures above: cancelling returns false but is not
    // reported as an error.
    EXPECT_EQ(services.messages.size(), 3u);
}

} // namespace
} // namespace brixa::exporting
