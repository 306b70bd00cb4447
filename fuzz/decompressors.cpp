// Feeds arbitrary bytes to the BIOS-format decompressors. A stream they
// accept must give exactly the size its header claims; a refusal must say
// why and keep nothing. What a small stream decodes to is compressed again
// with every method and must decode back unchanged.
#include "compress/Compression.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace brixa::compress;
    std::vector<uint8_t> out;
    std::string message;
    if (!Decompress(data, size, out, message)) {
        if (message.empty() || !out.empty())
            __builtin_trap();
        return 0;
    }
    const std::size_t claimed =
        std::size_t(data[1]) | std::size_t(data[2]) << 8 | std::size_t(data[3]) << 16;
    if (out.size() != claimed)
        __builtin_trap();
    if (out.size() > 512)
        return 0;
    for (const MethodInfo& info : kMethods) {
        std::vector<uint8_t> input = out;
        if (info.method == Method::Diff16 && input.size() % 2 != 0)
            input.pop_back();
        std::vector<uint8_t> stream;
        std::vector<uint8_t> back;
        if (!Compress(info.method, input.data(), input.size(), stream, message) ||
            !Decompress(stream.data(), stream.size(), back, message) || back != input)
            __builtin_trap();
    }
    return 0;
}
