/*
 * Converts a parsed Tiled map into Brixa's own contents: tile pages, layers of 8 x 8 cells and
 * entity slots, plus a list of the properties Brixa has no field for. The work runs in a fixed
 * order: check the grid, give each tileset a page, find the rectangle all tile layers share, then
 * build the layers. Each step leaves members that the later ones read. Cells are filled last, one
 * task per tile layer, and those tasks only read the shared members. The first failure ends the
 * import with a message, and the caller gets an empty result.
 */
#include "io/tiled/TiledImport.h"

#include "base/Allocation.h"
#include "io/tiled/BrixaValues.h"
#include "io/tiled/KeptTiledProperties.h"
#include "io/tiled/TiledData.h"
#include "io/tiled/TiledFiles.h"
#include "io/tiled/TiledPage.h"
#include "model/EntitySlot.h"
#include "model/TilesetRegistry.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <future>
#include <map>

namespace brixa::io::tiled {

namespace {

constexpr int kCellsNamed = 8; // cells a refusal lists before "and N more"

std::string lower(std::string text) {
    // std::tolower is undefined for negative values other than EOF, so bytes above 127 go through
    // unsigned char first.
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
        // Cells past the limit are counted but not spelled out, so the text stays short however
        // many there are: ten cells give eight pairs and "and 2 more".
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
    // A map of 16 x 16 pixel tiles has 2 cells across and 2 down for each Tiled tile.
    int cellsAcross = 1; // cells per Tiled tile
    int cellsDown = 1;
    int64_t left = 0; // cells, the frame's top-left in the map's coordinates
    int64_t top = 0;
    int64_t width = 0;
    int64_t height = 0;
};

// Holds references to its arguments and the state the steps share. An object serves one run:
// pages_, roles_ and the have... flags start empty and are never reset.
class Importer {
public:
    Importer(const TiledMap& map, const std::string& path, const TiledImportOptions& options,
             TiledImport& out, std::string& message)
        : map_(map), path_(path), options_(options), out_(out), message_(message) {}

    // The order matters: readPages needs the checked tile size, placeFrame the cells per tile, and
    // makeLayers both the pages and the frame. && stops at the first step that fails, which has
    // already set the message.
    bool run() { return checkMap() && readPages() && placeFrame() && makeLayers(); }

private:
    // `text` may be message_ itself, as when a reader has put its reason there: the whole sentence
    // is built before it is assigned.
    bool fail(const std::string& text) {
        message_ = "The Tiled map <" + path_ + "> cannot be opened: " + text;
        return false;
    }

