/*
 * Rewrites filter strings and default extensions into the forms Qt's file dialog takes.
 */
#include "gui/platform/QtFileFilter.h"

#include <QStringList>

namespace brixa::gui {

QString toQtFileFilter(const QString& filter) {
    // Pairs of description and patterns; the empty part after "||" ends the list.
    const QStringList parts = filter.split('|');
    QStringList entries;
    // Takes two parts at a time: "Maps|*.a;*.b||" splits into "Maps", "*.a;*.b" and two empty
    // parts, so the first pair gives "Maps (*.a *.b)" and the second ends the loop. A last part
    // without a partner is ignored.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        if (description.isEmpty() && parts[i + 1].trimmed().isEmpty())
            break;
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns)
            pattern = pattern.trimmed();
        patterns.removeAll(QString());
        // A description without patterns matches every file.
        if (patterns.isEmpty())
            patterns << "*";
        const QString group = '(' + patterns.join(' ') + ')';
        entries << (description.endsWith(group) ? description : description + ' ' + group);
    }
    return entries.join(";;");
}

QString defaultSuffix(const QString& extension) {
    QString suffix = extension.trimmed();
    // Removes all leading dots, so "..bmp" also gives "bmp".
    while (suffix.startsWith('.'))
        suffix.remove(0, 1);
    return suffix;
}

} // namespace brixa::gui
