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

// Copies `count` bytes of the file from `offset` into `out`; false when they
// cannot be read.
using CopyFileBytes = std::function<bool(std::size_t offset, uint8_t* out, std::size_t count)>;

// Reads one layer block in the layout of the file's version: the record,
// translated to the current fields, then the cells or the entity array. Sizes
// are checked against what is left before anything is allocated. `number` is
// the 1-based position of the layer, for messages. `copyCells`, when given,
// fetches the cells' bytes instead of the reader's memory, which is only
// checked for their size and skipped.
BlockReadResult ReadLayerBlock(base::ByteReader& reader, const MapLayout& layout, int number,
                               std::unique_ptr<model::MapLayer>& out, std::string& message,
                               const CopyFileBytes& copyCells = {});

// Writes a layer block in the layout of versions 7 and 8, which differ only
// in that version 8 reads the background settings (zero on today's layers).
void WriteLayerBlock(base::ByteWriter& writer, const model::MapLayer& layer);
// The block in two parts: the record (with the entity array of an entity
// layer), then a tile layer's cells in runs that follow each other.
void WriteLayerRecord(base::ByteWriter& writer, const model::MapLayer& layer);
void WriteCells(base::ByteWriter& writer, const model::TileCell* cells, std::size_t count);

// Bytes WriteLayerBlock adds for the layer.
std::size_t LayerBlockSize(const model::MapLayer& layer);

} // namespace brixa::io
