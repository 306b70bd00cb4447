// Feeds arbitrary bytes to the BMP decoder and the RGBA expansion.
#include "io/BmpReader.h"
#include "io/ImageFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    brixa::model::IndexedImage image;
    std::string message;
    if (brixa::io::DecodeBmp(data, size, "fuzz.bmp", image, message)) {
        if (image.pixels.size() != size_t(image.width) * size_t(image.height))
            __builtin_trap();
        std::vector<uint8_t> rgba;
        brixa::io::ExpandToRgba(image, "fuzz.bmp", rgba, message);
    } else if (message.empty() || !image.pixels.empty()) {
        __builtin_trap(); // a refusal always says why and keeps nothing
    }
    return 0;
}
