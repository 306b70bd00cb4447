/*
 * Searches the first 4096 characters of a text for the phrases of grit's comment block and fills a
 * GritSummary from what it finds. The bit depth, the map, the palette and the tiles are looked for
 * separately, so a missing phrase leaves its own fields at their defaults and the rest are still
 * read. The helpers pass around views into the caller's text; the summary keeps its own copy of
 * the method names.
 */
#include "io/GritSummary.h"

#include <algorithm>
#include <cstddef>

namespace brixa::io {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The whole number at `pos` (at most 6 digits); pos moves past it. -1 when
// there is no digit there.
int readNumber(std::string_view text, std::size_t& pos) {
    int value = -1;
    int digits = 0;
    while (pos < text.size() && isDigit(text[pos]) && digits < 6) {
        // The first digit replaces the -1 and later ones shift the value: "256" goes 2, 25, 256.
        // Six digits stay below 1000000, so the int cannot overflow.
        value = (value < 0 ? 0 : value * 10) + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    return value;
}

// The line of the comment block that contains `marker`; empty when none does.
std::string_view lineWith(std::string_view text, std::string_view marker) {
    const std::size_t at = text.find(marker);
    if (at == std::string_view::npos)
        return {};
    const std::size_t end = text.find('\n', at);
    // The view starts at the marker, not at the start of its line, and stops before the newline or
    // at the end of the text.
    return text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
}

// "<c> compressed" in a part's line: "" for "not" or no such words.
std::string compressionOf(std::string_view line) {
    const std::size_t at = line.find(" compressed");
    if (at == std::string_view::npos)
        return "";
    // Searching from `at - 1` skips the space that begins " compressed": in "+ palette lz77
    // compressed" it finds the one before "lz77".
    std::size_t start = line.rfind(' ', at - 1);
    start = start == std::string_view::npos ? 0 : start + 1;
    const std::string_view method = line.substr(start, at - start);
    return method == "not" ? "" : std::string(method);
}

void noteCompression(GritSummary& summary, const char* part, std::string_view line) {
    const std::string method = compressionOf(line);
    if (method.empty())
        return;
    if (!summary.compressedParts.empty())
        summary.compressedParts += ", ";
    summary.compressedParts += std::string(part) + " (" + method + ")";
}

} // namespace

GritSummary ReadGritSummary(std::string_view text) {
    GritSummary summary;
    // Only the comment block at the top is looked at.
    text = text.substr(0, std::min(text.size(), std::size_t(4096)));
    for (std::size_t at = text.find('@'); at != std::string_view::npos;
         at = text.find('@', at + 1)) {
        // With a digit on both sides, "64x32@4," gives 4, while an @ between letters is passed
        // over.
        if (at > 0 && isDigit(text[at - 1]) && at + 1 < text.size() && isDigit(text[at + 1])) {
            std::size_t pos = at + 1;
            summary.bitsPerPixel = readNumber(text, pos);
            break;
        }
    }
    std::string_view map = lineWith(text, "+ regular map");
    if (map.empty()) {
        map = lineWith(text, "+ affine map");
        summary.affine = !map.empty();
    }
    if (!map.empty()) {
        summary.hasMap = true;
        summary.screenBlocks = map.find("(in SBBs)") != std::string_view::npos;
        const std::size_t comma = map.find("compressed, ");
        if (comma != std::string_view::npos) {
            // "compressed, " is 12 characters long, so pos lands on the width: "not compressed,
            // 32x20" gives 32, then the x, then 20.
            std::size_t pos = comma + 12;
            const int width = readNumber(map, pos);
            if (width > 0 && pos < map.size() && map[pos] == 'x') {
                ++pos;
                const int height = readNumber(map, pos);
                // Both sizes are stored together or not at all.
                if (height > 0) {
                    summary.mapWidth = width;
                    summary.mapHeight = height;
                }
            }
        }
        noteCompression(summary, "map", map);
    }
    noteCompression(summary, "palette", lineWith(text, "+ palette"));
    // Takes the first "+ " whose line holds " tiles", so what stands between them, such as a
    // count, does not matter.
    for (std::size_t at = text.find("+ "); at != std::string_view::npos;
         at = text.find("+ ", at + 2)) {
        const std::string_view line = lineWith(text.substr(at), "+ ");
        if (line.find(" tiles") != std::string_view::npos) {
            noteCompression(summary, "tiles", line);
            break;
        }
    }
    summary.metatiled = text.find("Metatiled by") != std::string_view::npos;
    return summary;
}

} // namespace brixa::io
