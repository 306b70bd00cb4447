#include "io/tiled/TiledImport.h"

#include "base/Allocation.h"
#include "io/tiled/TiledData.h"
#include "io/tiled/TiledFiles.h"
#include "io/tiled/TiledPage.h"
#include "model/EntitySlot.h"
#include "model/TilesetRegistry.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>

namespace brixa::io::tiled {

namespace {

constexpr int kCellsNamed = 8; // cells a refusal lists before "and N more"

std::string lower(std::string text) {
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// "(2, 0), (3, 1) and 4 more" for a refusal.
class CellList {
public:
    void add(int x, int y) {
        if (count_ < kCellsNamed)
            text_ += (count_ ? ", (" : "(") + std::to_string(x) + ", " + std::to_string(y) + ")";
        ++count_;
    }
    bool empty() const { return count_ == 0; }
    std::string text() const {
        std::string all = (count_ == 1 ? "cell " : "cells ") + text_;
        if (count_ > kCellsNamed)
            all += " and " + std::to_string(count_ - kCellsNamed) + " more";
        return all;
    }

private:
    std::string text_;
    int count_ = 0;
};

// Where the tile layers lie on Brixa's grid of 8 x 8 cells.
struct Frame {
    int cellsAcross = 1; // cells per Tiled tile
    int cellsDown = 1;
    int64_t left = 0; // cells, the frame's top-left in the map's coordinates
    int64_t top = 0;
    int64_t width = 0;
    int64_t height = 0;
};

class Importer {
public:
    Importer(const TiledMap& map, const std::string& path, const TiledImportOptions& options,
             TiledImport& out, std::string& message)
        : map_(map), path_(path), options_(options), out_(out), message_(message) {}

    bool run() { return checkMap() && readPages() && placeFrame() && makeLayers(); }

private:
    bool fail(const std::string& text) {
        message_ = "The Tiled map <" + path_ + "> cannot be opened: " + text;
        return false;
    }

    bool checkMap() {
        if (map_.orientation != "orthogonal")
            return fail("it is " + map_.orientation +
                        ", and Brixa takes orthogonal maps only: the console's backgrounds are "
                        "square grids.");
        if (map_.tileWidth % model::kTileSize != 0 || map_.tileHeight % model::kTileSize != 0 ||
            map_.tileWidth <= 0 || map_.tileHeight <= 0)
            return fail("its tiles are " + std::to_string(map_.tileWidth) + " x " +
                        std::to_string(map_.tileHeight) +
                        " pixels; Brixa takes tiles whose sides are multiples of 8 pixels.");
        frame_.cellsAcross = map_.tileWidth / model::kTileSize;
        frame_.cellsDown = map_.tileHeight / model::kTileSize;
        // One identifier stays free for the collision tileset.
        if (int(map_.tilesets.size()) >= model::kMaxTilesetId)
            return fail("it has " + std::to_string(map_.tilesets.size()) +
                        " tilesets, and a Brixa map can hold at most " +
                        std::to_string(model::kMaxTilesetId - 1) + " tile pages.");
        return true;
    }

    bool readPages() {
        for (const TilesetUse& use : map_.tilesets) {
            const Tileset& tileset = use.tileset;
            if (tileset.tileWidth != map_.tileWidth || tileset.tileHeight != map_.tileHeight)
                return fail("the tileset " + quoted(tileset.name) + " has tiles of " +
                            std::to_string(tileset.tileWidth) + " x " +
                            std::to_string(tileset.tileHeight) + " pixels, the map's grid " +
                            std::to_string(map_.tileWidth) + " x " +
                            std::to_string(map_.tileHeight) +
                            "; Brixa's cells cannot hold tiles larger or smaller than the grid.");
            TiledPage page;
            std::string why;
            if (!ReadTiledPage(tileset, page, why))
                return fail(why);
            page.tileset->id = int32_t(pages_.size()) + 1;
            pages_.push_back(std::move(page));
        }
        return true;
    }

    bool placeFrame() {
        bool any = false;
        int64_t right = 0;
        int64_t bottom = 0;
        if (!map_.infinite) {
            any = true;
            right = int64_t(map_.width) * frame_.cellsAcross;
            bottom = int64_t(map_.height) * frame_.cellsDown;
        }
        for (const Layer& layer : map_.layers) {
            if (layer.type != LayerType::Tiles)
                continue;
            const double offsetX = layer.offsetX / model::kTileSize;
            const double offsetY = layer.offsetY / model::kTileSize;
            if (offsetX != std::floor(offsetX) || offsetY != std::floor(offsetY))
                return fail("the layer " + quoted(layer.name) + " is offset by " +
                            number(layer.offsetX) + " x " + number(layer.offsetY) +
                            " pixels; Brixa places layers on whole cells, so offsets must be "
                            "multiples of 8 pixels.");
            const int64_t left = int64_t(layer.originX) * frame_.cellsAcross + int64_t(offsetX);
            const int64_t top = int64_t(layer.originY) * frame_.cellsDown + int64_t(offsetY);
            const int64_t layerRight = left + int64_t(layer.width) * frame_.cellsAcross;
            const int64_t layerBottom = top + int64_t(layer.height) * frame_.cellsDown;
            frame_.left = any ? std::min(frame_.left, left) : left;
            frame_.top = any ? std::min(frame_.top, top) : top;
            right = any ? std::max(right, layerRight) : layerRight;
            bottom = any ? std::max(bottom, layerBottom) : layerBottom;
            any = true;
        }
        frame_.width = std::max<int64_t>(right - frame_.left, 1);
        frame_.height = std::max<int64_t>(bottom - frame_.top, 1);
        if (frame_.width > kMaxLayerSide || frame_.height > kMaxLayerSide ||
            frame_.width * frame_.height > kMaxLayerCells)
            return fail("its layers cover " + std::to_string(frame_.width) + " x " +
                        std::to_string(frame_.height) +
                        " cells of 8 x 8 pixels; a Brixa layer "
                        "has at most " +
                        std::to_string(kMaxLayerSide) + " cells a side and " +
                        std::to_string(kMaxLayerCells) + " cells in all.");
        return true;
    }

    static std::string number(double value) {
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        return std::string(buffer, end);
    }

    // Custom properties, flattened: a class's members follow it as
    // "class.member". Attributes of Tiled's that Brixa has no field for
    // have the type "attribute".
    void keep(const std::string& owner, const std::vector<Property>& properties,
              const std::string& prefix = "") {
        for (const Property& property : properties) {
            const std::string name = prefix + property.name;
            const std::string value =
                property.type == "class" ? property.propertyType : property.value;
            out_.contents.keptProperties.push_back({owner, name, property.type, value});
            if (property.type != "class" && !property.propertyType.empty())
                out_.contents.keptProperties.push_back(
                    {owner, name, "propertytype", property.propertyType});
            keep(owner, property.members, name + ".");
        }
    }
    void keepAttribute(const std::string& owner, const std::string& name,
                       const std::string& value) {
        if (!value.empty())
            out_.contents.keptProperties.push_back({owner, name, "attribute", value});
    }

    void keepMapAndTilesets() {
        if (map_.infinite)
            keepAttribute("map", "origin",
                          std::to_string(frame_.left * model::kTileSize) + " " +
                              std::to_string(frame_.top * model::kTileSize));
        keep("map", map_.properties);
        for (const TilesetUse& use : map_.tilesets)
            keep("tileset " + quoted(use.tileset.name), use.tileset.properties);
    }

    bool makeLayers() {
        keepMapAndTilesets();
        for (const Layer& layer : map_.layers) {
            const bool made =
                layer.type == LayerType::Tiles ? tileLayer(layer) : entityLayer(layer);
            if (!made)
                return false;
        }
        if (!map_.skippedLayers.empty()) {
            std::string names;
            for (const std::string& name : map_.skippedLayers)
                names += (names.empty() ? "" : ", ") + quoted(name);
            const bool one = map_.skippedLayers.size() == 1;
            out_.notes.push_back(std::string(one ? "The image layer " : "The image layers ") +
                                 names + (one ? " was" : " were") +
                                 " left out: a console background is made of tiles, not "
                                 "pictures.");
        }
        for (TiledPage& page : pages_)
            out_.contents.tilesets.push_back(std::move(page.tileset));
        MapFileHeader& header = out_.contents.header;
        header.nextTilesetId = int32_t(out_.contents.tilesets.size());
        header.activeTilesetId = header.nextTilesetId > 0 ? 1 : 0;
        header.path.clear();
        out_.contents.version = kMapVersionWritten;
        return true;
    }

    void takeCommon(const Layer& from, model::MapLayer& to) {
        const std::string owner = "layer " + quoted(from.name);
        // A layer's name holds 31 characters; a longer one is kept whole.
        if (from.name.size() >= std::size_t(model::kLayerNameSize))
            keepAttribute(owner, "name", from.name);
        keepAttribute(owner, "class", from.className);
        keep(owner, from.properties);
        to.setName(from.name);
        to.visible = from.visible ? 1 : 0;
        to.locked = from.locked ? 1 : 0;
        to.alpha = from.opacity < 1.0 ? 1 : 0;
        to.parallaxX = float(from.parallaxX);
        to.parallaxY = float(from.parallaxY);
    }

    bool isCollision(const Layer& layer) const {
        if (haveCollision_ || options_.collisionWord.empty())
            return false;
        const std::string word = lower(options_.collisionWord);
        return lower(layer.name).find(word) != std::string::npos ||
               lower(layer.className).find(word) != std::string::npos;
    }

    std::unique_ptr<model::MapLayer> newLayer(const std::string& name) {
        auto layer = base::allocateObject<model::MapLayer>();
        if (!layer)
            fail("there is not enough memory for the layer " + quoted(name) + ".");
        return layer;
    }

    bool tileLayer(const Layer& layer) {
        auto made = newLayer(layer.name);
        if (!made)
            return false;
        takeCommon(layer, *made);
        made->width = uint16_t(frame_.width);
        made->height = uint16_t(frame_.height);
        made->cells = base::allocateArray<model::TileCell>(made->cellCount());
        if (!made->cells)
            return fail("there is not enough memory for the cells of the layer " +
                        quoted(layer.name) + ".");
        const bool collision = isCollision(layer);
        if (collision) {
            made->kind = model::LayerKind::Collision;
            haveCollision_ = true;
            const uint8_t collisionId = uint8_t(pages_.size() + 1);
            for (std::size_t i = 0; i < made->cellCount(); ++i)
                made->cells[i].tileset = collisionId;
        } else {
            made->kind = havePrimary_ ? model::LayerKind::Secondary : model::LayerKind::Primary;
            havePrimary_ = true;
        }

        CellList turned;
        CellList hexagonal;
        CellList unknown;
        const int64_t left = int64_t(layer.originX) * frame_.cellsAcross +
                             int64_t(layer.offsetX) / model::kTileSize - frame_.left;
        const int64_t top = int64_t(layer.originY) * frame_.cellsDown +
                            int64_t(layer.offsetY) / model::kTileSize - frame_.top;
        for (int y = 0; y < layer.height; ++y) {
            for (int x = 0; x < layer.width; ++x) {
                const uint32_t gid = layer.gids[std::size_t(y) * std::size_t(layer.width) + x];
                if ((gid & ~kGidFlagBits) == 0)
                    continue;
                const int mapX = layer.originX + x;
                const int mapY = layer.originY + y;
                if (gid & kFlipDiagonal)
                    turned.add(mapX, mapY);
                if (gid & kRotateHexagonal)
                    hexagonal.add(mapX, mapY);
                const std::optional<TileOfGid> found = FindTile(map_, gid);
                if (!found) {
                    unknown.add(mapX, mapY);
                    continue;
                }
                if (!turned.empty() || !hexagonal.empty())
                    continue;
                place(*made, *found, gid, left + int64_t(x) * frame_.cellsAcross,
                      top + int64_t(y) * frame_.cellsDown, collision);
            }
        }
        const std::string where = " of the layer " + quoted(layer.name);
        if (!turned.empty())
            return fail(turned.text() + where +
                        " turn their tiles (Tiled's diagonal flip), which the console cannot do: "
                        "its tiles flip only horizontally and vertically. Draw the turned tiles "
                        "into the tileset instead.");
        if (!hexagonal.empty())
            return fail(hexagonal.text() + where +
                        " carry the hexagonal 120-degree rotation, which an orthogonal console "
                        "map cannot show.");
        if (!unknown.empty())
            return fail(unknown.text() + where + " name tiles no tileset of the map holds.");
        out_.contents.layers.push_back(std::move(made));
        return true;
    }

    // The cells of one Tiled tile: a flipped tile flips each part and swaps
    // the parts, so the whole tile shows mirrored.
    void place(model::MapLayer& layer, const TileOfGid& found, uint32_t gid, int64_t left,
               int64_t top, bool collision) {
        const TiledPage& page = pages_[std::size_t(found.tileset - map_.tilesets.data())];
        const bool hflip = gid & kFlipHorizontal;
        const bool vflip = gid & kFlipVertical;
        const uint8_t attributes =
            uint8_t((hflip ? model::kAttrHFlip : 0) | (vflip ? model::kAttrVFlip : 0));
        for (int dy = 0; dy < page.cellsDown; ++dy) {
            for (int dx = 0; dx < page.cellsAcross; ++dx) {
                const int part = page.pageTile(found.tile, hflip ? page.cellsAcross - 1 - dx : dx,
                                               vflip ? page.cellsDown - 1 - dy : dy);
                model::TileCell& cell =
                    layer.cells[std::size_t(top + dy) * layer.width + std::size_t(left + dx)];
                cell.tile = uint16_t(part);
                cell.attributes = attributes;
                if (collision)
                    continue;
                cell.tileset = uint8_t(page.tileset->id);
                cell.palette = page.bankOfPageTile[std::size_t(part)];
            }
        }
    }

    // The entity type an object's type or class names, if any.
    std::optional<uint16_t> entityType(const std::string& type) const {
        const std::string wanted = lower(type);
        for (std::size_t i = 0; i < options_.entityTypes.size(); ++i)
            if (lower(options_.entityTypes[i]) == wanted)
                return uint16_t(i);
        unsigned value = 0;
        const auto [end, error] = std::from_chars(type.data(), type.data() + type.size(), value);
        if (!type.empty() && error == std::errc() && end == type.data() + type.size() &&
            value <= 0xFFFF)
            return uint16_t(value);
        return std::nullopt;
    }

    bool entityLayer(const Layer& layer) {
        if (layer.objects.size() > std::size_t(model::kEntitySlotCount))
            return fail("the object layer " + quoted(layer.name) + " holds " +
                        std::to_string(layer.objects.size()) +
                        " objects, and a Brixa entity "
                        "layer has " +
                        std::to_string(model::kEntitySlotCount) +
                        " slots. Split it into layers of at most " +
                        std::to_string(model::kEntitySlotCount) + " objects.");
        auto made = newLayer(layer.name);
        if (!made)
            return false;
        takeCommon(layer, *made);
        made->kind = model::LayerKind::Entity;
        made->entities = base::allocateArray<uint8_t>(model::kEntityArraySize);
        if (!made->entities)
            return fail("there is not enough memory for the layer " + quoted(layer.name) + ".");
        std::string untyped;
        int slot = 0;
        for (const MapObject& object : layer.objects) {
            const std::optional<uint16_t> type = entityType(object.type);
            if (!type)
                untyped += (untyped.empty() ? "" : ", ") + quoted(object.name) + " (type " +
                           quoted(object.type) + ")";
            // An entity stands at the middle of its object's bottom edge; a
            // tile object's y is already its bottom.
            const double x = layer.offsetX + object.x + object.width / 2;
            const double y = layer.offsetY + (object.gid ? object.y : object.y + object.height);
            const std::string owner =
                "layer " + quoted(layer.name) + " object " + std::to_string(slot);
            keepAttribute(owner, "name", object.name);
            keepAttribute(owner, "type", object.type);
            keepAttribute(owner, "shape",
                          object.gid ? "tile " + std::to_string(object.gid)
                          : object.point
                              ? std::string("point")
                              : "rectangle " + number(object.width) + " " + number(object.height));
            keep(owner, object.properties);
            model::WriteEntitySlot(
                *made, slot++,
                model::EntitySlot{true, type.value_or(0), 1,
                                  int32_t(std::lround(x)) - int32_t(frame_.left) * model::kTileSize,
                                  int32_t(std::lround(y)) -
                                      int32_t(frame_.top) * model::kTileSize});
        }
        if (!untyped.empty())
            out_.notes.push_back("In the layer " + quoted(layer.name) + ", the objects " + untyped +
                                 " name no entity type Brixa knows; they were placed as type 0.");
        out_.contents.layers.push_back(std::move(made));
        return true;
    }

    const TiledMap& map_;
    const std::string& path_;
    const TiledImportOptions& options_;
    TiledImport& out_;
    std::string& message_;
    std::vector<TiledPage> pages_;
    Frame frame_;
    bool havePrimary_ = false;
    bool haveCollision_ = false;
};

} // namespace

bool ImportTiledMap(const TiledMap& map, const std::string& path, const TiledImportOptions& options,
                    TiledImport& out, std::string& message) {
    out = TiledImport{};
    if (!Importer(map, path, options, out, message).run()) {
        out = TiledImport{};
        return false;
    }
    return true;
}

bool OpenTiledMap(const std::string& path, const TiledImportOptions& options, TiledImport& out,
                  std::string& message) {
    TiledMap map;
    if (!ReadTiledMap(path, map, message))
        return false;
    return ImportTiledMap(map, path, options, out, message);
}

bool NamesTiledMap(const std::string& path) {
    const auto separator = path.find_last_of("/\\");
    const std::string name =
        lower(separator == std::string::npos ? path : path.substr(separator + 1));
    const auto endsWith = [&](const char* suffix) {
        const std::string s(suffix);
        return name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0;
    };
    return endsWith(".tmx") || endsWith(".tmj");
}

} // namespace brixa::io::tiled
