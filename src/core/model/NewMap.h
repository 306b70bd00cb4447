#pragma once

#include "model/Workspace.h"

#include <optional>
#include <string>

namespace brixa::model {

// A secondary layer of a new map, with its own size and scroll factors.
struct NewMapSecondLayer {
    std::string name;
    int width = 0;
    int height = 0;
    float parallaxX = 1.0f;
    float parallaxY = 1.0f;
    BackgroundKind background = BackgroundKind::Regular4;
};

// What the New Map Wizard hands over once its fields have passed their checks.
struct NewMapLayers {
    bool entityLayer = false;
    bool collisionLayer = false;
    std::string primaryName;
    BackgroundKind primaryBackground = BackgroundKind::Regular4;
    int width = 0;
    int height = 0;
    std::optional<NewMapSecondLayer> second;
    std::optional<NewMapSecondLayer> third;
    bool unoptimised = false;
};

// Starts a new map: clears the project (the collision tileset stays) and the
// layer bar, then creates the layers. Without an open map the tile pages
// already opened stay, and the new layers start on the first one's blank
// tile. Each new layer goes first, so the list ends up third, second,
// primary, collision, entities from the bottom, with the primary layer active
// and nothing to undo. A layer CreateLayer refuses is reported there; the
// others are still created.
void CreateNewMapLayers(Workspace& workspace, const NewMapLayers& layers);

} // namespace brixa::model
