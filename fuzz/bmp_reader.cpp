// Feeds arbitrary bytes to the BMP decoder and the RGBA expansion.
#include "DecoderCheck.h"
#include "io/BmpReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckDecoder(brixa::io::DecodeBmp, data, size, "fuzz.bmp");
    return 0;
}
