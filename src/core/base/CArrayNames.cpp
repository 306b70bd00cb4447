/*
 * Finds array names by locating each opening bracket and walking back to the word before it, on
 * characters alone and without parsing C.
 */
#include "base/CArrayNames.h"

#include <algorithm>
#include <cctype>

namespace brixa::base {

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal gets no end for `b`. The casts matter since
    // tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Space and the control characters below it count as blank; the cast keeps bytes from 0x80 up as
// parts of words.
bool isBlank(char c) {
    return static_cast<unsigned char>(c) < '!';
}

} // namespace

std::string WordBefore(std::string_view text, std::size_t bracket) {
    // In "int map [4]" the bracket is at 8: `end` moves back to 7, `begin` to 4, giving "map".
    std::size_t end = bracket;
    while (end > 0 && isBlank(text[end - 1]))
        --end;
    std::size_t begin = end;
    while (begin > 0 && !isBlank(text[begin - 1]))
        --begin;
    return std::string(text.substr(begin, end - begin));
}

std::string DeclaredArrayName(std::string_view text) {
    const std::size_t bracket = text.find('[');
    return bracket == std::string_view::npos ? std::string() : WordBefore(text, bracket);
}

std::vector<std::string> ScanArrayNames(std::string_view text) {
    std::vector<std::string> names;
    std::size_t bracket = text.find('[');
    while (bracket != std::string_view::npos) {
        std::string name = WordBefore(text, bracket);
        const bool listed = std::any_of(names.begin(), names.end(), [&](const std::string& known) {
            return sameIgnoringCase(known, name);
        });
        if (!name.empty() && !listed)
            names.push_back(std::move(name));
        // Resumes two characters on, past a bare "[]"; a start beyond the text makes find return
        // npos and ends the loop.
        bracket = text.find('[', bracket + 2);
    }
    return names;
}

} // namespace brixa::base
