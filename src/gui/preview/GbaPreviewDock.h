#pragma once

#include "app/Editor.h"
#include "model/ProjectChanges.h"
#include "emulator/EmulatorThread.h"
#include "view/DisplayState.h"

#include <QDockWidget>
#include <QTimer>
#include <chrono>
#include <optional>
#include <vector>

class QLabel;
class QStackedWidget;

namespace brixa::gui {

class PreviewScreen;

// The "GBA Preview" dock: the project's base ROM with the open map appended,
// running in an emulator on a thread of its own while the dock is visible.
// It starts where the map page's target-screen frame is; after each change to
// the map (and when the frame moves) the image is rebuilt in memory once the
// changes have paused for kSettleTime, and the console restarts with it. When
// the map cannot be packed, the dock says why instead of showing a picture.
class GbaPreviewDock final : public QDockWidget, private model::ProjectChangeListener {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kSettleTime{80};

    GbaPreviewDock(app::Editor& editor, QWidget* parent = nullptr);
    ~GbaPreviewDock() override;

    PreviewScreen* screen() const { return screen_; }
    QLabel* reasonLabel() const { return reason_; }
    // True while the dock shows why there is no picture.
    bool showsReason() const;

private:
    void cellWillChange(const model::MapLayer&, int, int) override { noteChange(); }
    void cellsChanged(const model::MapLayer&,
                      std::span<const model::CellEditGroup::SavedCell>) override {
        noteChange();
    }
    void projectChanged() override { noteChange(); }

    // Called for every cell of a stroke, so it only notes the time.
    void noteChange();
    void settle();
    void rebuild();
    const std::vector<uint8_t>* baseRom();
    void showReason(const QString& reason);
    void showPicture();
    void followVisibility(bool visible);
    void takeFrame();

    app::Editor& editor_;
    PreviewScreen* screen_;
    QLabel* reason_;
    QStackedWidget* pages_;
    emulator::EmulatorThread emulator_;
    emulator::EmulatorFrame frame_;
    QTimer settleTimer_;
    QTimer frameTimer_;
    std::chrono::steady_clock::time_point lastChange_;
    std::optional<std::vector<uint8_t>> baseRom_;
    view::MapPixel start_; // where the image starts the console
    view::MapPixel seen_;  // where the frame was at the last poll
    uint64_t image_ = 0;   // the image whose frames are shown
    bool stale_ = true;    // the map changed since the image was made
    bool visible_ = false;
};

} // namespace brixa::gui
