#pragma once

#include "model/TilesetRegistry.h"
#include "model/selection/CellClip.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brixa::io {

// The clip's cells as a picture, 8 pixels a cell: the tile layers drawn
// bottom to top with their flips, each pixel in its page's colour, see-through
// where no layer draws (colour 0 of a bank, a cell outside the clip, a tile
// its page lacks). The collision layer is not drawn. False with `message`
// when the cells use more colours than one picture can hold.
bool ClipPicture(const model::CellClip& clip, const model::TilesetRegistry& registry,
                 model::IndexedImage& picture, std::string& message);

// The picture as PNG bytes for other programs; false with `message` when
// there is no picture.
bool EncodeClipPicture(const model::CellClip& clip, const model::TilesetRegistry& registry,
                       std::vector<uint8_t>& png, std::string& message);

} // namespace brixa::io
