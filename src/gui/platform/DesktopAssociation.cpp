#include "gui/platform/DesktopAssociation.h"

#include <QProcess>
#include <QStandardPaths>

namespace brixa::gui {

namespace {

constexpr int kQueryTimeoutMs = 3000;

// One answer of the desktop's file-type tool; empty when it gave none.
QString askMimeTool(const QString& tool, const QStringList& arguments) {
    QProcess query;
    query.start(tool, arguments);
    // waitForFinished also returns false when the tool failed to start; each query can block the
    // caller for up to 3 seconds.
    if (!query.waitForFinished(kQueryTimeoutMs) || query.exitStatus() != QProcess::NormalExit ||
        query.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

} // namespace

bool DesktopCanOpen(const QString& filePath) {
    // Without the desktop's opener Qt would try a web browser, or say on the
    // terminal that it found no launcher.
    if (QStandardPaths::findExecutable("xdg-open").isEmpty())
        return false;
    const QString tool = QStandardPaths::findExecutable("xdg-mime");
    if (tool.isEmpty())
        return true;
    const QString type = askMimeTool(tool, {"query", "filetype", filePath});
    if (type.isEmpty())
        return true;
    return !askMimeTool(tool, {"query", "default", type}).isEmpty();
}

} // namespace brixa::gui
