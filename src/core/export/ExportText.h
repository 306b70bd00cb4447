#pragma once

#include <cstdint>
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
    // "%i".
    void decimal(long long value) { buffer_.append(std::to_string(value)); }

    const std::string& str() const { return buffer_; }
    void reserve(std::size_t bytes) { buffer_.reserve(bytes); }

private:
    std::string buffer_;
};

} // namespace brixa::exporting