    bool checkMap() {
        if (map_.orientation != "orthogonal")
            return fail("it is " + map_.orientation +
                        ", and Brixa takes orthogonal maps only: the console's backgrounds are "
                        "square grids.");
        // Sides that are multiples of 8 make the divisions below exact: 16 x 24 pixels gives 2
        // cells across and 3 down, while 12 x 8 is refused.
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

    // Pages Brixa wrote keep their identifiers; a tileset of another editor
    // takes the smallest identifier no page has.
    bool readPages() {
        // Indexed by the identifier itself, hence the extra element; identifiers handed out here
        // start at 1.
        std::array<bool, model::kMaxTilesetId + 1> taken{};
        roles_.resize(map_.tilesets.size());
        // The first pass only claims the identifiers that tilesets name. Handing out free ones in
        // the same pass could give a tileset early in the list a number that a later one names.
        for (std::size_t index = 0; index < map_.tilesets.size(); ++index) {
            const Tileset& tileset = map_.tilesets[index].tileset;
            TilesetRole& role = roles_[index];
            if (!ReadTilesetRole(tileset, role.brixa, message_))
                return fail(message_);
            // Page 0 means the tileset names no page. A bank tileset shares its page's identifier,
            // so it must not count as naming that page twice.
            if (role.brixa.page == 0 || role.brixa.bank >= 0)
                continue;
            if (taken[std::size_t(role.brixa.page)])
                return fail("the tilesets name the page " + std::to_string(role.brixa.page) +
                            " twice.");
            taken[std::size_t(role.brixa.page)] = true;
        }
        int32_t nextFree = 1;
        for (std::size_t index = 0; index < map_.tilesets.size(); ++index) {
            const Tileset& tileset = map_.tilesets[index].tileset;
            TilesetRole& role = roles_[index];
            if (role.brixa.bank >= 0)
                continue; // drawn from its page, read once all pages are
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
            page.tileset->name = tileset.name;
            if (role.brixa.page > 0) {
                page.tileset->id = role.brixa.page;
                if (!TakePageValues(role.brixa, *page.tileset, why))
                    return fail("the tileset " + quoted(tileset.name) + " " + why);
            } else {
                // This ends inside the array: checkMap let through fewer tilesets than there are
                // identifiers, and each claims at most one. With pages 1 and 4 claimed, two
                // unnamed tilesets get 2 and 3.
                while (taken[std::size_t(nextFree)])
                    ++nextFree;
                taken[std::size_t(nextFree)] = true;
                page.tileset->id = nextFree;
            }
            // An index into pages_, not the page's identifier; the two differ as soon as
            // identifiers have gaps or come in another order.
            role.page = int(pages_.size());
            pages_.push_back(std::move(page));
        }
        // Bank tilesets come last because the page they redraw may stand after them in the map's
        // list.
        for (std::size_t index = 0; index < map_.tilesets.size(); ++index) {
            TilesetRole& role = roles_[index];
            if (role.brixa.bank < 0)
                continue;
            const Tileset& tileset = map_.tilesets[index].tileset;
            const auto page = std::find_if(pages_.begin(), pages_.end(), [&](const TiledPage& p) {
                return p.tileset->id == role.brixa.page;
            });
            // A bank tileset may have fewer tiles than its page but not more, since its tile
            // numbers are used to index the page's tiles.
            if (page == pages_.end() || tileset.tileCount > page->tileCount)
                return fail("the tileset " + quoted(tileset.name) + " draws the page " +
                            std::to_string(role.brixa.page) + " in bank " +
                            std::to_string(role.brixa.bank) + ", and the map has no page " +
                            std::to_string(role.brixa.page) + " of " +
                            std::to_string(tileset.tileCount) + " tiles.");
            role.page = int(page - pages_.begin());
        }
        // The collision tileset's identifier is one past this maximum, so it has to be known
        // before blankCell is first called.
        for (const TiledPage& page : pages_)
            maxPageId_ = std::max(maxPageId_, page.tileset->id);
        return true;
    }

    // Finds the smallest rectangle of cells that holds the tile layers, and for a finite map also
    // the map's own area from (0, 0). Object layers do not widen it. Every tile layer Brixa did
    // not write gets this size, and positions are later taken relative to its top-left corner.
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
            // An offset of -16 pixels is -2 cells; one of 12 pixels is 1.5 cells and is refused.
            const double offsetX = layer.offsetX / model::kTileSize;
            const double offsetY = layer.offsetY / model::kTileSize;
            if (offsetX != std::floor(offsetX) || offsetY != std::floor(offsetY))
                return fail("the layer " + quoted(layer.name) + " is offset by " +
                            number(layer.offsetX) + " x " + number(layer.offsetY) +
                            " pixels; Brixa places layers on whole cells, so offsets must be "
                            "multiples of 8 pixels.");
            // With 16-pixel tiles, a layer whose first tile is at column -16 and whose offset is 8
            // pixels starts at cell -16 * 2 + 1 = -31.
            const int64_t left = int64_t(layer.originX) * frame_.cellsAcross + int64_t(offsetX);
            const int64_t top = int64_t(layer.originY) * frame_.cellsDown + int64_t(offsetY);
            const int64_t layerRight = left + int64_t(layer.width) * frame_.cellsAcross;
            const int64_t layerBottom = top + int64_t(layer.height) * frame_.cellsDown;
            // Until something has been measured, `any` is false and the layer's edges are taken as
            // they are. Otherwise the initial zeros would pull an infinite map's frame to the
            // origin.
            frame_.left = any ? std::min(frame_.left, left) : left;
            frame_.top = any ? std::min(frame_.top, top) : top;
            right = any ? std::max(right, layerRight) : layerRight;
            bottom = any ? std::max(bottom, layerBottom) : layerBottom;
            any = true;
        }
        // An infinite map without tile layers measures nothing; it gets a frame of one cell
        // instead of an empty one.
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
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // double, which fits 32 characters. It adds no terminator, so the string is built from the
        // end pointer.
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        return std::string(buffer, end);
    }

