/*
 * Supplies the exchanges and size counts that undo records need. LayerHeader and TilesetChoices
 * each copy a group of fields with of and trade them with the live object in exchangeWith, so a
 * second exchange restores the first state. BytesOf counts what a record owns, which changes as
 * applying it moves layers and tilesets in or out.
 */
#include "model/UndoRecords.h"

#include <cstring>
#include <utility>

namespace brixa::model {

// A field added to LayerHeader must be copied here and in exchangeWith, or undo will not restore
// it.
LayerHeader LayerHeader::of(const MapLayer& layer) {
    LayerHeader header;
    std::memcpy(header.name, layer.name, sizeof header.name);
    header.visible = layer.visible;
    header.alpha = layer.alpha;
    header.locked = layer.locked;
    header.tileGroup2 = layer.tileGroup2;
    header.background = layer.background;
    header.affineWrap = layer.affineWrap;
    header.pinnedCharBlock = layer.pinnedCharBlock;
    header.pinnedScreenBlock = layer.pinnedScreenBlock;
    return header;
}

void LayerHeader::exchangeWith(MapLayer& layer) {
    // The layer's present values are saved before being overwritten; they become the record's
    // other side.
    const LayerHeader now = of(layer);
    std::memcpy(layer.name, name, sizeof name);
    layer.visible = visible;
    layer.alpha = alpha;
    layer.locked = locked;
    layer.tileGroup2 = tileGroup2;
    layer.background = background;
    layer.affineWrap = affineWrap;
    layer.pinnedCharBlock = pinnedCharBlock;
    layer.pinnedScreenBlock = pinnedScreenBlock;
    *this = now;
}

TilesetChoices TilesetChoices::of(const MapProject& project) {
    // Follows the declaration order of TilesetChoices; the two ids share a type, so swapping them
    // would still compile.
    return {project.activeTilesetId, project.nextTilesetId, project.tilesetLoaded};
}

void TilesetChoices::exchangeWith(MapProject& project) {
    const TilesetChoices now = of(project);
    project.activeTilesetId = activeId;
    project.nextTilesetId = nextId;
    project.tilesetLoaded = loaded;
    *this = now;
}

namespace {

std::size_t layerBytes(const MapLayer& layer) {
    std::size_t bytes = sizeof(MapLayer);
    if (layer.cells)
        bytes += layer.cellCount() * sizeof(TileCell);
    if (layer.entities)
        bytes += kEntityArraySize;
    return bytes;
}

// Capacities rather than sizes, because reserved but unused memory counts against the budget too.
std::size_t tilesetBytes(const Tileset& tileset) {
    // The palette is part of the struct.
    return sizeof(Tileset) + tileset.image.pixels.capacity() + tileset.collisionSet.capacity() +
           tileset.path.capacity() + tileset.name.capacity();
}

} // namespace

// Layers and tilesets still in the project are merely pointed at and add nothing. Moves, header
// changes and flips therefore cost just the variant's own size.
std::size_t BytesOf(const UndoRecord& record) {
    return std::visit(
        [](const auto& entry) -> std::size_t {
            using Entry = std::decay_t<decltype(entry)>;
            std::size_t bytes = sizeof(UndoRecord);
            if constexpr (std::is_same_v<Entry, CellEditsRecord>) {
                bytes += entry.group.bytes();
            } else if constexpr (std::is_same_v<Entry, LayerPresenceRecord>) {
                if (entry.owned)
                    bytes += layerBytes(*entry.owned);
            } else if constexpr (std::is_same_v<Entry, LayerGridRecord>) {
                // These are the dimensions of the held grid, not the layer's current ones.
                // Widening first matters: 65535 by 65535 would overflow int.
                if (entry.cells)
                    bytes += std::size_t(entry.width) * entry.height * sizeof(TileCell);
            } else if constexpr (std::is_same_v<Entry, EntitiesRecord>) {
                if (entry.entities)
                    bytes += kEntityArraySize;
            } else if constexpr (std::is_same_v<Entry, TilesetRecord>) {
                if (entry.other)
                    bytes += tilesetBytes(*entry.other);
            }
            return bytes;
        },
        record);
}

} // namespace brixa::model
