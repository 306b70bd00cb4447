// Saving and loading whole maps through the workspace.

#include "app/MapFileCommands.h"
#include "app/RecentFiles.h"
#include "base/Allocation.h"
#include "core/io/MapBytes.h"
#include "core/io/MapFileFixtures.h"

#include <gtest/gtest.h>

namespace brixa::app {
namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
using testing::Bytes;
using testing::MapFileTest;

// Adds nothing to the fixture; it gives these tests a suite name of their own. googletest builds a
// new fixture for each test, so the workspace, the recorded messages and the layer bar calls start
// afresh.
class MapFileRoundTrip : public MapFileTest {};

// Saves the sample map and loads it into a second workspace, then compares layers, tilesets and
// header settings, so that a value written but not read back shows up as a difference.
TEST_F(MapFileRoundTrip, Version7KeepsLayersCellsTilesetsAndHeader) {
    testing::buildSampleMap(workspace());
    const std::string path = folder.file("sample.brx");
    project().path = path;
    // With false the map goes straight to project().path, which therefore has to be set first.
    // Passing true, as a later test does, takes the path from the file dialog.
    ASSERT_TRUE(SaveMap(workspace(), false));
    EXPECT_FALSE(project().modified);

    testing::TestWorkspace other;
    ASSERT_TRUE(LoadMap(other.workspace, path));
    const model::MapProject& loaded = other.workspace.project;

    // First written = bottom layer, in the same order.
    EXPECT_EQ(testing::layersOf(loaded), testing::layersOf(project()));
    ASSERT_EQ(loaded.layerCount(), 4);
    EXPECT_EQ(loaded.firstLayer->kind, model::LayerKind::Entity);
    // The bottom layer is the entity layer, so this also shows that loading does not simply make
    // the first layer active: it picks the primary one.
    EXPECT_EQ(loaded.activeLayer, loaded.FindLayerByKind(model::LayerKind::Primary));
    EXPECT_EQ(testing::tilesetsOf(other.workspace.registry),
              testing::tilesetsOf(workspace().registry));
    ASSERT_NE(loaded.collisionTileset, nullptr);
    // Compares pointers, not contents: the project must refer to the very tileset that the new
    // registry holds under identifier 1, not to a copy or to one from the writing workspace.
    EXPECT_EQ(loaded.collisionTileset, other.workspace.registry.find(1));
    EXPECT_TRUE(loaded.tilesetLoaded);

    EXPECT_TRUE(loaded.unoptimised);
    EXPECT_EQ(loaded.nextTilesetId, 6);
    EXPECT_EQ(loaded.activeTilesetId, 3);
    EXPECT_FALSE(loaded.showMapGrid);
    EXPECT_TRUE(loaded.showTileGrid);
    EXPECT_FALSE(loaded.autoPaintCollision);
    EXPECT_EQ(loaded.path, path);
    EXPECT_FALSE(loaded.modified);
    // Loading creates layers and tilesets, but none of that may count as an edit: the history is
    // empty and the modified flag is off.
    EXPECT_EQ(other.workspace.undo.size(), 0u);
    EXPECT_TRUE(other.services.messages.empty());

    // Saving the loaded map again gives the same bytes.
    const std::vector<uint8_t> first = testing::readBytes(path);
    // The header stores the path, so the bytes can only match when the second save goes to the
    // same place. Loading has already set that path in the second project.
    ASSERT_TRUE(SaveMap(other.workspace, false));
    EXPECT_EQ(testing::readBytes(path), first);
}

// The version 7 layout, field by field, for a map small enough to spell out.
// Tile pages named from the map's folder are found from wherever it is
// saved: the parts that follow the map hear of a new place, not of a save.
TEST_F(MapFileRoundTrip, SavingUnderAnotherNameTellsTheListeners) {
    struct Count final : model::ProjectChangeListener {
        int changes = 0;
        void projectChanged() override { ++changes; }
    } count;
    testing::buildSampleMap(workspace());
    project().path = folder.file("sample.brx");
    workspace().changes.addListener(&count);

    // A save to the path the project already has leaves the count at 0. The second save, whose
    // dialog answers elsewhere.brx, raises it to 1 and moves project().path.
    ASSERT_TRUE(SaveMap(workspace(), false));
    EXPECT_EQ(count.changes, 0) << "saved where it was";
    services().chooseFileNext(folder.file("elsewhere.brx"));
    ASSERT_TRUE(SaveMap(workspace(), true));
    EXPECT_EQ(count.changes, 1);
    EXPECT_EQ(project().path, folder.file("elsewhere.brx"));
    // The listener is a local registered by address, while the workspace belongs to the fixture
    // and outlives it. Without this call the workspace would keep a pointer to a destroyed object.
    workspace().changes.removeListener(&count);
}

TEST_F(MapFileRoundTrip, WritesVersion7ExactlyAsLaidOut) {
    model::MapProject& p = project();
    testing::addTileset(workspace(), 1, 8, 8, true, true, "c.bmp");
    p.activeTilesetId = 1;
    p.nextTilesetId = 1;
    model::MapLayer* layer = model::CreateLayer(workspace(), "Ground", 2, 1, 1.5f, 0.75f,
                                                model::LayerKind::Primary, false);
    ASSERT_NE(layer, nullptr);
    layer->alpha = 1;
    layer->tileGroup2 = 1;
    // The first cell has a different value in each field, and its two 16-bit values have unequal
    // bytes, so swapped fields or swapped bytes would change the file.
    layer->cells[0] = {0x0102, 1, 2, 0xA0B0, 0x83, 0x44};
    layer->cells[1] = {0xFFFF, 0x7F, 15, 0x0001, 0x00, 0x00};
    const std::string path = folder.file("layout.brx");
    p.path = path;
    ASSERT_TRUE(SaveMap(workspace(), false));

    const model::Tileset& tileset = *workspace().registry.find(1);
    Bytes expected;
    // The header takes 281 bytes: 9 for the signature with its newline, 1 + 4 + 4 + 1 + 1 + 1 for
    // settings, 256 for the padded path and 4 for the layer count. The version 8 test relies on
    // this sum.
    expected.text("Brixa_v7\n").u8(0).i32(1).i32(1).u8(1).u8(0).u8(1).fixed(path, 256).i32(1);
    // A layer record takes 96 bytes. This line gives the first 48: three integers, a 32-byte name
    // and four single bytes.
    expected.i32(0).i32(0).i32(0).fixed("Ground", 32).u8(1).u8(1).u8(0).u8(0);
    // The other 48 bytes: the tile group is the single byte at offset 64, after the two sizes, two
    // floats and an integer. The 31 zeros after it fill offsets 65 to 95, the space where version
    // 8 puts its background settings.
    expected.u16(2).u16(1).f32(1.5f).f32(0.75f).i32(0).u8(1).zeros(31);
    // Each cell takes 8 bytes, in the order of its fields, so this 2 by 1 layer adds 16 bytes
    // right after its record.
    expected.u16(0x0102).u8(1).u8(2).u16(0xA0B0).u8(0x83).u8(0x44);
    expected.u16(0xFFFF).u8(0x7F).u8(15).u16(0x0001).u8(0).u8(0);
    // The number of tilesets, followed by their records. Here there is one, with identifier 1.
    expected.i32(1);
    expected.u8(1).u8(1).i32(1);
    // The steps, like the label sizes below, are taken from the registered tileset instead of
    // being spelled out, so the test fixes their place in the file and not how they are worked
    // out.
    expected.f32(tileset.uStep).f32(tileset.vStep).f32(1.0f).f32(1.0f);
    // Each text is preceded by its length, which counts the closing zero byte: "c.bmp" gives 5 + 1
    // = 6 and "c" gives 1 + 1 = 2.
    expected.i32(6).text("c.bmp").u8(0).i32(2).text("c").u8(0);
    expected.i32(tileset.labelWidth).i32(tileset.labelHeight).i32(8).i32(8);
    // These blocks carry no length of their own in the file. The collision set comes first, then
    // the pixels, with the palette as the very last bytes.
    expected.append(tileset.collisionSet).append(tileset.image.pixels);
    expected.append(
        std::vector<uint8_t>(tileset.image.palette.begin(), tileset.image.palette.end()));
    EXPECT_EQ(testing::readBytes(path), expected.data);
}

// A layer of another background kind, with a wrap or with a pinned block
// takes the map to version 8, whose record keeps them after the tile group;
// back to today's settings, the map is version 7 again.
TEST_F(MapFileRoundTrip, BackgroundSettingsTakeTheMapToVersion8AndComeBack) {
    using model::BackgroundKind;
    // Each row after the first departs from the defaults in at least one setting, which is enough
    // to need version 8. A pin of -1 means none, while 0 is a real block, so pinning character
    // block 0 alone already raises the version.
    const struct {
        BackgroundKind background;
        uint8_t wrap;
        int8_t charBlock;
        int8_t screenBlock;
        const char* firstLine;
    } cases[] = {
        {BackgroundKind::Regular4, 0, -1, -1, "Brixa_v7\n"},
        {BackgroundKind::Regular8, 0, -1, -1, "Brixa_v8\n"},
        {BackgroundKind::Affine, 0, -1, -1, "Brixa_v8\n"},
        {BackgroundKind::Affine, 1, -1, -1, "Brixa_v8\n"},
        {BackgroundKind::Regular4, 0, 0, -1, "Brixa_v8\n"},
        {BackgroundKind::Regular4, 0, 3, 31, "Brixa_v8\n"},
        {BackgroundKind::Regular8, 0, -1, 0, "Brixa_v8\n"},
    };
    // The layer record follows the 281-byte header; its settings start at 65.
    constexpr std::size_t kSettingsAt = 281 + 65;
    for (const auto& c : cases) {
        // The length of 8 leaves out the newline that ends the signature, which would otherwise
        // break the trace message in two.
        SCOPED_TRACE(std::string(c.firstLine, 8) + " kind " + std::to_string(int(c.background)) +
                     " pins " + std::to_string(c.charBlock) + "/" + std::to_string(c.screenBlock));
        // A writer and a reader of their own for each row keep one row's layers out of the next.
        // The file name is shared, so each save replaces the previous row's file.
        testing::TestWorkspace writer;
        model::MapLayer* layer = model::CreateLayer(writer.workspace, "Sky", 16, 16, 1.0f, 1.0f,
                                                    model::LayerKind::Primary, false);
        ASSERT_NE(layer, nullptr);
        layer->tileGroup2 = 1;
        layer->background = c.background;
        layer->affineWrap = c.wrap;
        layer->pinnedCharBlock = c.charBlock;
        layer->pinnedScreenBlock = c.screenBlock;
        const std::string path = folder.file("kinds.brx");
        writer.workspace.project.path = path;
        ASSERT_TRUE(SaveMap(writer.workspace, false));
        const std::vector<uint8_t> bytes = testing::readBytes(path);
        // Stops the test before the indexing below, which reaches kSettingsAt + 3, could run past
        // the end of a short file.
        ASSERT_GT(bytes.size(), kSettingsAt + 4);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 9), c.firstLine);
        EXPECT_EQ(bytes[kSettingsAt - 1], 1); // the tile group stays where it was
        EXPECT_EQ(bytes[kSettingsAt], uint8_t(c.background));
        EXPECT_EQ(bytes[kSettingsAt + 1], c.wrap);
        // Pins are stored one higher than in memory: -1 becomes 0, 3 becomes 4 and 31 becomes 32.
        // An unpinned layer therefore has the same zero bytes here as the padding of a version 7
        // record.
        EXPECT_EQ(bytes[kSettingsAt + 2], uint8_t(c.charBlock + 1));
        EXPECT_EQ(bytes[kSettingsAt + 3], uint8_t(c.screenBlock + 1));

