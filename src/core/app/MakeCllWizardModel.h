#pragma once

#include "app/QuerySaveChanges.h"
#include "model/Workspace.h"

#include <string>

namespace brixa::app {

// The rules of the Make .CLL Wizard dialog; the window only mirrors them.
class MakeCllWizardModel {
public:
    std::string tilesetPath;  // "BG Tileset" edit
    bool loadExisting = true; // "Load existing .CLL if there is one"
    bool autoGenerate = true; // "Auto-generate ideal collision set when no .CLL data exists"
    bool matchFilter = false; // "Enable minimum match filtering (90%)"

    static std::string caption(const model::Workspace& workspace);

    // The filter box only means something while generation is on.
    bool matchFilterEnabled() const { return autoGenerate; }
    void setAutoGenerate(bool checked) { autoGenerate = checked; }

    // The "..." button: the tileset dialog titled "Load Tileset"; the chosen
    // path goes into the edit. False when cancelled.
    bool browse(model::Workspace& workspace);

    // OK: builds the collision-set project and captions the main window
    // "<title> - New .CLL". Returns whether the project was built.
    bool accept(model::Workspace& workspace) const;
};

// File > Make .CLL Wizard runs the dialog only when this returns true: the
// open map may be discarded.
bool CanStartMakeCllWizard(model::Workspace& workspace, const SaveMapFunction& saveMap);

} // namespace brixa::app
