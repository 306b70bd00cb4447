/*
 * Builds 8-bit uncompressed bitmaps in memory and writes them to disk. writeHeader supplies the
 * same leading 1078 bytes to both encoders; EncodeBmp8 appends the rows, WriteBmp8 saves the
 * result, and WriteImageBmp first checks that the image holds enough pixels.
 */
#include "io/BmpWriter.h"

#include "base/ByteWriter.h"
#include "io/FileBytes.h"

namespace brixa::io {

namespace {

constexpr uint32_t kRowOffset = 14 + 40 + 256 * 4; // 1078

void writeHeader(base::ByteWriter& out, int32_t width, int32_t height, const uint8_t* palette) {
    // A side of 0 or less counts as 0 pixels, which keeps a negative value from turning into a
    // huge unsigned one.
    const std::size_t w = width > 0 ? std::size_t(width) : 0;
    const std::size_t h = height > 0 ? std::size_t(height) : 0;
    out.u16(0x4D42); // "BM"
    // A 16x16 image gives 256 + 1078 = 1334. DecodeBmp refuses a file whose stored size differs
    // from its real length.
    out.u32(uint32_t(w * h + kRowOffset));
    out.u32(0);
    out.u32(kRowOffset);
    out.u32(40);
    out.i32(width);
    out.i32(height);
    out.u16(1);
    out.u16(8);
    out.u32(0);
    out.u32(0);
    out.u32(10);
    out.u32(10);
    out.u32(256);
    out.u32(256);
    // Red, green, blue input is stored as blue, green, red and a zero byte, the order readPalette
    // undoes.
    for (std::size_t i = 0; i < 256; ++i) {
        out.u8(palette[i * 3 + 2]);
        out.u8(palette[i * 3 + 1]);
        out.u8(palette[i * 3]);
        out.u8(0);
    }
}

} // namespace

std::vector<uint8_t> EncodeBmp8Header(int32_t width, int32_t height, const uint8_t* palette) {
    base::ByteWriter out;
    out.reserve(kRowOffset);
    writeHeader(out, width, height, palette);
    return std::move(out.buffer());
}

std::vector<uint8_t> EncodeBmp8(const uint8_t* pixels, int32_t width, int32_t height,
                                const uint8_t* palette) {
    const std::size_t w = width > 0 ? std::size_t(width) : 0;
    const std::size_t h = height > 0 ? std::size_t(height) : 0;
    base::ByteWriter out;
    out.reserve(kRowOffset + w * h);
    writeHeader(out, width, height, palette);
    // The test runs before the decrement, so an unsigned y ends cleanly at row 0 and a height of 0
    // writes nothing. No padding is added, hence the width rule.
    for (std::size_t y = h; y-- > 0;)
        out.bytes(pixels + y * w, w);
    return std::move(out.buffer());
}

bool WriteBmp8(const std::string& path, const uint8_t* pixels, int32_t width, int32_t height,
               const uint8_t* palette, std::string& message) {
    std::string detail;
    AtomicWriteFailure failure = AtomicWriteFailure::None;
    // The whole file is encoded before the write starts; `failure` only selects the wording of the
    // message.
    if (!WriteFileAtomically(path, EncodeBmp8(pixels, width, height, palette), detail, &failure)) {
        message = "File <" + path + "> could not be " +
                  (failure == AtomicWriteFailure::Create ? "opened for writing" : "written") +
                  ".\n\n" + detail + ".";
        return false;
    }
    return true;
}

bool WriteImageBmp(const std::string& path, const model::IndexedImage& image,
                   std::string& message) {
    // EncodeBmp8 reads width times height bytes without knowing the buffer's size, so a short
    // buffer must be stopped here.
    if (image.pixels.size() < std::size_t(image.width > 0 ? image.width : 0) *
                                  std::size_t(image.height > 0 ? image.height : 0)) {
        message = "File <" + path + "> could not be opened for writing.";
        return false;
    }
    return WriteBmp8(path, image.pixels.data(), image.width, image.height, image.palette.data(),
                     message);
}

} // namespace brixa::io
