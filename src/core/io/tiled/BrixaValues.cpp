/*
 * Reads Brixa's own properties from the parts of a Tiled map and checks them before they go into
 * the model. Small readers for integers, booleans and word lists share one rule: a missing
 * property is no error and leaves the target alone, while a malformed one fails with a message.
 * Their messages start at "has the property", so that the caller can put the tileset's or layer's
 * name in front. ReadTilesetRole must come before TakePageValues, which reads the properties
 * through the role's tileset pointer.
 */
#include "io/tiled/BrixaValues.h"

#include "io/tiled/BrixaProperties.h"
#include "io/tiled/TiledData.h"
#include "model/EntitySlot.h"
#include "model/TilesetRegistry.h"

#include <charconv>

namespace brixa::io::tiled {

namespace {

constexpr int kBanks = 16;

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The property's whole value as an integer in [low, high]; false when it
// is there and is something else.
bool readInteger(const std::vector<Property>& list, const char* name, int64_t low, int64_t high,
                 std::optional<int64_t>& value, std::string& message) {
    const Property* found = FindProperty(list, name);
    if (!found)
        return true;
    int64_t number = 0;
    const char* begin = found->value.data();
    const char* end = begin + found->value.size();
    // from_chars skips no leading space and takes no plus sign. Comparing `stop` with `end`
    // refuses trailing characters: "12" is read, "12px" is not, and an empty value gives an error.
    const auto [stop, error] = std::from_chars(begin, end, number);
    if (error != std::errc() || stop != end || number < low || number > high) {
        message = "has the property " + quoted(name) + " = " + quoted(found->value) +
                  ", which is not a whole number from " + std::to_string(low) + " to " +
                  std::to_string(high) + ".";
        return false;
    }
    value = number;
    return true;
}

// A missing property leaves `value` as the caller set it, so that preset acts as the default. Only
// the exact lower-case words count; "True" and "1" are refused.
bool readBool(const std::vector<Property>& list, const char* name, bool& value,
              std::string& message) {
    const Property* found = FindProperty(list, name);
    if (!found)
        return true;
    if (found->value != "true" && found->value != "false") {
        message = "has the property " + quoted(name) + " = " + quoted(found->value) +
                  ", which is neither true nor false.";
        return false;
    }
    value = found->value == "true";
    return true;
}

// The words a "base64 words" property holds; exactly `count` of them.
bool readWords(const Property& property, std::size_t count, std::vector<uint32_t>& words,
               std::string& message) {
    std::string why;
    // The decoder's reason is wrapped in a message that names the property, so the text shows
    // which list was bad.
    if (DecodeCells("base64", "zlib", property.value, count, words, why)) {
        return true;
    }
    message = "has the property " + quoted(property.name) + ", which cannot be read: " + why;
    return false;
}

} // namespace

bool IsBrixaProperty(const std::string& name) {
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    return name.rfind("brixa.", 0) == 0;
}

// With duplicate names the first one wins. The pointer leads into `list` and is good only while
// that list is unchanged.
const Property* FindProperty(const std::vector<Property>& list, const char* name) {
    for (const Property& property : list)
        if (property.name == name)
            return &property;
    return nullptr;
}

bool ReadTilesetRole(const Tileset& tileset, BrixaTileset& role, std::string& message) {
    role = BrixaTileset{};
    // The role borrows the tileset, which must outlive it.
    role.tileset = &tileset;
    std::optional<int64_t> page;
    std::optional<int64_t> bank;
    std::string why;
    // Page numbers start at 1, which leaves 0 free to mean "no page" below; likewise -1 lies
    // outside the banks 0 to 15 and means "no bank".
    if (!readInteger(tileset.properties, kPropPage, 1, model::kMaxTilesetId, page, why) ||
        !readInteger(tileset.properties, kPropBank, 0, kBanks - 1, bank, why)) {
        message = "the tileset " + quoted(tileset.name) + " " + why;
        return false;
    }
    if (bank && !page) {
        message = "the tileset " + quoted(tileset.name) + " has the property " + quoted(kPropBank) +
                  " but names no page (" + quoted(kPropPage) + ").";
        return false;
    }
    role.page = int32_t(page.value_or(0));
    role.bank = int(bank.value_or(-1));
    return true;
}

// Values are stored as they are read, so a failure can leave `page` partly changed, for example
// with its path already replaced.
bool TakePageValues(const BrixaTileset& role, model::Tileset& page, std::string& message) {
    const std::vector<Property>& list = role.tileset->properties;
    if (const Property* path = FindProperty(list, kPropPagePath))
        page.path = path->value;
    bool collision = false;
    if (!readBool(list, kPropCollisionPage, collision, message))
        return false;
    // Unlike the path, this flag is always written: without the property it becomes false.
    page.isCollisionTileset = collision;
    if (const Property* set = FindProperty(list, kPropCollisionSet)) {
        std::vector<uint32_t> words;
        // The list must have one word a tile, so page.tileCount has to be set before this call.
        if (!readWords(*set, std::size_t(page.tileCount), words, message))
            return false;
        page.hasCollisionSet = true;
        page.collisionSet.assign(words.size(), 0);
        // Only the low byte of each word is kept: 0x105 would be stored as 5.
        for (std::size_t at = 0; at < words.size(); ++at)
            page.collisionSet[at] = uint8_t(words[at]);
    }
    return true;
}

bool TakeHeaderValues(const std::vector<Property>& properties, MapFileHeader& header,
                      std::string& message) {
    std::optional<int64_t> next;
    std::optional<int64_t> active;
    // The flags go straight into the header while the chain stops at the first bad property, so
    // flags read before it stay changed on failure. The two ids wait in optionals until everything
    // has passed.
    if (!readBool(properties, kPropUnoptimised, header.unoptimised, message) ||
        !readBool(properties, kPropShowMapGrid, header.showMapGrid, message) ||
        !readBool(properties, kPropShowTileGrid, header.showTileGrid, message) ||
        !readBool(properties, kPropAutoPaintCollision, header.autoPaintCollision, message) ||
        !readInteger(properties, kPropNextTilesetId, 0, INT32_MAX, next, message) ||
        !readInteger(properties, kPropActiveTilesetId, INT32_MIN, INT32_MAX, active, message))
        return false;
    header.nextTilesetId = int32_t(next.value_or(header.nextTilesetId));
    header.activeTilesetId = int32_t(active.value_or(header.activeTilesetId));
    return true;
}

// Has three outcomes: values, nullopt with `ok` true for a layer without the kind property, and
// nullopt with `ok` false and a message for a bad property. Callers must look at `ok` to tell the
// last two apart.
std::optional<BrixaTileLayer> ReadBrixaTileLayer(const Layer& layer, std::size_t cells,
                                                 std::string& message, bool& ok) {
    ok = true;
    const Property* kind = FindProperty(layer.properties, kPropLayerKind);
    if (!kind)
        return std::nullopt;
    BrixaTileLayer values;
    const std::string layerName = "the layer " + quoted(layer.name) + " ";
    if (kind->value == "primary")
        values.kind = model::LayerKind::Primary;
    else if (kind->value == "secondary")
        values.kind = model::LayerKind::Secondary;
    else if (kind->value == "collision")
        values.kind = model::LayerKind::Collision;
    else {
        message = layerName + "has the property " + quoted(kPropLayerKind) + " = " +
                  quoted(kind->value) +
                  "; Brixa's tile layers are primary, secondary or collision.";
        ok = false;
        return std::nullopt;
    }
    std::string why;
    if (!readBool(layer.properties, kPropTileGroup2, values.tileGroup2, why)) {
        message = layerName + why;
        ok = false;
        return std::nullopt;
    }
    if (const Property* bits = FindProperty(layer.properties, kPropCellBits))
        if (!readWords(*bits, cells, values.cellBits, why)) {
            message = layerName + why;
            ok = false;
            return std::nullopt;
        }
    return values;
}

std::optional<BrixaEntityLayer> ReadBrixaEntityLayer(const Layer& layer, std::string& message,
                                                     bool& ok) {
    ok = true;
    std::optional<int64_t> width;
    std::optional<int64_t> height;
    std::string why;
    const std::string layerName = "the layer " + quoted(layer.name) + " ";
    if (!readInteger(layer.properties, kPropLayerWidth, 0, kMaxLayerSide, width, why) ||
        !readInteger(layer.properties, kPropLayerHeight, 0, kMaxLayerSide, height, why)) {
        message = layerName + why;
        ok = false;
        return std::nullopt;
    }
    // Both sizes are needed to count as Brixa's entity layer. With only one of them the result is
    // nullopt while `ok` stays true, so this is not an error.
    if (!width || !height)
        return std::nullopt;
    BrixaEntityLayer values;
    values.width = int(*width);
    values.height = int(*height);
    // Starts from zeros, which stand when the layer has no entity bytes property.
    values.entities.assign(std::size_t(model::kEntityArraySize), 0);
    if (const Property* bytes = FindProperty(layer.properties, kPropEntityBytes)) {
        std::vector<uint32_t> words;
        if (!readWords(*bytes, values.entities.size() / 4, words, why)) {
            message = layerName + why;
            ok = false;
            return std::nullopt;
        }
        // Unpacks each word with its lowest byte first, whatever the machine's byte order: word 2
        // holding 0x04030201 fills bytes 8 to 11 with 1, 2, 3, 4.
        for (std::size_t at = 0; at < words.size(); ++at)
            for (int byte = 0; byte < 4; ++byte)
                values.entities[at * 4 + std::size_t(byte)] = uint8_t(words[at] >> (8 * byte));
    }
    return values;
}

bool ReadBrixaObject(const MapObject& object, BrixaObject& values, std::string& message) {
    std::optional<int64_t> slot;
    std::optional<int64_t> facing;
    // Both properties are checked before either is stored, so a failure leaves `values` untouched.
    // The int8 limits make the narrowing of `facing` below lossless.
    if (!readInteger(object.properties, kPropSlot, 0, model::kEntitySlotCount - 1, slot, message) ||
        !readInteger(object.properties, kPropFacing, INT8_MIN, INT8_MAX, facing, message))
        return false;
    // Without a slot property values.slot keeps what the caller put there, as does the facing.
    if (slot)
        values.slot = int(*slot);
    values.facing = int8_t(facing.value_or(values.facing));
    return true;
}

} // namespace brixa::io::tiled
