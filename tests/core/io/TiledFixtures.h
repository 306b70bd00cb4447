#pragma once

// What the tests of Tiled's files build their maps with: files written from
// text, cells as little-endian words, and the compressed forms of them.

#include "base/Base64.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>
#include <zlib.h>
#include <zstd.h>

namespace brixa::testing {

inline void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

inline std::vector<uint8_t> littleEndianWords(const std::vector<uint32_t>& gids) {
    std::vector<uint8_t> bytes;
    for (const uint32_t gid : gids)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(uint8_t(gid >> shift));
    return bytes;
}

// A zlib stream (windowBits 15) or a gzip file (31) of the bytes.
inline std::vector<uint8_t> deflated(const std::vector<uint8_t>& bytes, int windowBits) {
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    std::vector<uint8_t> out(deflateBound(&stream, uLong(bytes.size())) + 32);
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = uInt(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

inline std::vector<uint8_t> zstdCompressed(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> out(ZSTD_compressBound(bytes.size()));
    out.resize(ZSTD_compress(out.data(), out.size(), bytes.data(), bytes.size(), 3));
    return out;
}

inline std::string base64(const std::vector<uint8_t>& bytes) {
    return base::EncodeBase64(bytes.data(), bytes.size());
}

} // namespace brixa::testing