    // Custom properties, flattened: a class's members follow it as
    // "class.member". Attributes of Tiled's that Brixa has no field for
    // have the type "attribute".
    void keep(const std::string& owner, const std::vector<Property>& properties,
              const std::string& prefix = "") {
        // A class property "stats" of type "Stats" with a member "hp" of 5 becomes two entries:
        // "stats" with the value "Stats", then "stats.hp" with the value "5". The recursion
        // handles classes nested in classes the same way.
        for (const Property& property : properties) {
            // Only top-level names are Brixa's own; a class member that happens to have such a
            // name is still kept.
            if (prefix.empty() && IsBrixaProperty(property.name))
                continue;
            const std::string name = prefix + property.name;
            const std::string value =
                property.type == "class" ? property.propertyType : property.value;
            out_.contents.keptProperties.push_back({owner, name, property.type, value});
            // A value with a property type of its own that is not a class gets a second entry
            // under the same name, so the type's name is not lost.
            if (property.type != "class" && !property.propertyType.empty())
                out_.contents.keptProperties.push_back(
                    {owner, name, "propertytype", property.propertyType});
            keep(owner, property.members, name + ".");
        }
    }
    void keepAttribute(const std::string& owner, const std::string& name,
                       const std::string& value) {
        // An empty attribute leaves no entry, so callers pass what the file had without testing
        // it.
        if (!value.empty())
            out_.contents.keptProperties.push_back({owner, name, "attribute", value});
    }

    void keepMapAndTilesets() {
        // Cells are stored from the frame's corner, so an infinite map would lose where that
        // corner lay. It is kept in pixels: a left edge at cell -32 gives -256.
        if (map_.infinite)
            keepAttribute("map", "origin",
                          std::to_string(frame_.left * model::kTileSize) + " " +
                              std::to_string(frame_.top * model::kTileSize));
        keep("map", map_.properties);
        for (const TilesetUse& use : map_.tilesets)
            keep(TilesetOwner(use.tileset.name), use.tileset.properties);
    }

    bool makeLayers() {
        keepMapAndTilesets();
        // Layers are created in drawing order first and their cells filled afterwards. `fills`
        // must be complete before the first task starts, because the tasks hold references to its
        // elements and growing the vector would move them.
        std::vector<CellFill> fills;
        for (const Layer& layer : map_.layers) {
            const bool made =
                layer.type == LayerType::Tiles ? tileLayer(layer, fills) : entityLayer(layer);
            if (!made)
                return false;
        }
        // The tile layers' cells, each layer in a task of its own; the first
        // layer (in drawing order) that cannot be taken is named.
        std::vector<std::future<std::string>> tasks;
        for (const CellFill& fill : fills)
            tasks.push_back(
                std::async(std::launch::async, [this, &fill] { return fillCells(fill); }));
        std::string refusal;
        // Every task is waited for, even after a refusal, and the futures are read in layer order,
        // so the message does not depend on which task finishes first.
        for (std::future<std::string>& task : tasks) {
            std::string why = task.get();
            if (refusal.empty())
                refusal = std::move(why);
        }
        if (!refusal.empty())
            return fail(refusal);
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
        MapFileHeader& header = out_.contents.header;
        header.nextTilesetId = maxPageId_;
        // Read before the loop below moves the tilesets out of pages_. From then on nothing may
        // use a page's tileset, which is also why the cells have to be finished by now.
        header.activeTilesetId = pages_.empty() ? 0 : pages_.front().tileset->id;
        for (TiledPage& page : pages_)
            out_.contents.tilesets.push_back(std::move(page.tileset));
        std::string why;
        // Comes after the defaults above, so that values the map's properties carry for the header
        // can replace them.
        if (!TakeHeaderValues(map_.properties, header, why))
            return fail("the map " + why);
        header.path.clear();
        out_.contents.version = kMapVersionWritten;
        return true;
    }

