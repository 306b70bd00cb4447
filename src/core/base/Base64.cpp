/*
 * Converts between Base64 text and bytes. Both directions rest on one alphabet string, from which
 * the decoding table is built at compile time, so they cannot disagree. Decoding takes clean
 * groups of four in a fast inner loop and falls back to single characters around blanks, padding
 * and the tail.
 */
#include "base/Base64.h"

#include <array>

namespace brixa::base {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kBlank = -2;
constexpr int8_t kInvalid = -1;

// Digits map to 0..63 and everything else to a negative value, so one sign test tells them apart.
constexpr std::array<int8_t, 256> decodingTable() {
    std::array<int8_t, 256> table{};
    for (auto& entry : table)
        entry = kInvalid;
    for (int value = 0; value < 64; ++value)
        table[uint8_t(kAlphabet[value])] = int8_t(value);
    for (const char blank : {' ', '\t', '\r', '\n'})
        table[uint8_t(blank)] = kBlank;
    return table;
}

constexpr std::array<int8_t, 256> kDecoding = decodingTable();

} // namespace

// After a false return `out` still has its enlarged size and possibly some decoded bytes; its
// contents count only after true.
bool DecodeBase64(std::string_view text, std::vector<uint8_t>& out) {
    // Four characters give three bytes: room for them all, cut to size at the end.
    out.resize(text.size() / 4 * 3 + 3);
    uint8_t* to = out.data();
    const char* at = text.data();
    const char* const end = at + text.size();
    uint32_t group = 0;
    int filled = 0;
    int padding = 0;
    while (at < end) {
        // Whole groups of four at a time until a blank, the padding or the end.
        if (filled == 0 && padding == 0) {
            while (end - at >= 4) {
                const int8_t a = kDecoding[uint8_t(at[0])], b = kDecoding[uint8_t(at[1])];
                const int8_t c = kDecoding[uint8_t(at[2])], d = kDecoding[uint8_t(at[3])];
                // The OR is negative as soon as one of the four is. `at` has not moved yet, so the
                // code below rereads them singly and decides between blank, '=' and error.
                if ((a | b | c | d) < 0)
                    break;
                const uint32_t whole =
                    uint32_t(a) << 18 | uint32_t(b) << 12 | uint32_t(c) << 6 | uint32_t(d);
                to[0] = uint8_t(whole >> 16);
                to[1] = uint8_t(whole >> 8);
                to[2] = uint8_t(whole);
                to += 3;
                at += 4;
            }
            if (at == end)
                break;
        }
        const char c = *at++;
        // Padding is only counted here; whether the count fits the last group is checked after the
        // loop.
        if (c == '=') {
            ++padding;
            continue;
        }
        const int8_t value = kDecoding[uint8_t(c)];
        if (value == kBlank)
            continue;
        if (value == kInvalid || padding > 0)
            return false; // a stray character, or data after the padding
        group = group << 6 | uint32_t(value);
        if (++filled == 4) {
            // "TWFu" has the values 19, 22, 5, 46, which join to 0x4D616E: the bytes of "Man".
            to[0] = uint8_t(group >> 16);
            to[1] = uint8_t(group >> 8);
            to[2] = uint8_t(group);
            to += 3;
            group = 0;
            filled = 0;
        }
    }
    // What is left: 2 or 3 characters (with or without their padding) give 1 or 2 bytes.
    if (filled == 1 || (padding > 0 && filled + padding != 4) || padding > 2)
        return false;
    // Two characters carry 12 bits, of which the low 4 are dropped: "TQ==" gives 19 << 6 | 16 =
    // 1232, and 1232 >> 4 = 77, 'M'.
    if (filled == 2)
        *to++ = uint8_t(group >> 4);
    if (filled == 3) {
        *to++ = uint8_t(group >> 10);
        *to++ = uint8_t(group >> 2);
    }
    out.resize(std::size_t(to - out.data()));
    return true;
}

std::string EncodeBase64(const uint8_t* data, std::size_t size) {
    std::string text;
    // Rounded up to whole groups, since padding fills the last one: 4 bytes take 8 characters.
    text.reserve((size + 2) / 3 * 4);
    std::size_t at = 0;
    for (; at + 3 <= size; at += 3) {
        const uint32_t group = uint32_t(data[at]) << 16 | uint32_t(data[at + 1]) << 8 | data[at + 2];
        for (int shift = 18; shift >= 0; shift -= 6)
            text += kAlphabet[group >> shift & 63];
    }
    if (size - at == 1) {
        const uint32_t group = uint32_t(data[at]) << 16;
        text += kAlphabet[group >> 18 & 63];
        text += kAlphabet[group >> 12 & 63];
        text += "==";
    } else if (size - at == 2) {
        const uint32_t group = uint32_t(data[at]) << 16 | uint32_t(data[at + 1]) << 8;
        text += kAlphabet[group >> 18 & 63];
        text += kAlphabet[group >> 12 & 63];
        text += kAlphabet[group >> 6 & 63];
        text += '=';
    }
    return text;
}

} // namespace brixa::base