        testing::TestWorkspace reader;
        ASSERT_TRUE(LoadMap(reader.workspace, path));
        const model::MapLayer& loaded = *reader.workspace.project.firstLayer;
        EXPECT_EQ(loaded.background, c.background);
        EXPECT_EQ(loaded.affineWrap, c.wrap);
        EXPECT_EQ(loaded.pinnedCharBlock, c.charBlock);
        EXPECT_EQ(loaded.pinnedScreenBlock, c.screenBlock);
        EXPECT_EQ(loaded.tileGroup2, 1);
    }
}

// The path stored in the header names another folder, as it would after a map file was moved. The
// project and the window title must follow the path given to LoadMap, or the next save would go to
// the old place.
TEST_F(MapFileRoundTrip, LoadTakesThePlaceItWasOpenedFrom) {
    Bytes file;
    testing::HeaderFields header;
    header.path = "/somewhere/else/Map.brx";
    testing::putHeader(file, 7, header, 1);
    testing::putRecord(file, {.kind = 0, .name = "Main", .width = 2, .height = 2}, true);
    // Four cells for the 2 by 2 layer: the count has to match the record, because the tileset
    // count is read from the bytes straight after the cells.
    testing::putCells(file, testing::numberedCells(4, 1));
    file.i32(0);
    const std::string path = folder.file("map.brx");
    testing::writeBytes(path, file.data);

    ASSERT_TRUE(LoadMap(workspace(), path));
    EXPECT_EQ(project().path, path);
    ASSERT_FALSE(services().windowTitles.empty());
    EXPECT_EQ(services().windowTitles.back(), "Brixa v0.99 - " + path);
}

