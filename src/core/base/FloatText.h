#pragma once

#include <optional>
#include <span>
#include <string>

// Floats written to and read from settings text, the same whatever the
// locale of the desktop (a user with a decimal comma still reads "2.0").
namespace brixa::base {

// Six decimals, as "%f" writes them: 2 -> "2.000000".
std::string FormatFloat(float value);

// Reads `values.size()` numbers separated by blanks, each after optional
// blanks, as "%f %f ..." would; text after the last one is ignored. Fills
// `values` only when every number was read and is finite; false otherwise,
// and `values` is left as it was.
bool ParseFloats(const std::string& text, std::span<float> values);

} // namespace brixa::base
