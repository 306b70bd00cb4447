#pragma once

#include "app/RecoveryFiles.h"
#include "app/RecoveryWriter.h"
#include "model/ProjectChanges.h"
#include "model/Workspace.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace brixa::app {

// The Preferences setting (base::Setting::RecoveryDelay) is the seconds
// after the last edit before a recovery copy is written; 0 turns copies off.
inline constexpr int kLongestRecoveryDelay = 3600;
// While editing goes on, a copy is written at least this often.
inline constexpr std::chrono::seconds kLongestWithoutRecoveryCopy{60};

// Keeps a recovery copy of the open map while it has unsaved changes, so a
// map survives the editor being killed, and offers the copies of editors
// that are gone at start-up. The caller's thread takes a snapshot of the map
// (io::MapSnapshot: no copy of the cells, so editing may go on at once) and
// a worker thread encodes and writes it, streamed like a save.
class CrashRecovery final : public model::ProjectChangeListener {
public:
    using Clock = std::chrono::steady_clock;

    explicit CrashRecovery(model::Workspace& workspace, std::string folder = RecoveryFolder(),
                           ProcessIdentity self = ThisProcess());
    ~CrashRecovery() override;
    CrashRecovery(const CrashRecovery&) = delete;
    CrashRecovery& operator=(const CrashRecovery&) = delete;

    // Seconds after the last edit; 0 switches copies off (and removes ours).
    void setDelay(int seconds);
    int delay() const { return delaySeconds_; }
    // The delay from the Preferences setting; tick reads it each time.
    void readDelaySetting();
    // For tests: where the time comes from.
    void setClock(std::function<Clock::time_point()> clock) { clock_ = std::move(clock); }

    // Called now and then (the window does every second and after each
    // command): writes a copy when one is due and removes ours once the map
    // has no unsaved changes left (saved, or another map opened). A write
    // that failed is tried again at each tick until one succeeds.
    void tick();
    // While copies cannot be written: what to tell the user, with the
    // reason; empty once a copy was written again or none is needed.
    const std::string& problem() const { return problem_; }
    // The same, short enough for the status bar: the headline and the
    // system's reason.
    const std::string& problemInBrief() const { return problemInBrief_; }
    // Takes the snapshot and queues its write now.
    void writeCopy();
    // The map's changes were given up (closed without saving): our copy goes.
    void discardCopy();
    // At start-up: offers, one after the other, every copy whose editor is no
    // longer running, until one is restored. Answered Later, a copy stays
    // for the next start. True when a copy was restored.
    bool offerLeftCopies();

    bool hasCopy() const { return hasCopy_; }
    const RecoveryCopy& ownCopy() const { return own_; }
    RecoveryWriter& writer() { return writer_; }

    void cellsChanged(const model::MapLayer&,
                      std::span<const model::CellEditGroup::SavedCell>) override {
        noteEdit();
    }
    void projectChanged() override { noteEdit(); }

private:
    void noteEdit();
    // Once the last write is done: keeps its failure, if any, in problem_.
    // False while it is still under way.
    bool readWriteResult();
    bool restore(const RecoveryCopy& copy);
    void removeCopy();

    model::Workspace& workspace_;
    std::string folder_;
    RecoveryCopy own_;
    RecoveryWriter writer_;
    std::function<Clock::time_point()> clock_ = [] { return Clock::now(); };
    int delaySeconds_ = 20;
    bool hasCopy_ = false;
    bool awaitingResult_ = false;
    bool writeFailed_ = false;
    std::string problem_;
    std::string problemInBrief_;
    // The first and the last edit that no copy holds yet.
    std::optional<Clock::time_point> firstEdit_;
    Clock::time_point lastEdit_;
};

} // namespace brixa::app