// The caption is checked after the save and again after loading in a fresh workspace, where the
// mark can only come from the flag in the file.
TEST_F(MapFileRoundTrip, CaptionMarksUnoptimisedMaps) {
    for (bool unoptimised : {false, true}) {
        testing::TestWorkspace writer;
        writer.workspace.project.unoptimised = unoptimised;
        ASSERT_NE(model::CreateLayer(writer.workspace, "Main", 30, 20, 1.0f, 1.0f,
                                     model::LayerKind::Primary, false),
                  nullptr);
        const std::string path = folder.file(unoptimised ? "u.brx" : "o.brx");
        writer.workspace.project.path = path;
        ASSERT_TRUE(SaveMap(writer.workspace, false));
        const std::string caption =
            "Brixa v0.99 - " + path + (unoptimised ? "  (Un-opt. mode)" : "");
        EXPECT_EQ(writer.services.windowTitles.back(), caption);

        testing::TestWorkspace reader;
        ASSERT_TRUE(LoadMap(reader.workspace, path));
        EXPECT_EQ(reader.services.windowTitles.back(), caption);
    }
}

// Follows one edited map through both answers to the unsaved-changes question: Cancel must leave
// it as it is, while No must drop the edit and load the file.
TEST_F(MapFileRoundTrip, LoadOffersToSaveThenReplacesTheWholeProject) {
    testing::buildSampleMap(workspace());
    const std::string path = folder.file("sample.brx");
    project().path = path;
    ASSERT_TRUE(SaveMap(workspace(), false));

    // An edit: modified again, with a record in the history.
    ASSERT_NE(model::CreateLayer(workspace(), "Extra", 30, 20, 1.0f, 1.0f,
                                 model::LayerKind::Secondary, false),
              nullptr);
    ASSERT_TRUE(project().modified);
    ASSERT_GT(workspace().undo.size(), 0u);

    // Cancel keeps everything.
    services().answerNext(MessageAnswer::Cancel);
    // Still 5 layers afterwards, the 4 saved ones and "Extra": the question is asked before
    // anything is replaced.
    EXPECT_FALSE(LoadMap(workspace(), path));
    EXPECT_EQ(project().layerCount(), 5);
    EXPECT_TRUE(project().modified);

    // No discards the edit and loads the file.
    layerBar.calls.clear();
    // The calls were cleared just before, so the list checked below comes from this load alone:
    // the layer bar is emptied, then rebuilt, then told which layer is selected.
    services().answerNext(MessageAnswer::No);
    ASSERT_TRUE(LoadMap(workspace(), path));
    EXPECT_EQ(services().messages.back().text,
              "There are unsaved changes.  Would you like to save them?");
    EXPECT_EQ(project().layerCount(), 4);
    EXPECT_FALSE(project().modified);
    EXPECT_EQ(workspace().undo.size(), 0u);
    EXPECT_EQ(layerBar.calls, (std::vector<std::string>{"clear", "rebuild", "select"}));
    EXPECT_EQ(layerBar.selected.back(), project().FindLayerByKind(model::LayerKind::Primary));
    EXPECT_EQ(app::RecentFiles(workspace().settings).entries().front(), path);
}

