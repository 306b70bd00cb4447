#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

namespace brixa::exporting {

// The text of one exported file. Every line break is stored as CR LF; the
// numbers are formatted by hand, free of any locale. Made with a sink, the
// text streams: once it holds `flushAt` bytes it is handed to the sink and
// the buffer is used again, so a large file never sits whole in memory.
class ExportText {
public:
    using Sink = std::function<void(std::string_view part)>;

    ExportText() = default;
    ExportText(Sink sink, std::size_t flushAt) : sink_(std::move(sink)), flushAt_(flushAt) {
        buffer_.reserve(flushAt_ + kChunkEntries * 8);
    }

    // Hands what the buffer holds to the sink (a text without sink keeps it).
    void flush() {
        if (!sink_ || buffer_.empty())
            return;
        sink_(buffer_);
        buffer_.clear();
    }

    void text(std::string_view part) {
        std::size_t start = 0;
        for (std::size_t i = 0; i < part.size(); ++i) {
            if (part[i] == '\n') {
                buffer_.append(part.substr(start, i - start));
                buffer_.append("\r\n");
                start = i + 1;
            }
        }
        buffer_.append(part.substr(start));
        flushWhenFull();
    }
    // A part known to hold no line break.
    void plain(std::string_view part) {
        buffer_.append(part);
        flushWhenFull();
    }
    void newline() { buffer_.append("\r\n"); }

    // "0x%04x".
    void hex4(uint16_t value) {
        static constexpr char kDigits[] = "0123456789abcdef";
        const char digits[6] = {'0',
                                'x',
                                kDigits[(value >> 12) & 0xF],
                                kDigits[(value >> 8) & 0xF],
                                kDigits[(value >> 4) & 0xF],
                                kDigits[value & 0xF]};
        buffer_.append(digits, sizeof digits);
        flushWhenFull();
    }
    // Up to `count` values as "0x%04x" separated by ",", with ",\r\n" after
    // every `perLine`-th; `value(i, out)` gives value i, or false to leave it
    // out. Written a run of entries at a time straight into the buffer, as
    // map arrays hold a million of them.
    template <typename Value>
    void hex4Lines(std::size_t count, std::size_t perLine, Value&& value) {
        std::size_t leftOnLine = perLine;
        uint16_t entry = 0;
        for (std::size_t first = 0; first < count; first += kChunkEntries) {
            const std::size_t last = std::min(count, first + kChunkEntries);
            // At most a separator, a value and a line end per entry.
            const std::size_t start = buffer_.size();
            buffer_.resize(start + (last - first) * 10);
            char* const begin = buffer_.data();
            char* out = begin + start;
            for (std::size_t i = first; i < last; ++i) {
                if (!value(i, entry))
                    continue;
                if (leftOnLine != perLine)
                    *out++ = ',';
                out[0] = '0';
                out[1] = 'x';
                std::memcpy(out + 2, kHexPairs.data() + (entry >> 8) * 2, 2);
                std::memcpy(out + 4, kHexPairs.data() + (entry & 0xFF) * 2, 2);
                out += 6;
                if (--leftOnLine == 0) {
                    std::memcpy(out, ",\r\n", 3);
                    out += 3;
                    leftOnLine = perLine;
                }
            }
            buffer_.resize(std::size_t(out - begin));
            flushWhenFull();
        }
    }
    // "%i".
    void decimal(long long value) { buffer_.append(std::to_string(value)); }

    const std::string& str() const { return buffer_; }
    void reserve(std::size_t bytes) { buffer_.reserve(bytes); }

private:
    static constexpr std::size_t kChunkEntries = std::size_t(1) << 14;

    void flushWhenFull() {
        if (sink_ && buffer_.size() >= flushAt_)
            flush();
    }

    // "000102...ff": the two lower-case hex digits of every byte.
    static constexpr std::array<char, 512> kHexPairs = [] {
        std::array<char, 512> pairs{};
        constexpr char digits[] = "0123456789abcdef";
        for (std::size_t i = 0; i < 256; ++i) {
            pairs[i * 2] = digits[i >> 4];
            pairs[i * 2 + 1] = digits[i & 0xF];
        }
        return pairs;
    }();

    std::string buffer_;
    Sink sink_;
    std::size_t flushAt_ = 0;
};

} // namespace brixa::exporting
