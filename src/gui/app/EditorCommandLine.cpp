#include "gui/app/EditorCommandLine.h"

#include "app/StartupArguments.h"
#include "model/Workspace.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cstdlib>

namespace brixa::gui {

namespace {

// Latin-1 maps each byte to one character and back, so a path that is not
// valid text comes out of the parser as it went in.
QString bytesAsText(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

std::string textAsBytes(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

// The parser names the program as it was started (a build folder's path,
// say); the help names it as it is installed.
QString helpText(const QCommandLineParser& parser) {
    QString text = parser.helpText();
    const QString started = "Usage: " + QCoreApplication::arguments().value(0);
    if (text.startsWith(started))
        text.replace(0, started.size(), "Usage: brixa");
    return text;
}

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] != '\0';
}

} // namespace

EditorCommandLine ReadEditorCommandLine(const std::vector<std::string>& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Brixa, the editor for the tiled backgrounds of Game Boy Advance games: it builds maps "
        "of parallax layers from palettised tile pages and exports them for the console.");
    // "-style" is one word, not -s -t -y -l -e; the window system's own
    // one-dash options are then merely unknown.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{"h", "help"}, "Show this help and exit.");
    const QCommandLineOption version("version", "Show the program version and exit.");
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(
        "map",
        "The map (.brx, or a Tiled .tmx or .tmj) to open; without one the editor starts with an "
        "empty map.",
        "[map]");

    QStringList list;
    for (const std::string& argument : arguments)
        list << bytesAsText(argument);
    const bool parsed = parser.parse(list);

    EditorCommandLine result;
    if (parser.isSet(help)) {
        result.request = EditorCommandLine::Request::ShowHelp;
        result.text = helpText(parser);
    } else if (parser.isSet(version)) {
        result.request = EditorCommandLine::Request::ShowVersion;
        result.text = QString(model::kProgramTitle) + "\n";
    } else if (!parsed) {
        result.request = EditorCommandLine::Request::Refuse;
        result.text = "brixa: " + parser.errorText() + "\nTry 'brixa --help' for the options.\n";
    } else {
        std::vector<std::string> paths;
        for (const QString& path : parser.positionalArguments())
            paths.push_back(textAsBytes(path));
        result.mapPath = app::MapPathFromArguments(paths);
    }
    return result;
}

bool HasWindowSystem(const std::vector<std::string>& arguments) {
    if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM"))
        return true;
    // Qt takes its options with one dash or two.
    return std::any_of(arguments.begin(), arguments.end(), [](const std::string& argument) {
        return argument == "-platform" || argument == "--platform" || argument == "-display" ||
               argument == "--display";
    });
}

QString NoWindowSystemMessage() {
    return "brixa: there is no display to open the editor's window on (DISPLAY is not set).\n"
           "Start it in a desktop session, or under a virtual display for a screenshot:\n"
           "  xvfb-run -a -s \"-screen 0 1280x1024x24\" brixa [map]\n";
}

} // namespace brixa::gui