TEST_F(MapFileRoundTrip, MissingFileLeavesTheOpenMapAlone) {
    testing::buildSampleMap(workspace());
    // Without this the load would ask about unsaved changes first, and the error would not be the
    // only message.
    project().modified = false;
    EXPECT_FALSE(LoadMap(workspace(), folder.file("absent.brx")));
    ASSERT_EQ(services().messages.size(), 1u);
    EXPECT_EQ(services().messages[0].text, "File could not be opened for loading.\n\n<" +
                                               folder.file("absent.brx") +
                                               ">: No such file or directory.");
    EXPECT_EQ(project().layerCount(), 4);
    EXPECT_EQ(workspace().registry.size(), 3u);
    // A path that failed to open must not enter the recent files list.
    EXPECT_TRUE(app::RecentFiles(workspace().settings).entries().empty());
}

// What a load must not touch when it stops after the file was read: the open
// map, its history, its modified flag and its tilesets.
struct OpenMapState {
    // Held as addresses, so a map that was torn down and rebuilt with equal contents would
    // normally still count as changed. The pointers are only compared, never followed, so stale
    // ones do no harm here.
    std::vector<model::MapLayer*> layers;
    model::MapLayer* active = nullptr;
    std::string path;
    bool modified = false;
    // History and tilesets are compared by number only; a swap that keeps the count would go
    // unnoticed.
    std::size_t undoSteps = 0;
    std::size_t tilesets = 0;

