/*
 * Writes arrays of numbers as lines of hex text, using lookup tables in place of formatting calls.
 * WriteHexLines reserves room for the longest possible line in the output buffer, lets
 * writeLineValues fill in the values and then cuts off what was not used. 16-bit values joined by
 * "," are copied whole from a table of finished texts, and all others are put together byte by
 * byte from a table of digit pairs. The tables are built on first use and shared by later calls.
 */
#include "export/targets/HexLines.h"

#include <array>
#include <cstring>
#include <vector>

namespace brixa::exporting {

namespace {

using HexPairs = std::array<char, 512>;

// The two digits of byte b stand at 2 * b and 2 * b + 1: 0xAB is 171, so "AB" is found at 342 and
// 343.
HexPairs makePairs(const char* digits) {
    HexPairs pairs{};
    for (int i = 0; i < 256; ++i) {
        pairs[std::size_t(2 * i)] = digits[i >> 4];
        pairs[std::size_t(2 * i + 1)] = digits[i & 15];
    }
    return pairs;
}

const HexPairs& pairsFor(bool upperCase) {
    static const HexPairs upper = makePairs("0123456789ABCDEF");
    static const HexPairs lower = makePairs("0123456789abcdef");
    return upperCase ? upper : lower;
}

// "0xABCD," for every 16-bit value, eight bytes each (the last one unused),
// so that a value of a map line costs one copy.
using HalfTexts = std::vector<uint64_t>;

HalfTexts makeHalfTexts(const HexPairs& pairs) {
    HalfTexts texts(0x10000);
    for (uint32_t value = 0; value < 0x10000; ++value) {
        char text[8] = {'0', 'x', 0, 0, 0, 0, ',', 0};
        // The high byte goes first: 0xABCD takes "AB" from its upper byte and "CD" from its lower
        // one. Copying the text with memcpy, not shifting it together, keeps the characters in
        // reading order on any byte order.
        std::memcpy(text + 2, pairs.data() + 2 * (value >> 8), 2);
        std::memcpy(text + 4, pairs.data() + 2 * (value & 0xFF), 2);
        std::memcpy(&texts[value], text, 8);
    }
    return texts;
}

const HalfTexts& halfTextsFor(bool upperCase) {
    // Each table takes 65536 * 8 bytes, 512 KiB, and the first call builds both cases.
    static const HalfTexts upper = makeHalfTexts(pairsFor(true));
    static const HalfTexts lower = makeHalfTexts(pairsFor(false));
    return upperCase ? upper : lower;
}

// The values of one line; returns the end of what was written.
template <typename T>
char* writeLineValues(char* at, const T* values, std::size_t count, const HexPairs& pairs,
                      const HexLineFormat& format) {
    constexpr std::size_t kBytes = sizeof(T);
    if constexpr (kBytes == 2) {
        if (format.separator == ",") {
            const HalfTexts& texts = halfTextsFor(format.upperCase);
            for (std::size_t i = 0; i < count; ++i) {
                // Copies 8 bytes but moves on by 7, so the next value overwrites the unused byte.
                // After the last value that byte lies beyond the text, and WriteHexLines leaves
                // room for it.
                std::memcpy(at, &texts[values[i]], 8);
                at += 7;
            }
            return count > 0 ? at - 1 : at; // no separator after the last
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        const T value = values[i];
        at[0] = '0';
        at[1] = 'x';
        at += 2;
        // Runs from the highest byte down, which keeps leading zeros: 0x12ABCD as a 32-bit value
        // becomes 0x0012ABCD.
        for (std::size_t b = kBytes; b-- > 0;) {
            std::memcpy(at, pairs.data() + 2 * ((value >> (8 * b)) & 0xFF), 2);
            at += 2;
        }
        if (i + 1 < count) {
            std::memcpy(at, format.separator.data(), format.separator.size());
            at += format.separator.size();
        }
    }
    return at;
}

} // namespace

template <typename T>
void WriteHexLines(base::ByteWriter& out, const T* values, std::size_t count,
                   const HexLineFormat& format) {
    const HexPairs& pairs = pairsFor(format.upperCase);
    // format.perLine must be above 0, or the loop below would never advance. With a count of 0
    // nothing is written, not even the lead.
    constexpr std::size_t kBytes = sizeof(T);
    const std::size_t valueText = 2 + 2 * kBytes + format.separator.size();
    // The last value may be copied with one byte more than it needs.
    const std::size_t lineText = format.lead.size() + format.perLine * valueText + 4;
    std::size_t lines = 0;
    for (std::size_t first = 0; first < count; first += format.perLine) {
        const std::size_t last = std::min(count, first + format.perLine);
        // Fetched anew for each line, since growing the buffer may move it and leave the previous
        // line's pointers invalid.
        char* const begin = reinterpret_cast<char*>(out.extend(lineText));
        char* at = begin;
        std::memcpy(at, format.lead.data(), format.lead.size());
        at += format.lead.size();
        at = writeLineValues(at, values + first, last - first, pairs, format);
        if (format.trailingComma)
            *at++ = ',';
        *at++ = '\n';
        // With 8 values a line and groups of 8 lines, an empty line follows every 64 values;
        // exactly 64 values get none, because nothing comes after them.
        if (format.groupLines && ++lines % format.groupLines == 0 && last < count)
            *at++ = '\n';
        std::vector<uint8_t>& buffer = out.buffer();
        // Drops the unused rest of the reserved line, so that the next line starts right behind
        // this one.
        buffer.resize(buffer.size() - std::size_t(begin + lineText - at));
    }
}

// The template's body is visible only here, so another element type needs its own line here and in
// the header, or it fails to link.
template void WriteHexLines<uint16_t>(base::ByteWriter&, const uint16_t*, std::size_t,
                                      const HexLineFormat&);
template void WriteHexLines<uint32_t>(base::ByteWriter&, const uint32_t*, std::size_t,
                                      const HexLineFormat&);

} // namespace brixa::exporting
