#pragma once

#include "model/IndexedImage.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brixa::io {

// The palette files paint programs and GBA tools exchange. Each is a flat
// list of colours; bank b of a 16-colour page is entries 16b .. 16b + 15.
enum class PaletteFileFormat {
    JascPal,  // ".pal": text, "JASC-PAL", "0100", the count, one "R G B" line each
    Gimp,     // ".gpl": text, "GIMP Palette", then "R G B<tab>name" lines
    AdobeAct, // ".act": 256 x RGB, optionally a big-endian count and transparent index
};

using PaletteColour = std::array<uint8_t, 3>; // red, green, blue

inline constexpr std::size_t kMaxPaletteFileColours = 256;

// The format a file name's extension stands for (letter case ignored).
std::optional<PaletteFileFormat> PaletteFileFormatOfPath(const std::string& path);

// The file's bytes for 1 to 256 colours. Text formats end every line with
// CR LF; an Adobe table is 772 bytes with its count and no transparent index.
// `name` is the GIMP palette's name line.
std::vector<uint8_t> EncodePaletteFile(PaletteFileFormat format,
                                       const std::vector<PaletteColour>& colours,
                                       const std::string& name = "Brixa");

// The colours of a palette file, its format told by its content: the text
// formats by their first line, an Adobe table by its size (768 or 772
// bytes). False with `message` for anything else or for a damaged file.
bool DecodePaletteFile(const uint8_t* data, std::size_t size, std::vector<PaletteColour>& colours,
                       std::string& message);

bool ReadPaletteFile(const std::string& path, std::vector<PaletteColour>& colours,
                     std::string& message);
// Writes atomically in the format of the path's extension; false with
// `message` for an unknown extension or a failed write.
bool WritePaletteFile(const std::string& path, const std::vector<PaletteColour>& colours,
                      std::string& message);

// The first `count` colours of an image's palette (at most 256).
std::vector<PaletteColour> PaletteColoursOf(const std::array<uint8_t, model::kPaletteBytes>& palette,
                                            std::size_t count = kMaxPaletteFileColours);

} // namespace brixa::io
