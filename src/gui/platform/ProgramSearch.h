#pragma once

#include <QString>
#include <QStringList>

namespace brixa::gui {

// Where a distribution puts programs that are not on every PATH: Debian's
// games, mgba-qt among them, go to /usr/games, which root's PATH lacks.
inline const QStringList kGamesFolders = {"/usr/games", "/usr/local/games"};

// The executable of that name on the PATH, else in one of `besidePath`;
// empty when neither has it.
QString FindProgram(const QString& name, const QStringList& besidePath = kGamesFolders);

} // namespace brixa::gui
