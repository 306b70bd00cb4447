/*
 * Writes and reads the four-byte header that opens a compressed stream, pads finished streams to
 * words, and builds the texts that decoders report.
 */
#include "compress/StreamHeader.h"

namespace brixa::compress {

void WriteStreamHeader(std::vector<uint8_t>& out, uint8_t type, std::size_t size) {
    out.push_back(type);
    // The casts keep the low 24 bits, so 0x012345 is stored as 45 23 01 and a larger size would
    // lose its top bits.
    out.push_back(uint8_t(size));
    out.push_back(uint8_t(size >> 8));
    out.push_back(uint8_t(size >> 16));
}

void PadToWord(std::vector<uint8_t>& out) {
    // Rounds up to a multiple of four: 5 bytes become 8, while 8 stay 8.
    out.resize((out.size() + 3) / 4 * 4, 0);
}

bool ReadStreamHeader(const uint8_t* stream, std::size_t length, StreamHeader& header,
                      std::string& message) {
    if (length < 4) {
        message = "The compressed data holds " + std::to_string(length) +
                  " bytes, too few for its 4-byte header.";
        return false;
    }
    header.type = stream[0];
    header.size =
        std::size_t(stream[1]) | std::size_t(stream[2]) << 8 | std::size_t(stream[3]) << 16;
    return true;
}

std::string TypeByteText(uint8_t type) {
    const char* digits = "0123456789ABCDEF";
    // Starting from a std::string makes each + append a character instead of moving a pointer.
    return std::string("0x") + digits[type >> 4] + digits[type & 15];
}

std::string EndsEarlyMessage(const char* method, std::size_t made, std::size_t claimed) {
    return std::string("The ") + method + " data ends after " + std::to_string(made) + " of the " +
           std::to_string(claimed) + " bytes its header claims.";
}

} // namespace brixa::compress
