#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace brixa::io {

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out);

// Writes the bytes to a temporary file beside `path`, flushes it to disk and
// renames it over `path`, so the previous file survives any failure. On
// failure the temporary file is removed and `message` says what went wrong.
bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                         std::string& message);

// Test hook: the next `count` atomic writes fail as if the disk were full.
void FailNextAtomicWrites(int count);

} // namespace brixa::io
