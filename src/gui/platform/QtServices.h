#pragma once

#include "platform/Services.h"

#include <array>
#include <functional>

namespace brixa::gui {
class CaptionedLabel;
}
class QMainWindow;
class QWidget;

namespace brixa::gui {

// The desktop for the engine: message boxes, file, folder and colour dialogs,
// the wait cursor, the three status-bar panes and the window title of the main
// window it is made for.
class QtServices final : public platform::Services {
public:
    explicit QtServices(QMainWindow& window);

    // What a repaint request calls (the map view's frame request).
    void setRepaint(std::function<void()> repaint) { repaint_ = std::move(repaint); }

    platform::MessageAnswer messageBox(const std::string& caption, const std::string& text,
                                       platform::MessageIcon icon,
                                       platform::MessageButtons buttons) override;
    std::optional<std::string> openFile(const platform::FileDialogRequest& request) override;
    std::vector<std::string> openFiles(const platform::FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const platform::FileDialogRequest& request) override;
    std::optional<std::string> chooseFolder(const std::string& title,
                                            const std::string& startFolder) override;
    std::optional<platform::Rgb> chooseColour(const platform::Rgb& initial) override;
    void setWaitCursor(bool on) override;
    void beep(int frequency, int durationMs) override;
    void requestRepaint() override;
    void setStatusText(platform::StatusPane pane, const std::string& text) override;
    void setWindowTitle(const std::string& title) override;
    platform::TextSize measureText(const std::string& text) override;
    bool openWithAssociatedProgram(const std::string& path) override;
    bool startProgram(const std::string& program,
                      const std::vector<std::string>& arguments) override;

private:
    std::vector<std::string> runFileDialog(const platform::FileDialogRequest& request, bool save,
                                           bool multiple);

    QMainWindow& window_;
    std::function<void()> repaint_;
    std::array<CaptionedLabel*, 5> panes_{};
    int waitCursorDepth_ = 0;
};

} // namespace brixa::gui
