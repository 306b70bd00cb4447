#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brixa::platform {

enum class MessageIcon { None, Information, Warning, Error, Question };

// RestoreDiscardLater: the start-up offer of a recovery copy.
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RestoreDiscardLater };

enum class MessageAnswer { Ok, Cancel, Yes, No, Restore, Discard, Later };

// The status bar: command prompts, the paint-locking state, the cell under the
// mouse, the hardware budget's short form, the zoom.
enum class StatusPane {
    Message = 0,
    PaintLocking = 1,
    CellUnderMouse = 2,
    Budget = 3,
    Zoom = 4
};

struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct TextSize {
    int width = 0;
    int height = 0;
};

// A file dialog request. `filter` uses the "description|pattern|...||" form,
// patterns separated by ';'. `defaultExtension` is without or with a dot.
struct FileDialogRequest {
    std::string title;
    std::string filter;
    std::string defaultExtension;
    std::string startFolder;
    std::string initialFile;
};

// Everything the engine needs from the desktop. The editor implements it with
// Qt; tests with a scripted fake that records each call.
class Services {
public:
    virtual ~Services() = default;

    virtual MessageAnswer messageBox(const std::string& caption, const std::string& text,
                                     MessageIcon icon, MessageButtons buttons) = 0;

    // Each returns nothing when the user cancels.
    virtual std::optional<std::string> openFile(const FileDialogRequest& request) = 0;
    virtual std::vector<std::string> openFiles(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> saveFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> chooseFolder(const std::string& title,
                                                    const std::string& startFolder) = 0;
    virtual std::optional<Rgb> chooseColour(const Rgb& initial) = 0;

    virtual void setWaitCursor(bool on) = 0;
    virtual void beep(int frequency, int durationMs) = 0;
    virtual void requestRepaint() = 0;
    virtual void setStatusText(StatusPane pane, const std::string& text) = 0;
    virtual void setWindowTitle(const std::string& title) = 0;
    virtual TextSize measureText(const std::string& text) = 0;
    virtual bool openWithAssociatedProgram(const std::string& path) = 0;
    // Starts the program of that name found on the PATH (or in the folders
    // a distribution keeps games in) with these arguments, without waiting
    // for it. False when there is none or it does not start.
    virtual bool startProgram(const std::string& program,
                              const std::vector<std::string>& arguments) = 0;
};

// Shows the wait cursor for the lifetime of the object.
class ScopedWaitCursor {
public:
    explicit ScopedWaitCursor(Services& services) : services_(services) {
        services_.setWaitCursor(true);
    }
    ~ScopedWaitCursor() { services_.setWaitCursor(false); }
    ScopedWaitCursor(const ScopedWaitCursor&) = delete;
    ScopedWaitCursor& operator=(const ScopedWaitCursor&) = delete;

private:
    Services& services_;
};

} // namespace brixa::platform
