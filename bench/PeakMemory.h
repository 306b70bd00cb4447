#pragma once

// The process's peak memory, for benchmarks that report it.

#include <cstddef>
#include <fstream>
#include <malloc.h>
#include <string>

namespace brixa::bench {

// The process's resident set in bytes, now or at its peak since the last reset.
inline std::size_t residentBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::size_t(std::stoull(line.substr(std::string(field).size()))) * 1024;
    }
    return 0;
}

// Starts a new peak; false where the system offers no way to.
inline bool resetPeakResident() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return bool(clear);
}

// Large blocks go straight to the system and back, so memory freed by one
// benchmark cannot hide the next one's peak; false where malloc cannot be told.
inline bool unpoolLargeBlocks() {
    return mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1;
}

} // namespace brixa::bench
