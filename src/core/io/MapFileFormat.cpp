/*
 * Turns a version number into the layout its file has, picks the version a map must be written in,
 * and carries header values between a project and the file. Code that reads a map can branch on
 * the fields of MapLayout instead of comparing version numbers itself.
 */
#include "io/MapFileFormat.h"

namespace brixa::io {

std::size_t MapLayout::layerRecordSize() const {
    switch (layerRecord) {
    case LayerRecordLayout::Old68:
        return kOldLayerRecordSize;
    case LayerRecordLayout::Short64:
        return kShortLayerRecordSize;
    case LayerRecordLayout::Full96:
    case LayerRecordLayout::Background96:
        return kLayerRecordSize;
    }
    // Reached only by a value outside the enumeration, since the cases cover all four layouts.
    return kLayerRecordSize;
}

MapLayout LayoutForVersion(int version) {
    MapLayout layout;
    layout.version = version;
    // Each field changes at a version of its own. Version 4 already has the 256-byte path field
    // but still the 68-byte layer records and the embedded BMP; version 5 then changes the pixel
    // storage alone.
    layout.hasFirstLine = version >= 2;
    layout.hasUnoptimisedByte = version >= 3;
    layout.pathFieldSize = version >= 4 ? 256 : 128;
    layout.layerRecord = version >= 8   ? LayerRecordLayout::Background96
                         : version == 7 ? LayerRecordLayout::Full96
                         : version == 6 ? LayerRecordLayout::Short64
                                        : LayerRecordLayout::Old68;
    layout.cellSize = version == 1 ? kVersion1CellSize : kCellSize;
    layout.pixelFormat = version >= 5 ? PixelFormat::Raw : PixelFormat::EmbeddedBmp;
    return layout;
}

std::string MagicForVersion(int version) {
    // The result is kMagicSize bytes long only while the version has a single digit.
    return "Brixa_v" + std::to_string(version) + "\n";
}

int MapVersionFor(const std::vector<const model::MapLayer*>& layers) {
    // One layer with background settings raises the version of the whole file; an empty list gives
    // 7.
    for (const model::MapLayer* layer : layers) {
        if (layer->hasBackgroundSettings())
            return kBackgroundMapVersion;
    }
    return kMapVersionWritten;
}

MapFileHeader HeaderOf(const model::MapProject& project) {
    MapFileHeader header;
    header.unoptimised = project.unoptimised;
    header.nextTilesetId = project.nextTilesetId;
    header.activeTilesetId = project.activeTilesetId;
    header.showMapGrid = project.showMapGrid;
    header.showTileGrid = project.showTileGrid;
    header.autoPaintCollision = project.autoPaintCollision;
    // The path goes out with the header, but TakeHeader does not bring it back.
    header.path = project.path;
    return header;
}

void TakeHeader(const MapFileHeader& header, model::MapProject& project) {
    project.unoptimised = header.unoptimised;
    project.nextTilesetId = header.nextTilesetId;
    project.activeTilesetId = header.activeTilesetId;
    project.showMapGrid = header.showMapGrid;
    project.showTileGrid = header.showTileGrid;
    project.autoPaintCollision = header.autoPaintCollision;
}

} // namespace brixa::io
