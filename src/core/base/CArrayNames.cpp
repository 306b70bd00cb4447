/*
 * Finds a C array's name by walking backwards from its bracket: "u16 map [4]" gives "map".
 */
#include "base/CArrayNames.h"

namespace brixa::base {

namespace {

bool isBlank(char c) {
    // Without the cast, bytes from 0x80 up would count as blanks wherever char is signed.
    return static_cast<unsigned char>(c) < '!';
}

} // namespace

std::string WordBefore(std::string_view text, std::size_t bracket) {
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

} // namespace brixa::base
