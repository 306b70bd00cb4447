// Tiled's JSON files: the map (.tmj, .json) and its tilesets (.tsj).

#include "io/JsonDocument.h"
#include "io/tiled/TiledData.h"
#include "io/tiled/TiledFiles.h"

#include <cmath>
#include <limits>

namespace brixa::io::tiled {

namespace {

// Bounds the recursion of layers(). The map's own list has depth 0, so 64 groups inside one
// another are read and a 65th is refused.
constexpr int kMaxGroupDepth = 64;

// Walks one JSON document into plain values. The small readers return a fallback when something is
// wrong and note it in failure_, so callers can read several members in a row and check once. The
// note is never cleared, which makes a parser good for one document. Members that are absent are
// asked for their size or elements without a check, and count as empty.
class TmjParser {
public:
    explicit TmjParser(const std::string& path) : path_(path) {}

    bool map(const JsonValue& root, TiledMap& map, std::string& message) {
        // A missing "type" is accepted; one that is present has to say "map".
        if (!root.isObject() || (root.member("type") && text(root, "type") != "map")) {
            message = "it is not a Tiled map: it is JSON but not a map object";
            return false;
        }
        if (!root.member("orientation")) {
            message = "the map has no \"orientation\"";
            return false;
        }
        map.orientation = text(root, "orientation");
        map.infinite = flag(root, "infinite", false);
        map.width = integer(root, "width", 0, true);
        map.height = integer(root, "height", 0, true);
        map.tileWidth = integer(root, "tilewidth", 0, true);
        map.tileHeight = integer(root, "tileheight", 0, true);
        // Checked before CheckArea, so that a missing or malformed size is reported as such and
        // not as a bad area of 0.
        if (!failure_.empty()) {
            message = failure_;
            return false;
        }
        // An infinite map's size does not bound its layers; tileLayer checks each layer's own area
        // instead.
        if (!map.infinite && !CheckArea(map.width, map.height, "the map", message))
            return false;
        if (root.member("backgroundcolor"))
            map.backgroundColour = ParseColour(text(root, "backgroundcolor"));
        map.properties = properties(root.member("properties"));
        const JsonValue tilesets = root.member("tilesets");
        for (std::size_t index = 0; index < tilesets.size() && failure_.empty(); ++index)
            tilesetUse(tilesets.element(index), map);
        // Has to come after the map's size and `infinite`, which tileLayer reads. The default
        // GroupState stands for being in no group.
        layers(root.member("layers"), map, GroupState{}, 0);
        // Also catches what went wrong in the colour and the properties above, which are not
        // checked on their own.
        if (!failure_.empty()) {
            message = failure_;
            return false;
        }
        return true;
    }

    bool tileset(const JsonValue& root, Tileset& tileset, std::string& message) {
        if (!root.isObject() || (root.member("type") && text(root, "type") != "tileset")) {
            message = "it is not a Tiled tileset: it is JSON but not a tileset object";
            return false;
        }
        // Reads without judging the values; tilesetUse puts embedded and external tilesets alike
        // through CheckTileset.
        readTileset(root, tileset);
        if (!failure_.empty()) {
            message = failure_;
            return false;
        }
        return true;
    }

private:
    // Keeps the first failure only, since later ones may just follow from it. Returns false so
    // that a bool method can end with `return fail(...)`.
    bool fail(std::string message) {
        if (failure_.empty())
            failure_ = std::move(message);
        return false;
    }

    // A missing member gives an empty text and is no failure; a member of another type is one.
    std::string text(const JsonValue& object, std::string_view name) {
        const JsonValue value = object.member(name);
        if (!value)
            return {};
        if (auto string = value.string())
            return std::string(*string);
        fail("\"" + std::string(name) + "\" is not a string");
        return {};
    }

    int integer(const JsonValue& object, std::string_view name, int fallback,
                bool needed = false) {
        const JsonValue value = object.member(name);
        if (!value) {
            if (needed)
                fail("the map has no \"" + std::string(name) + "\"");
            return fallback;
        }
        const auto number = value.integer();
        // Compared before narrowing, so 2147483648 is refused and does not wrap to a negative int.
        if (!number || *number < std::numeric_limits<int>::min() ||
            *number > std::numeric_limits<int>::max()) {
            fail("\"" + std::string(name) + "\" is not a whole number within bounds");
            return fallback;
        }
        return int(*number);
    }

