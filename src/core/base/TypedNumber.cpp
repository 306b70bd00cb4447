/*
 * Reads the number at the start of typed text without ever failing: both readers skip blanks, take
 * one optional sign themselves, then parse the unsigned rest and apply the sign last. Text with no
 * number gives 0, and values out of range are held at an end or become infinity.
 */
#include "base/TypedNumber.h"

#include <charconv>
#include <limits>

namespace brixa::base {

namespace {

std::string_view skipLeadingBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    return text;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

int ParseTypedWholeNumber(std::string_view text) {
    text = skipLeadingBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // One more than the largest int, 2147483648 for a 32-bit int, which is the magnitude of the
    // smallest int, so the negative end can be reached exactly.
    constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    long long value = 0;
    for (char c : text) {
        if (!isDigit(c))
            break;
        // Once the limit is reached, further digits are passed over without being added. The
        // largest value still multiplied is 2147483647, and ten times that fits easily in long
        // long.
        if (value < kLimit)
            value = value * 10 + (c - '0');
    }
    if (value > kLimit)
        value = kLimit;
    if (negative)
        return static_cast<int>(-value);
    return static_cast<int>(value == kLimit ? kLimit - 1 : value);
}

double ParseTypedDecimal(std::string_view text) {
    text = skipLeadingBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars also reads "nan" and "inf", which no one types as a size.
    if (text.empty() || !(isDigit(text.front()) || text.front() == '.'))
        return 0.0;
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Only a huge exponent gets here; a tiny one is read as 0 by glibc.
        value = std::numeric_limits<double>::infinity();
        // "1e-999" leaves "-999" here and becomes 0, while "1e999" stays infinite. With no
        // exponent, npos + 1 wraps to 0 and the whole text is taken, which cannot start with a
        // minus.
        const std::string_view exponent = text.substr(text.find_first_of("eE") + 1);
        if (!exponent.empty() && exponent.front() == '-')
            value = 0.0;
    } else if (result.ec != std::errc()) {
        return 0.0;
    }
    return negative ? -value : value;
}

} // namespace brixa::base