    static OpenMapState of(const model::Workspace& workspace) {
        OpenMapState state;
        for (model::MapLayer* layer = workspace.project.firstLayer; layer; layer = layer->next)
            state.layers.push_back(layer);
        state.active = workspace.project.activeLayer;
        state.path = workspace.project.path;
        state.modified = workspace.project.modified;
        state.undoSteps = workspace.undo.size();
        state.tilesets = workspace.registry.size();
        return state;
    }
    friend bool operator==(const OpenMapState&, const OpenMapState&) = default;
};

// Damage near the end of the file is the hardest case: by then the header, the layers and the
// first two tilesets have been read, and still nothing of them may reach the open map.
TEST_F(MapFileRoundTrip, DamagedFileKeepsTheOpenMapAndSaysWhy) {
    testing::buildSampleMap(workspace());
    const std::string path = folder.file("sample.brx");
    project().path = path;
    ASSERT_TRUE(SaveMap(workspace(), false));
    std::vector<uint8_t> bytes = testing::readBytes(path);
    bytes.resize(bytes.size() - 100); // the last tileset's palette is cut short
    testing::writeBytes(path, bytes);
    layerBar.calls.clear();
    // Taken after the save, which clears the modified flag, so the load asks nothing and the
    // warning is the only message.
    const OpenMapState before = OpenMapState::of(workspace());

    EXPECT_FALSE(LoadMap(workspace(), path));
    ASSERT_EQ(services().messages.size(), 1u);
    const testing::RecordedMessage& message = services().messages[0];
    EXPECT_EQ(message.caption, "Brixa v0.99");
    EXPECT_EQ(message.icon, MessageIcon::Warning);
    // Records are numbered from 1, and the sample map has three tilesets, so record 3 is the last
    // one, where the bytes were cut.
    EXPECT_NE(message.text.find("the file ends inside the pixels of tileset record 3"),
              std::string::npos)
        << message.text;
    EXPECT_EQ(OpenMapState::of(workspace()), before);
    EXPECT_TRUE(layerBar.calls.empty());
}

