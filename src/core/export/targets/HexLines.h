#pragma once

#include "base/ByteWriter.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace brixa::exporting {

// How arrays of numbers are laid out as text: each line `lead`, then up to
// `perLine` values as "0x" and zero-padded hex digits joined by `separator`,
// a final "," when `trailingComma`, and "\n"; after every `groupLines` lines
// (0: never) an empty line, unless it would end the text.
struct HexLineFormat {
    std::string_view lead;
    std::size_t perLine = 8;
    std::string_view separator = ",";
    bool trailingComma = false;
    bool upperCase = true;
    std::size_t groupLines = 0;
};

// Writes the values straight into `out` a line at a time, as map arrays hold
// millions of them. Each value takes 2 hex digits per byte of T.
template <typename T>
void WriteHexLines(base::ByteWriter& out, const T* values, std::size_t count,
                   const HexLineFormat& format);

extern template void WriteHexLines<uint16_t>(base::ByteWriter&, const uint16_t*, std::size_t,
                                             const HexLineFormat&);
extern template void WriteHexLines<uint32_t>(base::ByteWriter&, const uint32_t*, std::size_t,
                                             const HexLineFormat&);

} // namespace brixa::exporting
