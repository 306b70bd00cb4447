#pragma once

#include "model/CellEditGroup.h"
#include "model/MapLayer.h"
#include "model/MapProject.h"
#include "model/Tileset.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace brixa::model {

class Workspace;

// Every record holds the other side of its change: applying it exchanges the
// project's state with the record's, so the same step both undoes and redoes.
// Records own what is out of the project because of them; layers and
// tilesets still in the project are only pointed at.

// Cells a painting action (or any cell-by-cell operation) changed.
struct CellEditsRecord {
    CellEditGroup group;
};

// A layer added (present after the edit) or deleted (absent after it). When
// absent, `owned` holds it and `below` says where it goes back: directly
// above that layer, or at the bottom when null.
struct LayerPresenceRecord {
    MapLayer* layer = nullptr;
    std::unique_ptr<MapLayer> owned;
    MapLayer* below = nullptr;
    MapLayer* otherActive = nullptr; // the active layer on the other side
};

// A layer moved in the list: it goes back directly above `otherBelow`.
struct LayerMovedRecord {
    MapLayer* layer = nullptr;
    MapLayer* otherBelow = nullptr;
};

// The header fields that toggles, renames and the layer's properties change.
struct LayerHeader {
    char name[kLayerNameSize] = {};
    uint8_t visible = 1;
    uint8_t alpha = 0;
    uint8_t locked = 0;
    uint8_t tileGroup2 = 0;
    BackgroundKind background = BackgroundKind::Regular4;
    uint8_t affineWrap = 0;
    int8_t pinnedCharBlock = kUnpinned;
    int8_t pinnedScreenBlock = kUnpinned;

    static LayerHeader of(const MapLayer& layer);
    void exchangeWith(MapLayer& layer);
};
struct LayerHeaderRecord {
    MapLayer* layer = nullptr;
    LayerHeader other;
};

// A layer's whole grid replaced: resize, shift.
struct LayerGridRecord {
    MapLayer* layer = nullptr;
    CellGrid cells;
    uint16_t width = 0;
    uint16_t height = 0;
    float parallaxX = 1.0f;
    float parallaxY = 1.0f;
};

// A flip; flipping again takes it back.
struct LayerFlippedRecord {
    MapLayer* layer = nullptr;
    bool horizontal = true;
};

// An entity layer's array as it was on the other side.
struct EntitiesRecord {
    MapLayer* layer = nullptr;
    std::unique_ptr<uint8_t[]> entities;
};

// What the project stores about its tilesets besides the tilesets.
struct TilesetChoices {
    int32_t activeId = 0;
    int32_t nextId = 0;
    bool loaded = false;

    static TilesetChoices of(const MapProject& project);
    void exchangeWith(MapProject& project);
};

// The tileset under `id`: `other` is what the registry holds on the other
// side (null: no tileset there), with the project's choices that follow it.
// With `pageFileFollows`, the page's file is written again each time the
// record is applied, so the file on disk stays the page the map shows.
struct TilesetRecord {
    int id = 0;
    std::unique_ptr<Tileset> other;
    TilesetChoices otherChoices;
    bool pageFileFollows = false;
};

using UndoRecord =
    std::variant<CellEditsRecord, LayerPresenceRecord, LayerMovedRecord, LayerHeaderRecord,
                 LayerGridRecord, LayerFlippedRecord, EntitiesRecord, TilesetRecord>;

// What the record holds in memory, its own size included.
std::size_t BytesOf(const UndoRecord& record);

// True for records whose change only the cell notifications describe.
inline bool IsCellRecord(const UndoRecord& record) {
    return std::holds_alternative<CellEditsRecord>(record);
}

} // namespace brixa::model
