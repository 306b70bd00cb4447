// Tiled's XML files written: the map (.tmx) and its tilesets (.tsx), with
// the attributes in the order Tiled writes them and those at their default
// left out as Tiled leaves them out.

#include "io/XmlDocument.h"
#include "io/tiled/TiledEncoding.h"
#include "io/tiled/TiledWriting.h"

namespace brixa::io::tiled {

namespace {

// Writes a map or a single tileset as Tiled's XML by adding elements to one XmlWriter and taking
// its text at the end. The order of calls is the order in the file, so the helpers must run as
// they stand: attributes and properties first, then cells or objects. Element handles are passed
// by value, yet what is added through them lands in the writer's document. Cell texts for the
// whole map are made before the layer loop and picked by layer index.
std::string whole(int64_t value) {
    return std::to_string(value);
}

// Returns early on an empty list so that no bare <properties> element is written. For a class it
// calls itself on the members, which puts a nested <properties> inside the <property>, just where
// the reader looks for it.
void properties(XmlWriterElement parent, const std::vector<Property>& list) {
    if (list.empty())
        return;
    XmlWriterElement element = parent.child("properties");
    for (const Property& property : list) {
        XmlWriterElement item = element.child("property");
        item.attribute("name", property.name);
        // The reader takes a missing type as "string", so leaving it out loses nothing.
        if (property.type != "string")
            item.attribute("type", property.type);
        if (!property.propertyType.empty())
            item.attribute("propertytype", property.propertyType);
        if (property.type == "class")
            properties(item, property.members);
        else if (property.value.find('\n') != std::string::npos)
            item.text(property.value); // several lines go in as text, as Tiled puts them
        else
            item.attribute("value", property.value);
    }
}

// The attributes and children a tileset has in a .tsx and embedded alike.
void tilesetBody(XmlWriterElement element, const Tileset& tileset) {
    // Leaves out spacing and margin when they are 0, which is what the reader assumes for a
    // missing one.
    element.attribute("name", tileset.name)
        .attribute("tilewidth", whole(tileset.tileWidth))
        .attribute("tileheight", whole(tileset.tileHeight));
    if (tileset.spacing != 0)
        element.attribute("spacing", whole(tileset.spacing));
    if (tileset.margin != 0)
        element.attribute("margin", whole(tileset.margin));
    element.attribute("tilecount", whole(tileset.tileCount))
        .attribute("columns", whole(tileset.columns));
    properties(element, tileset.properties);
    XmlWriterElement image = element.child("image");
    image.attribute("source", tileset.image);
    // Drops the first character of the colour text, which backgroundcolor keeps: "#ff00ff" would
    // become "ff00ff".
    if (tileset.transparentColour)
        image.attribute("trans", ColourText(*tileset.transparentColour).substr(1));
    image.attribute("width", whole(tileset.imageWidth))
        .attribute("height", whole(tileset.imageHeight));
}

// Ends with the properties, so they come before the cells or objects the caller adds next.
void common(XmlWriterElement element, const Layer& layer) {
    element.attribute("id", whole(layer.id)).attribute("name", layer.name);
    if (!layer.className.empty())
        element.attribute("class", layer.className);
    // Object groups have no cell grid and so get no size.
    if (layer.type == LayerType::Tiles)
        element.attribute("width", whole(layer.width)).attribute("height", whole(layer.height));
    if (!layer.visible)
        element.attribute("visible", "0");
    if (layer.locked)
        element.attribute("locked", "1");
    if (layer.opacity != 1.0)
        element.attribute("opacity", NumberText(layer.opacity));
    // If either offset is set, both are written: 8 by 0 gives offsetx 8 and offsety 0. Parallax
    // follows the same rule around 1.
    if (layer.offsetX != 0 || layer.offsetY != 0)
        element.attribute("offsetx", NumberText(layer.offsetX))
            .attribute("offsety", NumberText(layer.offsetY));
    if (layer.parallaxX != 1.0 || layer.parallaxY != 1.0)
        element.attribute("parallaxx", NumberText(layer.parallaxX))
            .attribute("parallaxy", NumberText(layer.parallaxY));
    properties(element, layer.properties);
}

// The text arrives already encoded; this only labels it, so encoding must be the one
// LayerDataTexts was given.
void tileData(XmlWriterElement layer, const std::string& text, CellEncoding encoding) {
    XmlWriterElement data = layer.child("data");
    if (encoding == CellEncoding::Csv) {
        data.attribute("encoding", "csv");
        data.text(text);
        return;
    }
    data.attribute("encoding", "base64").attribute("compression", "zlib");
    // On a line of its own, indented as the element's content would be.
    data.text("\n   " + text + "\n  ");
}

void object(XmlWriterElement group, const MapObject& item) {
    XmlWriterElement element = group.child("object");
    element.attribute("id", whole(item.id));
    if (!item.name.empty())
        element.attribute("name", item.name);
    if (!item.type.empty())
        element.attribute("type", item.type);
    // A gid of 0 means the object shows no tile, and the attribute is left out.
    if (item.gid != 0)
        element.attribute("gid", whole(item.gid));
    element.attribute("x", NumberText(item.x)).attribute("y", NumberText(item.y));
    // Width and height are tested one by one, unlike the offsets of a layer; the reader takes a
    // missing one as 0.
    if (item.width != 0)
        element.attribute("width", NumberText(item.width));
    if (item.height != 0)
        element.attribute("height", NumberText(item.height));
    properties(element, item.properties);
    // An empty child element is the whole mark of a point; the reader tests only that it is there.
    if (item.point)
        element.child("point");
}

} // namespace

std::string EncodeTmx(const TiledMap& map, CellEncoding encoding) {
    XmlWriter writer;
    XmlWriterElement root = writer.root("map");
    root.attribute("version", kTiledFormatVersion)
        .attribute("orientation", map.orientation)
        .attribute("renderorder", "right-down")
        .attribute("width", whole(map.width))
        .attribute("height", whole(map.height))
        .attribute("tilewidth", whole(map.tileWidth))
        .attribute("tileheight", whole(map.tileHeight))
        .attribute("infinite", "0");
    if (map.backgroundColour)
        root.attribute("backgroundcolor", ColourText(*map.backgroundColour));
    root.attribute("nextlayerid", whole(NextLayerId(map)))
        .attribute("nextobjectid", whole(NextObjectId(map)));
    properties(root, map.properties);
    for (const TilesetUse& use : map.tilesets) {
        XmlWriterElement element = root.child("tileset");
        element.attribute("firstgid", whole(use.firstGid));
        // With a source, the map holds just firstgid and the reference; without one, the tileset
        // is written in full.
        if (use.source.empty())
            tilesetBody(element, use.tileset);
        else
            element.attribute("source", use.source);
    }
    // Unlike in the JSON writer, CSV needs its texts too, since XML holds both encodings as text.
    // The index counts all layers, so object groups must have a slot here even though theirs is
    // not read.
    const std::vector<std::string> data = LayerDataTexts(map, encoding);
    for (std::size_t index = 0; index < map.layers.size(); ++index) {
        const Layer& layer = map.layers[index];
        if (layer.type == LayerType::Tiles) {
            XmlWriterElement element = root.child("layer");
            common(element, layer);
            tileData(element, data[index], encoding);
        } else {
            XmlWriterElement element = root.child("objectgroup");
            common(element, layer);
            for (const MapObject& item : layer.objects)
                object(element, item);
        }
    }
    return writer.text();
}

// The root carries the version but no firstgid, which belongs to a map's use of the tileset.
std::string EncodeTsx(const Tileset& tileset) {
    XmlWriter writer;
    XmlWriterElement root = writer.root("tileset");
    root.attribute("version", kTiledFormatVersion);
    tilesetBody(root, tileset);
    return writer.text();
}

} // namespace brixa::io::tiled
