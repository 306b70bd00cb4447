/*
 * Tests and rewrites layer names one char at a time with plain ASCII comparisons, so the result
 * does not depend on the locale.
 */
#include "layers/LayerNames.h"

#include <algorithm>

namespace brixa::layers {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

bool IsValidCName(const std::string& text) {
    const auto first = std::find_if_not(text.begin(), text.end(), isBlank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isBlank).base();
    // All-blank text leaves first at the end and last at the beginning, so this test must come
    // before *first is read.
    if (first >= last)
        return true;
    if (!isAsciiLetter(*first) && *first != '_')
        return false;
    return std::all_of(first, last,
                       [](char c) { return isAsciiLetter(c) || isAsciiDigit(c) || c == '_'; });
}

std::string LayerNameFromInput(const std::string& typed) {
    std::string name = typed;
    std::replace_if(name.begin(), name.end(), isBlank, '_');
    return name;
}

} // namespace brixa::layers
