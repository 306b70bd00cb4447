#pragma once

#include "model/CellEditGroup.h"
#include "model/MapLayer.h"

#include <algorithm>
#include <span>
#include <vector>

namespace brixa::model {

// Told about every change to what the map file keeps, so the parts that mirror
// the map (the hardware budget, the preview, the overview, the console's
// backdrop, the map view's status line and pictures of the layers, the tile
// page watcher, recovery) follow it without walking the whole map after each
// edit. Cells change only through a
// CellEditStep, which tells each write.
class ProjectChangeListener {
public:
    virtual ~ProjectChangeListener() = default;
    // A cell of the layer is about to be written, while an edit is under way.
    // Called once per write, so it must stay cheap (mark, do not recount).
    virtual void cellWillChange(const MapLayer& /*layer*/, int /*x*/, int /*y*/) {}
    // An edit, an undo or a redo has changed these cells of the layer. Each entry
    // holds a cell's value before the change; the layer holds the new one.
    virtual void cellsChanged(const MapLayer& /*layer*/,
                              std::span<const CellEditGroup::SavedCell> /*before*/) {}
    // Anything else the map file keeps: layers added, removed, moved, resized,
    // flipped, shifted, replaced, renamed or toggled; entities; tilesets added,
    // updated or removed; another map opened or a new one made. Listeners that
    // mirror the map rebuild what they hold from the project.
    virtual void projectChanged() {}
};

// The listeners of one workspace; whatever changes the project tells them.
class ProjectChanges {
public:
    void addListener(ProjectChangeListener* listener) { listeners_.push_back(listener); }
    void removeListener(ProjectChangeListener* listener) {
        listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener),
                         listeners_.end());
    }

    void cellWillChange(const MapLayer& layer, int x, int y) const {
        for (ProjectChangeListener* listener : listeners_)
            listener->cellWillChange(layer, x, y);
    }
    void cellsChanged(const MapLayer& layer,
                      std::span<const CellEditGroup::SavedCell> before) const {
        for (ProjectChangeListener* listener : listeners_)
            listener->cellsChanged(layer, before);
    }
    void projectChanged() const {
        for (ProjectChangeListener* listener : listeners_)
            listener->projectChanged();
    }

private:
    std::vector<ProjectChangeListener*> listeners_;
};

} // namespace brixa::model
