/*
 * Writes each value as its difference from the previous one and, to decode, adds the differences
 * up again. Both directions start from zero and wrap at the value's width, so they cancel exactly.
 * The stream is a four-byte header, the differences and word padding; the decoder checks type and
 * length before reading any value.
 */
#include "compress/Diff.h"

#include "compress/StreamHeader.h"

namespace brixa::compress {

namespace {

uint16_t valueAt(const uint8_t* at) {
    return uint16_t(at[0] | at[1] << 8);
}

void putValue(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

} // namespace

std::vector<uint8_t> EncodeDiff(const uint8_t* data, std::size_t size, int valueBytes) {
    std::vector<uint8_t> out;
    out.reserve(4 + size + 3);
    WriteStreamHeader(out, valueBytes == 2 ? kTypeDiff16 : kTypeDiff8, size);
    if (valueBytes == 2) {
        uint16_t previous = 0;
        for (std::size_t i = 0; i + 1 < size; i += 2) {
            const uint16_t value = valueAt(data + i);
            putValue(out, uint16_t(value - previous));
            previous = value;
        }
    } else {
        uint8_t previous = 0;
        for (std::size_t i = 0; i < size; ++i) {
            // The cast wraps modulo 256, so no range is lost: 250 followed by 4 stores 10, and
            // decoding adds 250 + 10 = 260, which wraps back to 4.
            out.push_back(uint8_t(data[i] - previous));
            previous = data[i];
        }
    }
    PadToWord(out);
    return out;
}

bool DecodeDiff(const uint8_t* stream, std::size_t length, std::vector<uint8_t>& out,
                std::string& message) {
    out.clear();
    StreamHeader header;
    if (!ReadStreamHeader(stream, length, header, message))
        return false;
    if (header.type != kTypeDiff8 && header.type != kTypeDiff16) {
        message = "The data is not difference filtered (its type byte is " +
                  TypeByteText(header.type) + ").";
        return false;
    }
    const bool wide = header.type == kTypeDiff16;
    // The 16-bit loop reads two bytes a step, so an odd size would make it read and write one byte
    // too many.
    if (wide && header.size % 2 != 0) {
        message = "The 16-bit difference data claims " + std::to_string(header.size) +
                  " bytes, not a whole number of 16-bit values.";
        return false;
    }
    // Padding after the values is allowed, so only too few bytes are refused.
    if (length - 4 < header.size) {
        message = EndsEarlyMessage(wide ? "16-bit difference" : "8-bit difference", length - 4,
                                   header.size);
        return false;
    }
    std::vector<uint8_t> result;
    result.reserve(header.size);
    const uint8_t* values = stream + 4;
    if (wide) {
        uint16_t sum = 0;
        for (std::size_t i = 0; i < header.size; i += 2) {
            sum = uint16_t(sum + valueAt(values + i));
            putValue(result, sum);
        }
    } else {
        uint8_t sum = 0;
        for (std::size_t i = 0; i < header.size; ++i) {
            sum = uint8_t(sum + values[i]);
            result.push_back(sum);
        }
    }
    out = std::move(result);
    return true;
}

} // namespace brixa::compress
