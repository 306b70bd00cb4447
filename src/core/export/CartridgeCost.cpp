#include "export/CartridgeCost.h"

#include "compress/DecodeTime.h"
#include "export/ScreenEntryEncoder.h"
#include "export/StreamedMapLayout.h"

#include <cstdio>

namespace brixa::exporting {

namespace {

void putU16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

CartridgeAsset paletteAsset(const model::TilesetRegistry& registry,
                            const ExportReduction& reduction, const ExportOptions& options) {
    CartridgeAsset asset;
    asset.name = "Palettes";
    for (const PaletteKey key : reduction.uniquePalettes) {
        const auto colours =
            encodePalette(registry, key, options.saturationDelta, options.luminanceDelta);
        for (int i = 0; i < kPaletteColours; ++i)
            putU16(asset.bytes, colours ? (*colours)[std::size_t(i)] : 0);
    }
    return asset;
}

CartridgeAsset tileAsset(const ExportReduction& reduction, int group) {
    CartridgeAsset asset;
    asset.name = "Tiles, group " + std::to_string(group);
    for (const UniqueTile& tile : reduction.group(group).uniqueTiles)
        for (const uint32_t row : tile.rows)
            for (int shift = 0; shift < 32; shift += 8)
                asset.bytes.push_back(uint8_t(row >> shift));
    return asset;
}

// A cell that draws no tile takes entry 0, so every cell keeps its place.
CartridgeAsset layerAsset(const model::MapLayer& layer, const model::TilesetRegistry& registry,
                          const ExportReduction& reduction, const ExportOptions& options) {
    CartridgeAsset asset;
    asset.name = "Map " + layer.nameString();
    const ScreenEntryEncoder encoder(reduction, registry, layer.tileGroup2 ? 2 : 1,
                                     options.paletteBankOffset, options.tileIndexOffset);
    asset.bytes.reserve(layer.cellCount() * 2);
    for (std::size_t i = 0; i < layer.cellCount(); ++i) {
        uint16_t entry = 0;
        if (layer.cells && !encoder.encode(layer.cells[i], entry))
            entry = 0; // drawing no tile
        putU16(asset.bytes, entry);
    }
    if (NeedsStreaming(layer.width, layer.height)) {
        asset.destination = compress::Destination::Wram;
        asset.streamedWidth = layer.width;
        asset.streamedHeight = layer.height;
    }
    return asset;
}

std::optional<double> decodeTime(const std::optional<compress::Method>& method,
                                 compress::Destination destination, std::size_t bytes) {
    if (!method)
        return std::nullopt;
    uint8_t call = compress::DecompressionCall(*method, destination);
    if (call == 0) // unpacked into work RAM first, then copied
        call = compress::DecompressionCall(*method, compress::Destination::Wram);
    return compress::DecodeMicroseconds(call, bytes);
}

AssetCost costOf(const CartridgeAsset& asset, compress::Choice choice, std::string& message) {
    AssetCost cost;
    cost.name = asset.name;
    cost.rawBytes = asset.bytes.size();
    cost.storedBytes = asset.bytes.size();
    if (asset.streamedWidth > 0) {
        std::vector<uint16_t> entries(asset.bytes.size() / 2);
        for (std::size_t i = 0; i < entries.size(); ++i)
            entries[i] = uint16_t(asset.bytes[2 * i] | asset.bytes[2 * i + 1] << 8);
        StreamedMapLayout layout;
        if (!LayOutStreamedMap(entries.data(), asset.streamedWidth, asset.streamedHeight, choice,
                               layout, message))
            return cost;
        cost.streamed = true;
        cost.storedBytes = layout.bytes.size();
        if (choice != compress::Choice::None) {
            // The format of the first chunk stands for all of them.
            const uint8_t type = layout.bytes[layout.offsets[0]];
            for (const compress::MethodInfo& info : compress::kMethods)
                if (info.type == type && !cost.method)
                    cost.method = info.method;
            if (choice == compress::Choice::Lz77Vram)
                cost.method = compress::Method::Lz77Vram;
        }
        cost.decodeMicroseconds = decodeTime(cost.method, asset.destination, kChunkBytes);
        return cost;
    }
    std::vector<uint8_t> stored;
    if (!compress::CompressAs(choice, asset.destination, asset.bytes.data(), asset.bytes.size(),
                              stored, cost.method, message))
        return cost;
    cost.storedBytes = stored.size();
    cost.decodeMicroseconds = decodeTime(cost.method, asset.destination, asset.bytes.size());
    return cost;
}

std::string millisecondsText(double microseconds) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f ms", microseconds / 1000.0);
    return text;
}

} // namespace

std::string AssetCostText(const AssetCost& cost) {
    std::string text = std::to_string(cost.rawBytes) + " bytes raw";
    if (!cost.method && cost.streamed)
        return text + ", " + std::to_string(cost.storedBytes) + " stored in raw chunks";
    if (!cost.method)
        return text + ", stored as they are";
    text += ", " + std::to_string(cost.storedBytes) + " stored (" +
            compress::InfoOf(*cost.method).name + (cost.streamed ? " chunks)" : ")");
    if (!cost.decodeMicroseconds)
        return text + ", decoding time not measured";
    return text + (cost.streamed ? ", a chunk decoded in " : ", decoded in ") +
           millisecondsText(*cost.decodeMicroseconds);
}

std::vector<CartridgeAsset> GatherCartridgeAssets(const model::MapProject& project,
                                                  const model::TilesetRegistry& registry,
                                                  const ExportOptions& options) {
    bool grouping = false;
    for (const model::MapLayer* layer = project.firstLayer; layer; layer = layer->next)
        grouping = grouping || (layer->isGraphicsLayer() && layer->tileGroup2);
    const ExportReduction reduction = reduceMap(project, registry, grouping);

    std::vector<CartridgeAsset> assets;
    assets.push_back(paletteAsset(registry, reduction, options));
    assets.push_back(tileAsset(reduction, 1));
    if (grouping)
        assets.push_back(tileAsset(reduction, 2));
    for (const model::MapLayer* layer = project.firstLayer; layer; layer = layer->next)
        if (layer->isGraphicsLayer())
            assets.push_back(layerAsset(*layer, registry, reduction, options));
    return assets;
}

CartridgeCost CostOnCartridge(const std::vector<CartridgeAsset>& assets, compress::Choice choice) {
    CartridgeCost cost;
    for (const CartridgeAsset& asset : assets) {
        cost.assets.push_back(costOf(asset, choice, cost.message));
        cost.totalBytes += cost.assets.back().storedBytes;
    }
    return cost;
}

} // namespace brixa::exporting
