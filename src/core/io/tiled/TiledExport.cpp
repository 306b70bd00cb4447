/*
 * Translates a map project into Tiled's terms and writes it out as a map with its tilesets and
 * page images. A Tiled cell names only a tile and its flips, so a page drawn in a palette bank
 * other than its tiles' own gets a further tileset with a recoloured image for that bank. Exporter
 * first collects the pages, then scans the cells for such banks, then numbers the tilesets, and
 * last turns the cells into GIDs with those numbers. What Tiled has no place for goes into custom
 * properties. ExportTiledMap writes the files of the result, the map last.
 */
#include "io/tiled/TiledExport.h"

#include "io/PngWriter.h"
#include "io/tiled/BrixaProperties.h"
#include "io/tiled/KeptTiledProperties.h"
#include "io/tiled/TiledEncoding.h"
#include "model/EntitySlot.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <future>
#include <map>

namespace brixa::io::tiled {

namespace {

constexpr int kBanks = 16;
constexpr int kBankColours = 16;

// A page and the GID ranges it takes up in the export. collectPages fills the first two fields,
// findBanks the marks, addTilesets the first GIDs; a bank whose first GID is still 0 has no
// tileset, as numbering starts at 1.
struct PageTilesets {
    const model::Tileset* page = nullptr;
    std::vector<uint8_t> ownBank;        // each tile's own bank
    std::array<bool, kBanks> bankUsed{}; // banks cells draw its tiles in, not their own
    uint32_t ownFirstGid = 0;
    std::array<uint32_t, kBanks> bankFirstGid{};
};

Property property(const char* name, const char* type, std::string value) {
    Property made;
    made.name = name;
    made.type = type;
    made.value = std::move(value);
    return made;
}

Property boolean(const char* name, bool value) {
    return property(name, "bool", value ? "true" : "false");
}

Property integer(const char* name, int64_t value) {
    return property(name, "int", std::to_string(value));
}

// As Tiled lists them.
void sortByName(std::vector<Property>& list) {
    std::sort(list.begin(), list.end(),
              [](const Property& a, const Property& b) { return a.name < b.name; });
}

// The float's shortest decimal form as a double, so 0.3f is written "0.3"
// and reads back as 0.3f.
double shortest(float value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof(buffer), value).ptr;
    double widened = 0;
    std::from_chars(buffer, end, widened);
    return widened;
}

// A page's name as a part of a file name: letters, digits, '-', '_' and '.'.
std::string fileSafe(const std::string& name) {
    std::string safe;
    // Read as unsigned because isalnum must not be given a negative value. Different names can
    // come out alike ("a b" and "a_b"), so the caller puts the page's id in front.
    for (unsigned char c : name)
        safe += std::isalnum(c) || c == '-' || c == '_' || c == '.' ? char(c) : '_';
    return safe.empty() ? "page" : safe;
}

std::string fileStem(const std::string& path) {
    const auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    // "maps/a.b.tmx" gives "a.b"; a name whose only dot is its first character is left whole, as
    // cutting there would leave nothing.
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

const char* kindName(model::LayerKind kind) {
    switch (kind) {
    case model::LayerKind::Collision:
        return "collision";
    case model::LayerKind::Secondary:
        return "secondary";
    default:
        return "primary";
    }
}

bool isEmptyCell(const model::TileCell& cell) {
    // Such a cell is written as GID 0. The flags and the reserved byte are not looked at; cellBits
    // carries them, empty cell or not.
    return cell.tile == 0 && cell.tileset == 0 && cell.palette == 0;
}

uint32_t cellBits(const model::TileCell& cell) {
    // The flips are masked out because the GID carries them. The flags start at bit 0, the other
    // attributes at 16, the reserved byte at 24: flags 3 and reserved 1 alone give 0x01000003.
    const uint8_t attributes = cell.attributes & uint8_t(~(model::kAttrHFlip | model::kAttrVFlip));
    return uint32_t(cell.flags) | uint32_t(attributes) << 16 | uint32_t(cell.reserved) << 24;
}

// True when the entity array holds bytes the objects do not carry: anything
// in a free slot, an in-use byte other than 1, or a reserved byte.
bool entityBytesBeyondObjects(const model::MapLayer& layer) {
    for (int slot = 0; slot < model::kEntitySlotCount; ++slot) {
        const uint8_t* bytes = layer.entities.get() + std::size_t(slot) * model::kEntitySlotSize;
        if (bytes[0] == 0) {
            if (std::any_of(bytes, bytes + model::kEntitySlotSize, [](uint8_t b) { return b; }))
                return true;
            continue;
        }
        // Bytes 2 to 4 and 8 to 15 of a used slot are passed over: a value there does not by
        // itself call for the raw array.
        if (bytes[0] != 1 || bytes[1] || bytes[5] || bytes[6] || bytes[7] ||
            std::any_of(bytes + 16, bytes + model::kEntitySlotSize, [](uint8_t b) { return b; }))
            return true;
    }
    return false;
}

std::string wordsOfBytes(const uint8_t* bytes, std::size_t size) {
    // The size has to be a multiple of 4. The bytes are packed low byte first and ZlibBase64Words
    // writes them out the same way, so the stream holds them in their first order on any host.
    std::vector<uint32_t> words(size / 4);
    for (std::size_t at = 0; at < words.size(); ++at)
        words[at] = uint32_t(bytes[at * 4]) | uint32_t(bytes[at * 4 + 1]) << 8 |
                    uint32_t(bytes[at * 4 + 2]) << 16 | uint32_t(bytes[at * 4 + 3]) << 24;
    return ZlibBase64Words(words.data(), words.size());
}

// Carries one export from project to result. It keeps references to the project, the registry and
// the options, which must outlive it. byCellId_ points into its own pages_, whose entries stay put
// as others are added, so the exporter is not to be copied. The steps in run build on each other
// and are meant to run once.
class Exporter {
public:
    Exporter(const model::MapProject& project, const model::TilesetRegistry& registry,
             const std::string& mapPath, const TiledExportOptions& options)
        : project_(project), registry_(registry), options_(options), folder_(folderOf(mapPath)),
          stem_(fileStem(mapPath)),
          tilesetExtension_(MapFormatOf(mapPath) == MapFormat::Tmj ? ".tsj" : ".tsx"),
          kept_(GroupKeptProperties(project.keptProperties)) {}

    bool run(TiledExport& out, std::string& message) {
        if (!project_.firstLayer) {
            message = "There is no map to export.";
            return false;
        }
        // The order matters: findBanks looks cells up in the pages collected here, addTilesets
        // numbers only the banks findBanks marked, and addLayers reads those numbers.
        collectPages();
        if (!findBanks(message))
            return false;
        // Built apart and moved out at the end, so a refused export leaves the caller's result as
        // it was.
        TiledExport built;
        addTilesets(built);
        addLayers(built.map);
        addMapValues(built.map);
        out = std::move(built);
        return true;
    }

private:
    void collectPages() {
        for (const auto& [id, tileset] : registry_) {
            PageTilesets& entry = pages_[id];
            entry.page = tileset.get();
            entry.ownBank.resize(std::size_t(std::max(tileset->tileCount, 0)));
            for (int tile = 0; tile < tileset->tileCount; ++tile)
                entry.ownBank[std::size_t(tile)] = model::TilePaletteBank(*tileset, tile);
        }
        // Cell ids start at 1; entry 0 stays null, so a cell that is not empty but names tileset 0
        // is refused. The lookup in pages_ relies on page->id being the key the registry holds the
        // page under.
        for (int cellId = 1; cellId <= model::kMaxTilesetId; ++cellId)
            if (const model::Tileset* page = registry_.findByCellId(uint8_t(cellId)))
                byCellId_[std::size_t(cellId)] = &pages_[page->id];
    }

    PageTilesets* pageOfCell(const model::TileCell& cell) const {
        return cell.tileset <= model::kMaxTilesetId ? byCellId_[cell.tileset] : nullptr;
    }

    // What a layer's cells need: the banks they draw pages' tiles in other
    // than the tiles' own, and the cells that name nothing the map has.
    struct LayerScan {
        std::array<std::array<bool, kBanks>, model::kMaxTilesetId + 1> otherBanks{};
        std::size_t refused = 0;
        // Index of the first refused cell; it means something only when refused is above 0.
        std::size_t first = 0;
    };

    LayerScan scan(const model::MapLayer& layer) const {
        LayerScan found;
        for (std::size_t at = 0; at < layer.cellCount(); ++at) {
            const model::TileCell& cell = layer.cells[at];
            if (isEmptyCell(cell))
                continue;
            const PageTilesets* entry = pageOfCell(cell);
            // Read as signed, so 0xFFFF is -1 and is refused, not taken for tile 65535.
            const int tile = int(int16_t(cell.tile));
            if (!entry || tile < 0 || std::size_t(tile) >= entry->ownBank.size() ||
                cell.palette >= kBanks) {
                if (found.refused++ == 0)
                    found.first = at;
                continue;
            }
            if (cell.palette != entry->ownBank[std::size_t(tile)])
                found.otherBanks[cell.tileset][cell.palette] = true;
        }
        return found;
    }

    // The tile layers that have their cells, bottom first.
    std::vector<const model::MapLayer*> tileLayers() const {
        std::vector<const model::MapLayer*> layers;
        for (const model::MapLayer* layer = project_.firstLayer; layer; layer = layer->next)
            if (layer->isTileLayer() && layer->cells)
                layers.push_back(layer);
        return layers;
    }

    // Marks the banks each page is drawn in besides its tiles' own, the
    // layers scanned at the same time; refuses cells that name nothing.
    bool findBanks(std::string& message) {
        std::vector<std::future<LayerScan>> scans;
        const std::vector<const model::MapLayer*> layers = tileLayers();
        for (const model::MapLayer* layer : layers)
            scans.push_back(std::async(std::launch::async, [this, layer] { return scan(*layer); }));
        std::vector<LayerScan> found;
        for (std::future<LayerScan>& task : scans)
            found.push_back(task.get());
        // Results are merged on this thread, which is why the scans need no lock on bankUsed.
        // Layers are gone through bottom first, so the message is about the lowest one with
        // refused cells.
        for (std::size_t index = 0; index < layers.size(); ++index) {
            const LayerScan& result = found[index];
            const model::MapLayer& layer = *layers[index];
            if (result.refused > 0) {
                message = "The layer \"" + layer.nameString() + "\" has " +
                          std::to_string(result.refused) +
                          (result.refused == 1 ? " cell" : " cells") +
                          " naming a tile page that is not loaded, a tile outside its page or a "
                          "bank past 15 (the first at column " +
                          std::to_string(result.first % layer.width) + ", row " +
                          std::to_string(result.first / layer.width) +
                          "). Load the page or paint over those cells, then export again.";
                return false;
            }
            for (int cellId = 1; cellId <= model::kMaxTilesetId; ++cellId)
                if (PageTilesets* entry = byCellId_[std::size_t(cellId)])
                    for (int bank = 0; bank < kBanks; ++bank)
                        entry->bankUsed[std::size_t(bank)] =
                            entry->bankUsed[std::size_t(bank)] ||
                            result.otherBanks[std::size_t(cellId)][std::size_t(bank)];
        }
        return true;
    }

    TilesetUse tilesetUse(uint32_t firstGid, const model::Tileset& page, const std::string& name,
                          const std::string& fileName) {
        // Serves a page's own tileset and its bank tilesets, which differ in name, file and first
        // GID. The source stays empty when the tilesets are embedded. image is the bare file name,
        // imagePath the same file with the map's folder in front, where the PNG is written.
        TilesetUse use;
        use.firstGid = firstGid;
        if (!options_.embedTilesets)
            use.source = fileName + tilesetExtension_;
        Tileset& tileset = use.tileset;
        tileset.name = name;
        tileset.tileWidth = model::kTileSize;
        tileset.tileHeight = model::kTileSize;
        tileset.tileCount = page.tileCount;
        tileset.columns = page.tilesAcrossCount();
        tileset.image = fileName + ".png";
        tileset.imagePath = folder_ + tileset.image;
        tileset.imageWidth = page.image.width;
        tileset.imageHeight = page.image.height;
        return use;
    }

    void addTilesets(TiledExport& out) {
        // GID 0 means no tile, so numbering starts at 1, and each tileset takes a range as long as
        // the page. A 100-tile page also drawn in bank 3 gets 1 to 100 for itself and 101 to 200
        // for the bank; the next page starts at 201.
        uint32_t next = 1;
        for (auto& [id, entry] : pages_) {
            const model::Tileset& page = *entry.page;
            const std::string fileName =
                stem_ + "-" + std::to_string(id) + "-" + fileSafe(page.name);
            entry.ownFirstGid = next;
            TilesetUse own = tilesetUse(next, page, page.name, fileName);
            std::vector<Property>& properties = own.tileset.properties;
            properties.push_back(integer(kPropPage, id));
            properties.push_back(property(kPropPagePath, "string", page.path));
            if (page.isCollisionTileset)
                properties.push_back(boolean(kPropCollisionPage, true));
            if (page.hasCollisionSet) {
                // One word per tile whatever length the stored set has: a shorter one is filled up
                // with zeros, a longer one cut.
                std::vector<uint32_t> values(std::size_t(page.tileCount), 0);
                std::copy_n(page.collisionSet.begin(),
                            std::min(page.collisionSet.size(), values.size()), values.begin());
                properties.push_back(property(kPropCollisionSet, "string",
                                              ZlibBase64Words(values.data(), values.size())));
            }
            addKept(keptOf(TilesetOwner(page.name)), properties);
            // Sorted while `own` is still whole: `properties` refers into it, and the image path
            // has to be copied before it is moved into the map below.
            sortByName(properties);
            out.images.push_back({own.tileset.imagePath, page.image});
            out.map.tilesets.push_back(std::move(own));
            next += uint32_t(page.tileCount);

            for (int bank = 0; bank < kBanks; ++bank) {
                if (!entry.bankUsed[std::size_t(bank)])
                    continue;
                entry.bankFirstGid[std::size_t(bank)] = next;
                const std::string bankFile = fileName + "-bank" + std::to_string(bank);
                TilesetUse other =
                    tilesetUse(next, page, page.name + " bank " + std::to_string(bank), bankFile);
                // The path, the collision mark and the collision set stand only on the page's own
                // tileset; the page id leads back to it.
                other.tileset.properties = {integer(kPropBank, bank), integer(kPropPage, id)};
                out.images.push_back({other.tileset.imagePath, inBank(page.image, bank)});
                out.map.tilesets.push_back(std::move(other));
                next += uint32_t(page.tileCount);
            }
        }
    }

    // The page's pixels with bank `bank`'s colours in every bank.
    static model::IndexedImage inBank(const model::IndexedImage& image, int bank) {
        // Pixels stay as they are; only the palette of the copy changes, three values per entry.
        // For bank 2, entry 53 (bank 3, colour 5) takes the colour of entry 2 * 16 + 5 = 37, so
        // the image looks as it does when drawn in bank 2.
        model::IndexedImage shown = image;
        for (int index = 0; index < 256; ++index) {
            const int from = bank * kBankColours + index % kBankColours;
            std::copy_n(image.palette.begin() + from * 3, 3, shown.palette.begin() + index * 3);
        }
        return shown;
    }

    uint32_t gidOf(const model::TileCell& cell) const {
        if (isEmptyCell(cell))
            return 0;
        // No null check is needed: findBanks has refused the export if a cell names no page, tile
        // or bank, and has marked the other banks in use, so the first GID taken here is not 0.
        const PageTilesets& entry = *pageOfCell(cell);
        const auto tile = uint32_t(int16_t(cell.tile));
        const uint32_t first = cell.palette == entry.ownBank[tile]
                                   ? entry.ownFirstGid
                                   : entry.bankFirstGid[cell.palette];
        // With the page's own range at 1 and bank 3 at 101, tile 5 is GID 6 in its own bank and
        // 106 in bank 3. The flips are added as bits on top.
        uint32_t gid = first + tile;
        if (cell.attributes & model::kAttrHFlip)
            gid |= kFlipHorizontal;
        if (cell.attributes & model::kAttrVFlip)
            gid |= kFlipVertical;
        return gid;
    }

    Layer common(const model::MapLayer& source, int id) const {
        Layer layer;
        layer.id = id;
        layer.name = source.nameString();
        // Looked up under the project's name for the layer, before a kept name may replace it.
        const KeptOwner* kept = keptOf(LayerOwner(layer.name));
        if (const std::string name = attribute(kept, "name"); !name.empty())
            layer.name = name;
        layer.className = attribute(kept, "class");
        // Kept properties go in first; the callers add Brixa's own and then sort the list.
        addKept(kept, layer.properties);
        layer.visible = source.visible != 0;
        layer.locked = source.locked != 0;
        layer.opacity = source.alpha ? kTranslucentOpacity : 1.0;
        layer.parallaxX = shortest(source.parallaxX);
        layer.parallaxY = shortest(source.parallaxY);
        return layer;
    }

    Layer tileLayer(const model::MapLayer& source, int id) const {
        Layer layer = common(source, id);
        layer.width = source.width;
        layer.height = source.height;
        layer.gids.resize(source.cellCount());
        bool anyBits = false;
        for (std::size_t at = 0; at < source.cellCount(); ++at) {
            const model::TileCell& cell = source.cells[at];
            layer.gids[at] = gidOf(cell);
            anyBits = anyBits || cellBits(cell) != 0;
        }
        // Left out when all words are 0. When present it holds a word for each cell, the zeros
        // too, as the reader expects width x height of them.
        if (anyBits) {
            std::vector<uint32_t> bits(source.cellCount());
            for (std::size_t at = 0; at < source.cellCount(); ++at)
                bits[at] = cellBits(source.cells[at]);
            layer.properties.push_back(
                property(kPropCellBits, "string", ZlibBase64Words(bits.data(), bits.size())));
        }
        layer.properties.push_back(property(kPropLayerKind, "string", kindName(source.kind)));
        if (source.tileGroup2)
            layer.properties.push_back(boolean(kPropTileGroup2, true));
        sortByName(layer.properties);
        return layer;
    }

    Layer entityLayer(const model::MapLayer& source, int id, int& nextObject) {
        Layer layer = common(source, id);
        layer.type = LayerType::Objects;
        for (int slot = 0; slot < model::kEntitySlotCount; ++slot) {
            const model::EntitySlot entity = model::ReadEntitySlot(source, slot);
            if (!entity.inUse)
                continue;
            MapObject object;
            // The counter is shared by the entity layers, so object ids do not repeat within the
            // map.
            object.id = nextObject++;
            object.type = std::to_string(entity.type);
            object.x = entity.x;
            object.y = entity.y;
            object.point = true;
            object.properties = {integer(kPropFacing, entity.facing), integer(kPropSlot, slot)};
            // The source's name is used, not layer.name, which common may have replaced.
            const KeptOwner* kept = keptOf(ObjectOwner(source.nameString(), slot));
            // Comes after type and position are set, since it may replace the one and shift the
            // other.
            takeShape(kept, object);
            addKept(kept, object.properties);
            sortByName(object.properties);
            layer.objects.push_back(std::move(object));
        }
        if (entityBytesBeyondObjects(source))
            layer.properties.push_back(property(
                kPropEntityBytes, "string",
                wordsOfBytes(source.entities.get(), std::size_t(model::kEntityArraySize))));
        layer.properties.push_back(integer(kPropLayerHeight, source.height));
        layer.properties.push_back(integer(kPropLayerWidth, source.width));
        sortByName(layer.properties);
        return layer;
    }

    // The tile layers are made at the same time, each in a task of its own;
    // the entity layers in turn as they are collected, numbering the objects.
    void addLayers(TiledMap& map) {
        // `id` is copied into each task because it moves on; nextObject is shared by reference.
        // That works without a lock because deferred tasks run on this thread inside get() below,
        // one after another, bottom layer first.
        std::vector<std::future<Layer>> layers;
        int id = 1, nextObject = 1;
        for (const model::MapLayer* layer = project_.firstLayer; layer; layer = layer->next) {
            if (layer->isEntityLayer() && layer->entities)
                layers.push_back(std::async(std::launch::deferred, [this, layer, id, &nextObject] {
                    return entityLayer(*layer, id, nextObject);
                }));
            else if (layer->isTileLayer() && layer->cells)
                layers.push_back(std::async(std::launch::async,
                                            [this, layer, id] { return tileLayer(*layer, id); }));
            else
                continue;
            ++id;
        }
        // Collected in the order they were queued, so the stacking survives whichever task ends
        // first.
        for (std::future<Layer>& layer : layers)
            map.layers.push_back(layer.get());
    }

    void addMapValues(TiledMap& map) {
        // The map takes its size from the primary layer, or from the first layer when there is
        // none; run has made sure that one exists.
        const model::MapLayer* primary = project_.FindLayerByKind(model::LayerKind::Primary);
        const model::MapLayer& sized = primary ? *primary : *project_.firstLayer;
        map.width = sized.width;
        map.height = sized.height;
        map.tileWidth = model::kTileSize;
        map.tileHeight = model::kTileSize;
        map.properties = {boolean(kPropUnoptimised, project_.unoptimised),
                          integer(kPropNextTilesetId, project_.nextTilesetId),
                          integer(kPropActiveTilesetId, project_.activeTilesetId),
                          boolean(kPropShowMapGrid, project_.showMapGrid),
                          boolean(kPropShowTileGrid, project_.showTileGrid),
                          boolean(kPropAutoPaintCollision, project_.autoPaintCollision)};
        addKept(keptOf("map"), map.properties);
        sortByName(map.properties);
    }

    // The properties a map opened from another editor brought, by owner.
    const KeptOwner* keptOf(const std::string& owner) const {
        // kept_ does not change after construction, so the pointer stays valid and the tile layer
        // tasks can read it at the same time.
        const auto found = kept_.find(owner);
        return found == kept_.end() ? nullptr : &found->second;
    }

    static std::string attribute(const KeptOwner* kept, const char* name) {
        if (!kept)
            return "";
        const auto found = kept->attributes.find(name);
        return found == kept->attributes.end() ? std::string() : found->second;
    }

    static void addKept(const KeptOwner* kept, std::vector<Property>& properties) {
        if (kept)
            properties.insert(properties.end(), kept->properties.begin(), kept->properties.end());
    }

    // An object's name, type and shape as the other editor had them; the
    // entity stands at the middle of the shape's bottom edge.
    static void takeShape(const KeptOwner* kept, MapObject& object) {
        if (!kept)
            return;
        if (const std::string name = attribute(kept, "name"); !name.empty())
            object.name = name;
        if (const std::string type = attribute(kept, "type"); !type.empty())
            object.type = type;
        const std::string shape = attribute(kept, "shape");
        double width = 0;
        double height = 0;
        uint32_t gid = 0;
        // "rectangle 32 16" on an entity at (100, 200) gives a box with its corner at (84, 184). A
        // text of neither form, the empty one included, leaves the object a point.
        if (std::sscanf(shape.c_str(), "rectangle %lf %lf", &width, &height) == 2) {
            object.point = false;
            object.width = width;
            object.height = height;
            object.x -= width / 2;
            object.y -= height;
        } else if (std::sscanf(shape.c_str(), "tile %u", &gid) == 1) {
            object.point = false;
            object.gid = gid;
        }
    }

    const model::MapProject& project_;
    const model::TilesetRegistry& registry_;
    const TiledExportOptions& options_;
    std::string folder_;
    std::string stem_;
    std::string tilesetExtension_;
    std::map<std::string, KeptOwner> kept_;
    std::map<int, PageTilesets> pages_;
    // The pages cells can name, by the cell's tileset field.
    std::array<PageTilesets*, model::kMaxTilesetId + 1> byCellId_{};
};

} // namespace

bool BuildTiledExport(const model::MapProject& project, const model::TilesetRegistry& registry,
                      const std::string& mapPath, const TiledExportOptions& options,
                      TiledExport& out, std::string& message) {
    return Exporter(project, registry, mapPath, options).run(out, message);
}

bool ExportTiledMap(const model::MapProject& project, const model::TilesetRegistry& registry,
                    const std::string& mapPath, const TiledExportOptions& options,
                    std::string& message) {
    TiledExport built;
    if (!CheckTiledMapPath(mapPath, message) ||
        !BuildTiledExport(project, registry, mapPath, options, built, message))
        return false;
    // The pages and tilesets are written while the map's cells are encoded,
    // each file in a task of its own (each waits for the disk); the map is
    // written once they are all there.
    struct Written {
        // Each task reports in a result of its own, since `message` must not be written from
        // several threads.
        bool ok = true;
        std::string message;
    };
    // The tasks refer to `built`, so it must not change until they have been collected below.
    std::vector<std::future<Written>> files;
    for (const TilesetImage& image : built.images)
        files.push_back(std::async(std::launch::async, [&image] {
            Written result;
            result.ok = WriteImagePng(image.path, image.image, result.message,
                                      PngAlpha::BankColourZeroClear);
            return result;
        }));
    files.push_back(std::async(std::launch::async, [&] {
        Written result;
        result.ok = WriteTilesetFiles(mapPath, built.map, result.message);
        return result;
    }));
    const std::string text = EncodeTiledMap(mapPath, built.map, options.encoding);
    bool allWritten = true;
    for (std::future<Written>& file : files) {
        // All are waited for even after a failure; the first failure in list order gives the
        // message.
        Written result = file.get();
        if (allWritten && !result.ok) {
            allWritten = false;
            message = std::move(result.message);
        }
    }
    // The map is left unwritten when a page or tileset failed, so no new map names files that
    // could not be written.
    if (!allWritten)
        return false;
    return WriteTextFile(mapPath, text, message);
}

} // namespace brixa::io::tiled
