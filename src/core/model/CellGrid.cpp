/*
 * Lets one thread read a grid's cells as they were while the grid's own thread edits them.
 * startReading() lists a reading, and non-const access then goes through aboutToChange(), which
 * has each live reading copy the chunk at risk. An atomic state per chunk settles who claims it:
 * Unread becomes Kept, or Reading and then Read.
 */
#include "model/CellGrid.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <utility>

namespace brixa::model {

CellGridReading::CellGridReading(std::shared_ptr<const void> owner, const TileCell* cells,
                                 std::size_t count)
    : owner_(std::move(owner)), cells_(cells), count_(count), chunks_((count + kChunkCells - 1) / kChunkCells),
      states_(new std::atomic<uint8_t>[chunks_]), kept_(new std::unique_ptr<TileCell[]>[chunks_]) {
    for (std::size_t chunk = 0; chunk < chunks_; ++chunk)
        states_[chunk].store(Unread, std::memory_order_relaxed);
}

CellGridReading::~CellGridReading() {
    finish();
}

// With 65537 cells the constructor's rounding up gives two chunks, of 65536 cells and 1. `chunk`
// must be below chunks_, or the subtraction can wrap.
std::size_t CellGridReading::chunkSize(std::size_t chunk) const {
    return std::min(kChunkCells, count_ - chunk * kChunkCells);
}

void CellGridReading::keepChunkOf(std::size_t index) {
    if (index < count_ && !finished())
        keepChunk(index / kChunkCells);
}

void CellGridReading::keepAll() {
    for (std::size_t chunk = 0; chunk < chunks_ && !finished(); ++chunk)
        keepChunk(chunk);
}

// Both threads may copy from the chunk at once (reading only); whoever
// claims it first decides whether the reader takes the live cells or the
// kept ones. While the reader copies the live cells the change waits: a
// copy of one chunk.
void CellGridReading::keepChunk(std::size_t chunk) {
    uint8_t state = states_[chunk].load(std::memory_order_acquire);
    if (state == Unread) {
        const std::size_t size = chunkSize(chunk);
        kept_[chunk].reset(new TileCell[size]);
        std::memcpy(kept_[chunk].get(), cells_ + chunk * kChunkCells, size * sizeof(TileCell));
        // Release order makes the copy visible to a reader that then finds Kept. On failure
        // `state` receives the reader's value, which the loop below tests.
        if (states_[chunk].compare_exchange_strong(state, Kept, std::memory_order_acq_rel,
                                                   std::memory_order_acquire))
            return;
        kept_[chunk].reset(); // the reader came first
    }
    while (state == Reading) {
        std::this_thread::yield();
        state = states_[chunk].load(std::memory_order_acquire);
    }
}

void CellGridReading::readAll(
    const std::function<void(const TileCell* cells, std::size_t count)>& use) {
    std::unique_ptr<TileCell[]> live;
    for (std::size_t chunk = 0; chunk < chunks_; ++chunk) {
        const std::size_t size = chunkSize(chunk);
        uint8_t state = Unread;
        if (states_[chunk].compare_exchange_strong(state, Reading, std::memory_order_acq_rel,
                                                   std::memory_order_acquire)) {
            if (!live)
                live.reset(new TileCell[std::min(kChunkCells, count_)]);
            std::memcpy(live.get(), cells_ + chunk * kChunkCells, size * sizeof(TileCell));
            // Set before use() runs, so a slow callback works on the private copy and does not
            // hold up the editing thread.
            states_[chunk].store(Read, std::memory_order_release);
            use(live.get(), size);
        } else {
            // A failed claim means Kept only as long as readAll() runs once per reading.
            use(kept_[chunk].get(), size);
            kept_[chunk].reset();
        }
    }
    finish();
}

CellGrid::CellGrid(std::unique_ptr<TileCell[]> cells)
    : owner_(std::move(cells)), cells_(owner_.get()) {}

CellGrid& CellGrid::operator=(CellGrid&& other) noexcept {
    if (this == &other)
        return *this;
    owner_ = std::move(other.owner_);
    // A raw pointer does not clear itself when moved, and the emptied grid would still test as
    // filled.
    cells_ = std::exchange(other.cells_, nullptr);
    readings_ = std::move(other.readings_);
    other.readings_.clear();
    return *this;
}

TileCell* CellGrid::get() {
    // Chunks are kept at this call, not at later writes, so a pointer fetched before
    // startReading() must not be written through during that reading.
    if (!readings_.empty())
        aboutToChange(kAll);
    return cells_;
}

std::shared_ptr<CellGridReading> CellGrid::startReading(std::size_t count) {
    if (!cells_)
        return nullptr;
    // `count` must not exceed the array's length, which the grid does not store.
    auto reading = std::make_shared<CellGridReading>(owner_, cells_, count);
    readings_.push_back(reading);
    return reading;
}

void CellGrid::aboutToChange(std::size_t index) {
    for (auto at = readings_.begin(); at != readings_.end();) {
        const std::shared_ptr<CellGridReading> reading = at->lock();
        // Dropping ended readings empties the list again, which spares later accesses this call.
        if (!reading || reading->finished()) {
            at = readings_.erase(at);
            continue;
        }
        if (index == kAll)
            reading->keepAll();
        else
            reading->keepChunkOf(index);
        ++at;
    }
}

} // namespace brixa::model