    void takeCommon(const Layer& from, model::MapLayer& to) {
        // A layer's name holds 31 characters; a longer one is kept whole,
        // filed under the name the layer has.
        to.setName(from.name);
        // The owner is built from the name as the layer stores it, after any shortening, and
        // entityLayer builds its object owners from the same string.
        const std::string owner = LayerOwner(to.nameString());
        if (from.name.size() >= std::size_t(model::kLayerNameSize))
            keepAttribute(owner, "name", from.name);
        keepAttribute(owner, "class", from.className);
        keep(owner, from.properties);
        to.visible = from.visible ? 1 : 0;
        to.locked = from.locked ? 1 : 0;
        // Brixa stores translucency as a yes or no: opacities of 0.5 and 0.99 both give 1.
        to.alpha = from.opacity < 1.0 ? 1 : 0;
        to.parallaxX = float(from.parallaxX);
        to.parallaxY = float(from.parallaxY);
    }

    // Only the first match becomes the collision layer, whether found by word or declared by a
    // layer Brixa wrote earlier in the order. The word may stand anywhere in the name or class, in
    // either case: "collision" matches "Main Collision 2".
    bool isCollision(const Layer& layer) const {
        // An empty word switches the search off; without this test it would be found in every
        // name.
        if (haveCollision_ || options_.collisionWord.empty())
            return false;
        const std::string word = lower(options_.collisionWord);
        return lower(layer.name).find(word) != std::string::npos ||
               lower(layer.className).find(word) != std::string::npos;
    }

    std::unique_ptr<model::MapLayer> newLayer(const std::string& name) {
        auto layer = base::allocateObject<model::MapLayer>();
        // Sets the message here, so callers just return false on a null result.
        if (!layer)
            fail("there is not enough memory for the layer " + quoted(name) + ".");
        return layer;
    }

    // A tile layer whose cells are still to be filled in.
    struct CellFill {
        // Points into the map being imported, which outlives the tasks.
        const Layer* from = nullptr;
        // The layer is owned by the output's layer list. Moving its unique_ptr there leaves the
        // object in place, so this pointer stays good.
        model::MapLayer* to = nullptr;
        bool collision = false; // cells hold collision values, not tiles
        int64_t left = 0;       // where the Tiled layer's first tile lies, in cells
        int64_t top = 0;
        std::vector<uint32_t> cellBits; // empty unless the layer carries them
    };

    bool tileLayer(const Layer& layer, std::vector<CellFill>& fills) {
        auto made = newLayer(layer.name);
        if (!made)
            return false;
        takeCommon(layer, *made);
        // A layer Brixa wrote says what it is and has its own size.
        bool readable = true;
        // An empty result has two meanings: with `readable` still true the layer is simply not
        // Brixa's, with it false its values are broken and the import stops.
        std::optional<BrixaTileLayer> brixa = ReadBrixaTileLayer(
            layer, std::size_t(layer.width) * std::size_t(layer.height), message_, readable);
        if (!readable)
            return fail(message_);
        // A layer Brixa wrote keeps its own extent. Others are all given the frame's size, so that
        // they line up cell for cell.
        made->width = uint16_t(brixa ? int64_t(layer.width) * frame_.cellsAcross : frame_.width);
        made->height = uint16_t(brixa ? int64_t(layer.height) * frame_.cellsDown : frame_.height);
        CellFill fill;
        fill.from = &layer;
        fill.to = made.get();
        fill.collision = !brixa && isCollision(layer);
        if (brixa) {
            made->kind = brixa->kind;
            made->tileGroup2 = brixa->tileGroup2 ? 1 : 0;
            haveCollision_ = haveCollision_ || brixa->kind == model::LayerKind::Collision;
            havePrimary_ = havePrimary_ || brixa->kind == model::LayerKind::Primary;
            fill.cellBits = std::move(brixa->cellBits);
        } else if (fill.collision) {
            made->kind = model::LayerKind::Collision;
            haveCollision_ = true;
        } else {
            // The first tile layer that is not collision becomes the primary one, later ones
            // secondary. A primary layer declared by Brixa's own values counts too if it came
            // earlier.
            made->kind = havePrimary_ ? model::LayerKind::Secondary : model::LayerKind::Primary;
            havePrimary_ = true;
        }
        if (!brixa) {
            // The offset is known to be a multiple of 8, so cutting it to an integer loses
            // nothing. A layer starting at cell 0 in a frame whose left is -32 gets 32 here.
            // Layers Brixa wrote stay at 0, since their grid is their own.
            fill.left = int64_t(layer.originX) * frame_.cellsAcross +
                        int64_t(layer.offsetX) / model::kTileSize - frame_.left;
            fill.top = int64_t(layer.originY) * frame_.cellsDown +
                       int64_t(layer.offsetY) / model::kTileSize - frame_.top;
        }
        fills.push_back(std::move(fill));
        out_.contents.layers.push_back(std::move(made));
        return true;
    }