    double real(const JsonValue& object, std::string_view name, double fallback) {
        const JsonValue value = object.member(name);
        if (!value)
            return fallback;
        const auto number = value.number();
        if (!number || !std::isfinite(*number)) {
            fail("\"" + std::string(name) + "\" is not a number");
            return fallback;
        }
        return *number;
    }

    bool flag(const JsonValue& object, std::string_view name, bool fallback) {
        const JsonValue value = object.member(name);
        if (!value)
            return fallback;
        if (auto boolean = value.boolean())
            return *boolean;
        // Numbers are taken too, with 0 as false and any other whole number as true.
        if (auto number = value.integer())
            return *number != 0;
        fail("\"" + std::string(name) + "\" is not true or false");
        return fallback;
    }

    // Brings a JSON value to the text form that Property holds. Null, lists, objects and a missing
    // value give an empty text.
    std::string valueText(const JsonValue& value) {
        if (auto string = value.string())
            return std::string(*string);
        if (auto boolean = value.boolean())
            return *boolean ? "true" : "false";
        // Tried before number(), so a whole number is written exactly and does not pass through a
        // double.
        if (auto whole = value.integer())
            return std::to_string(*whole);
        if (auto number = value.number()) {
            // to_string writes six decimals, and the zeros at the end go: 2.500000 becomes 2.5.
            // The point stops the trimming, so 100.000000 becomes "100." and then "100", keeping
            // its own zeros.
            std::string written = std::to_string(*number);
            written.erase(written.find_last_not_of('0') + 1);
            if (!written.empty() && written.back() == '.')
                written.pop_back();
            return written;
        }
        return {};
    }

    std::vector<Property> properties(const JsonValue& list) {
        std::vector<Property> read;
        for (std::size_t index = 0; index < list.size(); ++index) {
            const JsonValue item = list.element(index);
            Property property;
            property.name = text(item, "name");
            property.type = item.member("type") ? text(item, "type") : "string";
            property.propertyType = text(item, "propertytype");
            const JsonValue value = item.member("value");
            if (property.type == "class") {
                // The members of a class value are bare JSON values without a stated type, so the
                // type comes from the value: 5 is an int, 2.5 a float. A colour or file name is
                // JSON text and so becomes a string.
                value.forEachMember([&](std::string_view name, const JsonValue& member) {
                    Property inner;
                    inner.name = std::string(name);
                    inner.type = member.isBool()     ? "bool"
                                 : member.isNumber() ? (member.integer() ? "int" : "float")
                                                     : "string";
                    inner.value = valueText(member);
                    property.members.push_back(std::move(inner));
                });
            } else {
                property.value = valueText(value);
            }
            read.push_back(std::move(property));
        }
        return read;
    }

    // Numbers the file leaves out become 0. For the tile count and the columns, ReadTiledPage
    // takes that as a request to work them out from the image.
    void readTileset(const JsonValue& object, Tileset& tileset) {
        tileset.name = text(object, "name");
        tileset.tileWidth = integer(object, "tilewidth", 0);
        tileset.tileHeight = integer(object, "tileheight", 0);
        tileset.spacing = integer(object, "spacing", 0);
        tileset.margin = integer(object, "margin", 0);
        tileset.tileCount = integer(object, "tilecount", 0);
        tileset.columns = integer(object, "columns", 0);
        tileset.properties = properties(object.member("properties"));
        if (object.member("image")) {
            tileset.image = text(object, "image");
            // Resolved from the file being parsed, so an external tileset's image is found from
            // the tileset's folder, not the map's.
            tileset.imagePath = RelativeTo(path_, tileset.image);
            tileset.imageWidth = integer(object, "imagewidth", 0);
            tileset.imageHeight = integer(object, "imageheight", 0);
            if (object.member("transparentcolor"))
                tileset.transparentColour = ParseColour(text(object, "transparentcolor"));
        } else if (object.member("tiles").element(0).member("image")) {
            // Without an image of its own, a tileset whose first tile has one counts as a
            // collection; later tiles are not looked at.
            tileset.imageCollection = true;
        }
    }

    void tilesetUse(const JsonValue& object, TiledMap& map) {
        TilesetUse use;
        const int firstGid = integer(object, "firstgid", 0);
        if (!failure_.empty())
            return;
        // A missing "firstgid" reads as 0 and is refused here too, as GID 0 means an empty cell.
        if (firstGid < 1) {
            fail("a tileset has no \"firstgid\" of 1 or more");
            return;
        }
        use.firstGid = uint32_t(firstGid);
        if (object.member("source")) {
            use.source = text(object, "source");
            std::string message;
            // The external file's failure becomes this parser's own, which ends the reading of the
            // map.
            if (!ReadExternalTileset(path_, use.source, use.tileset, message)) {
                fail(message);
                return;
            }
        } else {
            readTileset(object, use.tileset);
        }
        std::string message;
        if (failure_.empty() && !CheckTileset(use.tileset, message))
            fail(message);
        // Reached even when a check failed; that does no harm, since ParseTmj then drops the whole
        // map.
        map.tilesets.push_back(std::move(use));
    }

