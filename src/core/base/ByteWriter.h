#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace brixa::base {

// Little-endian writes appended to a buffer. Made with a drain, the writer
// streams: whenever the buffer holds `capacity` bytes it is handed to the
// drain and emptied, so memory stays bounded however much is written. Once
// the drain has refused, the rest is dropped and failed() says so.
class ByteWriter {
public:
    // Takes the bytes; false when they could not be taken (a write failed).
    using Drain = std::function<bool(const uint8_t* data, std::size_t size)>;

    ByteWriter() = default;
    ByteWriter(Drain drain, std::size_t capacity)
        : drain_(std::move(drain)), capacity_(std::max<std::size_t>(capacity, 64)) {
        buffer_.reserve(capacity_);
    }

    // What has not been drained yet; for a writer without drain, everything.
    std::vector<uint8_t>& buffer() { return buffer_; }
    const std::vector<uint8_t>& buffer() const { return buffer_; }
    std::size_t size() const { return buffer_.size(); }
    void reserve(std::size_t bytes) { buffer_.reserve(bytes); }
    bool failed() const { return failed_; }

    void u8(uint8_t value) {
        buffer_.push_back(value);
        spillWhenFull();
    }
    void u16(uint16_t value) {
        buffer_.push_back(uint8_t(value));
        buffer_.push_back(uint8_t(value >> 8));
        spillWhenFull();
    }
    void u32(uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            buffer_.push_back(uint8_t(value >> shift));
        spillWhenFull();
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
        if (drain_ && buffer_.size() + count > capacity_) {
            flush();
            if (count >= capacity_) {
                // Large blocks go straight through rather than being copied in.
                pass(begin, count);
                return;
            }
        }
        buffer_.insert(buffer_.end(), begin, begin + count);
        spillWhenFull();
    }
    void zeros(std::size_t count) {
        while (count > 0) {
            const std::size_t part =
                drain_ ? std::min(count, capacity_ - std::min(buffer_.size(), capacity_ - 1))
                       : count;
            buffer_.insert(buffer_.end(), part, 0);
            spillWhenFull();
            count -= part;
        }
    }
    // Writes the text into a fixed field of `width` bytes, NUL-padded and cut
    // so that at least one terminator remains.
    void fixedString(const std::string& text, std::size_t width) {
        const std::size_t length = std::min(text.size(), width ? width - 1 : 0);
        bytes(text.data(), length);
        zeros(width - length);
    }
    // `count` new bytes at the end for the caller to fill before the next
    // write; a streaming writer takes at most its capacity at a time.
    uint8_t* extend(std::size_t count) {
        if (drain_ && buffer_.size() + count > capacity_)
            flush();
        const std::size_t start = buffer_.size();
        buffer_.resize(start + count);
        return buffer_.data() + start;
    }
    // The largest `extend` a streaming writer takes.
    std::size_t capacity() const { return drain_ ? capacity_ : SIZE_MAX; }

    // Hands what is buffered to the drain; false once anything was refused.
    bool flush() {
        if (drain_ && !buffer_.empty()) {
            pass(buffer_.data(), buffer_.size());
            buffer_.clear();
        }
        return !failed_;
    }

private:
    void spillWhenFull() {
        if (drain_ && buffer_.size() >= capacity_)
            flush();
    }
    void pass(const uint8_t* data, std::size_t count) {
        if (!failed_ && count > 0 && !drain_(data, count))
            failed_ = true;
    }

    std::vector<uint8_t> buffer_;
    Drain drain_;
    std::size_t capacity_ = 0;
    bool failed_ = false;
};

} // namespace brixa::base
