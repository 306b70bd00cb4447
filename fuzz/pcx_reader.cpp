// Feeds arbitrary bytes to the PCX decoder and the RGBA expansion.
#include "DecoderCheck.h"
#include "io/PcxReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckDecoder(brixa::io::DecodePcx, data, size, "fuzz.pcx");
    return 0;
}
