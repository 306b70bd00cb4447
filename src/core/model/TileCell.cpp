#include "model/TileCell.h"

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace brixa::model {

namespace {

// From this size on the pages of an array are made present in one go.
constexpr std::size_t kPopulatedFrom = std::size_t(1) << 20;

// Asks the system to make every whole page of the block present and
// writable now. Pages the heap has used before are present already and cost
// nothing; a system without the request leaves them to fault in as before.
void populate(void* block, std::size_t bytes) {
    const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = (std::uintptr_t(block) + page - 1) / page * page;
    const std::uintptr_t end = (std::uintptr_t(block) + bytes) / page * page;
    if (end > start)
        ::madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
}

} // namespace

void* TileCell::operator new[](std::size_t bytes, const std::nothrow_t&) noexcept {
    void* cells = std::malloc(bytes ? bytes : 1);
    if (cells && bytes >= kPopulatedFrom)
        populate(cells, bytes);
    return cells;
}

void* TileCell::operator new[](std::size_t bytes) {
    void* cells = operator new[](bytes, std::nothrow);
    if (!cells)
        throw std::bad_alloc();
    return cells;
}

void TileCell::operator delete[](void* cells) noexcept {
    std::free(cells);
}

} // namespace brixa::model
