/*
 * Works out the console's background colour and the size of the area it can show. The colour comes
 * from a scan of the map's cells, which can be long, so the result is kept and a stale flag, set
 * by change notifications, makes the next request scan again. The extent is computed afresh on
 * each call and keeps nothing.
 */
#include "view/ConsoleBackdrop.h"

#include "model/Tileset.h"

#include <algorithm>

namespace brixa::view {

namespace {

Rgba backdropOf(const model::MapProject& project, const model::TilesetRegistry& registry) {
    for (const model::MapLayer* layer = project.firstLayer; layer; layer = layer->next) {
        if (!layer->isGraphicsLayer() || !layer->cells)
            continue;
        const std::size_t count = layer->cellCount();
        for (std::size_t i = 0; i < count; ++i) {
            const model::TileCell& cell = layer->cells[i];
            const model::Tileset* tileset = registry.findByCellId(cell.tileset);
            if (!tileset)
                continue;
            // A bank is 16 colours of 3 bytes, so bank 2 starts at byte 96. The mask keeps the
            // bank within 0..15.
            const uint8_t* rgb =
                tileset->image.palette.data() + std::size_t(cell.palette & 0x0F) * 16 * 3;
            return {rgb[0], rgb[1], rgb[2], 255};
        }
    }
    return {0, 0, 0, 255};
}

} // namespace

ConsoleBackdrop::ConsoleBackdrop(model::Workspace& workspace) : workspace_(workspace) {
    workspace_.changes.addListener(this);
}

// The listener is registered by address, so it must be removed before the object goes.
ConsoleBackdrop::~ConsoleBackdrop() {
    workspace_.changes.removeListener(this);
}

Rgba ConsoleBackdrop::colour() {
    if (stale_) {
        colour_ = backdropOf(workspace_.project, workspace_.registry);
        stale_ = false;
    }
    return colour_;
}

ConsoleExtent ConsoleExtentOf(const model::MapProject& project, int screenWidth, int screenHeight) {
    int columns = 0;
    int rows = 0;
    // A collision layer decides alone, even when a tile layer is larger.
    if (const model::MapLayer* collision = project.FindLayerByKind(model::LayerKind::Collision)) {
        columns = collision->width;
        rows = collision->height;
    } else {
        for (const model::MapLayer* layer = project.firstLayer; layer; layer = layer->next)
            if (layer->isGraphicsLayer()) {
                columns = std::max(columns, int(layer->width));
                rows = std::max(rows, int(layer->height));
            }
    }
    return {std::max(columns * model::kTileSize, screenWidth),
            std::max(rows * model::kTileSize, screenHeight)};
}

} // namespace brixa::view
