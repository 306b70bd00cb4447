/*
 * Tests tileset validation in three layers: the dialog's rules and browsing, the inspection of
 * single tiles, and whole runs that end in a message or an image. A pixel byte holds the palette
 * bank in its high four bits and the colour in its low four, with colour 0 transparent. A tile is
 * invalid when its pixels mix banks, and sparse when it has at least one opaque pixel but no more
 * than the threshold. Whole runs read a page from disk, so the fixture writes one before each
 * test.
 */
#include "export/TilesetValidation.h"

#include "base/Allocation.h"
#include "core/export/ReductionFixture.h"
#include "fakes/TempFolder.h"
#include "fakes/TestWorkspace.h"
#include "io/ImageFile.h"

#include <gtest/gtest.h>

namespace brixa::exporting {
namespace {

using namespace fixture;
using platform::MessageButtons;
using platform::MessageIcon;
using testing::RecordedMessage;

const std::string kFourBitPage = std::string(BRIXA_TEST_DATA) + "/images/ok_bmp4_128x64.bmp";

// A single value in all 64 pixels means a single bank, so such a tile is valid whatever the index.
Pixels solidTile(uint8_t index) {
    Pixels pixels{};
    pixels.fill(index);
    return pixels;
}

// `opaque` pixels of colour 5 in bank 2, the rest colour 0 of bank 2.
Pixels tileWithOpaquePixels(int opaque) {
    // Starting from 0x20 rather than 0 keeps the transparent pixels in bank 2 as well. With plain
    // zeros the tile would mix banks 0 and 2 and count as invalid.
    Pixels pixels = solidTile(0x20);
    for (int i = 0; i < opaque; ++i)
        pixels[std::size_t(i)] = 0x25;
    return pixels;
}

// The dialog's rules.

TEST(ValidateTilesetDialogModelTest, StartsWithTheTextReportAndTheInvalidCheck) {
    ValidateTilesetDialogModel dialog;
    EXPECT_EQ(dialog.reportForm, ValidationReportForm::TextReport);
    EXPECT_TRUE(dialog.checkInvalid);
    EXPECT_FALSE(dialog.checkSparse);
    EXPECT_EQ(dialog.thresholdText, "1");
    EXPECT_FALSE(dialog.thresholdEnabled());
    dialog.checkSparse = true;
    EXPECT_TRUE(dialog.thresholdEnabled());
}

// The cases fix which complaint wins when several things are wrong: first no check chosen, then
// the threshold, then an empty path, then a missing file. The threshold is looked at only when the
// sparse check is on.
TEST(ValidateTilesetDialogModelTest, ChecksInTheirFixedOrder) {
    struct Case {
        bool invalid;
        bool sparse;
        std::string threshold;
        std::string path;
        std::optional<std::string> message;
    };
    const std::string exists = kFourBitPage;
    // Thresholds from 1 to 63 pass. Leading zeros are allowed but do not hide the value: 007 is 7
    // and passes, 0064 is 64 and fails. Trailing letters and numbers too long for an integer are
    // refused too.
    const std::vector<Case> cases = {
        {false, false, "0", "", "You have not specified any error types to check for."},
        {true, true, "0", "", "Please enter a pixel count threshold."},
        {true, true, "64", exists, "Please enter a pixel count threshold."},
        {false, true, "", exists, "Please enter a pixel count threshold."},
        {false, true, "1x", exists, "Please enter a pixel count threshold."},
        {false, true, "100", exists, "Please enter a pixel count threshold."},
        {false, true, "0064", exists, "Please enter a pixel count threshold."},
        {false, true, "99999999999999999999", exists, "Please enter a pixel count threshold."},
        {false, true, "007", exists, std::nullopt},
        {true, false, "0", "", "Please enter a valid path to a tileset."}, // threshold unused
        {true, true, "63", "/no/such/tileset.bmp", "The requested tileset does not exist."},
        {false, true, "1", exists, std::nullopt},
        {true, true, "63", exists, std::nullopt},
    };
    for (const Case& c : cases) {
        ValidateTilesetDialogModel dialog;
        dialog.checkInvalid = c.invalid;
        dialog.checkSparse = c.sparse;
        dialog.thresholdText = c.threshold;
        dialog.path = c.path;
        EXPECT_EQ(dialog.validate(), c.message)
            << c.invalid << c.sparse << " '" << c.threshold << "' " << c.path;
    }
}

TEST(ValidateTilesetDialogModelTest, BrowseFillsThePathFromTheTilesetOpenDialog) {
    testing::TestWorkspace t;
    // The remembered folder is where the dialog opens, and it moves to the folder of the file that
    // is finally chosen.
    t.settings.writeString("Settings", "LastTilesetPath", "/art");
    ValidateTilesetDialogModel dialog;
    dialog.path = "kept.bmp";
    t.services.chooseFileNext(std::nullopt);
    EXPECT_FALSE(dialog.browse(t.workspace));
    EXPECT_EQ(dialog.path, "kept.bmp");
    t.services.chooseFileNext(std::string("/art/new/page.pcx"));
    EXPECT_TRUE(dialog.browse(t.workspace));
    EXPECT_EQ(dialog.path, "/art/new/page.pcx");

    ASSERT_EQ(t.services.fileDialogs.size(), 2u);
    // This is the first, cancelled request, so it shows the start folder from before the setting
    // changed.
    const platform::FileDialogRequest& request = t.services.fileDialogs[0];
    EXPECT_EQ(t.services.calls.front(), "openFile");
    EXPECT_EQ(request.title, "Validate Tileset");
    EXPECT_EQ(request.filter, "All Supported Tileset Formats|*.bmp;*.pcx;*.png|Bitmaps "
                              "(*.bmp)|*.bmp|ZSoft PCX (*.pcx)|*.pcx|"
                              "PNG Images (*.png)|*.png||");
    EXPECT_EQ(request.defaultExtension, ".bmp");
    EXPECT_EQ(request.startFolder, "/art");
    EXPECT_EQ(t.settings.readString("Settings", "LastTilesetPath", ""), "/art/new");
}

TEST(ValidateTilesetDialogModelTest, ThresholdIsOneUnlessTileContainsIsTicked) {
    ValidateTilesetDialogModel dialog;
    dialog.thresholdText = "40";
    // The typed 40 is ignored while the sparse check is off.
    EXPECT_EQ(dialog.threshold(), 1);
    dialog.checkSparse = true;
    EXPECT_EQ(dialog.threshold(), 40);
    // The text is read as decimal despite the leading zero; read as octal it would give 51.
    dialog.thresholdText = "063";
    EXPECT_EQ(dialog.threshold(), 63);
}

// The per-tile checks.

TEST(TileInspectionTest, BankMixAndOpaqueCount) {
    EXPECT_FALSE(InspectTile(solidTile(0x37).data()).invalid);
    EXPECT_EQ(InspectTile(solidTile(0x37).data()).opaqueCount, 64);

    // A transparent pixel of bank 1 among bank-0 pixels still breaks the tile.
    Pixels odd = solidTile(0x03);
    // 0x10 is colour 0 of bank 1, so it breaks the bank rule without adding to the opaque count,
    // which is 63 and not 64.
    odd[42] = 0x10;
    const TileFindings findings = InspectTile(odd.data());
    EXPECT_TRUE(findings.invalid);
    EXPECT_EQ(findings.opaqueCount, 63);

    EXPECT_EQ(InspectTile(tileWithOpaquePixels(0).data()).opaqueCount, 0);
    // A fully transparent tile is not sparse even at the highest threshold, since blank tiles are
    // normal in a page. The lines below check both sides of the limit: a count equal to the
    // threshold is sparse, one more is not.
    EXPECT_FALSE(IsSparseTile(InspectTile(tileWithOpaquePixels(0).data()), 63));
    EXPECT_TRUE(IsSparseTile(InspectTile(tileWithOpaquePixels(1).data()), 1));
    EXPECT_FALSE(IsSparseTile(InspectTile(tileWithOpaquePixels(2).data()), 1));
    EXPECT_TRUE(IsSparseTile(InspectTile(tileWithOpaquePixels(63).data()), 63));
    EXPECT_FALSE(IsSparseTile(InspectTile(tileWithOpaquePixels(64).data()), 63));
}

TEST(TileInspectionTest, OutputImageKeepsOnlyInvalidAndSparseTiles) {
    model::TilesetRegistry registry;
    model::Tileset& tiles = addTileset(registry, 2, 4, 1);
    // Gives the palette some colours, so that the later comparison would notice if it were wiped
    // along with the tiles.
    fillBank(tiles, 2, 4);
    Pixels mixed = solidTile(0x25);
    mixed[0] = 0x31;
    setTile(tiles, 0, mixed);                   // invalid
    setTile(tiles, 1, tileWithOpaquePixels(3)); // sparse at threshold 3
    setTile(tiles, 2, tileWithOpaquePixels(4)); // valid and dense enough: cleared
    setTile(tiles, 3, tileWithOpaquePixels(0)); // transparent, never sparse: cleared
    // A copy, not a reference: ValidateTiles works on the tileset in place, and a reference would
    // compare the palette with itself.
    const auto palette = tiles.image.palette;

    // With true as the last argument, tiles that are neither invalid nor sparse are blanked where
    // they stand. Tile 0 is kept for its mixed banks alone, as all 64 of its pixels are opaque.
    const ValidationTotals totals = ValidateTiles(tiles, 3, true);
    EXPECT_EQ(totals.invalidTiles, 1);
    EXPECT_EQ(totals.sparseTiles, 1);
    EXPECT_EQ(tilePixels(tiles, 0), mixed);
    EXPECT_EQ(tilePixels(tiles, 1), tileWithOpaquePixels(3));
    EXPECT_EQ(tilePixels(tiles, 2), solidTile(0));
    EXPECT_EQ(tilePixels(tiles, 3), solidTile(0));
    EXPECT_EQ(tiles.image.width, 32);
    EXPECT_EQ(tiles.image.height, 8);
    EXPECT_EQ(tiles.image.palette, palette);

    // In report mode nothing is touched.
    setTile(tiles, 2, tileWithOpaquePixels(4));
    // Tile 2 was blanked above and has just been refilled, so it would be blanked again if false
    // did not prevent it.
    ValidateTiles(tiles, 3, false);
    EXPECT_EQ(tilePixels(tiles, 2), tileWithOpaquePixels(4));
}

// The "Validate" button.

struct TilesetValidationTest : ::testing::Test {
    testing::TestWorkspace t;
    // Bound to t, and page below is built from folder, so t and folder have to stay declared
    // before the members that use them.
    model::Workspace& ws = t.workspace;
    testing::TempFolder folder;
    std::string page = folder.file("page.bmp");
    ValidateTilesetDialogModel dialog;

