#pragma once

#include "app/Editor.h"

namespace brixa::app {

// Plugs the commands of the Layers menu into the editor: the layer commands,
// their dialogs, the imports and the layer bar's own model.
void InstallLayerCommands(Editor& editor);

} // namespace brixa::app
