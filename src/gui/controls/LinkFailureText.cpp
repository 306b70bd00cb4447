#include "gui/controls/LinkFailureText.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace brixa::gui {

namespace {

// A target without a scheme of its own (or a file: URL) names a local file.
bool namesLocalFile(const QString& target, QString& path) {
    const QUrl url(target);
    if (url.isLocalFile()) {
        path = url.toLocalFile();
        return true;
    }
    // A one-letter scheme is a drive letter, not a protocol.
    if (url.scheme().size() > 1)
        return false;
    path = target;
    return true;
}

} // namespace

QString LinkFailureText(const QString& target) {
    QString path;
    if (namesLocalFile(target, path)) {
        const QFileInfo file(path);
        if (!file.absoluteDir().exists())
            return "The specified path was not found.";
        if (!file.exists())
            return "The specified file was not found.";
        if (!file.isReadable())
            return "The operating system denied\naccess to the specified file.";
    }
    return "There is no application associated\nwith the given filename extension.";
}

} // namespace brixa::gui