    // Makes the layer's cells and fills them in; the refusal when some
    // cannot be taken.
    std::string fillCells(const CellFill& fill) const {
        const Layer& layer = *fill.from;
        model::MapLayer& made = *fill.to;
        // The array starts out unset, so each cell must be written by the blank fill or by the
        // loop below.
        made.cells = base::allocateArrayForOverwrite<model::TileCell>(made.cellCount());
        if (!made.cells)
            return "there is not enough memory for the cells of the layer " + quoted(layer.name) +
                   ".";
        // Every cell is written below when the Tiled layer covers the whole
        // grid; the others are blank first.
        const model::TileCell blank = blankCell(fill.collision);
        if (fill.left != 0 || fill.top != 0 ||
            int64_t(layer.width) * frame_.cellsAcross != made.width ||
            int64_t(layer.height) * frame_.cellsDown != made.height)
            std::fill_n(made.cells.get(), made.cellCount(), blank);
        CellList turned;
        CellList hexagonal;
        CellList unknown;
        // Neighbouring cells mostly come from one tileset: the last one found
        // is tried first, and a tile of one cell is written on the spot.
        TileOfGid last;
        uint32_t lastCount = 0;
        Drawn drawn;
        for (int y = 0; y < layer.height; ++y) {
            const uint32_t* row = layer.gids.data() + std::size_t(y) * std::size_t(layer.width);
            for (int x = 0; x < layer.width; ++x) {
                const uint32_t gid = row[x];
                const uint32_t bare = gid & ~kGidFlagBits;
                const int64_t cellX = fill.left + int64_t(x) * frame_.cellsAcross;
                const int64_t cellY = fill.top + int64_t(y) * frame_.cellsDown;
                if (bare == 0) {
                    place(made, blank, cellX, cellY);
                    continue;
                }
                // Unsigned on purpose: a GID below the tileset's first wraps round to a huge
                // number and fails `tile < lastCount`. With a first GID of 65, GID 3 gives
                // 4294967234. Before the first lookup lastCount is 0, so nothing passes.
                const uint32_t tile = bare - (last.tileset ? last.tileset->firstGid : 0);
                // The short way is for tiles of one cell from the cached tileset without a
                // diagonal or hexagonal flag. Anything else takes the long way below, where
                // refused cells are recorded.
                if (drawn.single && tile < lastCount &&
                    (gid & (kFlipDiagonal | kRotateHexagonal)) == 0) {
                    model::TileCell& cell =
                        made.cells[std::size_t(cellY) * made.width + std::size_t(cellX)];
                    cell = blank;
                    cell.tile = uint16_t(tile);
                    cell.attributes = uint8_t((gid & kFlipHorizontal ? model::kAttrHFlip : 0) |
                                              (gid & kFlipVertical ? model::kAttrVFlip : 0));
                    if (!fill.collision) {
                        cell.tileset = drawn.id;
                        cell.palette = drawn.bank >= 0 ? uint8_t(drawn.bank) : drawn.banks[tile];
                    }
                    continue;
                }
                // Refusals name cells in the map's own tile coordinates, not in Brixa's cells, so
                // they can be found in Tiled.
                const int mapX = layer.originX + x;
                const int mapY = layer.originY + y;
                if (gid & kFlipDiagonal)
                    turned.add(mapX, mapY);
                if (gid & kRotateHexagonal)
                    hexagonal.add(mapX, mapY);
                TileOfGid found = last;
                if (tile < lastCount) {
                    found.tile = int(tile);
                } else if (const std::optional<TileOfGid> lookedUp = FindTile(map_, gid)) {
                    // last, lastCount and drawn describe the same tileset and have to change
                    // together. A failed lookup leaves all three alone, so the next cell can still
                    // use them.
                    found = last = *lookedUp;
                    lastCount = tilesOwned(*found.tileset);
                    drawn = drawnBy(*found.tileset);
                } else {
                    unknown.add(mapX, mapY);
                    // `found` began as a copy of `last`; without this the unknown GID would be
                    // drawn from the previous tileset.
                    found.tileset = nullptr;
                }
                // Refused cells are written too, so that none is left unset.
                if (found.tileset && turned.empty() && hexagonal.empty())
                    place(made, found, gid, cellX, cellY, blank, fill.collision);
                else
                    place(made, blank, cellX, cellY);
            }
        }
        const std::string where = " of the layer " + quoted(layer.name);
        // Only one kind of refusal is reported, with the diagonal flip first, then the rotation,
        // then unknown tiles. The half-filled layer goes when the import fails.
        if (!turned.empty())
            return turned.text() + where +
                   " turn their tiles (Tiled's diagonal flip), which the console cannot do: "
                   "its tiles flip only horizontally and vertically. Draw the turned tiles "
                   "into the tileset instead.";
        if (!hexagonal.empty())
            return hexagonal.text() + where +
                   " carry the hexagonal 120-degree rotation, which an orthogonal console "
                   "map cannot show.";
        if (!unknown.empty())
            return unknown.text() + where + " name tiles no tileset of the map holds.";
        // Has to follow the loop, which writes whole cells and would wipe out these bits.
        if (!fill.cellBits.empty())
            takeCellBits(*fill.to, fill.cellBits);
        // An empty string tells makeLayers that the layer was taken.
        return "";
    }

