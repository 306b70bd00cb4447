#pragma once

#include "view/EntityCatalogue.h"

#include <string>

namespace brixa::view {

// The rules of the Entities tool window: a list of the catalogue's names,
// the description of the listed entry, and the type its "Spawn" button makes.
class EntitiesWindowModel {
public:
    // The list starts on the first entry.
    int selection() const { return selection_; }
    // -1 clears the list's selection.
    void Select(int index);
    // The description shown for the listed entry; empty without one.
    std::string description() const;
    // The type "Spawn" makes, or -1 when nothing is listed.
    int spawnType() const { return selection_; }

private:
    int selection_ = 0;
};

} // namespace brixa::view
