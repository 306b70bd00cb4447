// A grid read on another thread while its own thread changes it: the reader
// gets every cell as it was when the reading began, whatever was changed,
// replaced or dropped meanwhile, and only whole chunks, in order.

#include "model/CellGrid.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace brixa::model {
namespace {

constexpr std::size_t kChunk = CellGridReading::kChunkCells;
// Five whole chunks and part of a sixth.
constexpr std::size_t kCount = 5 * kChunk + 123;

// Every cell's value follows from its index, so a cell that is lost, moved or changed shows up.
// The second field takes the bits of the index above 16, and the third is a constant 1.
CellGrid numberedGrid() {
    auto cells = std::make_unique<TileCell[]>(kCount);
    for (std::size_t i = 0; i < kCount; ++i)
        cells[i] = {uint16_t(i), uint8_t(i >> 16), 1, uint16_t(i * 3), 0, 0};
    return CellGrid(std::move(cells));
}

// The formula must stay the same as in numberedGrid. The size is compared first, so a reading that
// stops early fails too.
bool isNumbered(const std::vector<TileCell>& cells) {
    if (cells.size() != kCount)
        return false;
    for (std::size_t i = 0; i < kCount; ++i)
        if (cells[i] != TileCell{uint16_t(i), uint8_t(i >> 16), 1, uint16_t(i * 3), 0, 0})
            return false;
    return true;
}

// Copies each run as it is handed over and, if asked, notes its length, so that both content and
// chunking can be checked.
std::vector<TileCell> readAll(CellGridReading& reading, std::vector<std::size_t>* runs = nullptr) {
    std::vector<TileCell> seen;
    reading.readAll([&](const TileCell* cells, std::size_t count) {
        seen.insert(seen.end(), cells, cells + count);
        if (runs)
            runs->push_back(count);
    });
    return seen;
}

TEST(CellGridReading, SeesTheCellsAsTheyWereWhateverTheGridDoesMeanwhile) {
    struct Case {
        const char* what;
        // What the grid's thread does while (or before) the reader reads.
        void (*change)(CellGrid& grid);
    };
    const Case cases[] = {
        {"every cell changed, from the last back to the first",
         [](CellGrid& grid) {
             // Runs against the reader's direction, so the two meet somewhere inside the grid.
             // Testing before the decrement lets the unsigned index stop after 0.
             for (std::size_t i = kCount; i-- > 0;)
                 grid[i].tile = 0xFFFF;
         }},
        {"one cell in every other chunk",
         [](CellGrid& grid) {
             // Touched chunks lie between untouched ones, so a reading has to join kept cells and
             // live ones in the right order.
             for (std::size_t chunk = 0; chunk * kChunk < kCount; chunk += 2)
                 grid[chunk * kChunk + 7].palette = 9;
         }},
        {"everything through the raw array",
         [](CellGrid& grid) {
             // The grid sees the call to get() but not the writes through the pointer, so the old
             // cells must be kept from that call on.
             TileCell* cells = grid.get();
             for (std::size_t i = 0; i < kCount; ++i)
                 cells[i].flags = 1;
         }},
        {"the grid replaced and its cells dropped",
         [](CellGrid& grid) { grid = CellGrid(std::make_unique<TileCell[]>(4)); }},
        {"the grid emptied", [](CellGrid& grid) { grid.reset(); }},
    };
    for (const Case& c : cases) {
        for (const bool changeFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (changeFirst ? ", before the reader starts"
                                                            : ", while the reader runs"));
            CellGrid grid = numberedGrid();
            // This call fixes the moment the reader sees, so it comes before the change in both
            // orders.
            const std::shared_ptr<CellGridReading> reading = grid.startReading(kCount);
            ASSERT_TRUE(reading);
            std::vector<TileCell> seen;
            std::vector<std::size_t> runs;
            if (changeFirst) {
                c.change(grid);
                seen = readAll(*reading, &runs);
            } else {
                std::thread reader([&] { seen = readAll(*reading, &runs); });
                c.change(grid);
                // The thread fills seen and runs, so they may be looked at only after the join.
                reader.join();
            }
            EXPECT_TRUE(isNumbered(seen));
            EXPECT_EQ(runs, (std::vector<std::size_t>{kChunk, kChunk, kChunk, kChunk, kChunk,
                                                      123}));
            EXPECT_TRUE(reading->finished());
        }
    }
}

TEST(CellGridReading, ChangesAfterTheReadingReachTheGridAndTwoReadingsKeepTheirOwnMoments) {
    CellGrid grid = numberedGrid();
    const std::shared_ptr<CellGridReading> first = grid.startReading(kCount);
    // The first reading must still see 3 here, while the second, begun after this write, sees 500
    // and not the later 600.
    grid[3].tile = 500; // after the first reading began
    const std::shared_ptr<CellGridReading> second = grid.startReading(kCount);
    grid[3].tile = 600;
    grid[kCount - 1].tile = 700;

    std::vector<TileCell> seenFirst = readAll(*first);
    EXPECT_TRUE(isNumbered(seenFirst));
    std::vector<TileCell> seenSecond = readAll(*second);
    ASSERT_EQ(seenSecond.size(), kCount);
    EXPECT_EQ(seenSecond[3].tile, 500);
    EXPECT_EQ(seenSecond[kCount - 1].tile, uint16_t(kCount - 1));
    // as_const picks the const operator[], so looking at the cell is not taken for a change of it.
    EXPECT_EQ(std::as_const(grid)[3].tile, 600);
    EXPECT_EQ(std::as_const(grid)[kCount - 1].tile, 700);

    // A reading dropped unread keeps nothing back.
    std::shared_ptr<CellGridReading> dropped = grid.startReading(kCount);
    dropped.reset();
    grid[0].tile = 1;
    EXPECT_EQ(std::as_const(grid)[0].tile, 1);
    // An empty grid has nothing to read and gives a null pointer, even when asked for 4 cells.
    EXPECT_FALSE(CellGrid().startReading(4));
}

} // namespace
} // namespace brixa::model
