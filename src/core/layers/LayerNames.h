#pragma once

#include <string>

namespace brixa::layers {

inline constexpr const char* kInvalidLayerNameText =
    "The layer name you have entered is not a valid C variable name.  Valid names consist of "
    "alphanumeric text and underscores.\n\nPlease enter a valid name to continue.";

// Layer names become variable names in the exported C source. After blanks at
// both ends are dropped the name is either empty or a C identifier: a letter
// or "_" first, then letters, digits and "_" (ASCII only).
bool IsValidCName(const std::string& text);

// A typed layer name as it is stored: every blank becomes "_".
std::string LayerNameFromInput(const std::string& typed);

} // namespace brixa::layers
