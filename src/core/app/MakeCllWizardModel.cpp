/*
 * Carries out the wizard's choices: browse fills in the tileset path through the file dialog,
 * accept passes the path and options to the collision project builder, and CanStartMakeCllWizard
 * settles unsaved changes before the wizard opens.
 */
#include "app/MakeCllWizardModel.h"

#include "app/TilesetCommands.h"
#include "io/CollisionProject.h"
#include "io/FileDialogWithMemory.h"

namespace brixa::app {

std::string MakeCllWizardModel::caption(const model::Workspace& workspace) {
    return workspace.caption("Make .CLL Wizard");
}

bool MakeCllWizardModel::browse(model::Workspace& workspace) {
    const std::optional<std::string> path =
        io::OpenFileDialogWithMemory(workspace, io::DialogFileKind::Tileset, "Load Tileset",
                                     app::kTilesetFilter, app::kTilesetDefaultExtension);
    // On Cancel the path entered earlier stays in place.
    if (!path)
        return false;
    tilesetPath = *path;
    return true;
}

bool MakeCllWizardModel::accept(model::Workspace& workspace) const {
    // matchFilter keeps its value while generation is off, so it is masked here: autoGenerate
    // false with matchFilter true passes false.
    const bool built = io::BuildCollisionProject(workspace, tilesetPath, loadExisting, autoGenerate,
                                                 autoGenerate && matchFilter);
    workspace.services.setWindowTitle(workspace.caption("New .CLL"));
    return built;
}

bool CanStartMakeCllWizard(model::Workspace& workspace, const SaveMapFunction& saveMap) {
    return QuerySaveChanges(workspace, saveMap);
}

} // namespace brixa::app
