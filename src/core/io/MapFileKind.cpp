/*
 * Looks at a file's first bytes for proof that it is not a map. The tests run from the most
 * specific to the vaguest, so a PNG is reported as a PNG and not as a bad header. An empty result
 * is no proof of a map, only a sign that nothing here speaks against one.
 */
#include "io/MapFileKind.h"

#include "io/MapFileFormat.h"

#include <cstring>
#include <string_view>

namespace brixa::io {

namespace {

// The first bytes of files that are often opened by mistake, and what they are.
struct Signature {
    std::string_view bytes;
    const char* kind;
};

constexpr Signature kSignatures[] = {
    {std::string_view("\x89PNG\r\n\x1a\n", 8), "a PNG image"},
    {"BM", "a BMP image"},
    {"GIF8", "a GIF image"},
    {"\xFF\xD8\xFF", "a JPEG image"},
    {"PK\x03\x04", "a ZIP archive"},
    {"\x1F\x8B", "a gzip-compressed file"},
    {"\177ELF", "a program"},
    {"%PDF", "a PDF document"},
};

// ZSoft PCX: manufacturer 10, a version the format knows, run-length encoding.
bool isPcx(const uint8_t* data, std::size_t size) {
    // The format has no long signature, so four header bytes must all fit. 0A 05 01 08 passes,
    // while a file starting with 0A 00 00 00 fails on its third byte and may still be an old map.
    return size >= 4 && data[0] == 0x0A && (data[1] <= 5 && data[1] != 1) && data[2] == 1 &&
           (data[3] == 1 || data[3] == 2 || data[3] == 4 || data[3] == 8);
}

// The oldest maps start with two 32-bit counters, then three flags of one
// byte each that hold 0 or 1.
constexpr std::size_t kOldestFlagsOffset = 8;
constexpr std::size_t kOldestFlagCount = 3;

// Counters, flags, path field and layer count: 4 + 4 + 3 + 128 + 4 = 143 bytes for version 1.
std::size_t oldestHeaderSize() {
    const MapLayout layout = LayoutForVersion(kOldestMapVersion);
    return 4 + 4 + kOldestFlagCount + layout.pathFieldSize + 4;
}

constexpr std::string_view kVersionLineStart = "Brixa_v";

} // namespace

std::optional<std::string> WhyNotAMap(const uint8_t* data, std::size_t size) {
    if (size == 0)
        return std::string("the file is empty");
    for (const Signature& signature : kSignatures) {
        // The size is tested first so that memcmp does not read past the end of a short file.
        if (size >= signature.bytes.size() &&
            std::memcmp(data, signature.bytes.data(), signature.bytes.size()) == 0)
            return std::string("it is ") + signature.kind;
    }
    if (isPcx(data, size))
        return std::string("it is a PCX image");
    // Known first lines were matched before this function is asked, so what arrives here is a line
    // such as "Brixa_v9", or a known number without its line feed.
    if (size >= kVersionLineStart.size() &&
        std::memcmp(data, kVersionLineStart.data(), kVersionLineStart.size()) == 0)
        return "its first line names no map version this program reads (versions 2 to " +
               std::to_string(kNewestMapVersion) + " begin with \"Brixa_v2\" to \"Brixa_v" +
               std::to_string(kNewestMapVersion) + "\" and a line feed)";
    if (size < oldestHeaderSize())
        return "it is " + std::to_string(size) + (size == 1 ? " byte" : " bytes") +
               " long, shorter than the header of any map";
    // Reads bytes 8 to 10, which the length test above has shown to exist. A single value above 1
    // is enough to rule out the oldest header.
    for (std::size_t i = 0; i < kOldestFlagCount; ++i) {
        if (data[kOldestFlagsOffset + i] > 1)
            return std::string("it starts neither with a map's first line (\"Brixa_v") +
                   std::to_string(kMapVersionWritten) +
                   "\") nor with the header of the oldest maps";
    }
    return std::nullopt;
}

} // namespace brixa::io
