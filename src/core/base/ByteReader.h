/*
 * Walks a borrowed byte buffer with a position and a sticky failure flag. The fixed-size reads
 * check the remaining length first and assemble values byte by byte, so neither alignment nor the
 * machine's byte order matters. Callers can make a run of reads and test failed() once at the end.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace brixa::base {

// Little-endian reads from a buffer. A read that would pass the end reads
// nothing, returns false and leaves the reader failed; later reads fail too.
class ByteReader {
public:
    // The bytes are not copied, so the buffer must outlive the reader.
    ByteReader(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::size_t position() const { return position_; }
    std::size_t size() const { return size_; }
    std::size_t remaining() const { return failed_ ? 0 : size_ - position_; }
    bool failed() const { return failed_; }
    // Does not look at the failure flag, and at the end of the buffer it points one past the last
    // byte; check has() before reading through it.
    const uint8_t* current() const { return data_ + position_; }

    // Seeking exactly to the end is allowed. Seeking back does not clear an earlier failure.
    bool seek(std::size_t position) {
        if (failed_ || position > size_)
            return fail();
        position_ = position;
        return true;
    }
    bool skip(std::size_t count) {
        if (!has(count))
            return fail();
        position_ += count;
        return true;
    }
    // Comparing with the difference avoids the overflow that position_ + count could have. With
    // size 10 and position 8, a count of 3 fails because 3 > 2.
    bool has(std::size_t count) const { return !failed_ && count <= size_ - position_; }

    bool u8(uint8_t& out) {
        if (!has(1))
            return fail();
        out = data_[position_++];
        return true;
    }
    bool u16(uint16_t& out) {
        if (!has(2))
            return fail();
        out = uint16_t(data_[position_] | (data_[position_ + 1] << 8));
        position_ += 2;
        return true;
    }
    bool u32(uint32_t& out) {
        if (!has(4))
            return fail();
        // Each byte is widened to unsigned first; shifted as an int, a top byte of 0x80 or more
        // would run into the sign bit.
        out = uint32_t(data_[position_]) | (uint32_t(data_[position_ + 1]) << 8) |
              (uint32_t(data_[position_ + 2]) << 16) | (uint32_t(data_[position_ + 3]) << 24);
        position_ += 4;
        return true;
    }
    bool i16(int16_t& out) {
        uint16_t value = 0;
        if (!u16(value))
            return false;
        out = int16_t(value);
        return true;
    }
    bool i32(int32_t& out) {
        uint32_t value = 0;
        if (!u32(value))
            return false;
        out = int32_t(value);
        return true;
    }
    bool f32(float& out) {
        uint32_t bits = 0;
        if (!u32(bits))
            return false;
        // Copies the bit pattern unchanged, without a numeric conversion.
        std::memcpy(&out, &bits, sizeof(out));
        return true;
    }
    bool bytes(void* out, std::size_t count) {
        if (!has(count))
            return fail();
        // A zero count skips memcpy, which must not be given null pointers even for no bytes.
        if (count)
            std::memcpy(out, data_ + position_, count);
        position_ += count;
        return true;
    }

private:
    bool fail() {
        failed_ = true;
        return false;
    }

    const uint8_t* data_;
    std::size_t size_;
    // Stays at or below size_, which keeps the subtractions above from wrapping.
    std::size_t position_ = 0;
    bool failed_ = false;
};

} // namespace brixa::base
