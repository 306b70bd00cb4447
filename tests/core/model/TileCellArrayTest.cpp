#include "base/Allocation.h"
#include "model/TileCell.h"

#include <gtest/gtest.h>
#include <memory>

namespace brixa::model {
namespace {

// Arrays on either side of the size from which their pages are made present
// in one request: zeroed, writable to the last cell, and given back.
TEST(TileCellArray, ArraysOfEverySizeStartZeroedAndHoldWhatIsWritten) {
    for (std::size_t count :
         {std::size_t(1), std::size_t(131071), std::size_t(131072), std::size_t(1024 * 1024 + 3)}) {
        SCOPED_TRACE(count);
        for (int round = 0; round < 2; ++round) {
            std::unique_ptr<TileCell[]> cells = round == 0 ? std::make_unique<TileCell[]>(count)
                                                           : base::allocateArray<TileCell>(count);
            ASSERT_NE(cells, nullptr);
            EXPECT_EQ(cells[0], TileCell{});
            EXPECT_EQ(cells[count - 1], TileCell{});
            EXPECT_EQ(cells[count / 2], TileCell{});
            cells[count - 1].tile = 77;
            cells[0].reserved = 5;
            EXPECT_EQ(cells[count - 1].tile, 77);
            EXPECT_EQ(cells[0].reserved, 5);
        }
    }
}

} // namespace
} // namespace brixa::model
