#pragma once

#include "model/TileCell.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace brixa::model {

// A reader on another thread that sees a grid's cells as they were when it
// began, while the grid's own thread goes on changing them. The grid keeps
// a chunk as it was just before its first change, unless the reader is past
// that chunk already; so the memory kept is the chunks changed while the
// reader is under way, never a second grid.
class CellGridReading {
public:
    static constexpr std::size_t kChunkCells = std::size_t(1) << 16; // 512 KiB

    // `owner` keeps the cells alive for as long as the reading lasts.
    CellGridReading(std::shared_ptr<const void> owner, const TileCell* cells, std::size_t count);
    // Ends the reading (finish) if the reader has not.
    ~CellGridReading();
    CellGridReading(const CellGridReading&) = delete;
    CellGridReading& operator=(const CellGridReading&) = delete;

    // The grid's thread, before it changes the cell at `index` (or every cell).
    void keepChunkOf(std::size_t index);
    void keepAll();
    bool finished() const { return finished_.load(std::memory_order_acquire); }

    // The reader: the cells as they were, in runs of at most kChunkCells
    // from the first on, each handed to `use` once; then the reading ends.
    void readAll(const std::function<void(const TileCell* cells, std::size_t count)>& use);
    void finish() { finished_.store(true, std::memory_order_release); }

    std::size_t count() const { return count_; }

private:
    enum State : uint8_t { Unread, Reading, Read, Kept };
    void keepChunk(std::size_t chunk);
    std::size_t chunkSize(std::size_t chunk) const;

    std::shared_ptr<const void> owner_;
    const TileCell* cells_;
    std::size_t count_;
    std::size_t chunks_;
    std::unique_ptr<std::atomic<uint8_t>[]> states_;
    // Written by the grid's thread before the chunk's state becomes Kept;
    // then the reader's alone.
    std::unique_ptr<std::unique_ptr<TileCell[]>[]> kept_;
    std::atomic<bool> finished_{false};
};

// A layer's cells, row-major: an array of TileCell that can be read on
// another thread while it is edited (CellGridReading). Reading through a
// const grid costs nothing extra; every way to change a cell (a non-const
// operator[] or get()) first lets the readers keep what they still need.
class CellGrid {
public:
    CellGrid() = default;
    CellGrid(std::nullptr_t) {}
    // Takes the array over (null stays empty).
    CellGrid(std::unique_ptr<TileCell[]> cells);
    CellGrid(CellGrid&& other) noexcept { *this = std::move(other); }
    CellGrid& operator=(CellGrid&& other) noexcept;
    CellGrid(const CellGrid&) = delete;
    CellGrid& operator=(const CellGrid&) = delete;

    explicit operator bool() const { return cells_ != nullptr; }
    friend bool operator==(const CellGrid& grid, std::nullptr_t) { return !grid; }
    const TileCell& operator[](std::size_t index) const { return cells_[index]; }
    TileCell& operator[](std::size_t index) {
        if (!readings_.empty()) [[unlikely]]
            aboutToChange(index);
        return cells_[index];
    }
    const TileCell* get() const { return cells_; }
    // The caller may change any cell: the readers keep every chunk first.
    TileCell* get();
    void reset() { *this = CellGrid(); }

    // A reading of the first `count` cells as they are now. The reading owns
    // a share of the cells, so replacing or dropping the grid leaves it
    // intact. Called on the grid's thread; empty grids give null.
    std::shared_ptr<CellGridReading> startReading(std::size_t count);

private:
    // Every reading still under way gets the chunk of `index` (or, with
    // kAll, every chunk) kept.
    static constexpr std::size_t kAll = ~std::size_t(0);
    void aboutToChange(std::size_t index);

    // Shared with the readings, which keep the cells alive.
    std::shared_ptr<TileCell[]> owner_;
    TileCell* cells_ = nullptr;
    // The readings under way; only the grid's thread touches the list.
    std::vector<std::weak_ptr<CellGridReading>> readings_;
};

} // namespace brixa::model