    // Reads what all kinds of layer share. Groups go through it as well: their Layer only carries
    // these values into Within and is never stored.
    void common(const JsonValue& object, Layer& layer) {
        layer.id = integer(object, "id", 0);
        layer.name = text(object, "name");
        layer.className = text(object, "class");
        // Tiled itself loads a layer without these as hidden and clear;
        // Brixa takes the values that a missing attribute has in XML.
        layer.visible = flag(object, "visible", true);
        layer.locked = flag(object, "locked", false);
        layer.opacity = real(object, "opacity", 1.0);
        layer.offsetX = real(object, "offsetx", 0.0);
        layer.offsetY = real(object, "offsety", 0.0);
        layer.parallaxX = real(object, "parallaxx", 1.0);
        layer.parallaxY = real(object, "parallaxy", 1.0);
        layer.properties = properties(object.member("properties"));
    }

    // Flattens the tree of groups into map.layers. A group's children are added where the group
    // stands, before its next sibling, so the drawing order is kept.
    void layers(const JsonValue& list, TiledMap& map, const GroupState& group, int depth) {
        if (depth > kMaxGroupDepth) {
            fail("its groups are nested more than " + std::to_string(kMaxGroupDepth) + " deep");
            return;
        }
        for (std::size_t index = 0; index < list.size() && failure_.empty(); ++index) {
            const JsonValue object = list.element(index);
            const std::string type = text(object, "type");
            Layer layer;
            common(object, layer);
            if (type == "group") {
                // The inner state joins the outer groups' values with this group's, and each layer
                // inside then needs a single ApplyGroup.
                layers(object.member("layers"), map, Within(group, layer), depth + 1);
                continue;
            }
            if (type == "imagelayer") {
                map.skippedLayers.push_back(layer.name);
                continue;
            }
            // A layer of an unknown type is passed over without a failure or a note in
            // skippedLayers.
            if (type != "tilelayer" && type != "objectgroup")
                continue;
            ApplyGroup(group, layer);
            if (type == "tilelayer")
                tileLayer(object, map, layer);
            else
                objects(object, layer);
            if (failure_.empty())
                map.layers.push_back(std::move(layer));
        }
    }

    // Reads `count` cells, given either as a list of numbers or as base64 text. `owner` is the
    // object that names the encoding and compression; for a chunk that is its layer, not the
    // chunk.
    bool cells(const JsonValue& owner, const JsonValue& data, std::size_t count,
               std::vector<uint32_t>& gids) {
        std::string message;
        if (data.isString()) {
            if (text(owner, "encoding") != "base64")
                return fail("a layer's data is text but its \"encoding\" is not \"base64\"");
            if (!DecodeCells("base64", text(owner, "compression"), *data.string(), count, gids,
                             message))
                return fail(message);
            return true;
        }
        if (!data.isArray())
            return fail("a layer's \"data\" is neither a list nor text");
        // The list has to match the area exactly; neither missing nor surplus cells are tolerated.
        if (data.size() != count)
            return fail("a layer's data holds " + std::to_string(data.size()) +
                        " cells where it has " + std::to_string(count));
        gids.resize(count);
        for (std::size_t cell = 0; cell < count; ++cell) {
            const auto gid = data.element(cell).integer();
            // The flip bits fill the top of the 32-bit range, so integer() with its int bounds
            // would not do: tile 5 flipped horizontally is 0x80000005, or 2147483653, above the
            // largest int.
            if (!gid || *gid < 0 || *gid > int64_t(UINT32_MAX))
                return fail("a layer's data holds something that is not a tile number");
            gids[cell] = uint32_t(*gid);
        }
        return true;
    }

