/*
 * Checks how typed text becomes a number: leading blanks are skipped, the longest numeric start
 * counts, the rest is ignored, and text without a number gives 0.
 */
#include "base/TypedNumber.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace brixa::base {
namespace {

TEST(TypedNumber, WholeNumbersReadTheLeadingDigits) {
    struct Case {
        const char* text;
        int value;
    };
    // Values out of range stop at the limits of int and do not wrap around; the limits themselves
    // read exactly.
    const Case cases[] = {
        {"128", 128},
        {"  12", 12},
        {"-3", -3},
        {"+7", 7},
        {"64.7", 64},
        {"12abc", 12},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"99999999999", INT32_MAX},
        {"-99999999999", INT32_MIN},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseTypedWholeNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(TypedNumber, DecimalsReadTheLeadingNumber) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* text;
        double value;
    };
    // Infinity comes only from a number too large to hold, such as 1e999. The words inf and nan
    // read as 0, and 1e-999 is too small and becomes 0.
    const Case cases[] = {
        {"0.5", 0.5},    {" .25", 0.25}, {"-2", -2.0},         {"2.5x", 2.5},
        {"1e2", 100.0},  {"", 0.0},      {".", 0.0},           {"nan", 0.0},
        {"inf", 0.0},    {"-x", 0.0},    {"1e999", kInfinity}, {"-1e999", -kInfinity},
        {"1e-999", 0.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseTypedDecimal(c.text), c.value) << '"' << c.text << '"';
}

} // namespace
} // namespace brixa::base
