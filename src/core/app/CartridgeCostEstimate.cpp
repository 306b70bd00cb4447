/*
 * Costs a map on a worker thread that sleeps until start() leaves a job or the destructor sets
 * stopping_. One mutex guards the waiting job, the newest number, the result and the stop flag,
 * while gathering, costing and the callback run outside it.
 */
#include "app/CartridgeCostEstimate.h"

namespace brixa::app {

// worker_ is the last member declared, so the mutex and condition exist before the thread uses
// them.
CartridgeCostEstimate::CartridgeCostEstimate() : worker_([this] { work(); }) {}

CartridgeCostEstimate::~CartridgeCostEstimate() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        waiting_.reset();
    }
    wake_.notify_one();
    worker_.join();
}

void CartridgeCostEstimate::start(const model::MapProject& project,
                                  const model::TilesetRegistry& registry,
                                  const exporting::ExportOptions& options, compress::Choice choice,
                                  std::function<void()> done) {
    Job job{0, exporting::GatherCartridgeAssets(project, registry, options), choice,
            std::move(done)};
    {
        std::lock_guard lock(mutex_);
        job.number = ++newest_;
        latest_.reset();
        waiting_ = std::move(job);
    }
    wake_.notify_one();
}

std::optional<exporting::CartridgeCost> CartridgeCostEstimate::latest() const {
    std::lock_guard lock(mutex_);
    return latest_;
}

void CartridgeCostEstimate::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || waiting_; });
            if (stopping_)
                return;
            job = std::move(*waiting_);
            waiting_.reset();
        }
        exporting::CartridgeCost cost = exporting::CostOnCartridge(job.assets, job.choice);
        {
            std::lock_guard lock(mutex_);
            // With job 1 under way, a second start makes newest_ 2, so job 1's figures are dropped
            // and its callback is not called.
            if (job.number != newest_)
                continue;
            latest_ = std::move(cost);
        }
        // Called after the lock is released, so the callback may call latest() without deadlock.
        if (job.done)
            job.done();
    }
}

} // namespace brixa::app
