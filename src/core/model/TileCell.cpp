#include "model/TileCell.h"

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>

namespace brixa::model {

namespace {

// From this size on an array is mapped; below it the heap's slack costs less
// than a mapping of its own. Under AddressSanitizer every array stays on the
// heap, where its checks cover them.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kMappedFrom = SIZE_MAX;
#else
constexpr std::size_t kMappedFrom = std::size_t(1) << 20;
#endif

} // namespace

void* TileCell::operator new[](std::size_t bytes, const std::nothrow_t&) noexcept {
    if (bytes < kMappedFrom)
        return std::malloc(bytes ? bytes : 1);
    void* cells =
        ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE,
               -1, 0);
    return cells == MAP_FAILED ? nullptr : cells;
}

void* TileCell::operator new[](std::size_t bytes) {
    void* cells = operator new[](bytes, std::nothrow);
    if (!cells)
        throw std::bad_alloc();
    return cells;
}

void TileCell::operator delete[](void* cells, std::size_t bytes) noexcept {
    if (!cells)
        return;
    if (bytes < kMappedFrom)
        std::free(cells);
    else
        ::munmap(cells, bytes);
}

} // namespace brixa::model
