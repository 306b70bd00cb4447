/*
 * Rebuilds nested custom properties and plain attributes from a flat list of kept entries, and
 * makes the owner names those entries are looked up by. Each entry is filed under its owner as an
 * attribute, as a type name set on a property already placed, or as a property whose dotted name
 * decides which class it goes into. The list is read once, front to back, so a class has to come
 * before its members.
 */
#include "io/tiled/KeptTiledProperties.h"

namespace brixa::io::tiled {

namespace {

// The property `path` names ("a.b.c": member c of member b of class a), or null.
Property* findPath(std::vector<Property>& list, const std::string& path) {
    const auto dot = path.find('.');
    for (Property& property : list) {
        if (dot == std::string::npos) {
            if (property.name == path)
                return &property;
        } else if (property.type == "class" && property.name == path.substr(0, dot)) {
            // A class without the rest of the path does not end the search: another property or a
            // dotted top-level name may still match.
            if (Property* member = findPath(property.members, path.substr(dot + 1)))
                return member;
        }
    }
    // A top-level name may itself hold dots.
    if (dot != std::string::npos)
        for (Property& property : list)
            if (property.name == path)
                return &property;
    return nullptr;
}

// Where a property of that flattened name goes: among the members of the
// class its name is inside of, else at the top.
std::vector<Property>& listFor(std::vector<Property>& top, const std::string& name,
                               std::string& leaf) {
    const auto dot = name.rfind('.');
    // With class "a" placed, "a.b" becomes its member "b"; without it the entry stays at the top
    // under its full name "a.b".
    if (dot != std::string::npos)
        if (Property* parent = findPath(top, name.substr(0, dot));
            parent && parent->type == "class") {
            leaf = name.substr(dot + 1);
            return parent->members;
        }
    leaf = name;
    return top;
}

} // namespace

std::map<std::string, KeptOwner> GroupKeptProperties(const std::vector<model::KeptProperty>& kept) {
    std::map<std::string, KeptOwner> owners;
    for (const model::KeptProperty& entry : kept) {
        KeptOwner& owner = owners[entry.owner];
        if (entry.type == "attribute") {
            owner.attributes[entry.name] = entry.value;
            continue;
        }
        if (entry.type == "propertytype") {
            // The property has to be in place by now; a type name for one not found is dropped.
            if (Property* property = findPath(owner.properties, entry.name))
                property->propertyType = entry.value;
            continue;
        }
        Property property;
        std::vector<Property>& list = listFor(owner.properties, entry.name, property.name);
        property.type = entry.type;
        if (entry.type == "class")
            property.propertyType = entry.value;
        else
            property.value = entry.value;
        list.push_back(std::move(property));
    }
    return owners;
}

std::string LayerOwner(const std::string& layerName) {
    return "layer \"" + layerName + "\"";
}

std::string ObjectOwner(const std::string& layerName, int slot) {
    return LayerOwner(layerName) + " object " + std::to_string(slot);
}

std::string TilesetOwner(const std::string& tilesetName) {
    return "tileset \"" + tilesetName + "\"";
}

} // namespace brixa::io::tiled
