#pragma once

#include <QString>
#include <string>
#include <vector>

namespace brixa::gui {

// What the editor's command line asks for.
struct EditorCommandLine {
    enum class Request {
        OpenEditor,  // start the window, with `mapPath` when it is not empty
        ShowHelp,    // print `text` on standard output and stop
        ShowVersion, // the same
        Refuse,      // print `text` on standard error and stop with a usage error
    };
    Request request = Request::OpenEditor;
    std::string mapPath;
    QString text;
};

// The exit code of a command line that is refused, as brixa-cli has it.
inline constexpr int kCommandLineUsageError = 2;

// Reads the command line (the program's own name first). Options: -h/--help,
// --version; everything else is the map to open, taken as one path
// (MapPathFromArguments), after "--" even what starts with a dash. The
// arguments stay bytes: a file name need not be valid text. Help and version
// win over a mistake elsewhere on the line, so they can be answered before
// the window system has taken out the options that are its own. Needs a
// QCoreApplication.
EditorCommandLine ReadEditorCommandLine(const std::vector<std::string>& arguments);

// Whether a window can be opened: false when nothing names a window system
// to show it on (no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM, no
// -platform or -display option), where Qt would stop with a message about reinstalling.
bool HasWindowSystem(const std::vector<std::string>& arguments);

// What the editor says when HasWindowSystem is false.
QString NoWindowSystemMessage();

} // namespace brixa::gui