    // An 8-bit page of 4 tiles: one invalid, two with 2 opaque pixels, one full.
    TilesetValidationTest() {
        model::TilesetRegistry scratch;
        model::Tileset& tiles = addTileset(scratch, 2, 4, 1);
        // The invalid tile has 63 pixels of colour 1 in bank 0 and one transparent pixel of bank
        // 1. Its opaque count of 63 also makes it sparse at threshold 63.
        Pixels mixed = solidTile(0x01);
        mixed[63] = 0x10;
        setTile(tiles, 0, mixed);
        setTile(tiles, 1, tileWithOpaquePixels(2));
        setTile(tiles, 2, tileWithOpaquePixels(2));
        setTile(tiles, 3, tileWithOpaquePixels(64));
        fillBank(tiles, 2, 1);
        std::string message;
        // EXPECT rather than ASSERT, because ASSERT returns from the function and cannot be used
        // in a constructor.
        EXPECT_TRUE(io::WriteImageBmp(page, tiles.image, message)) << message;
        dialog.path = page;
    }

    // Fails unless exactly one message was shown, so a test that runs the validation more than
    // once has to clear the list in between. The empty case returns a blank message instead of
    // calling front() on an empty vector.
    RecordedMessage onlyMessage() const {
        EXPECT_EQ(t.services.messages.size(), 1u);
        return t.services.messages.empty() ? RecordedMessage{} : t.services.messages.front();
    }
};

TEST_F(TilesetValidationTest, FourBitPageHasNoInvalidTiles) {
    // Four-bit pixels can only be indices 0 to 15, which all lie in bank 0, so no tile can mix
    // banks.
    dialog.path = kFourBitPage;
    EXPECT_EQ(RunTilesetValidation(ws, dialog), ValidationOutcome::NoErrors);
    EXPECT_EQ(onlyMessage(),
              (RecordedMessage{"Brixa v0.99 - Validation Success",
                               "Tileset <" + kFourBitPage +
                                   "> does not contain any errors of the type you requested.",
                               MessageIcon::Information, MessageButtons::Ok}));
}

TEST_F(TilesetValidationTest, TextReportForEachChoiceOfChecks) {
    struct Case {
        bool invalid;
        bool sparse;
        std::string threshold;
        std::string report;
    };
    const std::string head = "Tileset: <" + page + ">\n\n";
    // Invalid tiles are counted even when their check is off, which is why the second case has the
    // note but no line about them. The note belongs to the sparse part and is missing from the
    // first case. At threshold 63 the invalid tile joins the two with 2 opaque pixels, which makes
    // 3.
    const std::vector<Case> cases = {
        {true, false, "1", head + "Contains 1 tiles that are not valid 16 colour tiles.\n\n"},
        {false, true, "2",
         head + "Contains 2 tiles that have 2 or fewer non-transparent pixels.\n"
                "* Since invalid 16 colour tiles were detected, the checks for pixel counts may "
                "not be at all accurate."},
        {true, true, "63",
         head + "Contains 1 tiles that are not valid 16 colour tiles.\n\n"
                "Contains 3 tiles that have 63 or fewer non-transparent pixels.\n"
                "* Since invalid 16 colour tiles were detected, the checks for pixel counts may "
                "not be at all accurate."},
    };
    for (const Case& c : cases) {
        t.services.messages.clear();
        dialog.checkInvalid = c.invalid;
        dialog.checkSparse = c.sparse;
        dialog.thresholdText = c.threshold;
        EXPECT_EQ(RunTilesetValidation(ws, dialog), ValidationOutcome::ErrorReport);
        EXPECT_EQ(onlyMessage(), (RecordedMessage{"Brixa v0.99 - Error Report", c.report,
                                                  MessageIcon::Warning, MessageButtons::Ok}));
    }
}

TEST_F(TilesetValidationTest, SparseTilesWithoutInvalidOnesGiveNoNote) {
    model::TilesetRegistry scratch;
    // Replaces the fixture's page under the same path, so dialog.path needs no change. Tile 0 has
    // one opaque pixel and tile 1 is blank, so one tile is sparse and none is invalid.
    model::Tileset& tiles = addTileset(scratch, 2, 1, 1);
    setTile(tiles, 0, tileWithOpaquePixels(1));
    std::string message;
    ASSERT_TRUE(io::WriteImageBmp(page, tiles.image, message));
    dialog.checkSparse = true;
    EXPECT_EQ(RunTilesetValidation(ws, dialog), ValidationOutcome::ErrorReport);
    // The invalid check is on by default, so its line appears even with a count of 0.
    EXPECT_EQ(onlyMessage().text, "Tileset: <" + page +
                                      ">\n\nContains 0 tiles that are not valid 16 colour "
                                      "tiles.\n\nContains 1 tiles that have 1 or fewer "
                                      "non-transparent pixels.\n");
}

// The page does hold an invalid tile, but that check is off, and the opaque counts of 63, 2, 2 and
// 64 are all above the threshold of 1. The run therefore ends as a success.
TEST_F(TilesetValidationTest, ErrorsOfAnUncheckedKindDoNotCount) {
    dialog.checkInvalid = false;
    dialog.checkSparse = true;
    dialog.thresholdText = "1"; // the tiles have 0, 2 or 64 opaque pixels
    EXPECT_EQ(RunTilesetValidation(ws, dialog), ValidationOutcome::NoErrors);
    EXPECT_EQ(onlyMessage().caption, "Brixa v0.99 - Validation Success");
}

TEST_F(TilesetValidationTest, RefusalsAreWarningsCaptionedWithTheTitle) {
    // The sparse check is off by default, so this leaves nothing to check.
    dialog.checkInvalid = false;
    EXPECT_EQ(RunTilesetValidation(ws, dialog), ValidationOutcome::Refused);
    EXPECT_EQ(
        onlyMessage(),
        (RecordedMessage{"Brixa v0.99", "You have not specified any error types to check for.",
                         MessageIcon::Warning, MessageButtons::Ok}));
}

TEST_F(TilesetValidationTest, LoadFailuresAreReported) {
    const std::string text = folder.file("notes.txt");
    // The file exists, so it passes the dialog's own checks and is turned down only when it is
    // loaded.
    testing::writeBytes(text, {1, 2, 3});
    dialog.path = text;
    EXPECT_EQ(RunTilesetValidation(ws, dialog), ValidationOutcome::Refused);
    EXPECT_EQ(onlyMessage(), (RecordedMessage{"Brixa v0.99 - Tile Load Error", "Unknown file type.",
                                              MessageIcon::Warning, MessageButtons::Ok}));

    t.services.messages.clear();
    dialog.path = page;
    // Makes the next allocation fail. The fault is reset straight after the run so that it cannot
    // spill into the checks or later tests.
    base::AllocationFaults::failNext();
    EXPECT_EQ(RunTilesetValidation(ws, dialog), ValidationOutcome::Refused);
    base::AllocationFaults::reset();
    EXPECT_EQ(onlyMessage(),
              (RecordedMessage{"Brixa v0.99",
                               "Textures allocation failed.\n\nThe validation process will abort.",
                               MessageIcon::Warning, MessageButtons::Ok}));
    // The page under validation must not stay behind in the workspace's registry after a failure.
    EXPECT_TRUE(ws.registry.empty());
}

TEST_F(TilesetValidationTest, OutputImageKeepsTheOffendingTiles) {
    dialog.reportForm = ValidationReportForm::OutputImage;
    dialog.checkSparse = true;
    // At threshold 2 the two tiles with 2 opaque pixels are kept beside the invalid one, and only
    // the full tile is blanked.
    dialog.thresholdText = "2";
    const std::string out = folder.file("invalid.bmp");
    t.services.chooseFileNext(out);

    EXPECT_EQ(RunTilesetValidation(ws, dialog), ValidationOutcome::ImageWritten);
    ASSERT_EQ(t.services.fileDialogs.size(), 1u);
    EXPECT_EQ(t.services.fileDialogs[0].title, "Export Invalid Tileset");
    EXPECT_EQ(t.services.fileDialogs[0].filter,
              "Image Files (*.bmp)|*.bmp|Indexed PNG (*.png)|*.png||");
    EXPECT_EQ(t.services.fileDialogs[0].defaultExtension, "bmp");
    EXPECT_EQ(onlyMessage(), (RecordedMessage{"Brixa v0.99", "The image has been exported.",
                                              MessageIcon::Information, MessageButtons::Ok}));

    model::Tileset written;
    // The path has to be set before loading, as it tells LoadImageFile which file to read.
    written.path = out;
    std::string message;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(io::LoadImageFile(written, message, rgba)) << message;
    // The page is read again after the run, so comparing with it also shows that the blanking
    // happened on a copy in memory.
    model::Tileset original;
    original.path = page;
    ASSERT_TRUE(io::LoadImageFile(original, message, rgba)) << message;
    EXPECT_EQ(written.image.width, 32);
    EXPECT_EQ(written.image.palette, original.image.palette);
    EXPECT_EQ(tilePixels(written, 0), tilePixels(original, 0));
    EXPECT_EQ(tilePixels(written, 1), tileWithOpaquePixels(2));
    EXPECT_EQ(tilePixels(written, 2), tileWithOpaquePixels(2));
    EXPECT_EQ(tilePixels(written, 3), solidTile(0));
    // The source page is left as it was.
    EXPECT_EQ(tilePixels(original, 3), tileWithOpaquePixels(64));
}

TEST_F(TilesetValidationTest, OutputImageCancelledOrUnwritable) {
    dialog.reportForm = ValidationReportForm::OutputImage;
    t.services.chooseFileNext(std::nullopt);
    EXPECT_EQ(RunTilesetValidation(ws, dialog), ValidationOutcome::Cancelled);
    // Cancelling the save dialog is silent. It also leaves the list empty, so onlyMessage() below
    // sees just the failure.
    EXPECT_TRUE(t.services.messages.empty());

    // The folder "missing" is not created, so writing fails at its first step, the temporary file
    // beside the target.
    const std::string bad = folder.file("missing/out.bmp");
    t.services.chooseFileNext(bad);
    EXPECT_EQ(RunTilesetValidation(ws, dialog), ValidationOutcome::ImageFailed);
    EXPECT_EQ(
        onlyMessage(),
        (RecordedMessage{
            "Brixa v0.99",
            "File <" + bad +
                "> could not be opened for writing.\n\nCould not create a temporary file beside " +
                bad + ": No such file or directory.",
            MessageIcon::Warning, MessageButtons::Ok}));
}

TEST_F(TilesetValidationTest, GivenImagePathSkipsTheDialogAndTheMessageIsHandedBack) {
    dialog.reportForm = ValidationReportForm::OutputImage;
    // With an output path given, no dialog opens and the closing message is returned instead of
    // shown, which leaves the caller to present it. RunTilesetValidation, by contrast, shows it
    // itself.
    const ValidationResult result = ValidateTilesetFile(ws, dialog, folder.file("x.bmp"));
    EXPECT_EQ(result.outcome, ValidationOutcome::ImageWritten);
    // ASSERT, because the next line dereferences the optional message.
    ASSERT_TRUE(result.finalMessage);
    EXPECT_EQ(result.finalMessage->text, "The image has been exported.");
    EXPECT_TRUE(t.services.messages.empty());
    EXPECT_TRUE(t.services.fileDialogs.empty());
}

} // namespace
} // namespace brixa::exporting
