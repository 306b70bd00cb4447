/*
 * Puts the separate LZ77, run-length, Huffman and difference coders behind one interface.
 * Compressing picks the coder from the caller's method, or tries a destination's candidates and
 * keeps the shortest stream; decompressing picks it from the type byte in the stream's own header.
 * Failures come back as false with a message for the user.
 */
#include "compress/Compression.h"

#include "compress/Diff.h"
#include "compress/Huffman.h"
#include "compress/Lz77.h"
#include "compress/Rle.h"
#include "compress/StreamHeader.h"

namespace brixa::compress {

namespace {

// The order matters: CompressSmallest keeps the earlier entry when two streams are equally long.
// The two lists differ only in their LZ77 variant.
constexpr Method kSmallestForWram[] = {Method::Rle, Method::Lz77, Method::Huffman8,
                                       Method::Huffman4};
constexpr Method kSmallestForVram[] = {Method::Rle, Method::Lz77Vram, Method::Huffman8,
                                       Method::Huffman4};

} // namespace

const MethodInfo& InfoOf(Method method) {
    for (const MethodInfo& info : kMethods)
        if (info.method == method)
            return info;
    // A method without a table entry gets the first one, Lz77, so the reference is valid for any
    // input.
    return kMethods[0];
}

std::optional<Method> MethodNamed(const std::string& name) {
    for (const MethodInfo& info : kMethods)
        if (name == info.name)
            return info.method;
    return std::nullopt;
}

uint8_t DecompressionCall(Method method, Destination destination) {
    const MethodInfo& info = InfoOf(method);
    return destination == Destination::Wram ? info.wramCall : info.vramCall;
}

std::span<const Method> SmallestCandidates(Destination destination) {
    if (destination == Destination::Vram)
        return kSmallestForVram;
    return kSmallestForWram;
}

bool Compress(Method method, const uint8_t* data, std::size_t size, std::vector<uint8_t>& out,
              std::string& message) {
    out.clear();
    // Checked before any coder runs, so one limit covers all the methods.
    if (size > kMaxStreamBytes) {
        message = "The data holds " + std::to_string(size) +
                  " bytes; a compressed stream holds at most " + std::to_string(kMaxStreamBytes) +
                  ".";
        return false;
    }
    switch (method) {
    case Method::Lz77:
    case Method::Lz77Vram:
        // The flag asks for the variant without one-byte-back references, which video memory
        // needs.
        out = EncodeLz77(data, size, method == Method::Lz77Vram);
        return true;
    case Method::Rle:
        out = EncodeRle(data, size);
        return true;
    case Method::Huffman4:
    case Method::Huffman8:
        out = EncodeHuffman(data, size, method == Method::Huffman4 ? 4 : 8);
        return true;
    case Method::Diff16:
        // An empty input passes, as 0 is even; Diff8 below takes any length.
        if (size % 2 != 0) {
            message = "The 16-bit difference filter needs whole 16-bit values; the data holds " +
                      std::to_string(size) + " bytes.";
            return false;
        }
        out = EncodeDiff(data, size, 2);
        return true;
    case Method::Diff8:
        out = EncodeDiff(data, size, 1);
        return true;
    }
    // Reached only by a value outside the enum; `message` is then left as it was.
    return false;
}

bool CompressSmallest(Destination destination, const uint8_t* data, std::size_t size,
                      std::vector<uint8_t>& out, Method& chosen, std::string& message) {
    out.clear();
    std::vector<uint8_t> candidate;
    for (const Method method : SmallestCandidates(destination)) {
        // One failure ends the search. No candidate is the 16-bit filter, so only the size limit
        // can refuse here, and it does so at the first candidate, while `out` is still empty.
        if (!Compress(method, data, size, candidate, message))
            return false;
        // An empty `out` means nothing has been kept yet, so the first stream is taken whatever
        // its size. With lengths 40, 36, 36 the second wins, because a tie does not replace it.
        if (out.empty() || candidate.size() < out.size()) {
            out.swap(candidate);
            chosen = method;
        }
    }
    return true;
}

bool Decompress(const uint8_t* stream, std::size_t length, std::vector<uint8_t>& out,
                std::string& message) {
    out.clear();
    StreamHeader header;
    // The header is read here just for its type; the decoders get the whole stream, header
    // included.
    if (!ReadStreamHeader(stream, length, header, message))
        return false;
    switch (header.type) {
    case kTypeLz77:
        return DecodeLz77(stream, length, out, message);
    case kTypeRle:
        return DecodeRle(stream, length, out, message);
    case kTypeHuffman4:
    case kTypeHuffman8:
        // Both Huffman types share this call, and both difference types the one below; no width is
        // passed, so the decoder has to take it from the stream.
        return DecodeHuffman(stream, length, out, message);
    case kTypeDiff8:
    case kTypeDiff16:
        return DecodeDiff(stream, length, out, message);
    default:
        message =
            "Unknown compression type " + TypeByteText(header.type) + " in the data's header.";
        return false;
    }
}

} // namespace brixa::compress
