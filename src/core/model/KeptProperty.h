#pragma once

#include <string>

namespace brixa::model {

// A value a map brought from another editor that Brixa has no field for,
// kept with the map so that it can be written back: who it belongs to
// ("map", "layer \"ground\"", "layer \"things\" object 3" for entity slot 3,
// "tileset \"tiles\""), its name, its type and its value as text.
struct KeptProperty {
    std::string owner;
    std::string name;
    std::string type;
    std::string value;

    friend bool operator==(const KeptProperty&, const KeptProperty&) = default;
};

} // namespace brixa::model
