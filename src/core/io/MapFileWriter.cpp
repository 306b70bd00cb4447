/*
 * Turns a map project into the bytes of a map file: header, layer blocks, tileset count and
 * records, then the kept properties. Every entry point ends in the WriteMapFile overload that
 * takes explicit lists; the project overloads first gather those lists as plain pointers.
 * EncodeMapFile adds up the size beforehand and writes into memory, while SaveMapFile hands the
 * same writing to WriteFileAtomically as a callback. Nothing is copied from the project, so it
 * must stay unchanged until the call returns.
 */
#include "io/MapFileWriter.h"

#include "io/KeptPropertiesRecord.h"
#include "io/MapLayerRecord.h"
#include "io/MapTilesetRecord.h"

namespace brixa::io {

namespace {

// In writing order: magic, one flag byte, two identifiers, three flag bytes, path, layer count. A
// field added to WriteMapFileHeader must be added here too, or EncodeMapFile reserves too little.
constexpr std::size_t kHeaderSize = kMagicSize + 1 + 4 + 4 + 3 + 256 + 4;
constexpr std::size_t kPathFieldSize = 256;

} // namespace

void WriteMapFileHeader(base::ByteWriter& writer, const MapFileHeader& header,
                        int32_t layerCount, int version) {
    const std::string magic = MagicForVersion(version);
    writer.bytes(magic.data(), magic.size());
    writer.u8(header.unoptimised ? 1 : 0);
    writer.i32(header.nextTilesetId);
    writer.i32(header.activeTilesetId);
    writer.u8(header.showMapGrid ? 1 : 0);
    writer.u8(header.showTileGrid ? 1 : 0);
    writer.u8(header.autoPaintCollision ? 1 : 0);
    // Longer paths are cut; the loader takes the path the file was opened from anyway.
    writer.fixedString(header.path.substr(0, header.path.find('\0')), kPathFieldSize);
    writer.i32(layerCount);
}

namespace {

// The pointers own nothing and follow the project's own chain, so the list is good only while no
// layer is added, removed or freed.
std::vector<const model::MapLayer*> layersOf(const model::MapProject& project) {
    std::vector<const model::MapLayer*> layers;
    for (const model::MapLayer* layer = project.firstLayer; layer; layer = layer->next)
        layers.push_back(layer);
    return layers;
}

std::vector<const model::Tileset*> tilesetsOf(const model::TilesetRegistry& registry) {
    std::vector<const model::Tileset*> tilesets;
    for (const auto& [id, tileset] : registry)
        tilesets.push_back(tileset.get());
    return tilesets;
}

} // namespace

void WriteMapFile(base::ByteWriter& out, const MapFileHeader& header,
                  const std::vector<const model::MapLayer*>& layers,
                  const std::vector<const model::Tileset*>& tilesets,
                  const std::vector<model::KeptProperty>& kept) {
    // The version is picked from the layers before anything is written, because the first line
    // already names it.
    WriteMapFileHeader(out, header, int32_t(layers.size()), MapVersionFor(layers));
    for (const model::MapLayer* layer : layers)
        WriteLayerBlock(out, *layer);
    out.i32(int32_t(tilesets.size()));
    for (const model::Tileset* tileset : tilesets)
        WriteTilesetRecord(out, *tileset);
    WriteKeptProperties(out, kept);
}

void WriteMapFile(base::ByteWriter& out, const model::MapProject& project,
                  const model::TilesetRegistry& registry) {
    WriteMapFile(out, HeaderOf(project), layersOf(project), tilesetsOf(registry),
                 project.keptProperties);
}

std::vector<uint8_t> EncodeMapFile(const MapFileHeader& header,
                                   const std::vector<const model::MapLayer*>& layers,
                                   const std::vector<const model::Tileset*>& tilesets,
                                   const std::vector<model::KeptProperty>& kept) {
    // The 4 is the tileset count, which stands between the layers and the tileset records.
    std::size_t size = kHeaderSize + 4 + KeptPropertiesSize(kept);
    for (const model::MapLayer* layer : layers)
        size += LayerBlockSize(*layer);
    for (const model::Tileset* tileset : tilesets)
        size += TilesetRecordSize(*tileset);
    base::ByteWriter writer;
    writer.reserve(size);
    WriteMapFile(writer, header, layers, tilesets, kept);
    // The writer ends here, so its buffer is moved out rather than copied.
    return std::move(writer.buffer());
}

std::vector<uint8_t> EncodeMapFile(const model::MapProject& project,
                                   const model::TilesetRegistry& registry) {
    return EncodeMapFile(HeaderOf(project), layersOf(project), tilesetsOf(registry),
                         project.keptProperties);
}

bool SaveMapFile(const std::string& path, const model::MapProject& project,
                 const model::TilesetRegistry& registry, std::string& message,
                 AtomicWriteFailure* failure) {
    // The callback holds references to the project and the registry and encodes them while the
    // file is being written, not before.
    return WriteFileAtomically(
        path, [&](base::ByteWriter& out) { WriteMapFile(out, project, registry); }, message,
        failure);
}

} // namespace brixa::io
