#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace brixa::base {

// The word that ends just before `bracket` in C source text, blanks between
// them skipped; empty when there is none.
std::string WordBefore(std::string_view text, std::size_t bracket);

// The name a C declaration gives its array: the word before its first "[";
// empty when it has no bracket or no word before it.
std::string DeclaredArrayName(std::string_view text);

// The array names declared in C source text: for each "[", the word before
// it. Each name is listed once (compared without regard to case), in the
// order of first appearance.
std::vector<std::string> ScanArrayNames(std::string_view text);

} // namespace brixa::base
