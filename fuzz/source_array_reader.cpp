// Feeds arbitrary text to the C and assembly array reader and to grit's
// comment reader, and checks what they hand over: every array read has
// values that fit its element size, within the limits; every refused one has
// a message and no values.
#include "io/GritSummary.h"
#include "io/SourceArrayReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using namespace brixa;

void check(bool condition) {
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const io::SourceArrays arrays = io::ReadSourceArrays(text);
    std::size_t total = 0;
    for (const io::SourceArray& array : arrays.arrays) {
        check(!array.name.empty());
        check(array.line >= 1);
        total += array.values.size();
        if (!array.problem.empty() || array.declaredOnly) {
            check(array.values.empty());
            continue;
        }
        check(array.elementBytes == 1 || array.elementBytes == 2 || array.elementBytes == 4);
        check(array.values.size() <= io::kMaxSourceArrayValues);
        for (uint32_t value : array.values)
            check(array.elementBytes == 4 || value < (1u << (8 * array.elementBytes)));
    }
    check(total <= io::kMaxSourceTotalValues);
    for (const io::SourceDefine& define : arrays.defines)
        check(!define.name.empty());
    const io::GritSummary grit = io::ReadGritSummary(text);
    check(grit.mapWidth >= 0 && grit.mapHeight >= 0 && grit.bitsPerPixel >= -1);
    return 0;
}
