#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace brixa::model {

// A rectangle of cells: left column, top row, width and height.
struct CellRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const CellRect&, const CellRect&) = default;
};

// A set of cells of a map, of any shape: one bit per cell, rows of 64-bit
// words, so selecting every cell of a 1024 x 1024 layer touches 128 KiB.
class CellSelection {
public:
    CellSelection() = default;
    CellSelection(int width, int height) { reset(width, height); }

    // Empties the set and gives it a grid of width x height cells.
    void reset(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    bool contains(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_)
            return false;
        return (words_[wordIndex(x, y)] >> (unsigned(x) & 63u)) & 1u;
    }
    void set(int x, int y, bool selected);
    bool empty() const;
    std::size_t count() const;
    // The smallest rectangle holding every selected cell; none when empty.
    std::optional<CellRect> bounds() const;

    // Cells outside the grid are left out.
    void addRect(const CellRect& rect);
    void subtractRect(const CellRect& rect);
    void selectAll();
    void clear();
    void invert();
    // Set operations with a selection of the same grid size.
    void unite(const CellSelection& other);
    void subtract(const CellSelection& other);

    // The words of row y, wordsPerRow() of them; bit x % 64 of word x / 64.
    const uint64_t* row(int y) const { return words_.data() + std::size_t(y) * stride_; }
    int wordsPerRow() const { return stride_; }

    friend bool operator==(const CellSelection&, const CellSelection&) = default;

private:
    std::size_t wordIndex(int x, int y) const {
        return std::size_t(y) * std::size_t(stride_) + std::size_t(x >> 6);
    }
    void applyRect(const CellRect& rect, bool selected);
    // Clears the bits past the last column, which no cell owns.
    void trimRows();

    int width_ = 0;
    int height_ = 0;
    int stride_ = 0;
    std::vector<uint64_t> words_;
};

} // namespace brixa::model
