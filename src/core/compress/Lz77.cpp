#include "compress/Lz77.h"

#include "compress/StreamHeader.h"

#include <algorithm>
#include <array>
#include <limits>

namespace brixa::compress {

namespace {

constexpr int kMaxHashBits = 16;
constexpr std::size_t kWindowMask = kLz77Window - 1;
// Every reference this long or longer starts with the same bytes, so it is
// on the chain of positions whose first kLongKey bytes hash alike; shorter
// ones are looked for on the chain of the first three bytes. On data of few
// byte values (a two-colour font) the short chain holds nearly the whole
// window, but a walk along it ends at the first reference of kLongKey - 1
// bytes, which comes soon there.
constexpr std::size_t kLongKey = 6;

// A table about twice the input's size, so small assets (a palette, a
// few tiles) are not slowed down by clearing one made for megabytes.
int hashBitsFor(std::size_t size) {
    int bits = 8;
    while (bits < kMaxHashBits && (std::size_t(1) << bits) < size * 2)
        ++bits;
    return bits;
}

// The positions in the window whose first `keyBytes` bytes hash alike,
// newest first.
class HashChains {
public:
    HashChains(std::size_t size, std::size_t keyBytes)
        : keyBytes_(keyBytes), bits_(hashBitsFor(size)), head_(std::size_t(1) << bits_, -1),
          previous_(std::min(size, kLz77Window)) {}

    uint32_t hash(const uint8_t* at) const {
        uint32_t key = 0;
        for (std::size_t i = 0; i < keyBytes_; ++i)
            key = key * 0x9E3779B1u + at[i] + 1;
        return (key * 2654435761u) >> (32 - bits_);
    }
    int32_t newest(uint32_t hash) const { return head_[hash]; }
    // Only positions already added are ever asked for.
    int32_t before(int32_t position) const {
        return previous_[std::size_t(position) & kWindowMask];
    }
    void add(std::size_t position, uint32_t hash) {
        previous_[position & kWindowMask] = head_[hash];
        head_[hash] = int32_t(position);
    }

private:
    std::size_t keyBytes_;
    int bits_;
    std::vector<int32_t> head_;
    std::vector<int32_t> previous_;
};

// The longest reference at every position (length 0 when none reaches the
// minimum) and its distance. Any shorter length at the same distance is a
// reference too, so this is all the parse needs.
struct Matches {
    std::vector<uint8_t> length;
    std::vector<uint16_t> distance;
};

struct Match {
    std::size_t length = 0;
    std::size_t distance = 0;
};

// Walks one chain from `first` for the longest reference at `i`, up to
// `enough` bytes (the walk stops there), improving on `best`.
void walkChain(const HashChains& chains, int32_t first, const uint8_t* data, std::size_t i,
               std::size_t limit, std::size_t enough, std::size_t minDistance, Match& best) {
    const uint8_t* here = data + i;
    for (int32_t candidate = first; candidate >= 0 && best.length < enough;
         candidate = chains.before(candidate)) {
        const std::size_t distance = i - std::size_t(candidate);
        if (distance > kLz77Window)
            break;
        if (distance < minDistance)
            continue;
        const uint8_t* from = data + candidate;
        // A candidate can only beat the best by matching its next byte.
        if (best.length >= kLz77MinMatch && from[best.length] != here[best.length])
            continue;
        std::size_t length = 0;
        while (length < limit && from[length] == here[length])
            ++length;
        if (length > best.length)
            best = {length, distance};
    }
}

Matches findMatches(const uint8_t* data, std::size_t size, bool vramSafe) {
    Matches matches;
    matches.length.assign(size, 0);
    matches.distance.assign(size, 0);
    if (size < kLz77MinMatch)
        return matches;
    HashChains shortKeys(size, kLz77MinMatch);
    HashChains longKeys(size, kLongKey);
    const std::size_t minDistance = vramSafe ? 2 : 1;
    for (std::size_t i = 0; i + kLz77MinMatch <= size; ++i) {
        const std::size_t limit = std::min(kLz77MaxMatch, size - i);
        const bool longKey = i + kLongKey <= size;
        const uint32_t shortHash = shortKeys.hash(data + i);
        const uint32_t longHash = longKey ? longKeys.hash(data + i) : 0;
        Match best;
        if (longKey)
            walkChain(longKeys, longKeys.newest(longHash), data, i, limit, limit, minDistance,
                      best);
        if (best.length < kLongKey)
            walkChain(shortKeys, shortKeys.newest(shortHash), data, i, limit,
                      std::min(limit, kLongKey - 1), minDistance, best);
        if (best.length >= kLz77MinMatch) {
            matches.length[i] = uint8_t(best.length);
            matches.distance[i] = uint16_t(best.distance);
        }
        shortKeys.add(i, shortHash);
        if (longKey)
            longKeys.add(i, longHash);
    }
    return matches;
}

// Shortest parse by dynamic programming over (position, tokens so far mod 8):
// a token that opens a group of eight pays for its flag byte, so the exact
// output size of every parse is counted. Returns the token lengths in order
// (1 = literal).
std::vector<uint8_t> shortestParse(const Matches& matches, std::size_t size) {
    constexpr int kStates = 8;
    constexpr std::size_t kRing = 32; // > the longest step, a power of two
    constexpr int32_t kUnreached = std::numeric_limits<int32_t>::max() / 2;
    std::array<std::array<int32_t, kStates>, kRing> cost;
    for (auto& row : cost)
        row.fill(kUnreached);
    cost[0][0] = 0;
    // The length of the last token on the best way into each state.
    std::vector<uint8_t> step((size + 1) * kStates, 0);
    for (std::size_t i = 0; i < size; ++i) {
        std::array<int32_t, kStates>& here = cost[i & (kRing - 1)];
        // Cost after one more token, indexed by the state it leads to.
        std::array<int32_t, kStates> after;
        for (int k = 0; k < kStates; ++k)
            after[(k + 1) % kStates] = here[k] + (k == 0 ? 1 : 0);
        here.fill(kUnreached);
        const auto relax = [&](std::size_t length, int32_t tokenBytes) {
            std::array<int32_t, kStates>& there = cost[(i + length) & (kRing - 1)];
            uint8_t* choice = step.data() + (i + length) * kStates;
            for (int k = 0; k < kStates; ++k) {
                const int32_t candidate = after[k] + tokenBytes;
                if (candidate < there[k]) {
                    there[k] = candidate;
                    choice[k] = uint8_t(length);
                }
            }
        };
        relax(1, 1);
        for (std::size_t length = kLz77MinMatch; length <= matches.length[i]; ++length)
            relax(length, 2);
    }
    const std::array<int32_t, kStates>& end = cost[size & (kRing - 1)];
    int state = int(std::min_element(end.begin(), end.end()) - end.begin());
    std::vector<uint8_t> tokens;
    for (std::size_t position = size; position > 0;) {
        const uint8_t length = step[position * kStates + std::size_t(state)];
        tokens.push_back(length);
        position -= length;
        state = (state + kStates - 1) % kStates;
    }
    std::reverse(tokens.begin(), tokens.end());
    return tokens;
}

} // namespace

std::vector<uint8_t> EncodeLz77(const uint8_t* data, std::size_t size, bool vramSafe) {
    const Matches matches = findMatches(data, size, vramSafe);
    const std::vector<uint8_t> tokens = shortestParse(matches, size);
    std::vector<uint8_t> out;
    out.reserve(4 + size + size / 8 + 4);
    WriteStreamHeader(out, kTypeLz77, size);
    std::size_t flagAt = 0;
    std::size_t position = 0;
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        if (t % 8 == 0) {
            flagAt = out.size();
            out.push_back(0);
        }
        const std::size_t length = tokens[t];
        if (length == 1) {
            out.push_back(data[position]);
        } else {
            const std::size_t field = matches.distance[position] - 1u;
            out[flagAt] |= uint8_t(0x80 >> (t % 8));
            out.push_back(uint8_t((length - kLz77MinMatch) << 4 | field >> 8));
            out.push_back(uint8_t(field));
        }
        position += length;
    }
    PadToWord(out);
    return out;
}

