#pragma once

#include <string>
#include <vector>

namespace brixa::app {

// The map to open at start-up: all arguments taken as one path (the shell has
// split a path with blanks that was not quoted), with every double quote
// removed. Empty when there is none.
std::string MapPathFromArguments(const std::vector<std::string>& arguments);

} // namespace brixa::app
