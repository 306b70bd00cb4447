#pragma once

// The map file's optional last record: the kept properties of a map opened
// from another editor. It follows the tileset records and is written only
// when there is something to keep, so maps without it keep their bytes, and
// readers that stop after the tilesets read such a map as before.
//
//   "BrixaKept\n", u32 count, then per property four strings (owner, name,
//   type, value), each a u32 length and that many bytes.

#include "base/ByteReader.h"
#include "base/ByteWriter.h"
#include "model/KeptProperty.h"

#include <cstddef>
#include <string>
#include <vector>

namespace brixa::io {

void WriteKeptProperties(base::ByteWriter& writer, const std::vector<model::KeptProperty>& kept);

// Bytes WriteKeptProperties adds.
std::size_t KeptPropertiesSize(const std::vector<model::KeptProperty>& kept);

// Reads the record when the bytes left start with it; nothing read otherwise.
// False with `reason` when the record is there but damaged.
bool ReadKeptProperties(base::ByteReader& reader, std::vector<model::KeptProperty>& kept,
                        std::string& reason);

} // namespace brixa::io
