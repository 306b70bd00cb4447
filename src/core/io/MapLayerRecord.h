#pragma once

#include "base/ByteReader.h"
#include "base/ByteWriter.h"
#include "io/MapFileFormat.h"
#include "model/MapLayer.h"

#include <functional>
#include <memory>
#include <string>

namespace brixa::io {

enum class BlockReadResult {
    Read,
    Damaged,     // `message` names what is wrong with the data
    OutOfMemory, // `message` is the text to show
};

// Reads one layer block in the layout of the file's version: the record,
// translated to the current fields, then the cells or the entity array. Sizes
// are checked against what is left before anything is allocated. `number` is
// the 1-based position of the layer, for messages. `consumed`, when given, is
// told the reader's position as each slice of the cells has been decoded, so
// the caller can let go of the bytes before it even within one large layer.
BlockReadResult ReadLayerBlock(base::ByteReader& reader, const MapLayout& layout, int number,
                               std::unique_ptr<model::MapLayer>& out, std::string& message,
                               const std::function<void(std::size_t)>& consumed = {});

// Writes a layer block in the version 7 layout.
void WriteLayerBlock(base::ByteWriter& writer, const model::MapLayer& layer);

// Bytes WriteLayerBlock adds for the layer.
std::size_t LayerBlockSize(const model::MapLayer& layer);

} // namespace brixa::io
