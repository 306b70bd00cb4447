/*
 * Converts a layer's fixed-size name field to and from a string.
 */
#include "model/MapLayer.h"

#include <algorithm>
#include <cstring>

namespace brixa::model {

std::string MapLayer::nameString() const {
    return std::string(name, strnlen(name, kLayerNameSize));
}

void MapLayer::setName(const std::string& text) {
    // Zeroing first supplies the terminator and clears leftovers of a longer name.
    std::memset(name, 0, sizeof(name));
    std::memcpy(name, text.data(), std::min<std::size_t>(text.size(), kLayerNameSize - 1));
}

} // namespace brixa::model
