#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace brixa::exporting {

// The text of one exported file, built in memory. Every line break is stored
// as CR LF; the numbers are formatted by hand, free of any locale.
class ExportText {
public:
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
    }
    // A part known to hold no line break.
    void plain(std::string_view part) { buffer_.append(part); }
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
    }
    // Up to `count` values as "0x%04x" separated by ",", with ",\r\n" after
    // every `perLine`-th; `value(i, out)` gives value i, or false to leave it
    // out. Written in one pass, as map arrays hold a million of them.
    template <typename Value>
    void hex4Lines(std::size_t count, std::size_t perLine, Value&& value) {
        const std::size_t start = buffer_.size();
        buffer_.resize(start + count * 7 + count / perLine * 2);
        char* const begin = buffer_.data();
        char* out = begin + start;
        std::size_t leftOnLine = perLine;
        uint16_t entry = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (!value(i, entry))
                continue;
            out[0] = '0';
            out[1] = 'x';
            std::memcpy(out + 2, kHexPairs.data() + (entry >> 8) * 2, 2);
            std::memcpy(out + 4, kHexPairs.data() + (entry & 0xFF) * 2, 2);
            out[6] = ',';
            out += 7;
            if (--leftOnLine == 0) {
                out[0] = '\r';
                out[1] = '\n';
                out += 2;
                leftOnLine = perLine;
            }
        }
        // No separator after the last value of a short line.
        buffer_.resize(std::size_t(out - begin) - (leftOnLine != perLine ? 1 : 0));
    }
    // "%i".
    void decimal(long long value) { buffer_.append(std::to_string(value)); }

    const std::string& str() const { return buffer_; }
    void reserve(std::size_t bytes) { buffer_.reserve(bytes); }

private:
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
};

} // namespace brixa::exporting
