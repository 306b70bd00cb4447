#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace brixa::base {

// Little-endian writes appended to a growing buffer.
class ByteWriter {
public:
    std::vector<uint8_t>& buffer() { return buffer_; }
    const std::vector<uint8_t>& buffer() const { return buffer_; }
    std::size_t size() const { return buffer_.size(); }
    void reserve(std::size_t bytes) { buffer_.reserve(bytes); }

    void u8(uint8_t value) { buffer_.push_back(value); }
    void u16(uint16_t value) {
        buffer_.push_back(uint8_t(value));
        buffer_.push_back(uint8_t(value >> 8));
    }
    void u32(uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            buffer_.push_back(uint8_t(value >> shift));
    }
    void i16(int16_t value) { u16(uint16_t(value)); }
    void i32(int32_t value) { u32(uint32_t(value)); }
    void f32(float value) {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof(bits));
        u32(bits);
    }
    void bytes(const void* data, std::size_t count) {
        const auto* begin = static_cast<const uint8_t*>(data);
        buffer_.insert(buffer_.end(), begin, begin + count);
    }
    void zeros(std::size_t count) { buffer_.insert(buffer_.end(), count, 0); }
    // Writes the text into a fixed field of `width` bytes, NUL-padded and cut
    // so that at least one terminator remains.
    void fixedString(const std::string& text, std::size_t width) {
        const std::size_t length = std::min(text.size(), width ? width - 1 : 0);
        bytes(text.data(), length);
        zeros(width - length);
    }

private:
    std::vector<uint8_t> buffer_;
};

} // namespace brixa::base
