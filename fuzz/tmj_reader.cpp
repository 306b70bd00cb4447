// Feeds arbitrary bytes to the Tiled TMJ (JSON) map reader: it either reads a
// map whose layers hold as many cells as their sizes say, or says why not.
#include "io/tiled/TiledFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace brixa::io::tiled;
    TiledMap map;
    std::string message;
    // The folder does not exist, so external tilesets are never found.
    if (!ParseTmj(data, size, "/nonexistent-brixa-fuzz/map.tmj", map, message)) {
        if (message.empty())
            __builtin_trap(); // a refusal always says why
        return 0;
    }
    for (const Layer& layer : map.layers) {
        if (layer.type == LayerType::Tiles &&
            layer.gids.size() != size_t(layer.width) * size_t(layer.height))
            __builtin_trap();
        for (const uint32_t gid : layer.gids)
            (void)FindTile(map, gid);
    }
    return 0;
}
