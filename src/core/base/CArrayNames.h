#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brixa::base {

// The word that ends just before `bracket` in C source text, blanks between
// them skipped; empty when there is none.
std::string WordBefore(std::string_view text, std::size_t bracket);

// The name a C declaration gives its array: the word before its first "[";
// empty when it has no bracket or no word before it.
std::string DeclaredArrayName(std::string_view text);

} // namespace brixa::base
