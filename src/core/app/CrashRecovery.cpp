#include "app/CrashRecovery.h"

#include "app/MapFileCommands.h"
#include "base/SettingsTable.h"
#include "io/MapSnapshot.h"

#include <algorithm>
#include <ctime>

namespace brixa::app {

namespace {

std::string mapNameOf(const RecoveryRecord& record) {
    return record.mapPath.empty() ? std::string("a map that was never saved") : record.mapPath;
}

} // namespace

CrashRecovery::CrashRecovery(model::Workspace& workspace, std::string folder, ProcessIdentity self)
    : workspace_(workspace), folder_(std::move(folder)), own_(RecoveryCopyOf(folder_, self)) {
    workspace_.changes.addListener(this);
}

CrashRecovery::~CrashRecovery() {
    workspace_.changes.removeListener(this);
}

void CrashRecovery::setDelay(int seconds) {
    // Out-of-range values are pulled in: -5 becomes 0 and so turns copies off, 5000 becomes 3600.
    delaySeconds_ = std::clamp(seconds, 0, kLongestRecoveryDelay);
    if (delaySeconds_ == 0 && hasCopy_)
        removeCopy();
}

void CrashRecovery::readDelaySetting() {
    setDelay(base::ReadSettingInt(workspace_.settings, base::Setting::RecoveryDelay));
}

void CrashRecovery::noteEdit() {
    const Clock::time_point now = clock_();
    lastEdit_ = now;
    // Only the first edit since the last copy sets this, so steady editing cannot push back the
    // longest wait.
    if (!firstEdit_)
        firstEdit_ = now;
}

bool CrashRecovery::readWriteResult() {
    if (!awaitingResult_)
        return true;
    if (!writer_.idle())
        return false;
    awaitingResult_ = false;
    const std::string failure = writer_.lastFailure();
    writeFailed_ = !failure.empty();
    if (failure.empty()) {
        problem_.clear();
        problemInBrief_.clear();
        return true;
    }
    problem_ = "Recovery copies cannot be written (" + failure +
               "): a crash now would lose the unsaved changes. Brixa tries again every second.";
    // The system's reason comes last in the writer's message.
    const std::size_t reason = failure.rfind(": ");
    problemInBrief_ = "Recovery copies cannot be written" +
                      (reason == std::string::npos ? std::string() : failure.substr(reason));
    return true;
}

void CrashRecovery::tick() {
    readDelaySetting();
    const model::MapProject& project = workspace_.project;
    if (!project.modified || !project.firstLayer || delaySeconds_ == 0) {
        // Nothing to keep safe, so nothing to warn about.
        writeFailed_ = false;
        problem_.clear();
        problemInBrief_.clear();
    }
    if (!project.modified || !project.firstLayer) {
        if (hasCopy_)
            removeCopy();
        firstEdit_.reset();
        return;
    }
    if (delaySeconds_ == 0)
        return;
    // One write at a time: the next waits for the result of the last.
    if (!readWriteResult())
        return;
    if (writeFailed_) {
        writeCopy();
        return;
    }
    const Clock::time_point now = clock_();
    // Changed without a word to the listeners: counts as an edit now.
    if (!firstEdit_ && !hasCopy_) {
        firstEdit_ = now;
        lastEdit_ = now;
    }
    if (!firstEdit_)
        return;
    if (now - lastEdit_ >= std::chrono::seconds(delaySeconds_) ||
        now - *firstEdit_ >= kLongestWithoutRecoveryCopy)
        writeCopy();
}

void CrashRecovery::writeCopy() {
    RecoveryCopy copy = own_;
    copy.record.mapPath = workspace_.project.path;
    copy.record.savedAt = int64_t(std::time(nullptr));
    auto snapshot = std::make_shared<io::MapSnapshot>(workspace_.project, workspace_.registry);
    writer_.write(copy, [snapshot](base::ByteWriter& out) { snapshot->write(out); });
    hasCopy_ = true;
    awaitingResult_ = true;
    firstEdit_.reset();
}

// The copy before its text file, so no moment leaves a copy without it.
void CrashRecovery::removeCopy() {
    writer_.remove({own_.copyPath, own_.recordPath});
    hasCopy_ = false;
}

void CrashRecovery::discardCopy() {
    removeCopy();
    firstEdit_.reset();
}

bool CrashRecovery::offerLeftCopies() {
    const auto gone = [this](const RecoveryCopy& copy) {
        return copy.record.owner != own_.record.owner && !IsRunning(copy.record.owner);
    };
    const RecoveryFolderContents left = ReadRecoveryFolder(folder_);
    // A running editor may be between its two files; a gone one never comes back to them.
    for (const RecoveryCopy& stale : left.staleRecords)
        if (gone(stale))
            writer_.remove({stale.recordPath});
    for (const RecoveryCopy& copy : left.copies) {
        if (!gone(copy))
            continue;
        const platform::MessageAnswer answer = workspace_.services.messageBox(
            workspace_.title,
            "Brixa was closed while " + mapNameOf(copy.record) +
                " had unsaved changes. Restore them?",
            platform::MessageIcon::Question, platform::MessageButtons::RestoreDiscardLater);
        if (answer == platform::MessageAnswer::Restore) {
            if (restore(copy))
                return true;
        } else if (answer == platform::MessageAnswer::Discard) {
            writer_.remove({copy.copyPath, copy.recordPath});
        }
    }
    return false;
}

// The copy is opened as the unsaved state of its map; it becomes this
// editor's own copy, so it is safe again from the first moment.
bool CrashRecovery::restore(const RecoveryCopy& copy) {
    const bool remember = workspace_.rememberRecentFiles;
    workspace_.rememberRecentFiles = false;
    const bool loaded = LoadRecoveryCopy(workspace_, copy.copyPath, copy.record.mapPath);
    workspace_.rememberRecentFiles = remember;
    if (!loaded)
        return false;
    workspace_.project.path = copy.record.mapPath;
    workspace_.project.MarkModified();
    workspace_.changes.projectChanged(); // the map's place, not the copy's
    SetMapTitle(workspace_);
    if (delaySeconds_ > 0)
        writeCopy();
    writer_.remove({copy.copyPath, copy.recordPath});
    return true;
}

} // namespace brixa::app
