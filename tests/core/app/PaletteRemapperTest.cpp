/*
 * Checks edits that change the colours of a tileset page or the banks of its tiles, which must
 * keep the page, the map cells and the image file in step. The fixture writes a small page, loads
 * it and lays its tiles on a layer; its tests run once for PNG and once for BMP. Snapshots taken
 * before and after an edit show what changed. Fake services answer the dialogs, and an answer has
 * to be queued before the call that asks for it. The plain tests at the end build their own pages
 * and brushes.
 */
#include "app/PaletteRemapper.h"

#include "app/TilesetCommands.h"
#include "fakes/TilePages.h"
#include "io/ImageFile.h"
#include "io/PaletteFile.h"
#include "model/PaletteRemap.h"
#include "model/ProjectEditing.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace brixa::app {
namespace {

using model::PageColour;
using testing::TempFolder;

// A 4 x 1 page: tile 0 in bank 0 (colours 1..3), tile 1 in bank 1 (17, 18),
// tile 2 the same picture in bank 4, whose colours repeat bank 1's, and tile 3
// filling bank 7 with fifteen colours. Cells of a 4 x 1 layer show the tiles
// in order, in their banks.
model::IndexedImage remapPage() {
    // p counts the pixels of a tile from 0 to 63, row by row, so each tile cycles through its
    // colours: in tile 1, p = 4 gives 16 + 1 = 17. A pixel divided by 16 is its bank, and the
    // remainder is the colour within that bank.
    model::IndexedImage page = testing::makeImage(32, 8, [](int x, int y) {
        const int p = y * 8 + x % 8;
        switch (x / 8) {
        case 0:
            return uint8_t(p % 4);
        case 1:
            return uint8_t(16 + p % 3);
        case 2:
            return uint8_t(64 + p % 3);
        default:
            return uint8_t(112 + 1 + p % 15);
        }
    });
    for (int entry = 1; entry < 16; ++entry)
        model::SetPageColour(page, 64 + entry, model::PageColourAt(page, 16 + entry));
    return page;
}

// The page as the map shows it and as its file holds it, with the cells.
struct Snapshot {
    // The defaulted comparison covers all four members, so one EXPECT_EQ catches a stray change in
    // pixels, palette, cells or file bytes.
    std::vector<uint8_t> pixels;
    std::array<uint8_t, model::kPaletteBytes> palette;
    std::vector<model::TileCell> cells;
    std::vector<uint8_t> file;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

class PaletteRemapperTest : public ::testing::TestWithParam<const char*> {
public:
    void SetUp() override {
        ASSERT_TRUE(testing::registerCollisionTiles(ws()));
        path = folder.file(std::string("page.") + GetParam());
        std::string message;
        ASSERT_TRUE(io::WriteImageFile(path, remapPage(), message)) << message;
        ASSERT_EQ(LoadTilesetFiles(ws(), {path}), 1);
        id = ws().project.activeTilesetId;
        InstallPageFileWriter(ws());
        layer =
            model::CreateLayer(ws(), "ground", 4, 1, 1.0f, 1.0f, model::LayerKind::Primary, true);
        ASSERT_TRUE(layer);
        const uint8_t banks[4] = {0, 1, 4, 7};
        for (int x = 0; x < 4; ++x)
            model::CellAt(*layer, x, 0) = {uint16_t(x), uint8_t(id), banks[x], 0, 0, 0};
        // The setup must leave no trace, since tests expect an empty history at first and count
        // messages from zero.
        ws().undo.ClearHistory();
        t.services.messages.clear();
    }

    model::Workspace& ws() { return t.workspace; }
    const model::Tileset& page() { return *ws().registry.find(id); }
    // Copies everything, so a snapshot keeps the old state while later edits change the page. The
    // pointer range covers the four cells of the 4 x 1 layer.
    Snapshot now() {
        return {page().image.pixels, page().image.palette,
                std::vector<model::TileCell>(layer->cells.get(), layer->cells.get() + 4),
                testing::readBytes(path)};
    }
    // What the file of a page holds, read back as the editor reads pages.
    model::IndexedImage fileImage() {
        // The path is all the loader gets; it fills in the image. EXPECT is used because a gtest
        // ASSERT returns without a value, which a function with a result does not allow.
        model::Tileset read;
        read.path = path;
        std::vector<uint8_t> rgba;
        std::string message;
        EXPECT_TRUE(io::LoadImageFile(read, message, rgba)) << message;
        return read.image;
    }