bool DecodeLz77(const uint8_t* stream, std::size_t length, std::vector<uint8_t>& out,
                std::string& message) {
    out.clear();
    StreamHeader header;
    if (!ReadStreamHeader(stream, length, header, message))
        return false;
    if (header.type != kTypeLz77) {
        message =
            "The data is not LZ77 compressed (its type byte is " + TypeByteText(header.type) + ").";
        return false;
    }
    std::vector<uint8_t> result;
    result.reserve(std::min(header.size, length * 9));
    std::size_t at = 4;
    while (result.size() < header.size) {
        if (at >= length) {
            message = EndsEarlyMessage("LZ77", result.size(), header.size);
            return false;
        }
        const uint8_t flags = stream[at++];
        for (int bit = 7; bit >= 0 && result.size() < header.size; --bit) {
            if (!(flags >> bit & 1)) {
                if (at >= length) {
                    message = EndsEarlyMessage("LZ77", result.size(), header.size);
                    return false;
                }
                result.push_back(stream[at++]);
                continue;
            }
            if (length - at < 2) {
                message = EndsEarlyMessage("LZ77", result.size(), header.size);
                return false;
            }
            const std::size_t count = (stream[at] >> 4) + kLz77MinMatch;
            const std::size_t distance = (std::size_t(stream[at] & 0x0F) << 8 | stream[at + 1]) + 1;
            if (distance > result.size()) {
                message = "The LZ77 data refers " + std::to_string(distance) +
                          " bytes back at byte " + std::to_string(result.size()) +
                          " of its output, before the start.";
                return false;
            }
            at += 2;
            for (std::size_t n = 0; n < count && result.size() < header.size; ++n)
                result.push_back(result[result.size() - distance]);
        }
    }
    out = std::move(result);
    return true;
}

} // namespace brixa::compress
