#pragma once

#include "compress/CompressionChoice.h"
#include "export/ExportMap.h"
#include "model/MapProject.h"
#include "model/TilesetRegistry.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brixa::exporting {

// The data of a map as the export writes it, one asset per array: the
// palettes, the tiles of each tile group in use and each tile layer's screen
// entries. Gathering it needs the map (the window's thread); costing it
// needs only this, so it can run anywhere.
struct CartridgeAsset {
    std::string name;
    std::vector<uint8_t> bytes;
    compress::Destination destination = compress::Destination::Vram;
    int streamedWidth = 0; // a layer laid out for streaming: its size in cells
    int streamedHeight = 0;
};

std::vector<CartridgeAsset> GatherCartridgeAssets(const model::MapProject& project,
                                                  const model::TilesetRegistry& registry,
                                                  const ExportOptions& options);

struct AssetCost {
    std::string name;
    std::size_t rawBytes = 0;
    std::size_t storedBytes = 0; // as the choice stores it
    // The format used (the one "smallest" or "huffman" picked; for a
    // streamed layer, that of its first chunk); unset when stored raw.
    std::optional<compress::Method> method;
    bool streamed = false;
    // What one decompression call takes: the whole asset, or one chunk of a
    // streamed layer. Unset when stored raw or without a measured figure.
    std::optional<double> decodeMicroseconds;
};

struct CartridgeCost {
    std::vector<AssetCost> assets;
    std::size_t totalBytes = 0; // all assets as stored
    std::string message;        // why an asset could not be compressed; empty when all were
};

// "2048 bytes raw, 612 stored (LZ77), decoded in 2.58 ms": an asset's
// figures as the budget shows them.
std::string AssetCostText(const AssetCost& cost);

// Each asset stored as `choice` says: video memory's calls for assets loaded
// whole, work RAM's for the chunks of streamed layers.
CartridgeCost CostOnCartridge(const std::vector<CartridgeAsset>& assets, compress::Choice choice);

} // namespace brixa::exporting
