#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brixa::base {

// Base64 as RFC 4648 writes it ('+', '/', '=' padding). Blanks anywhere in
// the text (line breaks, indentation) are skipped; anything else outside the
// alphabet, a misplaced '=' or a length that is not whole fails.
bool DecodeBase64(std::string_view text, std::vector<uint8_t>& out);
std::string EncodeBase64(const uint8_t* data, std::size_t size);

} // namespace brixa::base
