#include "base/Allocation.h"

#include <sys/mman.h>

namespace brixa::base {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

} // namespace

void AdviseHugePages(void* block, std::size_t bytes) {
    // Only the whole huge pages inside the block.
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + kHugePage - 1) / kHugePage * kHugePage;
    const std::uintptr_t end = (start + bytes) / kHugePage * kHugePage;
    if (end > first)
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

} // namespace brixa::base
