#pragma once

#include <string_view>

namespace brixa::base {

// Numbers read from what a user typed into a dialog's edit, as the C
// library's readers take them: leading blanks are skipped and the number ends
// at the first character that cannot continue it; whatever follows is ignored.

// The whole number at the start of the text, 0 when there is none. Values
// beyond the range of int are held at its ends, so a long row of digits
// stays "too large" instead of wrapping round.
int ParseTypedWholeNumber(std::string_view text);

// The decimal number at the start of the text ("0.5", "-2", ".25", "1e2"),
// 0 when there is none. Words such as "nan" or "inf" are not numbers here; an
// exponent beyond the range of double gives an infinity of its sign.
double ParseTypedDecimal(std::string_view text);

} // namespace brixa::base
