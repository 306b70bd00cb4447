/*
 * Turns a storage choice into bytes, and choices into their names and back through the kChoices
 * table. CompressAs maps each choice to a plain copy, to one Compress call, to two compared by
 * compressSmaller, or to CompressSmallest, and reports the format used only once compression has
 * succeeded.
 */
#include "compress/CompressionChoice.h"

namespace brixa::compress {

namespace {

bool compressSmaller(Method first, Method second, const uint8_t* data, std::size_t size,
                     std::vector<uint8_t>& out, std::optional<Method>& method,
                     std::string& message) {
    std::vector<uint8_t> other;
    if (!Compress(first, data, size, out, message) ||
        !Compress(second, data, size, other, message)) {
        // The first call may have filled `out` before the second failed, so a failure must not
        // leave its stream there.
        out.clear();
        return false;
    }
    method = first;
    // Strictly smaller, so a tie keeps `first`: for Huffman, two streams of 96 bytes each stay
    // with Huffman8.
    if (other.size() < out.size()) {
        out.swap(other);
        method = second;
    }
    return true;
}

} // namespace

const ChoiceInfo& InfoOf(Choice choice) {
    for (const ChoiceInfo& info : kChoices)
        if (info.choice == choice)
            return info;
    // A value outside the table falls back to the None entry, so the reference is always valid.
    return kChoices[0];
}

std::optional<Choice> ChoiceNamed(const std::string& name) {
    for (const ChoiceInfo& info : kChoices)
        if (name == info.name)
            return info.choice;
    return std::nullopt;
}

bool CompressAs(Choice choice, Destination destination, const uint8_t* data, std::size_t size,
                std::vector<uint8_t>& out, std::optional<Method>& method, std::string& message) {
    // Reset first, so None and every failure leave it unset.
    method.reset();
    switch (choice) {
    case Choice::None:
        out.assign(data, data + size);
        return true;
    case Choice::Lz77:
    case Choice::Lz77Vram:
    case Choice::Rle: {
        const Method chosen = choice == Choice::Lz77  ? Method::Lz77
                              : choice == Choice::Rle ? Method::Rle
                                                      : Method::Lz77Vram;
        if (!Compress(chosen, data, size, out, message))
            return false;
        method = chosen;
        return true;
    }
    case Choice::Huffman:
        return compressSmaller(Method::Huffman8, Method::Huffman4, data, size, out, method,
                               message);
    case Choice::Smallest: {
        Method chosen = Method::Rle;
        if (!CompressSmallest(destination, data, size, out, chosen, message))
            return false;
        method = chosen;
        return true;
    }
    }
    return false;
}

} // namespace brixa::compress
