#pragma once

class QDialog;

namespace brixa::gui {

// What every dialog of the editor does the same way, applied once its
// widgets are made:
// - it opens with the keyboard in its first field (the first control in the
//   Tab order that takes input, never a help or browse button);
// - Return means OK wherever the focus is, except on another button of the
//   button row: the dialog's other buttons (anchors, "...", "?") only react
//   to Space or a click;
// - it never grows beyond what a small screen shows (800 x 500): a dialog
//   whose content is taller or wider gets a scroll area around it, above
//   the buttons.
void FollowDialogConventions(QDialog& dialog);

} // namespace brixa::gui