    testing::TilesetWorkspace t;
    TempFolder folder;
    std::string path;
    int id = 0;
    model::MapLayer* layer = nullptr;
};

// One row of the edit table: run makes the edit on the fixture, step is the undo name it must
// leave, and an empty summary is not compared.
struct Edit {
    const char* name;
    const char* step;
    std::function<RemapOutcome(PaletteRemapperTest&)> run;
    std::string summary;
    std::array<uint8_t, 4> banksAfter; // of the four cells
};

const Edit kEdits[] = {
    {"EditColour",
     kEditColourStepName,
     [](PaletteRemapperTest& f) {
         // Entry 17 is bank 17 / 16 = 1, colour 17 % 16 = 1, as the summary says. The cells keep
         // their banks.
         f.t.services.chooseColourNext(platform::Rgb{1, 2, 3});
         return EditPageColour(f.ws(), f.id, 17);
     },
     "Bank 1 colour 1 is #010203 now.",
     {0, 1, 4, 7}},
    {"MoveTiles",
     kMoveTilesStepName,
     [](PaletteRemapperTest& f) {
         // Tile 0 is listed twice but counts once. It shows colours 1 to 3, none of which bank 5
         // has, so all three take free entries and cell 0 goes from bank 0 to 5.
         return MoveTilesToBank(f.ws(), f.id, {0, 0}, 5);
     },
     "Moved 1 tile to bank 5: 3 of its 3 colours went into free entries.",
     {5, 1, 4, 7}},
    {"MergeBanks",
     kMergeBanksStepName,
     [](PaletteRemapperTest& f) { return MergeEqualBanks(f.ws(), f.id); },
     "Merged 1 bank: bank 4 into bank 1.",
     {0, 1, 1, 7}},
    {"LoadBank",
     kLoadBankStepName,
     [](PaletteRemapperTest& f) {
         const std::string file = f.folder.file("sea.gpl");
         // Sixteen colours fill a whole bank. This row leaves its summary empty, as the temporary
         // folder's path is known only at run time.
         std::vector<io::PaletteColour> colours(16, io::PaletteColour{0, 90, 200});
         std::string message;
         EXPECT_TRUE(io::WritePaletteFile(file, colours, message)) << message;
         f.t.services.chooseFileNext(file);
         return LoadBankFromFile(f.ws(), f.id, 0);
     },
     "",
     {0, 1, 4, 7}},
};

TEST_P(PaletteRemapperTest, EachEditRewritesPageFileAndCellsAsOneStepThatUndoesAndRedoes) {
    for (const Edit& edit : kEdits) {
        SCOPED_TRACE(edit.name);
        const Snapshot before = now();
        const std::size_t steps = ws().undo.size();
        const RemapOutcome outcome = edit.run(*this);
        ASSERT_TRUE(outcome.changed) << outcome.summary;
        if (!edit.summary.empty()) {
            EXPECT_EQ(outcome.summary, edit.summary);
        }
        EXPECT_EQ(ws().undo.size(), steps + 1);
        EXPECT_EQ(ws().undo.undoName(), edit.step);
        const Snapshot after = now();
        // Either part may carry the change: a new colour needs the palette alone, while a tile in
        // another bank needs other pixel values.
        EXPECT_FALSE(after.pixels == before.pixels && after.palette == before.palette);
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(after.cells[std::size_t(x)].palette, edit.banksAfter[std::size_t(x)]) << x;
        // The file holds the page the map shows, in its own format.
        const model::IndexedImage written = fileImage();
        EXPECT_EQ(written.pixels, after.pixels);
        EXPECT_EQ(written.palette, after.palette);
        EXPECT_EQ(io::FileExtension(path), GetParam());
        EXPECT_TRUE(t.services.messages.empty());

        model::UndoLastEdit(ws());
        // The comparison includes the file bytes, so undo has to restore the file exactly and not
        // just an equal picture.
        EXPECT_EQ(now(), before);
        model::RedoLastEdit(ws());
        EXPECT_EQ(now(), after);
        // Leaves the page as the next row expects it. Without this, bank 5 from the move would
        // still be in cell 0 when MergeBanks expects 0 there.
        model::UndoLastEdit(ws());
    }
}

TEST_P(PaletteRemapperTest, AMoveThatDoesNotFitIsRefusedWithTheReasonAndChangesNothing) {
    const Snapshot before = now();
    // Tile 0 shows 3 colours and tile 1 shows 2, with colour 0 of a bank not counted: 3 + 2 = 5.
    // Tile 3 uses the other fifteen entries of bank 7, so no entry is free and all 5 are left
    // over.
    const RemapOutcome outcome = MoveTilesToBank(ws(), id, {0, 1}, 7);
    const std::string reason = "The tiles do not fit in bank 7: they show 5 colours, the bank has "
                               "0 of them and 0 free entries for the other 5, so 5 colours are "
                               "missing room.";
    EXPECT_FALSE(outcome.changed);
    EXPECT_EQ(outcome.summary, reason);
    ASSERT_EQ(t.services.messages.size(), 1u);
    EXPECT_EQ(t.services.messages[0].caption, "Brixa v0.99 - Palette Remapper");
    EXPECT_EQ(t.services.messages[0].text, reason);
    EXPECT_EQ(t.services.messages[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(now(), before);
    EXPECT_FALSE(ws().undo.CanUndo());
}

TEST_P(PaletteRemapperTest, WhatChangesNothingMakesNoStep) {
    const Snapshot before = now();
    // The colour chooser cancelled, or left at the colour there was.
    t.services.chooseColourNext(std::nullopt);
    EXPECT_FALSE(EditPageColour(ws(), id, 2).changed);
    const PageColour was = model::PageColourAt(page().image, 2);
    t.services.chooseColourNext(platform::Rgb{was[0], was[1], was[2]});
    EXPECT_FALSE(EditPageColour(ws(), id, 2).changed);
    EXPECT_EQ(t.services.colourDialogs.back(), (platform::Rgb{was[0], was[1], was[2]}));
    // Tiles already in the bank; no banks alike once merged; a load cancelled.
    EXPECT_EQ(MoveTilesToBank(ws(), id, {1}, 1).summary, "The tiles are in bank 1 already.");
    t.services.chooseFileNext(std::nullopt);
    EXPECT_FALSE(LoadBankFromFile(ws(), id, 3).changed);
    EXPECT_EQ(now(), before);
    EXPECT_FALSE(ws().undo.CanUndo());

    // The first merge is a real edit and makes the one step counted below. The second finds no
    // equal banks left and adds none.
    ASSERT_TRUE(MergeEqualBanks(ws(), id).changed);
    const RemapOutcome again = MergeEqualBanks(ws(), id);
    EXPECT_FALSE(again.changed);
    EXPECT_EQ(again.summary, "No bank that tiles use has the same colours as an earlier bank.");
    EXPECT_EQ(ws().undo.size(), 1u);
    EXPECT_TRUE(t.services.messages.empty());
}

TEST_P(PaletteRemapperTest, ABankIsSavedToEachPaletteFormatAndADamagedFileIsRefused) {
    for (const char* extension : {"pal", "gpl", "act"}) {
        const std::string file = folder.file(std::string("bank.") + extension);
        t.services.chooseFileNext(file);
        const RemapOutcome saved = SaveBankToFile(ws(), id, 4);
        // Saving leaves the page alone, so changed is false even on success; the summary is what
        // tells that it worked.
        EXPECT_FALSE(saved.changed);
        EXPECT_EQ(saved.summary, "Bank 4 was saved to <" + file + ">.");
        std::vector<io::PaletteColour> colours;
        std::string message;
        ASSERT_TRUE(io::ReadPaletteFile(file, colours, message)) << message;
        EXPECT_EQ(colours, model::BankColours(page().image, 4)) << extension;
    }
    EXPECT_EQ(t.services.fileDialogs.back().title, "Save Bank 4");
    EXPECT_EQ(t.services.fileDialogs.back().initialFile, "page-bank4.pal");

    // Loaded into another bank, the saved colours make it equal to bank 4.
    t.services.chooseFileNext(folder.file("bank.act"));
    const RemapOutcome loaded = LoadBankFromFile(ws(), id, 9);
    ASSERT_TRUE(loaded.changed);
    EXPECT_EQ(loaded.summary, "Bank 9 has the colours of <" + folder.file("bank.act") + "> now.");
    EXPECT_EQ(model::BankColours(page().image, 9), model::BankColours(page().image, 4));

    const Snapshot before = now();
    const std::string damaged = folder.file("damaged.pal");
    // The signature line is whole, but the text breaks off after two characters of the next line.
    testing::writeBytes(damaged, {'J', 'A', 'S', 'C', '-', 'P', 'A', 'L', '\n', '0', '1'});
    t.services.chooseFileNext(damaged);
    EXPECT_FALSE(LoadBankFromFile(ws(), id, 2).changed);
    ASSERT_EQ(t.services.messages.size(), 1u);
    EXPECT_NE(t.services.messages[0].text.find(damaged), std::string::npos)
        << t.services.messages[0].text;
    EXPECT_EQ(now(), before);
}

TEST_P(PaletteRemapperTest, AShortPaletteFileFillsTheFirstColoursOfTheBank) {
    const std::string file = folder.file("three.pal");
    std::string message;
    ASSERT_TRUE(io::WritePaletteFile(file, {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}, message));
    // Taken before the load, to compare the entries past the file's end: three colours fill 0, 1
    // and 2, and colour 3 must stay.
    const std::vector<PageColour> was = model::BankColours(page().image, 6);
    t.services.chooseFileNext(file);
    const RemapOutcome loaded = LoadBankFromFile(ws(), id, 6);
    ASSERT_TRUE(loaded.changed);
    EXPECT_EQ(loaded.summary, "Bank 6 has the colours of <" + file +
                                  "> now; the file holds 3 colours, so colours 3 to 15 stay as "
                                  "they were.");
    const std::vector<PageColour> colours = model::BankColours(page().image, 6);
    EXPECT_EQ(colours[2], (PageColour{3, 3, 3}));
    EXPECT_EQ(colours[3], was[3]);
}

INSTANTIATE_TEST_SUITE_P(PaletteRemapper, PaletteRemapperTest, ::testing::Values("png", "bmp"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Names the runs png and bmp instead of 0 and 1. Gtest does not allow
                             // a dot here, so the parameter carries none.
                             return std::string(info.param);
                         });

// Pages Brixa cannot write, or whose file is gone, change in the map alone.
TEST(PaletteRemapperPages, APageWithoutAWritableFileChangesInTheMapOnly) {
    struct Case {
        const char* file;
        std::string note;
        std::vector<uint8_t> bytes; // the file there is, if any
    };
    TempFolder folder;
    // The start of an RGB PNG: signature, then the header of colour type 2.
    const std::vector<uint8_t> rgbPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0,  0, 0,
                                         13,   'I', 'H', 'D', 'R',  0,    0,    0,    32, 0, 0,
                                         0,    8,   8,   2,   0,    0,    0,    0,    0,  0};
    const Case cases[] = {
        {"page.pcx",
         " The file <" + folder.file("page.pcx") +
             "> is not rewritten, since Brixa writes BMP and PNG pages only: the "
             "map keeps the change.",
         {}},
        {"gone.png",
         " The file <" + folder.file("gone.png") +
             "> is not there, so the map alone keeps the change.",
         {}},
        {"photo.png",
         " The file <" + folder.file("photo.png") +
             "> is a true-colour picture and is not rewritten as an indexed one: the map keeps "
             "the change.",
         rgbPng},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A new workspace for each case keeps pages, history and messages apart. The folder is
        // shared, which the different file names allow.
        testing::TilesetWorkspace t;
        InstallPageFileWriter(t.workspace);
        if (!c.bytes.empty())
            testing::writeBytes(folder.file(c.file), c.bytes);
        // The page is built in memory and registered directly, so it can name a file that is
        // missing or holds something else.
        auto tileset = testing::makeTileset(folder.file(c.file), remapPage());
        std::vector<uint8_t> rgba = testing::rgbaFor(tileset->image);
        const model::Tileset* page =
            model::RegisterTileset(t.workspace, std::move(tileset), std::move(rgba));
        ASSERT_TRUE(page);
        const int id = page->id;
        t.services.chooseColourNext(platform::Rgb{9, 8, 7});
        const RemapOutcome outcome = EditPageColour(t.workspace, id, 5);
        // The edit itself succeeds, and the note alone tells that the file was left out. Colours
        // 9, 8, 7 read #090807 in hexadecimal.
        ASSERT_TRUE(outcome.changed);
        EXPECT_EQ(outcome.summary, "Bank 0 colour 5 is #090807 now." + c.note);
        EXPECT_EQ(model::PageColourAt(t.workspace.registry.find(id)->image, 5),
                  (PageColour{9, 8, 7}));
        model::UndoLastEdit(t.workspace);
        model::RedoLastEdit(t.workspace);
        // Checked after undo and redo, as either could write the file too: a missing one stays
        // missing, and the true-colour one keeps its bytes.
        if (c.bytes.empty()) {
            EXPECT_FALSE(std::filesystem::exists(folder.file(c.file)));
        } else {
            EXPECT_EQ(testing::readBytes(folder.file(c.file)), c.bytes);
        }
        EXPECT_TRUE(t.services.messages.empty());
    }
}

TEST(PaletteRemapperPages, TheBrushGivesEachOfItsPagesTilesOnce) {
    model::Tileset page;
    page.id = 3;
    page.image = testing::makeImage(32, 16, [](int, int) { return uint8_t(1); });
    // Runs before the copy, so both pages have the metrics of the same grid: 32 / 8 = 4 columns
    // and 16 / 8 = 2 rows.
    model::ComputeTileMetrics(page);
    model::Tileset other = page;
    other.id = 4;
    model::Brush brush;
    model::AddTilesetCell(brush, 2, 1, page);  // tile 6
    model::AddTilesetCell(brush, 0, 0, other); // another page's tile 0
    // Tile 6 again, at another place and with a flag set, which must not list it twice.
    model::AddCell(brush, 5, 5, 6, true, false, page);
    model::AddTilesetCell(brush, 1, 0, page); // tile 1
    // Tiles come in order of first appearance, not sorted: column 2, row 1 is 1 * 4 + 2 = 6, added
    // before tile 1.
    EXPECT_EQ(BrushTiles(brush, page), (std::vector<int>{6, 1}));
    EXPECT_EQ(BrushTiles(brush, other), (std::vector<int>{0}));
}

TEST(PaletteRemapperPages, OnlyPagesThatAreNotCollisionPagesAreOffered) {
    testing::TilesetWorkspace t;
    ASSERT_TRUE(testing::registerCollisionTiles(t.workspace));
    EXPECT_TRUE(RemappablePages(t.workspace).empty());
    auto tileset = testing::makeTileset("a.bmp", remapPage());
    std::vector<uint8_t> rgba = testing::rgbaFor(tileset->image);
    const model::Tileset* page =
        model::RegisterTileset(t.workspace, std::move(tileset), std::move(rgba));
    ASSERT_TRUE(page);
    EXPECT_EQ(RemappablePages(t.workspace), (std::vector<const model::Tileset*>{page}));
}

} // namespace
} // namespace brixa::app
