#pragma once

#include <QString>

namespace brixa::gui {

// Why opening `target` with its associated program most likely failed, in the
// words of the link's error box. The desktop reports only that it failed, so
// the reason is worked out from what can be checked: a local file that is
// missing or unreadable, or else no program taking that kind of target.
QString LinkFailureText(const QString& target);

} // namespace brixa::gui
