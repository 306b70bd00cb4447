/*
 * Runs the open map in an emulator inside a dock, which shows either the running picture or the
 * reason there is none. A noted change marks the picture stale and starts the settle timer; once
 * things are quiet, rebuild makes a ROM image in memory and loads it into the emulator. A second
 * timer polls takeFrame, which passes finished frames to the screen and also watches for
 * scrolling. While the dock is hidden the emulator is paused and no rebuild starts; the stale mark
 * makes up for it when the dock is shown again.
 */
#include "gui/preview/GbaPreviewDock.h"

#include "io/FileBytes.h"
#include "gui/preview/PreviewScreen.h"
#include "rom/RomAssembly.h"
#include "rom/RomPacking.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QStackedWidget>

namespace brixa::gui {

namespace {

// Messages from Info upwards are on by default; the emulator's debug lines appear only when the
// logging rules enable them.
Q_LOGGING_CATEGORY(emulatorLog, "brixa.emulator", QtInfoMsg)

// The emulator's own log joins the program's, under its own category.
void logToQt(emulator::EmulatorLogLevel level, const char* category, const char* text) {
    switch (level) {
    case emulator::EmulatorLogLevel::Error:
        qCWarning(emulatorLog, "%s: %s", category, text);
        break;
    case emulator::EmulatorLogLevel::Warning:
    case emulator::EmulatorLogLevel::Info:
        qCInfo(emulatorLog, "%s: %s", category, text);
        break;
    case emulator::EmulatorLogLevel::Debug:
        qCDebug(emulatorLog, "%s: %s", category, text);
        break;
    }
}

// Frames are fetched a little faster than the console makes them.
constexpr int kFramePollMs = 15;

bool operator!=(view::MapPixel a, view::MapPixel b) {
    return a.x != b.x || a.y != b.y;
}

} // namespace

GbaPreviewDock::GbaPreviewDock(app::Editor& editor, QWidget* parent)
    : QDockWidget("GBA Preview", parent), editor_(editor),
      screen_(new PreviewScreen([this](uint32_t keys) { emulator_.setKeys(keys); })),
      reason_(new QLabel), pages_(new QStackedWidget) {
    emulator::SetEmulatorLogSink(logToQt);
    setObjectName("GbaPreviewDock");
    setAccessibleName("GBA Preview");
    reason_->setWordWrap(true);
    reason_->setAlignment(Qt::AlignCenter);
    reason_->setMargin(12);
    reason_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    pages_->addWidget(screen_);
    pages_->addWidget(reason_);
    setWidget(pages_);

    settleTimer_.setSingleShot(true);
    connect(&settleTimer_, &QTimer::timeout, this, &GbaPreviewDock::settle);
    frameTimer_.setInterval(kFramePollMs);
    connect(&frameTimer_, &QTimer::timeout, this, &GbaPreviewDock::takeFrame);
    connect(this, &QDockWidget::visibilityChanged, this, &GbaPreviewDock::followVisibility);
    editor_.workspace.changes.addListener(this);
}

// The screen goes first: losing the focus, it lets go of the keys it holds
// on the emulator.
GbaPreviewDock::~GbaPreviewDock() {
    // Leaves the listener list first, so no change can reach the dock while it is being taken
    // apart.
    editor_.workspace.changes.removeListener(this);
    // Left to the base class, the pages would be deleted only after this class's members are gone,
    // and the screen's key callback uses emulator_ through this object.
    delete pages_;
}

bool GbaPreviewDock::showsReason() const {
    return pages_->currentWidget() == reason_;
}

// A running timer is left alone: only the time of the last change moves on, and settle works out
// from it how much longer to wait.
void GbaPreviewDock::noteChange() {
    lastChange_ = std::chrono::steady_clock::now();
    stale_ = true;
    if (!settleTimer_.isActive())
        settleTimer_.start(kSettleTime);
}

// Rebuilds once no change has come for kSettleTime; during a stroke the
// timer keeps moving on.
void GbaPreviewDock::settle() {
    const auto quiet = std::chrono::steady_clock::now() - lastChange_;
    if (quiet < kSettleTime) {
        // Waits for what is left of the quiet time: 100 ms after the last change, that is
        // kSettleTime less 100 ms. The cast drops fractions of a millisecond, and the extra one
        // keeps the timer from firing just too early.
        settleTimer_.start(
            std::chrono::duration_cast<std::chrono::milliseconds>(kSettleTime - quiet) +
            std::chrono::milliseconds(1));
        return;
    }
    // When hidden, stale_ stays set and followVisibility rebuilds on the next show.
    if (visible_)
        rebuild();
}

// The file is read once and kept for later rebuilds. A failed read stores nothing, so the next
// rebuild tries again. The pointer leads into baseRom_, so the caller must not keep it beyond the
// dock's life.
const std::vector<uint8_t>* GbaPreviewDock::baseRom() {
    if (!baseRom_) {
        std::vector<uint8_t> bytes;
        const app::StartupEnvironment& environment = editor_.environment;
        if (!environment.romBasePresent ||
            !io::ReadWholeFile(rom::BaseRomPath(environment.programFolder), bytes))
            return nullptr;
        baseRom_ = std::move(bytes);
    }
    return &*baseRom_;
}

void GbaPreviewDock::rebuild() {
    // Cleared before the checks, so a rebuild that ends in a reason also counts as done and is not
    // repeated at each show. Setting start_ and seen_ to the same position keeps takeFrame from
    // taking this start for a scroll.
    stale_ = false;
    start_ = view::TargetScreenPosition(editor_.display);
    seen_ = start_;
    // Said as the budget dock says it: with no map, there is nothing to run.
    if (!editor_.workspace.project.firstLayer) {
        showReason("No map is open.");
        return;
    }
    const std::vector<uint8_t>* base = baseRom();
    if (!base) {
        showReason(
            QString("There is no base ROM (%1) beside the program, so the map cannot be "
                    "run.")
                .arg(QString::fromStdString(rom::BaseRomPath(editor_.environment.programFolder))));
        return;
    }
    rom::RomImageBuild built = rom::BuildRomImageInMemory(
        editor_.workspace.project, editor_.workspace.registry, *base, {start_.x, start_.y});
    if (built.refusal) {
        showReason(QString::fromStdString(built.refusal->text));
        return;
    }
    // The number that load returns marks this image; takeFrame uses it to match frames and
    // refusals to the latest build.
    image_ = emulator_.load(std::move(built.image));
    showPicture();
}

void GbaPreviewDock::showReason(const QString& reason) {
    reason_->setText(reason);
    reason_->setAccessibleName("GBA Preview: " + reason);
    pages_->setCurrentWidget(reason_);
    emulator_.setRunning(false);
}

void GbaPreviewDock::showPicture() {
    pages_->setCurrentWidget(screen_);
    // Runs only while the dock is visible, as nobody would see the frames otherwise.
    emulator_.setRunning(visible_);
}

void GbaPreviewDock::followVisibility(bool visible) {
    visible_ = visible;
    if (!visible) {
        emulator_.setRunning(false);
        frameTimer_.stop();
        return;
    }
    // Scrolling is not watched while the dock is hidden; the first takeFrame after showing
    // compares positions and notes a move made meanwhile.
    frameTimer_.start();
    if (stale_)
        rebuild();
    else if (!showsReason())
        emulator_.setRunning(true);
}

void GbaPreviewDock::takeFrame() {
    // Scrolling the map page moves the frame: the console starts there anew
    // once the frame has stayed put for the settle time.
    const view::MapPixel frame = view::TargetScreenPosition(editor_.display);
    // Each move away from start_ counts as a change and so restarts the quiet time. A frame that
    // stays put is noted only once, since seen_ has caught up with it.
    if (frame != seen_) {
        seen_ = frame;
        if (frame != start_)
            noteChange();
    }
    // An image_ of 0 means that nothing has been loaded yet. The showsReason check keeps the
    // message from being set again at every poll.
    if (image_ != 0 && emulator_.refusedImage() == image_ && !showsReason()) {
        showReason("The emulator did not take the ROM image, so the map cannot be shown.");
        return;
    }
    // A frame of the previous image can still arrive after a new load; its number differs from
    // image_, so it is dropped and the old map does not flash up.
    if (!emulator_.takeFrame(frame_) || frame_.image != image_)
        return;
    screen_->showFrame(frame_.pixels);
}

} // namespace brixa::gui
