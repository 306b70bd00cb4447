#pragma once

// A workspace with a small map for the C source and raw writer tests, and
// helpers to run the writers into a temporary folder.

#include "ReductionFixture.h"
#include "export/CSourceWriter.h"
#include "export/RawWriter.h"
#include "fakes/TempFolder.h"
#include "fakes/TestWorkspace.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace brixa::exporting::fixture {

inline const LocalDateTime kFixedTime{2024, 3, 5, 9, 7};

// The default map templates with the layer's name as the array's, which a map
// of two tile layers needs to compile.
inline constexpr const char* kLayerNamedMapFormat =
    "const u16 %layerName%[%arraySize%]ALIGN4 = \r\n{\r\n%data%\r\n};";
inline constexpr const char* kLayerNamedMapExtern = "extern const u16 %layerName%[%arraySize%];";

inline void putEntity(model::MapLayer& layer, int slot, uint16_t type, int8_t facing, int32_t x,
                      int32_t y) {
    uint8_t* at = layer.entities.get() + slot * model::kEntitySlotSize;
    at[0] = 1;
    at[2] = uint8_t(type);
    at[3] = uint8_t(type >> 8);
    at[4] = uint8_t(facing);
    for (int i = 0; i < 4; ++i) {
        at[8 + i] = uint8_t(uint32_t(x) >> (8 * i));
        at[12 + i] = uint8_t(uint32_t(y) >> (8 * i));
    }
}

// Tileset 2 with a blank tile, an asymmetric tile with its horizontal and
// vertical mirror images, a second tile drawn in bank 0 and again in bank 1,
// and banks 0 and 2 that differ only in colour 0.
inline model::Tileset& addSampleTileset(model::Workspace& ws) {
    model::Tileset& tiles = addTileset(ws.registry, 2, 4, 2);
    const Pixels first = asymmetricPixels(0);
    setTile(tiles, 1, first);
    setTile(tiles, 2, mirrorPixels(first, true, false));
    setTile(tiles, 3, mirrorPixels(first, false, true));
    Pixels second = asymmetricPixels(5);
    setTile(tiles, 4, second);
    for (uint8_t& p : second)
        p = uint8_t(p + 16);
    setTile(tiles, 5, second);
    fillBank(tiles, 0, 1);
    fillBank(tiles, 1, 2);
    fillBank(tiles, 2, 1);
    setColour(tiles, 0, 0, 255, 0, 255);
    setColour(tiles, 2, 0, 10, 20, 30);
    ws.project.tilesetLoaded = true;
    return tiles;
}

// Layers bottom to top: primary 20 x 2, entities, secondary 4 x 2 (parallax
// 0.5; left out when !withSecondary), collision 4 x 2. Saved as "/maps/level1.brx".
inline void buildSampleMap(model::Workspace& ws, bool withSecondary = true) {
    addSampleTileset(ws);
    ws.project.path = "/maps/level1.brx";
    model::MapLayer& primary = addLayer(ws.project, model::LayerKind::Primary, 20, 2);
    primary.setName("BG_Layer0");
    for (int i = 0; i < 40; ++i) {
        const int tile = i % 6;
        const int bank = tile == 5 ? 1 : (i % 7 == 3 ? 2 : 0);
        const uint8_t flips = uint8_t(i % 5 == 4 ? model::kAttrHFlip : 0) |
                              uint8_t(i % 9 == 8 ? model::kAttrVFlip : 0);
        primary.cells[std::size_t(i)] = cell(2, tile, bank, flips);
    }
    model::MapLayer& entities = addLayer(ws.project, model::LayerKind::Entity, 20, 2);
    entities.setName("Entities");
    putEntity(entities, 0, 3, -1, 100, 40);
    putEntity(entities, 5, 1, 1, 8, 16);
    if (withSecondary) {
        model::MapLayer& back = addLayer(ws.project, model::LayerKind::Secondary, 4, 2);
        back.setName("BG_Layer1");
        back.parallaxX = 0.5f;
        back.parallaxY = 0.25f;
        for (int i = 0; i < 8; ++i)
            back.cells[std::size_t(i)] = cell(2, (i * 3) % 5, 0);
    }
    model::MapLayer& collision = addLayer(ws.project, model::LayerKind::Collision, 4, 2);
    collision.setName("Collision");
    for (int i = 0; i < 8; ++i)
        collision.cells[std::size_t(i)].flags = uint16_t(i * 0x1111 + (i == 7 ? 0x7000 : 0));
}

inline std::string readText(const std::string& path) {
    const std::vector<uint8_t> bytes = testing::readBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Compares a produced file with its golden copy under tests/data/export/;
// BRIXA_UPDATE_GOLDEN=1 writes the copy instead.
inline void expectGolden(const std::string& produced, const std::string& goldenName) {
    const std::string golden = std::string(BRIXA_TEST_DATA) + "/export/" + goldenName;
    const std::vector<uint8_t> bytes = testing::readBytes(produced);
    ASSERT_TRUE(std::filesystem::exists(produced)) << produced;
    if (const char* update = std::getenv("BRIXA_UPDATE_GOLDEN");
        update && !std::strcmp(update, "1")) {
        std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
        testing::writeBytes(golden, bytes);
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(golden)) << golden;
    EXPECT_EQ(bytes, testing::readBytes(golden)) << goldenName << " differs from " << produced;
}

// A workspace, a temporary export folder and the writers with a fixed clock.
struct WriterTest : ::testing::Test {
    testing::TestWorkspace t;
    model::Workspace& ws = t.workspace;
    testing::TempFolder folder;
    ExportOptions options;
    WriterSetup setup;

    WriterTest() {
        options.path = folder.path().string() + "/";
        setup.clock = [] { return kFixedTime; };
    }

    std::string out(const std::string& name) const { return folder.file(name); }
    std::string read(const std::string& name) const { return readText(out(name)); }

    void setExporting(const std::string& key, const std::string& value) {
        t.settings.writeString("Exporting", key, value);
    }
    void setExporting(const std::string& key, int value) {
        t.settings.writeInt("Exporting", key, value);
    }
    void nameMapArraysAfterLayers() {
        setExporting("MapFormat", kLayerNamedMapFormat);
        setExporting("MapExternString", kLayerNamedMapExtern);
    }

    bool exportC() { return exportToHeaders(ws, options, setup); }
    bool exportRaw() { return exportToRaw(ws, options, setup); }

    const testing::RecordedMessage& lastMessage() {
        static const testing::RecordedMessage none{};
        EXPECT_FALSE(t.services.messages.empty());
        return t.services.messages.empty() ? none : t.services.messages.back();
    }
};

} // namespace brixa::exporting::fixture
