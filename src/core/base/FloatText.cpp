/*
 * Converts floats with to_chars and from_chars, which ignore the locale, and adds the leniency
 * about blanks and plus signs that from_chars lacks.
 */
#include "base/FloatText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace brixa::base {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

} // namespace

std::string FormatFloat(float value) {
    // The longest result, a sign, 39 digits, a point and 6 decimals, takes 47 characters, so the
    // conversion always fits.
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, 6);
    return std::string(buffer.data(), result.ptr);
}

bool ParseFloats(const std::string& text, std::span<float> values) {
    // Numbers gather here first, so "1.5 x" read into two values fails without touching either.
    std::vector<float> read;
    const char* position = text.data();
    const char* const end = text.data() + text.size();
    for (std::size_t i = 0; i < values.size(); ++i) {
        while (position != end && isBlank(*position))
            ++position;
        // from_chars does not accept a leading plus.
        if (position != end && *position == '+')
            ++position;
        float value = 0;
        const auto result = std::from_chars(position, end, value);
        // from_chars also parses "inf" and "nan", hence the separate finite test.
        if (result.ec != std::errc() || !std::isfinite(value))
            return false;
        read.push_back(value);
        position = result.ptr;
    }
    std::copy(read.begin(), read.end(), values.begin());
    return true;
}

} // namespace brixa::base
