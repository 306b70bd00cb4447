/*
 * Declares an incremental SHA-256 hasher: construct it, pass the bytes to update in one or more
 * pieces, then call finish for the 32-byte digest, while Sha256Hex takes a whole buffer and
 * returns the digest as text.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace brixa::base {

// SHA-256 (FIPS 180-4), fed in pieces.
class Sha256 {
public:
    Sha256();
    void update(const void* data, std::size_t size);
    std::array<uint8_t, 32> finish();

private:
    void compress(const uint8_t block[64]);

    std::array<uint32_t, 8> state_;
    std::array<uint8_t, 64> block_ = {};
    std::size_t blockFill_ = 0;
    uint64_t totalBytes_ = 0;
};

// Lower-case hex digest of the bytes.
std::string Sha256Hex(const void* data, std::size_t size);
inline std::string Sha256Hex(const std::vector<uint8_t>& bytes) {
    return Sha256Hex(bytes.data(), bytes.size());
}

} // namespace brixa::base
