// A map four times the hardware's largest background each way runs in the
// base ROM, which streams every layer chunk by chunk as the view moves: the
// demo's layers spread over 256 x 256 cells, Run Map's image made from them,
// and the view scrolled across chunk edges by held keys, compared pixel by
// pixel with the map page at the positions it reaches.

#include "Emulator.h"
#include "MapPagePicture.h"
#include "app/MapFileCommands.h"
#include "export/StreamedMapLayout.h"
#include "fakes/TempFolder.h"
#include "fakes/TestWorkspace.h"
#include "io/FileBytes.h"
#include "rom/RomAssembly.h"
#include "rom/RomPacking.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace brixa::testing {
namespace {

const std::string kDemoMap = std::string(BRIXA_TEST_DATA) + "/../../examples/demo/demo.brx";
constexpr int kSide = 256;
constexpr int kLastX = kSide * 8 - Emulator::kWidth;
constexpr int kLastY = kSide * 8 - Emulator::kHeight;
constexpr int kFastStep = 8;
constexpr int kSlowStep = 2;

class StreamedMapTest : public ::testing::Test {
protected:
    TestWorkspace t;
    TempFolder folder;
    MapPagePicture page{t.workspace};
    std::string merged = folder.file("merged.gba");

    // Every tile layer 256 x 256, its cells taken from the demo's in a
    // pattern that differs from chunk to chunk; no collision layer, so the
    // view scrolls over the whole of it.
    void SetUp() override {
        ASSERT_TRUE(app::LoadMap(t.workspace, kDemoMap));
        model::MapProject& project = t.workspace.project;
        project.UnlinkLayer(project.FindLayerByKind(model::LayerKind::Collision));
        for (model::MapLayer* layer = project.firstLayer; layer; layer = layer->next) {
            if (!layer->isGraphicsLayer())
                continue;
            const int width = layer->width;
            const int height = layer->height;
            auto cells = std::make_unique<model::TileCell[]>(std::size_t(kSide) * kSide);
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x)
                    cells[std::size_t(y) * kSide + x] =
                        model::CellAt(*layer, (x + y / 7 * 5) % width, (y + x / 11) % height);
            layer->width = kSide;
            layer->height = kSide;
            layer->cells = std::move(cells);
        }
        t.workspace.changes.projectChanged();
        page.showTileLayersAlone();
    }

    // Where the view is after moving from `from` by `step` a frame for
    // `frames` frames (held inside the map), give or take the frame on
    // which the program sees the keys: the candidate the screen shows, or
    // none.
    std::optional<std::pair<int, int>> reached(const std::vector<uint16_t>& screen,
                                               std::pair<int, int> from, int dx, int dy,
                                               int frames) {
        for (int lag = -1; lag <= 2; ++lag) {
            const int x = std::clamp(from.first + dx * (frames - lag), 0, kLastX);
            const int y = std::clamp(from.second + dy * (frames - lag), 0, kLastY);
            if (page.differences(screen, x, y).empty())
                return std::pair{x, y};
        }
        return std::nullopt;
    }
};

TEST_F(StreamedMapTest, ScrollingAcrossChunkEdgesShowsWhatTheMapPageShows) {
    ASSERT_TRUE(rom::AssembleRomImage(t.workspace, BRIXA_BASE_ROM_PATH, merged));
    EXPECT_TRUE(t.services.messages.empty());
    // Every layer went in streamed, in chunks of LZ77.
    const rom::RomPacking packing =
        rom::PackMapForRom(t.workspace.project, t.workspace.registry, {});
    ASSERT_FALSE(packing.refusal);
    for (int slot = 0; slot < 3; ++slot) {
        const int32_t offset = packing.block.header[std::size_t(rom::kFieldLayerStreamed + slot)];
        ASSERT_GT(offset, 0) << "slot " << slot;
        EXPECT_EQ(packing.block.bytes[std::size_t(offset) + 8],
                  exporting::kStreamedChunksCompressed);
    }

    Emulator emulator(merged);
    ASSERT_TRUE(emulator.started());
    emulator.run(4);
    EXPECT_EQ(page.differences(emulator.screen(), 0, 0), "");

    const uint32_t fast = Emulator::kKeyB;
    struct Move {
        const char* what;
        uint32_t keys;
        int dx;
        int dy;
        int frames;
    };
    // From the first chunk into the next along, then down into the next row
    // of chunks, on diagonally over several edges, back off the 8-pixel grid
    // and out to the far corner, each layer at its own factor of the way.
    const Move moves[] = {
        {"right over the first edge", Emulator::kKeyRight | fast, kFastStep, 0, 40},
        {"down over the first row's edge", Emulator::kKeyDown | fast, 0, kFastStep, 45},
        {"diagonally over several edges", Emulator::kKeyRight | Emulator::kKeyDown | fast,
         kFastStep, kFastStep, 100},
        {"slowly back left off the grid", Emulator::kKeyLeft, -kSlowStep, 0, 31},
        {"to the far corner", Emulator::kKeyRight | Emulator::kKeyDown | fast, kFastStep, kFastStep,
         250},
    };
    std::pair<int, int> at{0, 0};
    for (const Move& move : moves) {
        SCOPED_TRACE(move.what);
        emulator.run(move.frames, move.keys);
        emulator.run(2);
        const std::optional<std::pair<int, int>> now =
            reached(emulator.screen(), at, move.dx, move.dy, move.frames);
        ASSERT_TRUE(now) << "the screen shows no position near ("
                         << at.first + move.dx * move.frames << ", "
                         << at.second + move.dy * move.frames << ")";
        at = *now;
    }
    EXPECT_EQ(at, std::pair(kLastX, kLastY));
}

// However the chunks are stored, the console unpacks them to the same
// picture: a start that shows four chunks of the ground at once.
TEST_F(StreamedMapTest, EveryChunkStorageShowsTheSamePicture) {
    std::vector<uint8_t> base;
    ASSERT_TRUE(io::ReadWholeFile(BRIXA_BASE_ROM_PATH, base));
    const rom::RomStart start{300, 270};
    for (const compress::ChoiceInfo& choice : compress::kChoices) {
        SCOPED_TRACE(choice.name);
        const rom::RomPacking packing =
            rom::PackMapForRom(t.workspace.project, t.workspace.registry, start, {}, choice.choice);
        ASSERT_FALSE(packing.refusal);
        std::string message;
        ASSERT_TRUE(
            io::WriteFileAtomically(merged, rom::MergeRomImage(base, packing.block.bytes), message))
            << message;
        Emulator emulator(merged);
        ASSERT_TRUE(emulator.started());
        emulator.run(4);
        EXPECT_EQ(page.differences(emulator.screen(), start.x, start.y), "");
    }
}

} // namespace
} // namespace brixa::testing
