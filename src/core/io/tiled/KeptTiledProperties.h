#pragma once

// The kept properties of a map opened from Tiled, made Tiled's again: each
// owner's custom properties (classes with their members, custom types) and
// the attributes Brixa has no field for (a layer's class, an object's name,
// type and shape), to be written back where they came from.

#include "io/tiled/TiledMap.h"
#include "model/KeptProperty.h"

#include <map>
#include <string>
#include <vector>

namespace brixa::io::tiled {

struct KeptOwner {
    std::vector<Property> properties;
    std::map<std::string, std::string> attributes;
};

// By owner ("map", "layer \"ground\"", "layer \"things\" object 3", "tileset \"tiles\"").
std::map<std::string, KeptOwner> GroupKeptProperties(const std::vector<model::KeptProperty>& kept);

// What a layer's, an object's and a tileset's kept properties are filed under.
std::string LayerOwner(const std::string& layerName);
std::string ObjectOwner(const std::string& layerName, int slot);
std::string TilesetOwner(const std::string& tilesetName);

} // namespace brixa::io::tiled
