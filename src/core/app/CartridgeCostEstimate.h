#pragma once

#include "export/CartridgeCost.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace brixa::app {

// The map's cost on the cartridge, worked out on a thread of its own:
// compressing every asset of a large map takes too long to do on the
// window's thread after each edit. start() gathers the map's data (quick)
// and hands it to the worker; a start while the worker is busy replaces any
// job still waiting, so only the newest map is costed after a burst.
class CartridgeCostEstimate {
public:
    CartridgeCostEstimate();
    // Waits for the job under way, if any.
    ~CartridgeCostEstimate();
    CartridgeCostEstimate(const CartridgeCostEstimate&) = delete;
    CartridgeCostEstimate& operator=(const CartridgeCostEstimate&) = delete;

    // Costs the map as it is now with `choice`. `done` is called on the
    // worker's thread once the figures of this start (not of an older one)
    // are ready.
    void start(const model::MapProject& project, const model::TilesetRegistry& registry,
               const exporting::ExportOptions& options, compress::Choice choice,
               std::function<void()> done);

    // The figures of the newest start, once they are ready.
    std::optional<exporting::CartridgeCost> latest() const;

private:
    struct Job {
        uint64_t number = 0;
        std::vector<exporting::CartridgeAsset> assets;
        compress::Choice choice = compress::Choice::None;
        std::function<void()> done;
    };

    void work();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Job> waiting_;
    uint64_t newest_ = 0;
    std::optional<exporting::CartridgeCost> latest_;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace brixa::app
