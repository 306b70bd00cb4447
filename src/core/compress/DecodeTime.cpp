/*
 * Finds the measured cycles per byte for a call and scales them to microseconds: 0x11 writing
 * 16384 bytes gives 21.11 * 16384 / 16777216 * 1e6, about 20615.
 */
#include "compress/DecodeTime.h"

namespace brixa::compress {

std::optional<double> CyclesPerByte(uint8_t call) {
    for (const CallCycles& entry : kMeasuredCallCycles)
        if (entry.call == call)
            return entry.cyclesPerByte;
    return std::nullopt;
}

std::optional<double> DecodeMicroseconds(uint8_t call, std::size_t bytes) {
    const std::optional<double> perByte = CyclesPerByte(call);
    if (!perByte)
        return std::nullopt;
    return *perByte * double(bytes) / kProcessorHz * 1e6;
}

} // namespace brixa::compress