    void tileLayer(const JsonValue& object, const TiledMap& map, Layer& layer) {
        const JsonValue chunks = object.member("chunks");
        std::string message;
        // An infinite map's layer without chunks is read like a fixed one, from a single "data".
        if (!map.infinite || !chunks) {
            // A layer that gives no size of its own takes the map's.
            layer.width = integer(object, "width", map.width);
            layer.height = integer(object, "height", map.height);
            if (!failure_.empty())
                return;
            if (!CheckArea(layer.width, layer.height, "the layer \"" + layer.name + "\"", message)) {
                fail(message);
                return;
            }
            // The result can be dropped: each false from cells() has gone through fail(), and
            // layers() looks at that before it stores the layer.
            cells(object, object.member("data"),
                  std::size_t(layer.width) * std::size_t(layer.height), layer.gids);
            return;
        }
        // The layer's area: its startx, starty, width and height, which cover its chunks.
        layer.originX = integer(object, "startx", 0);
        layer.originY = integer(object, "starty", 0);
        layer.width = integer(object, "width", 0);
        layer.height = integer(object, "height", 0);
        if (!failure_.empty())
            return;
        if (!CheckArea(layer.width, layer.height, "the layer \"" + layer.name + "\"", message)) {
            fail(message);
            return;
        }
        // Filled with empty cells first, so that places no chunk covers stay empty.
        layer.gids.assign(std::size_t(layer.width) * std::size_t(layer.height), 0);
        for (std::size_t index = 0; index < chunks.size() && failure_.empty(); ++index) {
            const JsonValue chunk = chunks.element(index);
            const int width = integer(chunk, "width", 0);
            const int height = integer(chunk, "height", 0);
            if (!failure_.empty())
                return;
            // Each chunk's size is checked on its own before it is multiplied into a cell count.
            if (!CheckArea(width, height, "a chunk", message)) {
                fail(message);
                return;
            }
            std::vector<uint32_t> gids;
            if (!cells(object, chunk.member("data"), std::size_t(width) * std::size_t(height), gids))
                return;
            // A malformed x or y still places the chunk, at 0, but the failure ends the loop and
            // the layer is not stored.
            PlaceChunk(layer, integer(chunk, "x", 0), integer(chunk, "y", 0), width, height, gids);
        }
    }

    void objects(const JsonValue& object, Layer& layer) {
        layer.type = LayerType::Objects;
        const JsonValue list = object.member("objects");
        for (std::size_t index = 0; index < list.size() && failure_.empty(); ++index) {
            const JsonValue item = list.element(index);
            MapObject read;
            read.id = integer(item, "id", 0);
            read.name = text(item, "name");
            // When an object has both names, "type" wins.
            read.type = item.member("type") ? text(item, "type") : text(item, "class");
            read.x = real(item, "x", 0.0);
            read.y = real(item, "y", 0.0);
            read.width = real(item, "width", 0.0);
            read.height = real(item, "height", 0.0);
            // Read without integer(), as flip bits can push a GID past int. A missing or
            // out-of-range value gives 0, an object without a tile, and is no failure.
            const auto gid = item.member("gid").integer();
            read.gid = gid && *gid > 0 && *gid <= int64_t(UINT32_MAX) ? uint32_t(*gid) : 0;
            read.point = flag(item, "point", false);
            read.properties = properties(item.member("properties"));
            layer.objects.push_back(std::move(read));
        }
    }

    // A reference, so the caller's path has to outlive the parser; ParseTmj and ParseTsj use
    // theirs within one expression.
    const std::string& path_;
    std::string failure_;
};

} // namespace

bool ParseTmj(const uint8_t* data, std::size_t size, const std::string& path, TiledMap& map,
              std::string& message) {
    JsonDocument document;
    std::string why;
    TiledMap read;
    // The order matters: root() is asked for only once the text has parsed. Both steps put their
    // reason into `why`.
    if (!document.parse(data, size, why) || !TmjParser(path).map(document.root(), read, why)) {
        // A full stop is added only when the reason lacks one, since a reason passed on from
        // another reader may already end with it.
        message = "\"" + path + "\": " + why + (why.ends_with('.') ? "" : ".");
        return false;
    }
    // Moved over only on success, so the caller's map is untouched by a failed read.
    map = std::move(read);
    return true;
}

bool ParseTsj(const uint8_t* data, std::size_t size, const std::string& path, Tileset& tileset,
              std::string& message) {
    JsonDocument document;
    std::string why;
    Tileset read;
    // Works as in ParseTmj, with the parser's tileset entry in place of the map's.
    if (!document.parse(data, size, why) ||
        !TmjParser(path).tileset(document.root(), read, why)) {
        message = "\"" + path + "\": " + why + (why.ends_with('.') ? "" : ".");
        return false;
    }
    tileset = std::move(read);
    return true;
}

} // namespace brixa::io::tiled
