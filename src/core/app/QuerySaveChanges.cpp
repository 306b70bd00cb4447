/*
 * Decides whether the open map may be discarded, asking at most one question and turning its
 * answer into go on or stop.
 */
#include "app/QuerySaveChanges.h"

#include "io/CollisionProject.h"

namespace brixa::app {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

bool QuerySaveChanges(model::Workspace& workspace, const SaveMapFunction& saveMap) {
    const model::MapProject& project = workspace.project;
    // Tested first, so a project that also has layers gets only this question.
    if (project.collisionSetModified && project.modified) {
        const MessageAnswer answer = workspace.services.messageBox(
            workspace.title,
            "There are unsaved changes to the .cll.  Would you like to export them?",
            MessageIcon::Warning, MessageButtons::YesNoCancel);
        if (answer == MessageAnswer::Yes)
            return io::ExportCollisionSet(workspace);
        // Any answer but No, such as Cancel, stops the caller.
        return answer == MessageAnswer::No;
    }
    if (project.firstLayer && project.modified) {
        const MessageAnswer answer = workspace.services.messageBox(
            workspace.title, "There are unsaved changes.  Would you like to save them?",
            MessageIcon::Warning, MessageButtons::YesNoCancel);
        // An empty saveMap counts as a failed save; calling it would throw.
        if (answer == MessageAnswer::Yes)
            return saveMap && saveMap(workspace);
        return answer == MessageAnswer::No;
    }
    return true;
}

} // namespace brixa::app