    // What a tileset's tiles are drawn as.
    struct Drawn {
        // False until a tileset has been looked up, which keeps the first cells off the short way.
        bool single = false;            // a Tiled tile is one cell
        uint8_t id = 0;                 // the page's
        int bank = -1;                  // the bank of a bank tileset
        // Points into the page's own data, so pages_ must not change while cells are being filled.
        const uint8_t* banks = nullptr; // else each page tile's own
    };

    Drawn drawnBy(const TilesetUse& use) const {
        // roles_ runs parallel to the map's tilesets, and the index comes from the element's
        // address. `use` must therefore be the element itself, never a copy.
        const TilesetRole& role = roles_[std::size_t(&use - map_.tilesets.data())];
        const TiledPage& page = pages_[std::size_t(role.page)];
        return {page.cellsAcross == 1 && page.cellsDown == 1, uint8_t(page.tileset->id),
                role.brixa.bank, page.bankOfPageTile.data()};
    }

    // How many GIDs from the tileset's first are surely its own: its tiles,
    // up to the next tileset's first.
    uint32_t tilesOwned(const TilesetUse& use) const {
        // A tileset with first GID 1 and 100 tiles, followed by one starting at 65, surely owns
        // 64. GIDs beyond that go to FindTile. A negative tile count is taken as none.
        uint32_t count = uint32_t(std::max(use.tileset.tileCount, 0));
        for (const TilesetUse& other : map_.tilesets)
            if (other.firstGid > use.firstGid)
                count = std::min(count, other.firstGid - use.firstGid);
        return count;
    }

    // The cells of one Tiled tile: a flipped tile flips each part and swaps
    // the parts, so the whole tile shows mirrored.
    // What a cell with no tile holds: a collision cell names the collision
    // tileset, the next identifier.
    model::TileCell blankCell(bool collision) const {
        model::TileCell cell;
        // With pages 1 and 4, blank collision cells name tileset 5.
        if (collision)
            cell.tileset = uint8_t(maxPageId_ + 1);
        return cell;
    }

    // `blank` in every cell of one Tiled tile.
    void place(model::MapLayer& layer, const model::TileCell& blank, int64_t left,
               int64_t top) const {
        // `left` and `top` are cells within the layer. The tile's rows are not adjacent in the
        // array, so each is filled on its own.
        const int across = frame_.cellsAcross;
        for (int dy = 0; dy < frame_.cellsDown; ++dy)
            std::fill_n(&layer.cells[std::size_t(top + dy) * layer.width + std::size_t(left)],
                        across, blank);
    }

