#pragma once

#include "app/CommandId.h"

#include <QString>

class QToolBar;
class QWidget;

namespace brixa::gui {

class CommandActions;

// The picture of a toolbar command under res/toolbar/, as a resource path.
QString ToolbarPicturePath(app::CommandId id);

// The toolbar of the engine's toolbar layout: one button per command with its
// picture, tooltip and status prompt, separators where the layout has them.
QToolBar* BuildMainToolbar(CommandActions& actions, QWidget* parent);

} // namespace brixa::gui
