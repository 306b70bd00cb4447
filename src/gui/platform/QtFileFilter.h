#pragma once

#include <QString>

namespace brixa::gui {

// Turns a filter of the "description|pattern;pattern|...||" form into Qt's
// "description (pattern pattern);;..." form. A description that already ends
// with its patterns in parentheses is kept as it is.
QString toQtFileFilter(const QString& filter);

// The default extension without a leading dot ("bmp" from ".bmp" or "bmp").
QString defaultSuffix(const QString& extension);

} // namespace brixa::gui