    void place(model::MapLayer& layer, const TileOfGid& found, uint32_t gid, int64_t left,
               int64_t top, const model::TileCell& blank, bool collision) const {
        const TilesetRole& role = roles_[std::size_t(found.tileset - map_.tilesets.data())];
        const TiledPage& page = pages_[std::size_t(role.page)];
        const bool hflip = gid & kFlipHorizontal;
        const bool vflip = gid & kFlipVertical;
        const uint8_t attributes =
            uint8_t((hflip ? model::kAttrHFlip : 0) | (vflip ? model::kAttrVFlip : 0));
        const bool single = page.cellsAcross == 1 && page.cellsDown == 1;
        for (int dy = 0; dy < page.cellsDown; ++dy) {
            for (int dx = 0; dx < page.cellsAcross; ++dx) {
                // In a tile two cells wide that is flipped horizontally, the left cell takes part
                // 1 and the right cell part 0, and each also carries the flip bit. Swapping
                // without flipping, or the reverse, would garble the picture.
                const int part =
                    single ? found.tile
                           : page.pageTile(found.tile, hflip ? page.cellsAcross - 1 - dx : dx,
                                           vflip ? page.cellsDown - 1 - dy : dy);
                model::TileCell& cell =
                    layer.cells[std::size_t(top + dy) * layer.width + std::size_t(left + dx)];
                // Starting from `blank` gives a collision cell its tileset identifier, which the
                // code below does not set.
                cell = blank;
                cell.tile = uint16_t(part);
                cell.attributes = attributes;
                // For a collision cell only the tile number and the flips matter; the page and
                // bank it was drawn with in Tiled are dropped.
                if (collision)
                    continue;
                cell.tileset = uint8_t(page.tileset->id);
                // A bank tileset imposes its bank on all its tiles; otherwise each part uses the
                // bank recorded for it in the page.
                cell.palette = role.brixa.bank >= 0 ? uint8_t(role.brixa.bank)
                                                    : page.bankOfPageTile[std::size_t(part)];
            }
        }
    }

    // The collision flags, the attribute bits past the flips and the
    // reserved byte, one word a cell of a layer of 8 x 8 tiles.
    static void takeCellBits(model::MapLayer& layer, const std::vector<uint32_t>& bits) {
        // Surplus words are ignored, and cells beyond the last word keep what they have.
        const std::size_t count = std::min(bits.size(), layer.cellCount());
        for (std::size_t at = 0; at < count; ++at) {
            model::TileCell& cell = layer.cells[at];
            // The low 16 bits are the flags, the next 8 attributes, the top 8 the reserved byte:
            // 0x01100002 gives flags 2, attribute bits 0x10 and reserved 1. Attributes are
            // combined with OR, because the flips are already there.
            cell.flags = uint16_t(bits[at]);
            cell.attributes = uint8_t(cell.attributes | uint8_t(bits[at] >> 16));
            cell.reserved = uint8_t(bits[at] >> 24);
        }
    }

