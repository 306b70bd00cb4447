/*
 * Encodes and decodes BIOS run-length streams. The encoder makes one forward pass that prices the
 * cheapest encoding of each prefix, walks the recorded block starts back from the end, then writes
 * the blocks in order. Two sliding minima, one per block kind, keep that pass linear in the input
 * size. The decoder builds its result aside and hands it over only once it has all the bytes the
 * header claims.
 */
#include "compress/Rle.h"

#include "compress/StreamHeader.h"

#include <algorithm>
#include <deque>

namespace brixa::compress {

namespace {

// The smallest value of f(j) over a window of j that only moves forward.
class SlidingMinimum {
public:
    template <typename F> void push(std::size_t j, F value) {
        // An older index with an equal or larger value leaves the window sooner than j, so it can
        // never win again. What stays rises in value from front to back, and on a tie the later
        // index is kept.
        while (!order_.empty() && value(order_.back()) >= value(j))
            order_.pop_back();
        order_.push_back(j);
    }
    void dropBefore(std::size_t first) {
        while (!order_.empty() && order_.front() < first)
            order_.pop_front();
    }
    void clear() { order_.clear(); }
    // Needs a non-empty queue. The encoder pushes just before it asks, and the pushed index always
    // lies inside the window it then trims to.
    std::size_t front() const { return order_.front(); }

private:
    std::deque<std::size_t> order_;
};

} // namespace

std::vector<uint8_t> EncodeRle(const uint8_t* data, std::size_t size) {
    // best[i]: fewest bytes for the first i input bytes; start[i] and run[i]:
    // where the last block of that encoding starts and whether it is a run.
    std::vector<int64_t> best(size + 1, 0);
    std::vector<std::size_t> start(size + 1, 0);
    std::vector<uint8_t> run(size + 1, 0);
    // A literal block j..i costs best[j] + 1 + (i - j): the smallest
    // best[j] - j wins. A run j..i costs best[j] + 2.
    const auto literalKey = [&](std::size_t j) { return best[j] - int64_t(j); };
    const auto runKey = [&](std::size_t j) { return best[j]; };
    SlidingMinimum literals;
    SlidingMinimum runs;
    std::size_t runStart = 0; // where the run of equal bytes ending at i - 1 begins
    for (std::size_t i = 1; i <= size; ++i) {
        // A changed byte ends the run, so no earlier start can serve a run that ends at i.
        if (i >= 2 && data[i - 1] != data[i - 2]) {
            runStart = i - 1;
            runs.clear();
        }
        literals.push(i - 1, literalKey);
        literals.dropBefore(i > kRleMaxLiterals ? i - kRleMaxLiterals : 0);
        // The key can be negative, hence the signed type: 130 equal bytes cost 2, which gives
        // position 130 the key -128.
        best[i] = literalKey(literals.front()) + int64_t(i) + 1;
        start[i] = literals.front();
        run[i] = 0;
        if (i >= runStart + kRleMinRun) {
            runs.push(i - kRleMinRun, runKey);
            runs.dropBefore(std::max(runStart, i > kRleMaxRun ? i - kRleMaxRun : 0));
            // On equal cost the run wins. For AAABB the prefix AAA costs 2 as a run instead of 4
            // as literals, and the two B add 1 + 2, so best[5] is 5.
            if (runKey(runs.front()) + 2 <= best[i]) {
                best[i] = runKey(runs.front()) + 2;
                start[i] = runs.front();
                run[i] = 1;
            }
        }
    }
    std::vector<std::size_t> cuts;
    // Each start is the end of the block before it, so the walk reaches 0; an empty input gives no
    // cuts and only the header is written.
    for (std::size_t i = size; i > 0; i = start[i])
        cuts.push_back(i);
    std::reverse(cuts.begin(), cuts.end());

    std::vector<uint8_t> out;
    out.reserve(4 + std::size_t(best[size]) + 4);
    WriteStreamHeader(out, kTypeRle, size);
    std::size_t from = 0;
    for (const std::size_t to : cuts) {
        const std::size_t count = to - from;
        if (run[to]) {
            // Lengths 3 to 130 become flags 0x80 to 0xFF; literal lengths 1 to 128 become 0x00 to
            // 0x7F below.
            out.push_back(uint8_t(0x80 | (count - kRleMinRun)));
            out.push_back(data[from]);
        } else {
            out.push_back(uint8_t(count - 1));
            out.insert(out.end(), data + from, data + to);
        }
        from = to;
    }
    PadToWord(out);
    return out;
}

bool DecodeRle(const uint8_t* stream, std::size_t length, std::vector<uint8_t>& out,
               std::string& message) {
    out.clear();
    StreamHeader header;
    if (!ReadStreamHeader(stream, length, header, message))
        return false;
    if (header.type != kTypeRle) {
        message =
            "The data is not RLE compressed (its type byte is " + TypeByteText(header.type) + ").";
        return false;
    }
    std::vector<uint8_t> result;
    // Two stream bytes yield at most 130, or 65 each, so a short stream with a huge claimed size
    // does not reserve that size.
    result.reserve(std::min(header.size, length * 65));
    std::size_t at = 4;
    while (result.size() < header.size) {
        if (at >= length) {
            message = EndsEarlyMessage("RLE", result.size(), header.size);
            return false;
        }
        const uint8_t flag = stream[at++];
        const std::size_t room = header.size - result.size();
        if (flag & 0x80) {
            if (at >= length) {
                message = EndsEarlyMessage("RLE", result.size(), header.size);
                return false;
            }
            const std::size_t count = std::min<std::size_t>((flag & 0x7F) + kRleMinRun, room);
            result.insert(result.end(), count, stream[at++]);
        } else {
            const std::size_t count = std::size_t(flag & 0x7F) + 1;
            const std::size_t present = std::min(count, length - at);
            const std::size_t taken = std::min(present, room);
            result.insert(result.end(), stream + at, stream + at + taken);
            // A cut-off literal block fails only if output is still owed: with 5 bytes announced,
            // 3 present and room for 2, the decode succeeds.
            if (present < count && taken < room) {
                message = EndsEarlyMessage("RLE", result.size(), header.size);
                return false;
            }
            at += present;
        }
    }
    out = std::move(result);
    return true;
}

} // namespace brixa::compress
