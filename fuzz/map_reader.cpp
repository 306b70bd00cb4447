// Feeds arbitrary bytes to the map file reader (every question answered yes,
// so damaged files go as deep as they can), checks what a successful read
// hands over, and that writing it as version 7 reads back to the same bytes.
#include "io/MapFileReader.h"
#include "io/MapFileWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace brixa;

struct YesPrompts final : io::MapReadPrompts {
    bool readAsOldFormat() override { return true; }
    bool readImplausibleLayerCount(int32_t) override { return true; }
};

// Traps instead of using assert, so the checks also hold in builds with NDEBUG and the fuzzer sees
// a failure as a crash.
void check(bool condition) {
    if (!condition)
        __builtin_trap();
}

// An entity layer must own an entity list; any other kind must own a grid of at least one cell.
void checkContents(const io::MapFileContents& contents) {
    for (const auto& layer : contents.layers) {
        if (layer->isEntityLayer())
            check(layer->entities != nullptr);
        else
            check(layer->cells != nullptr && layer->cellCount() > 0);
        // A zero in the last byte guarantees that the fixed-size name ends inside its array.
        check(layer->name[model::kLayerNameSize - 1] == '\0');
    }
    for (const auto& tileset : contents.tilesets) {
        const std::size_t pixels = std::size_t(tileset->image.width) * tileset->image.height;
        check(tileset->image.width > 0 && tileset->image.width % 8 == 0);
        check(tileset->image.height > 0 && tileset->image.height % 8 == 0);
        check(tileset->image.pixels.size() == pixels);
        // A tile is 8 x 8 = 64 pixels, and the multiple-of-8 checks above make the division exact:
        // 128 x 128 pixels give 256 tiles.
        check(std::size_t(tileset->tileCount) == pixels / 64);
        check(!tileset->hasCollisionSet || tileset->collisionSet.size() == pixels / 64);
    }
}

// The two lists only borrow pointers, so contents must stay alive until EncodeMapFile returns.
std::vector<uint8_t> encode(const io::MapFileContents& contents) {
    std::vector<const model::MapLayer*> layers;
    for (const auto& layer : contents.layers)
        layers.push_back(layer.get());
    std::vector<const model::Tileset*> tilesets;
    for (const auto& tileset : contents.tilesets)
        tilesets.push_back(tileset.get());
    return io::EncodeMapFile(contents.header, layers, tilesets);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    YesPrompts prompts;
    io::MapFileContents contents;
    std::string message;
    const io::MapReadStatus status = io::DecodeMapFile(data, size, prompts, contents, message);
    if (status != io::MapReadStatus::Loaded) {
        // A refusal says why and hands nothing over.
        check(!message.empty() && contents.layers.empty() && contents.tilesets.empty());
        return 0;
    }
    checkContents(contents);

    // The first write is the reference, not the fuzzer's input, which may be in another version or
    // damaged and so need not match byte for byte.
    const std::vector<uint8_t> written = encode(contents);
    io::MapFileContents again;
    check(io::DecodeMapFile(written.data(), written.size(), prompts, again, message) ==
          io::MapReadStatus::Loaded);
    check(again.version == io::kMapVersionWritten);
    check(again.layers.size() == contents.layers.size());
    check(again.tilesets.size() == contents.tilesets.size());
    // Comparing encoded bytes covers the header, layers and tilesets at once, as far as the writer
    // stores them.
    check(encode(again) == written);
    return 0;
}