    // The entity type an object's type or class names, if any.
    std::optional<uint16_t> entityType(const std::string& type) const {
        // Known names are tried before numbers, ignoring case, and the type is the name's position
        // in the list.
        const std::string wanted = lower(type);
        for (std::size_t i = 0; i < options_.entityTypes.size(); ++i)
            if (lower(options_.entityTypes[i]) == wanted)
                return uint16_t(i);
        unsigned value = 0;
        const auto [end, error] = std::from_chars(type.data(), type.data() + type.size(), value);
        // The whole text must be a number from 0 to 65535: "12" is accepted, while "12a", "-1",
        // "70000" and an empty text are not.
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
        bool readable = true;
        const std::optional<BrixaEntityLayer> brixa =
            ReadBrixaEntityLayer(layer, message_, readable);
        if (!readable)
            return fail(message_);
        auto made = newLayer(layer.name);
        if (!made)
            return false;
        takeCommon(layer, *made);
        made->kind = model::LayerKind::Entity;
        made->entities = base::allocateArray<uint8_t>(model::kEntityArraySize);
        if (!made->entities)
            return fail("there is not enough memory for the layer " + quoted(layer.name) + ".");
        if (brixa) {
            // The carried bytes go in before the objects are read, so that each slot below can be
            // compared with what it already holds.
            made->width = uint16_t(brixa->width);
            made->height = uint16_t(brixa->height);
            std::copy(brixa->entities.begin(), brixa->entities.end(), made->entities.get());
        }
        std::string untyped;
        int next = 0;
        for (const MapObject& object : layer.objects) {
            BrixaObject values;
            if (!ReadBrixaObject(object, values, message_))
                return fail("the object " + std::to_string(object.id) + " of the layer " +
                            quoted(layer.name) + " " + message_);
            // An object without a slot takes the one after the previous object's: objects with no
            // slot, slot 5 and no slot land in 0, 5 and 6.
            const int slot = values.slot.value_or(next);
            next = slot + 1;
            const std::optional<uint16_t> type = entityType(object.type);
            if (!type)
                untyped += (untyped.empty() ? "" : ", ") + quoted(object.name) + " (type " +
                           quoted(object.type) + ")";
            // An entity stands at the middle of its object's bottom edge; a
            // tile object's y is already its bottom.
            const double x = layer.offsetX + object.x + object.width / 2;
            const double y = layer.offsetY + (object.gid ? object.y : object.y + object.height);
            const std::string owner = ObjectOwner(made->nameString(), slot);
            // What Brixa writes of an entity of its own (a point, its type's
            // number) needs no keeping.
            const bool own = brixa && values.slot;
            keepAttribute(owner, "name", object.name);
            // The order of the tests guards `*type`, which is only read when there is one. A type
            // written "007" reads as 7 but differs from "7", so the text is kept.
            if (!own || !type || object.type != std::to_string(*type))
                keepAttribute(owner, "type", object.type);
            if (!own || !object.point)
                keepAttribute(owner, "shape", shapeOf(object));
            keep(owner, object.properties);
            // Positions are moved by the frame's corner just as the tiles are, so entities stay
            // over the same spot: with the frame's left at cell -32, x 40 becomes 296. A missing
            // type becomes 0.
            const model::EntitySlot entity{
                true, type.value_or(0), values.facing,
                int32_t(std::lround(x)) - int32_t(frame_.left) * model::kTileSize,
                int32_t(std::lround(y)) - int32_t(frame_.top) * model::kTileSize};
            // Bytes the file carries for the slot stay when they already say it.
            if (slot >= model::kEntitySlotCount)
                return fail("the object " + std::to_string(object.id) + " of the layer " +
                            quoted(layer.name) + " comes after the layer's last slot.");
            if (model::ReadEntitySlot(*made, slot) != entity)
                model::WriteEntitySlot(*made, slot, entity);
        }
        if (!untyped.empty())
            out_.notes.push_back("In the layer " + quoted(layer.name) + ", the objects " + untyped +
                                 " name no entity type Brixa knows; they were placed as type 0.");
        out_.contents.layers.push_back(std::move(made));
        return true;
    }

    static std::string shapeOf(const MapObject& object) {
        // The tile comes first, as such an object has a width and height too. The other results
        // look like "point" or "rectangle 16 8.5".
        if (object.gid)
            return "tile " + std::to_string(object.gid);
        if (object.point)
            return "point";
        return "rectangle " + number(object.width) + " " + number(object.height);
    }

    const TiledMap& map_;
    const std::string& path_;
    const TiledImportOptions& options_;
    TiledImport& out_;
    std::string& message_;
    std::vector<TiledPage> pages_;
    // Each tileset of the map, in its order: what it says of itself and the
    // page (in pages_) its tiles come from.
    struct TilesetRole {
        BrixaTileset brixa;
        int page = -1;
    };
    // Filled by readPages, with one element for each of the map's tilesets, and only read after
    // that.
    std::vector<TilesetRole> roles_;
    int32_t maxPageId_ = 0;
    Frame frame_;
    // These two depend on the layers already made, so tileLayer has to run in drawing order.
    bool havePrimary_ = false;
    bool haveCollision_ = false;
};

} // namespace

bool ImportTiledMap(const TiledMap& map, const std::string& path, const TiledImportOptions& options,
                    TiledImport& out, std::string& message) {
    // The result is cleared at the start and again on failure, so old contents never mix with new
    // ones and a caller does not see a half-built import.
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
    // The reader's message is passed on unchanged, and `out` is not touched when reading fails.
    if (!ReadTiledMap(path, map, message))
        return false;
    return ImportTiledMap(map, path, options, out, message);
}

bool NamesTiledMap(const std::string& path) {
    // Both separators are accepted, so only the last part of the path is tested. The comparison
    // ignores case and needs something before the extension: "LEVEL.TMX" passes, a file called
    // just ".tmx" does not.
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
