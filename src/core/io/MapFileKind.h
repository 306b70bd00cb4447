#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace brixa::io {

// For a file whose first line names no map version: why its first bytes
// show it is no map at all (empty, another kind of file, a first line of a
// version this program does not know, or bytes that cannot begin the header
// of the oldest maps, which had no first line). Nothing when it may be one of
// those oldest maps. The reason reads on from "is not a map: ".
std::optional<std::string> WhyNotAMap(const uint8_t* data, std::size_t size);

} // namespace brixa::io
