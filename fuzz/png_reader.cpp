// Feeds arbitrary bytes to the PNG decoder and the RGBA expansion.
#include "DecoderCheck.h"
#include "io/PngReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckDecoder(brixa::io::DecodePng, data, size, "fuzz.png");
    return 0;
}
