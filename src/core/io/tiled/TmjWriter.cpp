// Tiled's JSON files written: the map (.tmj) and its tilesets (.tsj). Every
// layer carries "visible" and "opacity" (Tiled loads a layer without them as
// hidden and clear) and the map its "orientation" (without it Tiled refuses
// the file).

#include "io/JsonDocument.h"
#include "io/tiled/TiledEncoding.h"
#include "io/tiled/TiledWriting.h"

#include <charconv>
#include <cmath>

namespace brixa::io::tiled {

namespace {

// Builds Tiled's JSON as a tree of JsonBuilder values and prints it in one go at the end.
// EncodeTmj fills the root with map fields, properties, tilesets and layers; each nested object or
// array is built on its own and then moved into its parent. EncodeTsj prints a single tileset
// through the same tilesetBody that embeds one in a map, so both forms carry the same fields. The
// helpers share no state, and packed cell texts are made before the layer loop and matched to
// layers by index.
constexpr int kIndent = 1;

// Whole numbers as Tiled writes them, without a fraction.
void setNumber(JsonBuilder& object, std::string_view name, double value) {
    // The bound guards the cast, which is undefined for values outside int64_t, and lies just
    // under 2^53, up to where doubles hold whole numbers exactly. So 32.0 is written as 32 and 0.5
    // stays 0.5. NaN fails the first test and infinity the second, so neither reaches the cast.
    if (std::trunc(value) == value && std::fabs(value) < 9.0e15)
        object.setInteger(name, int64_t(value));
    else
        object.setNumber(name, value);
}

// A property's value in the JSON type its Tiled type has; text that is not
// a number of its type stays text.
void setValue(JsonBuilder& object, std::string_view name, const std::string& type,
              const std::string& value) {
    const char* begin = value.data();
    const char* end = value.data() + value.size();
    if (type == "int" || type == "object") {
        int64_t number = 0;
        const auto [at, error] = std::from_chars(begin, end, number);
        // The whole text must be consumed: "12" becomes 12, while "12px" stops at the p and falls
        // through to the string below. Empty and overflowing text do the same.
        if (error == std::errc() && at == end && begin != end) {
            object.setInteger(name, number);
            return;
        }
    } else if (type == "float") {
        double number = 0;
        const auto [at, error] = std::from_chars(begin, end, number);
        // from_chars also accepts "inf" and "nan", for which JSON has no number, so those stay
        // text.
        if (error == std::errc() && at == end && begin != end && std::isfinite(number)) {
            setNumber(object, name, number);
            return;
        }
    } else if (type == "bool" && (value == "true" || value == "false")) {
        // Only the exact words get here; a bool holding "1" is written as a string.
        object.setBool(name, value == "true");
        return;
    }
    // Reached by the types not named above and by values that failed their parse, so the text is
    // kept as it was.
    object.setString(name, value);
}

// Does not treat an empty list specially: the callers test for that first and then leave the
// "properties" key out.
JsonBuilder properties(const std::vector<Property>& list) {
    JsonBuilder array = JsonBuilder::array();
    for (const Property& property : list) {
        JsonBuilder item = JsonBuilder::object();
        item.setString("name", property.name).setString("type", property.type);
        if (!property.propertyType.empty())
            item.setString("propertytype", property.propertyType);
        if (property.type == "class") {
            // A class holds its members by name, each in its own JSON type.
            JsonBuilder named = JsonBuilder::object();
            for (const Property& member : property.members)
                setValue(named, member.name, member.type, member.value);
            item.set("value", std::move(named));
        } else {
            setValue(item, "value", property.type, property.value);
        }
        array.append(std::move(item));
    }
    return array;
}

// Adds to an object the caller has already started, since an embedded tileset begins with firstgid
// and a .tsj with its type and version.
void tilesetBody(JsonBuilder& object, const Tileset& tileset) {
    object.setString("name", tileset.name)
        .setInteger("tilewidth", tileset.tileWidth)
        .setInteger("tileheight", tileset.tileHeight)
        .setInteger("tilecount", tileset.tileCount)
        .setInteger("columns", tileset.columns)
        .setString("image", tileset.image)
        .setInteger("imagewidth", tileset.imageWidth)
        .setInteger("imageheight", tileset.imageHeight)
        .setInteger("margin", tileset.margin)
        .setInteger("spacing", tileset.spacing);
    if (tileset.transparentColour)
        object.setString("transparentcolor", ColourText(*tileset.transparentColour));
    if (!tileset.properties.empty())
        object.set("properties", properties(tileset.properties));
}

// Shared by both layer kinds; the caller sets "type" beforehand because its text differs between
// them.
void common(JsonBuilder& object, const Layer& layer) {
    object.setInteger("id", layer.id).setString("name", layer.name);
    if (!layer.className.empty())
        object.setString("class", layer.className);
    // Only a tile layer has a grid of cells, so an object group gets no size.
    if (layer.type == LayerType::Tiles)
        object.setInteger("width", layer.width).setInteger("height", layer.height);
    object.setInteger("x", 0).setInteger("y", 0);
    setNumber(object, "opacity", layer.opacity);
    object.setBool("visible", layer.visible);
    if (layer.locked)
        object.setBool("locked", true);
    // The two offsets go in as a pair: 8 by 0 writes offsetx 8 and offsety 0, and only 0 by 0
    // writes neither. Parallax below works the same way around its default of 1.
    if (layer.offsetX != 0 || layer.offsetY != 0) {
        setNumber(object, "offsetx", layer.offsetX);
        setNumber(object, "offsety", layer.offsetY);
    }
    if (layer.parallaxX != 1.0 || layer.parallaxY != 1.0) {
        setNumber(object, "parallaxx", layer.parallaxX);
        setNumber(object, "parallaxy", layer.parallaxY);
    }
    if (!layer.properties.empty())
        object.set("properties", properties(layer.properties));
}

// `packed`: the cells as zlib base64 text, or nothing for CSV, which JSON
// holds as a list.
void tileData(JsonBuilder& object, const Layer& layer, const std::string* packed) {
    // The text is borrowed from the caller's list for the length of this call. Without it the gids
    // go in as plain JSON numbers, with no encoding named.
    if (packed) {
        object.setString("encoding", "base64")
            .setString("compression", "zlib")
            .setString("data", *packed);
        return;
    }
    JsonBuilder data = JsonBuilder::array();
    data.reserve(layer.gids.size());
    for (uint32_t gid : layer.gids)
        data.appendInteger(gid);
    object.set("data", std::move(data));
}

JsonBuilder object(const MapObject& item) {
    JsonBuilder element = JsonBuilder::object();
    element.setInteger("id", item.id).setString("name", item.name).setString("type", item.type);
    // A gid marks an object as a tile object in Tiled, so 0, meaning no tile, must leave the key
    // out.
    if (item.gid != 0)
        element.setInteger("gid", item.gid);
    setNumber(element, "x", item.x);
    setNumber(element, "y", item.y);
    setNumber(element, "width", item.width);
    setNumber(element, "height", item.height);
    element.setInteger("rotation", 0).setBool("visible", true);
    if (item.point)
        element.setBool("point", true);
    if (!item.properties.empty())
        element.set("properties", properties(item.properties));
    return element;
}

} // namespace

std::string EncodeTmj(const TiledMap& map, CellEncoding encoding) {
    JsonBuilder root = JsonBuilder::object();
    root.setString("type", "map")
        .setString("version", kTiledFormatVersion)
        .setString("orientation", map.orientation)
        .setString("renderorder", "right-down")
        .setInteger("width", map.width)
        .setInteger("height", map.height)
        .setInteger("tilewidth", map.tileWidth)
        .setInteger("tileheight", map.tileHeight)
        .setBool("infinite", false);
    if (map.backgroundColour)
        root.setString("backgroundcolor", ColourText(*map.backgroundColour));
    root.setInteger("nextlayerid", NextLayerId(map))
        .setInteger("nextobjectid", NextObjectId(map))
        .setInteger("compressionlevel", -1);
    if (!map.properties.empty())
        root.set("properties", properties(map.properties));
    JsonBuilder tilesets = JsonBuilder::array();
    for (const TilesetUse& use : map.tilesets) {
        JsonBuilder element = JsonBuilder::object();
        element.setInteger("firstgid", use.firstGid);
        // An empty source means the tileset is embedded in full. Otherwise just the reference is
        // written, and the tileset's own fields do not go into the map.
        if (use.source.empty())
            tilesetBody(element, use.tileset);
        else
            element.setString("source", use.source);
        tilesets.append(std::move(element));
    }
    root.set("tilesets", std::move(tilesets));
    // Texts are made for zlib alone, since CSV cells are written straight from the gids. The list
    // is indexed by a layer's place in the map, so it needs a slot for object groups too.
    const std::vector<std::string> packed =
        encoding == CellEncoding::Zlib ? LayerDataTexts(map, encoding) : std::vector<std::string>();
    JsonBuilder layers = JsonBuilder::array();
    for (std::size_t index = 0; index < map.layers.size(); ++index) {
        const Layer& layer = map.layers[index];
        JsonBuilder element = JsonBuilder::object();
        if (layer.type == LayerType::Tiles) {
            element.setString("type", "tilelayer");
            common(element, layer);
            // An empty list stands for CSV here, which relies on LayerDataTexts giving a non-empty
            // one whenever the map has layers.
            tileData(element, layer, packed.empty() ? nullptr : &packed[index]);
        } else {
            element.setString("type", "objectgroup").setString("draworder", "topdown");
            common(element, layer);
            JsonBuilder objects = JsonBuilder::array();
            for (const MapObject& item : layer.objects)
                objects.append(object(item));
            // Set even when the group has no objects, so the key is there with an empty array.
            element.set("objects", std::move(objects));
        }
        layers.append(std::move(element));
    }
    root.set("layers", std::move(layers));
    return root.text(kIndent);
}

std::string EncodeTsj(const Tileset& tileset) {
    JsonBuilder root = JsonBuilder::object();
    root.setString("type", "tileset").setString("version", kTiledFormatVersion);
    tilesetBody(root, tileset);
    return root.text(kIndent);
}

} // namespace brixa::io::tiled