// Declining a question about a doubtful file must leave the open map as it was. Layer counts of 33
// and -1 are questioned, and so is a version 1 header, even with no layers.
TEST_F(MapFileRoundTrip, DeclinedQuestionsKeepTheOpenMapAndItsHistory) {
    struct Case {
        const char* what;
        int version;
        int32_t layerCount;
        const char* question;
    };
    const Case cases[] = {
        {"old format", 1, 0, "possibly an old brixa format"},
        {"33 layers", 7, 33, "most likely not valid"},
        {"-1 layers", 7, -1, "most likely not valid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TestWorkspace loader;
        testing::buildSampleMap(loader.workspace);
        ASSERT_TRUE(loader.workspace.undo.CanUndo());
        // As after a save: nothing to ask about, but a history to keep.
        loader.workspace.undo.MarkClean();
        loader.workspace.project.modified = false;
        const OpenMapState before = OpenMapState::of(loader.workspace);
        Bytes file;
        testing::putHeader(file, c.version, {}, c.layerCount);
        file.zeros(64);
        const std::string path = folder.file("question.brx");
        testing::writeBytes(path, file.data);

        // The old-format question offers OK and Cancel and the layer count question offers Yes and
        // No, so the refusal differs with the version.
        loader.services.answerNext(c.version == 1 ? MessageAnswer::Cancel : MessageAnswer::No);
        EXPECT_FALSE(LoadMap(loader.workspace, path));
        ASSERT_EQ(loader.services.messages.size(), 1u);
        const testing::RecordedMessage& question = loader.services.messages[0];
        EXPECT_NE(question.text.find(c.question), std::string::npos);
        EXPECT_EQ(question.buttons,
                  c.version == 1 ? MessageButtons::OkCancel : MessageButtons::YesNo);
        EXPECT_EQ(question.icon, MessageIcon::Warning);
        EXPECT_EQ(OpenMapState::of(loader.workspace), before);
        // The kept history still works on the kept map.
        model::UndoLastEdit(loader.workspace);
        // The earlier CanUndo check makes sure there is a step to take, so the unsigned
        // subtraction does not wrap.
        EXPECT_EQ(loader.workspace.undo.size(), before.undoSteps - 1);
    }
}

TEST_F(MapFileRoundTrip, OldFormatAfterOkIsReadAsVersion1) {
    Bytes file;
    testing::putHeader(file, 1, {}, 1);
    testing::putOldRecord(file, {.name = "Main", .width = 2, .height = 1, .primaryByte = 1});
    testing::putVersion1Cells(file, testing::numberedCells(2, 2));
    file.i32(1);
    testing::TilesetFields tileset{.id = 2};
    testing::putTileset(file, tileset.fill(), 1);
    const std::string path = folder.file("v1.brx");
    testing::writeBytes(path, file.data);

    // Consent to the old-format question; the loader then reads the version 1 record and cell
    // layouts, which have their own writers in the fixtures.
    services().answerNext(MessageAnswer::Ok);
    ASSERT_TRUE(LoadMap(workspace(), path));
    ASSERT_EQ(project().layerCount(), 1);
    EXPECT_EQ(project().firstLayer->kind, model::LayerKind::Primary);
    EXPECT_EQ(project().firstLayer->cells[1].tile, 4);
    const model::Tileset* loaded = workspace().registry.find(2);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->image.pixels, tileset.pixels);
    EXPECT_TRUE(loaded->textureUploaded);
    // The file brought no collision tileset: the usual one comes back beside it.
    ASSERT_NE(project().collisionTileset, nullptr);
    // One above the file's only identifier, 2, so the restored tileset does not clash with it.
    EXPECT_EQ(project().collisionTileset->id, 3);
    EXPECT_EQ(workspace().registry.size(), 2u);
    // Its cells are as stored: registering the file's tileset filled nothing.
    EXPECT_EQ(project().firstLayer->cells[0].tile, 1);
}

// The header's 0 lies below both stored identifiers, so counting on from it alone could hand out 1
// or 2 again. The restored collision tileset has to get 3, and the two loaded ones must stay
// ordinary tilesets.
TEST_F(MapFileRoundTrip, RestoredCollisionTilesetTakesNoStoredIdentifier) {
    // nextTilesetId claims fewer identifiers than the file uses.
    Bytes file;
    testing::HeaderFields header;
    header.nextTilesetId = 0;
    testing::putHeader(file, 7, header, 0);
    file.i32(2);
    testing::TilesetFields one{.id = 1};
    testing::TilesetFields two{.id = 2};
    testing::putTileset(file, one.fill(), 2);
    testing::putTileset(file, two.fill(), 2);
    const std::string path = folder.file("ids.brx");
    testing::writeBytes(path, file.data);

    ASSERT_TRUE(LoadMap(workspace(), path));
    ASSERT_EQ(workspace().registry.size(), 3u);
    EXPECT_FALSE(workspace().registry.find(1)->isCollisionTileset);
    EXPECT_FALSE(workspace().registry.find(2)->isCollisionTileset);
    EXPECT_TRUE(workspace().registry.find(3)->isCollisionTileset);
}

TEST_F(MapFileRoundTrip, TilesetThatCannotBeAllocatedEndsTheTilesets) {
    Bytes file;
    testing::putHeader(file, 7, {}, 0);
    file.i32(1);
    testing::TilesetFields tileset{.isCollision = 1, .id = 1};
    testing::putTileset(file, tileset.fill(), 2);
    const std::string path = folder.file("alloc.brx");
    testing::writeBytes(path, file.data);

    base::AllocationFaults::failNext(1);
    // A failed tileset allocation is reported but does not fail the load. EXPECT is used because a
    // failing ASSERT would leave the test before the reset below and could let the fault carry
    // over into later tests.
    EXPECT_TRUE(LoadMap(workspace(), path));
    base::AllocationFaults::reset();
    ASSERT_FALSE(services().messages.empty());
    EXPECT_EQ(services().messages[0].text,
              "Tilesets allocation failed.\n\nThe application will continue, but you may not "
              "be able to load any additional textures.");
    EXPECT_TRUE(project().tilesetLoaded);
}

