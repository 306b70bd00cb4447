#include "Emulator.h"

#include "io/FileBytes.h"

namespace brixa::testing {

Emulator::Emulator(const std::string& romPath) {
    std::vector<uint8_t> image;
    started_ = io::ReadWholeFile(romPath, image) && core_.load(image);
}

void Emulator::run(int frames, uint32_t keys) {
    for (int i = 0; i < frames; ++i)
        core_.runFrame(keys);
}

// The emulator widens each 5-bit channel to 8 bits (red lowest); the top five
// bits are the console's own value.
std::vector<uint16_t> Emulator::screen() const {
    const std::vector<uint32_t>& frame = core_.frame();
    std::vector<uint16_t> colours(frame.size());
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const uint32_t pixel = frame[i];
        const uint32_t red = (pixel >> 3) & 0x1F;
        const uint32_t green = (pixel >> 11) & 0x1F;
        const uint32_t blue = (pixel >> 19) & 0x1F;
        colours[i] = uint16_t(blue << 10 | green << 5 | red);
    }
    return colours;
}

} // namespace brixa::testing
