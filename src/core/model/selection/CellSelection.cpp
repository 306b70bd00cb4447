/*
 * Packs a grid of cells into 64-bit words, a row at a time, and edits and queries it by whole
 * words where it can. Column x of a row is bit x % 64 of that row's word x / 64. Bits past the
 * last column stay zero: set() and applyRect() stop at the grid's edge, while selectAll() and
 * invert() end with trimRows(). empty(), count() and bounds() read whole words and rely on that.
 */
#include "model/selection/CellSelection.h"

#include <algorithm>
#include <bit>

namespace brixa::model {

namespace {

// Bits first..last (inclusive) of a word.
uint64_t bitRange(int first, int last) {
    // Shifting a 64-bit value by 64 is undefined, so a last bit of 63 takes the all-ones value
    // instead. For 2..4, 0b11111 without 0b11 leaves 0b11100.
    const uint64_t upTo = last >= 63 ? ~uint64_t(0) : (uint64_t(1) << (last + 1)) - 1;
    return upTo & ~((uint64_t(1) << first) - 1);
}

} // namespace

void CellSelection::reset(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // Rounds up: 65 columns take two words a row, and 63 bits of the second belong to no cell.
    stride_ = (width_ + 63) / 64;
    words_.assign(std::size_t(stride_) * std::size_t(height_), 0);
}

void CellSelection::set(int x, int y, bool selected) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    const uint64_t bit = uint64_t(1) << (unsigned(x) & 63u);
    uint64_t& word = words_[wordIndex(x, y)];
    word = selected ? word | bit : word & ~bit;
}

bool CellSelection::empty() const {
    return std::all_of(words_.begin(), words_.end(), [](uint64_t w) { return w == 0; });
}

std::size_t CellSelection::count() const {
    std::size_t total = 0;
    for (uint64_t word : words_)
        total += std::size_t(std::popcount(word));
    return total;
}

std::optional<CellRect> CellSelection::bounds() const {
    int left = width_, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < height_; ++y) {
        const uint64_t* words = row(y);
        int first = 0;
        while (first < stride_ && words[first] == 0)
            ++first;
        if (first == stride_)
            continue;
        // The scan from the left found a nonzero word, so this one stops there at the latest and
        // needs no bound check.
        int last = stride_ - 1;
        while (words[last] == 0)
            --last;
        left = std::min(left, first * 64 + std::countr_zero(words[first]));
        // With bit 5 the highest set in word 1, 58 zeros lie above it and the column is 64 + 63 -
        // 58 = 69.
        right = std::max(right, last * 64 + 63 - std::countl_zero(words[last]));
        if (top < 0)
            top = y;
        bottom = y;
    }
    if (top < 0)
        return std::nullopt;
    return CellRect{left, top, right - left + 1, bottom - top + 1};
}

void CellSelection::applyRect(const CellRect& rect, bool selected) {
    const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
    // x1 and y1 are the last column and row covered, so a rectangle without width or height ends
    // before it starts and changes nothing.
    const int x1 = std::min(rect.x + rect.width, width_) - 1;
    const int y1 = std::min(rect.y + rect.height, height_) - 1;
    if (x0 > x1 || y0 > y1)
        return;
    for (int y = y0; y <= y1; ++y) {
        uint64_t* words = words_.data() + std::size_t(y) * std::size_t(stride_);
        for (int w = x0 >> 6; w <= x1 >> 6; ++w) {
            // Columns 60 to 70 touch two words: bits 60..63 of word 0, then bits 0..6 of word 1.
            const int first = std::max(x0 - w * 64, 0);
            const int last = std::min(x1 - w * 64, 63);
            const uint64_t bits = bitRange(first, last);
            words[w] = selected ? words[w] | bits : words[w] & ~bits;
        }
    }
}

void CellSelection::addRect(const CellRect& rect) {
    applyRect(rect, true);
}

void CellSelection::subtractRect(const CellRect& rect) {
    applyRect(rect, false);
}

void CellSelection::selectAll() {
    std::fill(words_.begin(), words_.end(), ~uint64_t(0));
    trimRows();
}

void CellSelection::clear() {
    std::fill(words_.begin(), words_.end(), uint64_t(0));
}

void CellSelection::invert() {
    for (uint64_t& word : words_)
        word = ~word;
    trimRows();
}

void CellSelection::unite(const CellSelection& other) {
    if (other.width_ != width_ || other.height_ != height_)
        return;
    for (std::size_t i = 0; i < words_.size(); ++i)
        words_[i] |= other.words_[i];
}

void CellSelection::subtract(const CellSelection& other) {
    if (other.width_ != width_ || other.height_ != height_)
        return;
    for (std::size_t i = 0; i < words_.size(); ++i)
        words_[i] &= ~other.words_[i];
}

void CellSelection::trimRows() {
    const int spare = stride_ * 64 - width_;
    if (spare == 0)
        return;
    // With 70 columns the stride is 2 and 58 bits are spare, so bits 0..5 of the last word are
    // kept. A width of 0 has no spare bits and has returned already.
    const uint64_t keep = bitRange(0, 63 - spare);
    for (int y = 0; y < height_; ++y)
        words_[std::size_t(y) * std::size_t(stride_) + std::size_t(stride_ - 1)] &= keep;
}

} // namespace brixa::model
