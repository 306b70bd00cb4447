#pragma once

#include <QString>

namespace brixa::gui {

// Where the About box's two links lead. Both are chosen when the program is
// built; without an address of their own they open the README that ships with
// the program.
QString HomepageTarget();
QString FeedbackTarget();

// The README beside the program (build tree) or in the installed documentation
// folder; the first place is named when neither holds one.
QString ShippedReadmePath();

} // namespace brixa::gui
