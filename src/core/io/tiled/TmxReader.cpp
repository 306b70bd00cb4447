// Tiled's XML files: the map (.tmx) and its tilesets (.tsx).

#include "io/XmlDocument.h"
#include "io/tiled/TiledData.h"
#include "io/tiled/TiledFiles.h"

#include <charconv>
#include <string_view>

namespace brixa::io::tiled {

namespace {

// Reads Tiled's XML into a TiledMap or Tileset, flattening nested groups into one list of layers.
// ParseTmx and ParseTsx parse the document, run a fresh TmxParser over its root and hand over the
// result only on success. The attribute readers do not stop on bad text: they note the first
// failure in failure_ and return a fallback, so failure_ must be checked before their values
// count. Encoded cells of layers without chunks are queued in pending_ and decoded together after
// the last element; tile lists and chunks are read on the spot.
constexpr int kMaxGroupDepth = 64;

// Succeeds only if the whole text is one number that fits the type. "12" gives 12; "12a", " 12"
// and empty text give nothing, and so does "-1" for an unsigned type.
template <typename Number> std::optional<Number> numberOf(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// Good for one file only: failure_ is never cleared and pending_ never emptied, so a second run
// would start with what the first left behind.
class TmxParser {
public:
    explicit TmxParser(const std::string& path) : path_(path) {}

    // On false, message holds the reason and the map may be half filled, so the caller must
    // discard it.
    bool map(const XmlElement& root, TiledMap& map, std::string& message) {
        if (root.name() != "map") {
            message = "it is not a Tiled map: its first element is <" + std::string(root.name()) +
                      ">, not <map>";
            return false;
        }
        map.orientation = std::string(root.attribute("orientation").value_or("orthogonal"));
        // A malformed value is only noted here; the required calls below see failure_ and end the
        // read.
        map.infinite = integer(root, "infinite", 0) != 0;
        if (!required(root, "width", map.width) || !required(root, "height", map.height) ||
            !required(root, "tilewidth", map.tileWidth) ||
            !required(root, "tileheight", map.tileHeight)) {
            message = failure_;
            return false;
        }
        // An infinite map skips this check because its chunked layers take their size from their
        // chunks, which tileLayer checks instead.
        if (!map.infinite && !CheckArea(map.width, map.height, "the map", message))
            return false;
        if (auto colour = root.attribute("backgroundcolor"))
            map.backgroundColour = ParseColour(*colour);
        // Children are taken in file order, which becomes the order of tilesets and layers in the
        // map. Names other than the two tested go to layer, which passes over those it does not
        // know.
        for (const XmlElement& child : root.children()) {
            const std::string_view name = child.name();
            bool read = true;
            if (name == "tileset")
                read = tilesetUse(child, map);
            else if (name == "properties")
                map.properties = properties(child);
            else
                read = layer(child, map, GroupState{});
            if (!read) {
                message = failure_;
                return false;
            }
        }
        // Queued cells name their layer by index, so decoding waits until every layer has been
        // added. The XML document must still be alive at this point.
        return DecodePendingCells(pending_, map, message);
    }

    bool tileset(const XmlElement& element, Tileset& tileset, std::string& message) {
        if (element.name() != "tileset") {
            message = "it is not a Tiled tileset: its first element is <" +
                      std::string(element.name()) + ">, not <tileset>";
            return false;
        }
        if (!readTileset(element, tileset)) {
            message = failure_;
            return false;
        }
        return true;
    }

private:
    // A missing attribute is no error and gives the fallback. A malformed one, such as "3.5" or
    // empty text, also gives the fallback but records a failure, so the caller can read on and
    // check once at the end.
    int integer(const XmlElement& element, std::string_view name, int fallback) {
        const auto text = element.attribute(name);
        if (!text)
            return fallback;
        const auto value = numberOf<int>(*text);
        if (!value) {
            fail("<" + std::string(element.name()) + "> has " + std::string(name) + "=\"" +
                 std::string(*text) + "\", which is not a whole number");
            return fallback;
        }
        return *value;
    }

    double real(const XmlElement& element, std::string_view name, double fallback) {
        const auto text = element.attribute(name);
        if (!text)
            return fallback;
        const auto value = numberOf<double>(*text);
        if (!value) {
            fail("<" + std::string(element.name()) + "> has " + std::string(name) + "=\"" +
                 std::string(*text) + "\", which is not a number");
            return fallback;
        }
        return *value;
    }

    // The result covers earlier failures as well: it is false if anything has gone wrong so far,
    // even when this attribute is fine.
    bool required(const XmlElement& element, std::string_view name, int& out) {
        if (!element.attribute(name))
            return fail("<" + std::string(element.name()) + "> has no " + std::string(name));
        out = integer(element, name, 0);
        return failure_.empty();
    }

    // Keeps the first reason and ignores later ones. It returns false so that callers can report
    // and leave in a single statement.
    bool fail(std::string message) {
        if (failure_.empty())
            failure_ = std::move(message);
        return false;
    }

    // Callers pass child("properties") without testing it, counting on a missing element to have
    // no children and so give an empty list.
    std::vector<Property> properties(const XmlElement& element) {
        std::vector<Property> list;
        element.forEachChild("property", [&](const XmlElement& item) {
            Property property;
            property.name = std::string(item.attribute("name").value_or(""));
            property.type = std::string(item.attribute("type").value_or("string"));
            property.propertyType = std::string(item.attribute("propertytype").value_or(""));
            // A class has no value of its own: its members sit in a nested <properties>, read by
            // the same method, so classes within classes work to any depth.
            if (property.type == "class")
                property.members = properties(item.child("properties"));
            else if (auto value = item.attribute("value"))
                property.value = std::string(*value);
            else
                property.value = std::string(item.text()); // several lines
            list.push_back(std::move(property));
        });
        return list;
    }

    // Missing sizes become 0 without a failure; for a tileset used by a map, tilesetUse runs
    // CheckTileset afterwards.
    bool readTileset(const XmlElement& element, Tileset& tileset) {
        tileset.name = std::string(element.attribute("name").value_or(""));
        tileset.tileWidth = integer(element, "tilewidth", 0);
        tileset.tileHeight = integer(element, "tileheight", 0);
        tileset.spacing = integer(element, "spacing", 0);
        tileset.margin = integer(element, "margin", 0);
        tileset.tileCount = integer(element, "tilecount", 0);
        tileset.columns = integer(element, "columns", 0);
        tileset.properties = properties(element.child("properties"));
        const XmlElement image = element.child("image");
        if (image) {
            tileset.image = std::string(image.attribute("source").value_or(""));
            // Both forms are kept: image is the text as written in the file, which the writers put
            // back, and imagePath is resolved against the file being read.
            tileset.imagePath = RelativeTo(path_, tileset.image);
            tileset.imageWidth = integer(image, "width", 0);
            tileset.imageHeight = integer(image, "height", 0);
            if (auto colour = image.attribute("trans"))
                tileset.transparentColour = ParseColour(*colour);
        } else if (element.child("tile").child("image")) {
            // With no <image> of its own but one inside a <tile>, the tileset is made of separate
            // pictures and not of one sheet.
            tileset.imageCollection = true;
        }
        return failure_.empty();
    }

    bool tilesetUse(const XmlElement& element, TiledMap& map) {
        TilesetUse use;
        const int firstGid = integer(element, "firstgid", 0);
        if (!failure_.empty())
            return false;
        // Gid 0 means an empty cell, so no tileset may start there. A missing firstgid lands here
        // too, through the fallback of 0, and the check keeps the cast below from wrapping a
        // negative number.
        if (firstGid < 1)
            return fail("a <tileset> has no firstgid of 1 or more");
        use.firstGid = uint32_t(firstGid);
        if (auto source = element.attribute("source")) {
            use.source = std::string(*source);
            std::string message;
            // The source stays set after loading; by it the writers know to emit a reference and
            // not the whole tileset.
            if (!ReadExternalTileset(path_, use.source, use.tileset, message))
                return fail(message);
        } else if (!readTileset(element, use.tileset)) {
            return false;
        }
        std::string message;
        // Embedded and external tilesets both pass here before they join the map.
        if (!CheckTileset(use.tileset, message))
            return fail(message);
        map.tilesets.push_back(std::move(use));
        return true;
    }

    // Returns nothing, so layer checks failure_ later. The fallbacks are the values TmxWriter
    // leaves out: visible, unlocked, opacity 1, offset 0 and parallax 1.
    void common(const XmlElement& element, Layer& layer) {
        layer.id = integer(element, "id", 0);
        layer.name = std::string(element.attribute("name").value_or(""));
        layer.className = std::string(element.attribute("class").value_or(""));
        layer.visible = integer(element, "visible", 1) != 0;
        layer.locked = integer(element, "locked", 0) != 0;
        layer.opacity = real(element, "opacity", 1.0);
        layer.offsetX = real(element, "offsetx", 0.0);
        layer.offsetY = real(element, "offsety", 0.0);
        layer.parallaxX = real(element, "parallaxx", 1.0);
        layer.parallaxY = real(element, "parallaxy", 1.0);
        layer.properties = properties(element.child("properties"));
    }

    // Adds the element's layers to the map's flat list. A group gets no entry of its own; its
    // settings travel down in GroupState and are applied to each layer inside it.
    bool layer(const XmlElement& element, TiledMap& map, const GroupState& group,
               int depth = 0) {
        const std::string_view name = element.name();
        if (name == "group") {
            // The outermost group has depth 0, so 64 nested groups pass and the 65th fails. This
            // bounds the recursion and thus the stack it uses.
            if (depth == kMaxGroupDepth)
                return fail("its groups are nested more than " + std::to_string(kMaxGroupDepth) +
                            " deep");
            Layer groupLayer;
            common(element, groupLayer);
            // Joins this group's settings to those of the groups around it, so a layer needs just
            // one ApplyGroup call however deep it lies.
            const GroupState inner = Within(group, groupLayer);
            for (const XmlElement& child : element.children())
                if (child.name() != "properties" && !layer(child, map, inner, depth + 1))
                    return false;
            return failure_.empty();
        }
        if (name == "imagelayer") {
            // Image layers are not kept; their names are listed and reading goes on.
            map.skippedLayers.push_back(std::string(element.attribute("name").value_or("")));
            return true;
        }
        if (name != "layer" && name != "objectgroup")
            return true; // elements of later versions that hold nothing Brixa keeps
        Layer layer;
        common(element, layer);
        ApplyGroup(group, layer);
        const bool read = name == "layer" ? tileLayer(element, map, layer) : objects(element, layer);
        // The second test catches bad attributes noted by common, which do not show in the content
        // reader's result when that part went well.
        if (!read || !failure_.empty())
            return false;
        // tileLayer queued this layer's cells under map.layers.size(), taken before this push.
        // With two layers already present that is index 2, so nothing may be added or reordered in
        // between.
        map.layers.push_back(std::move(layer));
        return true;
    }

    // Both callers come here when <data> names no encoding, which normally means a list of <tile>
    // elements. The decoding branch serves a chunk that names an encoding itself.
    bool cells(const XmlElement& data, std::size_t count, std::vector<uint32_t>& gids) {
        const std::string_view encoding = data.attribute("encoding").value_or("");
        if (encoding.empty()) {
            gids.clear();
            gids.reserve(count);
            bool tooMany = false;
            data.forEachChild("tile", [&](const XmlElement& tile) {
                // The callback cannot end the walk, so extra tiles are flagged and passed over;
                // the list never grows beyond count.
                if (gids.size() == count) {
                    tooMany = true;
                    return;
                }
                const auto gid = numberOf<uint32_t>(tile.attribute("gid").value_or("0"));
                gids.push_back(gid.value_or(0));
            });
            if (tooMany || gids.size() != count)
                return fail("the layer's <tile> list does not hold its " + std::to_string(count) +
                            " cells");
            return true;
        }
        std::string message;
        if (!DecodeCells(encoding, data.attribute("compression").value_or(""), data.text(), count,
                         gids, message))
            return fail(message);
        return true;
    }

    bool tileLayer(const XmlElement& element, const TiledMap& map, Layer& layer) {
        const XmlElement data = element.child("data");
        if (!data)
            return fail("the layer \"" + layer.name + "\" has no <data>");
        const std::vector<XmlElement> chunks = data.children("chunk");
        // An infinite map whose layer has no chunks is read like a finite one, by the layer's own
        // size or else the map's.
        if (!map.infinite || chunks.empty()) {
            layer.width = integer(element, "width", map.width);
            layer.height = integer(element, "height", map.height);
            std::string message;
            // If a size was malformed, message is still empty here; fail then keeps the earlier
            // reason, so the empty text is not shown.
            if (!failure_.empty() ||
                !CheckArea(layer.width, layer.height, "the layer \"" + layer.name + "\"", message))
                return fail(message);
            // Both sides are widened first, so the product is not worked out in int.
            const std::size_t count = std::size_t(layer.width) * std::size_t(layer.height);
            const std::string_view encoding = data.attribute("encoding").value_or("");
            if (encoding.empty())
                return cells(data, count, layer.gids);
            // Decoded with the other layers' cells once the whole map is read.
            pending_.push_back({map.layers.size(), encoding,
                                data.attribute("compression").value_or(""), data.text(), count});
            return true;
        }
        // An infinite map's layer covers the area its chunks cover.
        int64_t left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
        // The first pass only finds the bounds. Two chunks 16 wide at x -16 and 0 give left -16
        // and right 16, so the layer is 32 wide. The edges are summed in 64 bits because x plus
        // width can pass the int range.
        for (const XmlElement& chunk : chunks) {
            const int x = integer(chunk, "x", 0), y = integer(chunk, "y", 0);
            const int width = integer(chunk, "width", 0), height = integer(chunk, "height", 0);
            std::string message;
            if (!failure_.empty() || !CheckArea(width, height, "a chunk", message))
                return fail(message);
            left = std::min<int64_t>(left, x);
            top = std::min<int64_t>(top, y);
            right = std::max<int64_t>(right, int64_t(x) + width);
            bottom = std::max<int64_t>(bottom, int64_t(y) + height);
        }
        std::string message;
        // Chunks that are small but far apart can still span a huge area, so the whole is checked
        // before the casts to int and before the cells are allocated.
        if (!CheckArea(right - left, bottom - top, "the layer \"" + layer.name + "\"", message))
            return fail(message);
        layer.originX = int(left);
        layer.originY = int(top);
        layer.width = int(right - left);
        layer.height = int(bottom - top);
        // Starts with all cells empty, so gaps between chunks stay 0.
        layer.gids.assign(std::size_t(layer.width) * std::size_t(layer.height), 0);
        // The second pass reads the same attributes again; they parsed in the first pass, so
        // failure_ needs no new check.
        for (const XmlElement& chunk : chunks) {
            const int width = integer(chunk, "width", 0), height = integer(chunk, "height", 0);
            std::vector<uint32_t> gids;
            // The encoding and compression stand on <data> and hold for all its chunks, while each
            // chunk has its own text and is decoded alone.
            const std::string_view encoding = data.attribute("encoding").value_or("");
            if (encoding.empty()) {
                if (!cells(chunk, std::size_t(width) * std::size_t(height), gids))
                    return false;
            } else if (!DecodeCells(encoding, data.attribute("compression").value_or(""),
                                    chunk.text(), std::size_t(width) * std::size_t(height), gids,
                                    message)) {
                return fail(message);
            }
            PlaceChunk(layer, integer(chunk, "x", 0), integer(chunk, "y", 0), width, height, gids);
        }
        return true;
    }

    bool objects(const XmlElement& element, Layer& layer) {
        layer.type = LayerType::Objects;
        // The callback cannot stop the walk, so a bad number in one object is noted and the result
        // is taken from failure_ after the last one.
        element.forEachChild("object", [&](const XmlElement& item) {
            MapObject object;
            object.id = integer(item, "id", 0);
            object.name = std::string(item.attribute("name").value_or(""));
            // The name may stand under either attribute; "type" wins when both are present, even
            // if it is empty.
            object.type = std::string(
                item.attribute("type").value_or(item.attribute("class").value_or("")));
            object.x = real(item, "x", 0.0);
            object.y = real(item, "y", 0.0);
            object.width = real(item, "width", 0.0);
            object.height = real(item, "height", 0.0);
            // Read as unsigned because Tiled keeps flip flags in the top bits: tile 1 flipped
            // sideways is 2147483649, too big for int.
            object.gid = numberOf<uint32_t>(item.attribute("gid").value_or("0")).value_or(0);
            object.point = bool(item.child("point"));
            object.properties = properties(item.child("properties"));
            layer.objects.push_back(std::move(object));
        });
        return failure_.empty();
    }

    // A reference, so the caller's string must outlive the parser.
    const std::string& path_;
    // Empty means that nothing has failed so far.
    std::string failure_;
    std::vector<PendingCells> pending_;
};

} // namespace

bool ParseTmx(const uint8_t* data, std::size_t size, const std::string& path, TiledMap& map,
              std::string& message) {
    XmlDocument document;
    std::string why;
    // Read into a local, so the caller's map stays untouched when anything fails.
    TiledMap read;
    // A parse error skips the second step, so why holds the reason of whichever step failed.
    if (!document.parse(data, size, why) || !TmxParser(path).map(document.root(), read, why)) {
        // Names the file and ends the sentence with one full stop, adding it only if the reason
        // lacks it.
        message = "\"" + path + "\": " + why + (why.ends_with('.') ? "" : ".");
        return false;
    }
    map = std::move(read);
    return true;
}

bool ParseTsx(const uint8_t* data, std::size_t size, const std::string& path, Tileset& tileset,
              std::string& message) {
    XmlDocument document;
    std::string why;
    // As in ParseTmx, the caller's tileset is replaced only after a full read.
    Tileset read;
    if (!document.parse(data, size, why) ||
        !TmxParser(path).tileset(document.root(), read, why)) {
        message = "\"" + path + "\": " + why + (why.ends_with('.') ? "" : ".");
        return false;
    }
    tileset = std::move(read);
    return true;
}

} // namespace brixa::io::tiled
