#pragma once

#include <array>

namespace brixa::view {

// The game objects an entity layer can hold. The type stored in a slot is
// the row index; frame k of the sprite sheet pictures row k.
struct EntityType {
    const char* name;
    const char* description;
};

inline constexpr std::array<EntityType, 6> kEntityCatalogue = {{
    {"Slime", "A green blob that slides back and forth along its ledge. Touching it hurts; "
              "jumping on it squashes it flat."},
    {"Bat", "Hangs from the ceiling until the player comes near, then swoops down in a wavy "
            "line."},
    {"Spike Beetle", "A slow beetle with a spiked shell. It cannot be jumped on, only avoided "
                     "or knocked over from below."},
    {"Frog", "Leaps toward the player in high arcs and rests a moment between jumps."},
    {"Fire Imp", "Keeps its distance and throws small fireballs that burn on the ground for a "
                 "moment."},
    {"Rock Golem", "A heavy guard that walks slowly and takes three hits to topple. Its stomp "
                   "shakes the ground."},
}};

} // namespace brixa::view