TEST_F(MapFileRoundTrip, OpenDialogStartsInTheRememberedFolder) {
    struct Case {
        int useDefault;
        const char* start;
    };
    // UseDefMapPath decides which remembered folder the dialog opens in: 0 takes LastMapPath and 1
    // takes DefMapPath.
    for (const Case& c : {Case{0, "/maps/last"}, Case{1, "/maps/default"}}) {
        testing::TestWorkspace w;
        w.settings.writeString("Settings", "LastMapPath", "/maps/last");
        w.settings.writeString("Settings", "DefMapPath", "/maps/default");
        w.settings.writeInt("Settings", "UseDefMapPath", c.useDefault);
        // An empty answer stands for a cancelled dialog. LoadMap then returns false and
        // LastMapPath keeps its value, even when the dialog started in the default folder.
        w.services.chooseFileNext(std::nullopt);
        EXPECT_FALSE(LoadMap(w.workspace));
        ASSERT_EQ(w.services.fileDialogs.size(), 1u);
        const platform::FileDialogRequest& request = w.services.fileDialogs[0];
        EXPECT_EQ(request.title, "Load Map");
        EXPECT_EQ(request.filter, "All Maps (*.brx;*.tmx;*.tmj)|*.brx;*.tmx;*.tmj|Map Files "
                                  "(*.brx)|*.brx|Tiled Maps (*.tmx;*.tmj)|*.tmx;*.tmj||");
        EXPECT_EQ(request.defaultExtension, ".brx");
        EXPECT_EQ(request.startFolder, c.start);
        EXPECT_EQ(w.settings.readString("Settings", "LastMapPath", ""), "/maps/last");
    }

    // A chosen file: its folder is remembered.
    Bytes file;
    testing::putHeader(file, 7, {}, 0);
    file.i32(0);
    const std::string path = folder.file("chosen.brx");
    testing::writeBytes(path, file.data);
    services().chooseFileNext(path);
    EXPECT_TRUE(LoadMap(workspace()));
    // Only the folder is stored, without the file name, ready to be the next dialog's start
    // folder.
    EXPECT_EQ(t.settings.readString("Settings", "LastMapPath", ""), folder.path().string());
    EXPECT_EQ(project().path, path);
}

// Every saved map holds the collision tileset; a map without a tile page must
// still behave like a new one: layers can be added, and the first page opened
// fills them.
TEST_F(MapFileRoundTrip, MapWithOnlyTheCollisionTilesetStillTakesLayers) {
    testing::addTileset(workspace(), 1, 64, 32, true, false, "collisionTiles.bmp");
    ASSERT_NE(model::CreateLayer(workspace(), "Main", 30, 20, 1.0f, 1.0f, model::LayerKind::Primary,
                                 false),
              nullptr);
    const std::string path = folder.file("new.brx");
    project().path = path;
    ASSERT_TRUE(SaveMap(workspace(), false));

    testing::TestWorkspace other;
    ASSERT_TRUE(LoadMap(other.workspace, path));
    // The collision tileset alone does not set this flag. The layer added next, with no message
    // shown, proves that its absence does not block editing.
    EXPECT_FALSE(other.workspace.project.tilesetLoaded);
    EXPECT_NE(model::CreateLayer(other.workspace, "Back", 0, 0, 0.5f, 0.5f,
                                 model::LayerKind::Secondary, false),
              nullptr);
    EXPECT_TRUE(other.services.messages.empty());

    // With a tile page in the file, the flag is set and registering filled nothing.
    testing::addTileset(workspace(), 2, 16, 16, false, false, "page.bmp");
    // A mark to look for after loading: if registering the page filled the layer as the first
    // opened page does, this 9 would be overwritten.
    project().firstLayer->cells[0].tile = 9;
    ASSERT_TRUE(SaveMap(workspace(), false));
    // Another fresh workspace, so that neither the flag nor the cell value can come from the
    // earlier load.
    testing::TestWorkspace third;
    ASSERT_TRUE(LoadMap(third.workspace, path));
    EXPECT_TRUE(third.workspace.project.tilesetLoaded);
    EXPECT_EQ(third.workspace.project.firstLayer->cells[0].tile, 9);
}

} // namespace
} // namespace brixa::app
