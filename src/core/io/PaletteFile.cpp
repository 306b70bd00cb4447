/*
 * Converts between lists of RGB colours and three palette file formats, two of them text and one
 * binary, in memory and on disk. Writing picks the encoder from the path's extension, while
 * reading ignores the extension and picks the decoder from the bytes, so a misnamed file still
 * loads. The text decoders work on views into the caller's buffer, which must stay alive and
 * unchanged until decoding returns. Failures come back as false with a message, and no state is
 * kept between calls.
 */
#include "io/PaletteFile.h"

#include "io/FileBytes.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

namespace brixa::io {

namespace {

constexpr std::string_view kJascMagic = "JASC-PAL";
constexpr std::string_view kJascVersion = "0100";
constexpr std::string_view kGimpMagic = "GIMP Palette";
// 256 entries of 3 bytes make 768; with the 4-byte trailer a table is 772 bytes. These two sizes
// are the only sign by which a binary table is recognised.
constexpr std::size_t kActTableBytes = kMaxPaletteFileColours * 3;
constexpr std::size_t kActTrailerBytes = 4;

std::string lowered(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 0x7F can be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

void appendLine(std::vector<uint8_t>& out, const std::string& line) {
    out.insert(out.end(), line.begin(), line.end());
    out.push_back('\r');
    out.push_back('\n');
}

std::string colourText(const PaletteColour& colour, const char* separator) {
    std::string text;
    for (std::size_t channel = 0; channel < 3; ++channel) {
        if (channel > 0)
            text += separator;
        // The uint8_t promotes to int here, so 65 is written as the digits "65" and not as a
        // letter.
        text += std::to_string(colour[channel]);
    }
    return text;
}

// Right-aligns a channel in three columns: 7 becomes two blanks and "7". A uint8_t has at most
// three digits, so the subtraction cannot wrap below zero.
std::string paddedChannel(uint8_t value) {
    std::string text = std::to_string(value);
    return std::string(3 - text.size(), ' ') + text;
}

// Splits text into lines at LF, a CR before the LF dropped; a last line
// without its LF counts too.
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // Empty text gives no lines, and an LF at the very end adds no empty line after it: for "a"
    // plus LF, start becomes 2, which equals the size.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // Without this, end + 1 would wrap from npos to 0 and the loop would start over at the
        // first line.
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Only narrows the view, so the result still points into the same buffer; text of blanks alone
// becomes empty.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Reads whole numbers separated by blanks from the front of `text`, at most
// `wanted`; what follows them (a GIMP colour's name) is left in `text`.
std::vector<int> leadingNumbers(std::string_view& text, std::size_t wanted) {
    std::vector<int> numbers;
    while (numbers.size() < wanted) {
        text = trimmed(text);
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // A number too large for int stops the loop as well and stays in the text, since the
        // prefix is removed only after a successful parse. "12 34 abc" with three wanted gives 12
        // and 34 and leaves "abc".
        if (error != std::errc() || end == text.data())
            break;
        numbers.push_back(value);
        text.remove_prefix(std::size_t(end - text.data()));
    }
    return numbers;
}

// Needs at least three numbers, so callers test the size first; a fourth one, alpha, is ignored.
// The range is checked before narrowing because 256 would otherwise turn into 0. On false, earlier
// channels may already be written.
bool channelsFrom(const std::vector<int>& numbers, PaletteColour& colour) {
    for (std::size_t channel = 0; channel < 3; ++channel) {
        if (numbers[channel] < 0 || numbers[channel] > 255)
            return false;
        colour[channel] = uint8_t(numbers[channel]);
    }
    return true;
}

std::string lineMessage(std::size_t lineIndex, const std::string& what) {
    return "Line " + std::to_string(lineIndex + 1) + " " + what;
}

// Expects a fixed layout: the magic at index 0, already matched by DecodePaletteFile, the version
// at 1, the count at 2 and colours from 3.
bool decodeJasc(const std::vector<std::string_view>& lines, std::vector<PaletteColour>& colours,
                std::string& message) {
    // The size test comes first because it also guards the reads of lines[1] and lines[2].
    if (lines.size() < 3 || trimmed(lines[1]) != kJascVersion) {
        message = "The JASC palette has no version line \"0100\".";
        return false;
    }
    std::string_view countText = trimmed(lines[2]);
    const std::vector<int> count = leadingNumbers(countText, 1);
    // Text left after the number, as in "16 x", refuses the count. The size test must precede the
    // reads of count[0].
    if (count.size() != 1 || !countText.empty() || count[0] < 1 ||
        std::size_t(count[0]) > kMaxPaletteFileColours) {
        message = "The JASC palette's colour count must be a number from 1 to 256.";
        return false;
    }
    colours.clear();
    // The declared count ends the loop, not the end of the file: a count of 2 reads indices 3 and
    // 4 and ignores later lines. Blank lines within that range are not skipped but refused.
    for (std::size_t index = 3; colours.size() < std::size_t(count[0]); ++index) {
        if (index >= lines.size()) {
            message = "The JASC palette names " + std::to_string(count[0]) +
                      " colours but holds " + std::to_string(colours.size()) + ".";
            return false;
        }
        std::string_view rest = lines[index];
        const std::vector<int> numbers = leadingNumbers(rest, 3);
        PaletteColour colour{};
        if (numbers.size() != 3 || !trimmed(rest).empty() || !channelsFrom(numbers, colour)) {
            message = lineMessage(index, "of the JASC palette is not three numbers from 0 to 255.");
            return false;
        }
        colours.push_back(colour);
    }
    return true;
}

bool decodeGimp(const std::vector<std::string_view>& lines, std::vector<PaletteColour>& colours,
                std::string& message) {
    // The list is emptied up front, so a failure further down leaves the colours read so far in
    // it.
    colours.clear();
    std::size_t channels = 3;
    for (std::size_t index = 1; index < lines.size(); ++index) {
        const std::string_view line = trimmed(lines[index]);
        if (line.empty() || line.front() == '#' || line.starts_with("Name:") ||
            line.starts_with("Columns:"))
            continue;
        if (line.starts_with("Channels:")) {
            // "Channels:" is 9 characters long. The setting applies to the colour lines after it,
            // and a value other than "RGBA" means three numbers.
            channels = trimmed(line.substr(9)) == "RGBA" ? 4 : 3;
            continue;
        }
        std::string_view rest = line;
        const std::vector<int> numbers = leadingNumbers(rest, channels);
        PaletteColour colour{};
        // Requiring all the channels guarantees the three numbers channelsFrom reads. The rest of
        // the line, the colour's name, is not checked.
        if (numbers.size() != channels || !channelsFrom(numbers, colour)) {
            message = lineMessage(index, "of the GIMP palette is not a colour (\"R G B name\").");
            return false;
        }
        if (colours.size() == kMaxPaletteFileColours) {
            message = "The GIMP palette holds more than 256 colours.";
            return false;
        }
        colours.push_back(colour);
    }
    if (colours.empty()) {
        message = "The GIMP palette holds no colours.";
        return false;
    }
    return true;
}

bool decodeAct(const uint8_t* data, std::size_t size, std::vector<PaletteColour>& colours,
               std::string& message) {
    std::size_t count = kMaxPaletteFileColours;
    if (size == kActTableBytes + kActTrailerBytes) {
        // The count is big-endian: bytes 0x01 0x00 give 256 and 0x00 0x10 give 16. The trailer's
        // other two bytes are not read.
        count = std::size_t(data[kActTableBytes] << 8 | data[kActTableBytes + 1]);
        if (count < 1 || count > kMaxPaletteFileColours) {
            message = "The Adobe colour table's count must be from 1 to 256, not " +
                      std::to_string(count) + ".";
            return false;
        }
    }
    colours.resize(count);
    for (std::size_t index = 0; index < count; ++index)
        for (std::size_t channel = 0; channel < 3; ++channel)
            colours[index][channel] = data[index * 3 + channel];
    return true;
}

} // namespace

std::optional<PaletteFileFormat> PaletteFileFormatOfPath(const std::string& path) {
    const std::string name = lowered(path);
    if (name.ends_with(".pal"))
        return PaletteFileFormat::JascPal;
    if (name.ends_with(".gpl"))
        return PaletteFileFormat::Gimp;
    if (name.ends_with(".act"))
        return PaletteFileFormat::AdobeAct;
    return std::nullopt;
}

std::vector<uint8_t> EncodePaletteFile(PaletteFileFormat format,
                                       const std::vector<PaletteColour>& colours,
                                       const std::string& name) {
    // Extra colours are dropped silently here; WritePaletteFile refuses such a list beforehand. An
    // empty list still encodes, but the decoders refuse the result.
    const std::size_t count = std::min(colours.size(), kMaxPaletteFileColours);
    std::vector<uint8_t> out;
    switch (format) {
    case PaletteFileFormat::JascPal:
        appendLine(out, std::string(kJascMagic));
        appendLine(out, std::string(kJascVersion));
        appendLine(out, std::to_string(count));
        for (std::size_t index = 0; index < count; ++index)
            appendLine(out, colourText(colours[index], " "));
        break;
    case PaletteFileFormat::Gimp:
        appendLine(out, std::string(kGimpMagic));
        appendLine(out, "Name: " + name);
        appendLine(out, "Columns: 16");
        appendLine(out, "#");
        // Names follow the 16-colour banks: entry 17 becomes "Bank 1 colour 1".
        for (std::size_t index = 0; index < count; ++index) {
            const PaletteColour& colour = colours[index];
            // Some readers drop a colour line without a name, so every colour has one.
            appendLine(out, paddedChannel(colour[0]) + " " + paddedChannel(colour[1]) + " " +
                                paddedChannel(colour[2]) + "\tBank " + std::to_string(index / 16) +
                                " colour " + std::to_string(index % 16));
        }
        break;
    case PaletteFileFormat::AdobeAct:
        // The table keeps its full 768 bytes whatever the count, so entries past the last colour
        // stay zero, which is black.
        out.assign(kActTableBytes + kActTrailerBytes, 0);
        for (std::size_t index = 0; index < count; ++index)
            std::copy(colours[index].begin(), colours[index].end(), out.begin() + index * 3);
        // Two bytes are needed because a full table's count, 256, does not fit in one: it is
        // stored as 0x01 0x00.
        out[kActTableBytes] = uint8_t(count >> 8);
        out[kActTableBytes + 1] = uint8_t(count & 0xFF);
        out[kActTableBytes + 2] = 0xFF; // no transparent entry
        out[kActTableBytes + 3] = 0xFF;
        break;
    }
    return out;
}

bool DecodePaletteFile(const uint8_t* data, std::size_t size, std::vector<PaletteColour>& colours,
                       std::string& message) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string_view> lines = linesOf(text);
    // Text signatures are tried before sizes, so a text palette that happens to be 768 or 772
    // bytes long is not taken for a binary table.
    const std::string_view first = lines.empty() ? std::string_view() : trimmed(lines.front());
    if (first == kJascMagic)
        return decodeJasc(lines, colours, message);
    if (first == kGimpMagic)
        return decodeGimp(lines, colours, message);
    if (size == kActTableBytes || size == kActTableBytes + kActTrailerBytes)
        return decodeAct(data, size, colours, message);
    message = "It is not a palette file: neither a JASC or GIMP palette nor an Adobe colour "
              "table of 768 or 772 bytes.";
    return false;
}

bool ReadPaletteFile(const std::string& path, std::vector<PaletteColour>& colours,
                     std::string& message) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) {
        message = "Could not read \"" + path + "\".";
        return false;
    }
    // The decoder does not know the path, so its reason is collected separately and prefixed with
    // the file name.
    std::string why;
    if (!DecodePaletteFile(bytes.data(), bytes.size(), colours, why)) {
        message = "\"" + path + "\": " + why;
        return false;
    }
    return true;
}

bool WritePaletteFile(const std::string& path, const std::vector<PaletteColour>& colours,
                      std::string& message) {
    const std::optional<PaletteFileFormat> format = PaletteFileFormatOfPath(path);
    if (!format) {
        message = "\"" + path + "\" is not a palette file name: use .pal, .gpl or .act.";
        return false;
    }
    // Both checks run before the write, so a refused call leaves a file already at the path
    // untouched.
    if (colours.empty() || colours.size() > kMaxPaletteFileColours) {
        message = "A palette file holds 1 to 256 colours.";
        return false;
    }
    return WriteFileAtomically(path, EncodePaletteFile(*format, colours), message);
}

std::vector<PaletteColour> PaletteColoursOf(const std::array<uint8_t, model::kPaletteBytes>& palette,
                                            std::size_t count) {
    // With the count capped at 256 the last byte read is 255 * 3 + 2 = 767, so the palette array
    // must hold at least 768 bytes.
    count = std::min(count, kMaxPaletteFileColours);
    std::vector<PaletteColour> colours(count);
    for (std::size_t index = 0; index < count; ++index)
        for (std::size_t channel = 0; channel < 3; ++channel)
            colours[index][channel] = palette[index * 3 + channel];
    return colours;
}

} // namespace brixa::io
