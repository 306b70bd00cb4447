/*
 * Finds a program's executable, letting a match on the PATH win over the extra folders.
 */
#include "gui/platform/ProgramSearch.h"

#include <QStandardPaths>

namespace brixa::gui {

QString FindProgram(const QString& name, const QStringList& besidePath) {
    const QString onPath = QStandardPaths::findExecutable(name);
    // With an empty folder list findExecutable would just search the PATH again.
    if (!onPath.isEmpty() || besidePath.isEmpty())
        return onPath;
    return QStandardPaths::findExecutable(name, besidePath);
}

} // namespace brixa::gui
