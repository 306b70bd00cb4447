/*
 * Freezes a project's layers and tilesets in the constructor and encodes them as a map file in
 * write(). Layer records and entity arrays are copied and tilesets are encoded straight away,
 * while cells stay behind a reading opened on each tile layer. write() uses only these members and
 * never goes back to the project. It uses up the readings as it goes, which is why it can run only
 * once.
 */
#include "io/MapSnapshot.h"

#include "io/MapFileWriter.h"
#include "io/MapLayerRecord.h"
#include "io/MapTilesetRecord.h"

#include <algorithm>

namespace brixa::io {

namespace {

// Copies field by field, leaving out the cells and the link to the next layer, so the record never
// points into the live project. A field added to MapLayer and its record must be added here too.
std::unique_ptr<model::MapLayer> recordOf(const model::MapLayer& layer) {
    auto record = std::make_unique<model::MapLayer>();
    record->kind = layer.kind;
    std::copy(std::begin(layer.name), std::end(layer.name), record->name);
    record->visible = layer.visible;
    record->alpha = layer.alpha;
    record->locked = layer.locked;
    record->width = layer.width;
    record->height = layer.height;
    record->parallaxX = layer.parallaxX;
    record->parallaxY = layer.parallaxY;
    record->tileGroup2 = layer.tileGroup2;
    record->background = layer.background;
    record->affineWrap = layer.affineWrap;
    record->pinnedCharBlock = layer.pinnedCharBlock;
    record->pinnedScreenBlock = layer.pinnedScreenBlock;
    if (layer.entities) {
        record->entities = std::make_unique<uint8_t[]>(model::kEntityArraySize);
        std::copy_n(layer.entities.get(), model::kEntityArraySize, record->entities.get());
    }
    return record;
}

} // namespace

MapSnapshot::MapSnapshot(model::MapProject& project, const model::TilesetRegistry& registry)
    : header_(HeaderOf(project)) {
    for (model::MapLayer* layer = project.firstLayer; layer; layer = layer->next) {
        Layer taken{recordOf(*layer), nullptr};
        // The reading is opened with the cell count of this moment, which matches the width and
        // height just copied.
        if (layer->isTileLayer())
            taken.cells = layer->cells.startReading(layer->cellCount());
        layers_.push_back(std::move(taken));
    }
    base::ByteWriter tilesets;
    tilesets.i32(int32_t(registry.size()));
    for (const auto& [id, tileset] : registry)
        WriteTilesetRecord(tilesets, *tileset);
    tilesets_ = std::move(tilesets.buffer());
}

void MapSnapshot::write(base::ByteWriter& out) {
    std::vector<const model::MapLayer*> records;
    for (const Layer& layer : layers_)
        records.push_back(layer.record.get());
    // The version is chosen from the copied records, so later edits to the project cannot change
    // it.
    WriteMapFileHeader(out, header_, int32_t(layers_.size()), MapVersionFor(records));
    for (Layer& layer : layers_) {
        WriteLayerRecord(out, *layer.record);
        if (layer.record->isEntityLayer())
            continue;
        if (layer.cells) {
            layer.cells->readAll([&out](const model::TileCell* cells, std::size_t count) {
                WriteCells(out, cells, count);
            });
            // Gives up the reading as soon as its layer is written instead of holding it until the
            // snapshot goes.
            layer.cells.reset();
        } else {
            out.zeros(layer.record->cellCount() * kCellSize);
        }
    }
    out.bytes(tilesets_.data(), tilesets_.size());
}

} // namespace brixa::io
