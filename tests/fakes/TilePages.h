#pragma once

#include "fakes/FakeServices.h"
#include "fakes/FakeTextures.h"
#include "fakes/MemorySettings.h"
#include "fakes/RecordingSinks.h"
#include "fakes/TempFolder.h"
#include "io/BmpWriter.h"
#include "model/BuiltInCollisionPage.h"
#include "model/IndexedImage.h"
#include "model/Tileset.h"
#include "model/TilesetRegistration.h"
#include "model/Workspace.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixa::testing {

// Works in another directory for the lifetime of the object.
class ScopedCurrentDirectory {
public:
    explicit ScopedCurrentDirectory(const std::filesystem::path& folder)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~ScopedCurrentDirectory() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

// An image of width x height pixels; pixel (x, y) = pixel(x, y). Palette entry
// i is (i, 255 - i, i / 2) so colours are told apart.
inline model::IndexedImage makeImage(int width, int height,
                                     const std::function<uint8_t(int, int)>& pixel) {
    model::IndexedImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = pixel(x, y);
    for (int i = 0; i < 256; ++i) {
        image.palette[std::size_t(i) * 3] = uint8_t(i);
        image.palette[std::size_t(i) * 3 + 1] = uint8_t(255 - i);
        image.palette[std::size_t(i) * 3 + 2] = uint8_t(i / 2);
    }
    return image;
}

// Each tile filled with one value: tileValue(tile index).
inline model::IndexedImage makeTilePage(int tilesAcross, int tilesDown,
                                        const std::function<uint8_t(int)>& tileValue) {
    return makeImage(tilesAcross * 8, tilesDown * 8,
                     [&](int x, int y) { return tileValue((y / 8) * tilesAcross + x / 8); });
}

// Writes the image as an 8-bit BMP and returns the path.
inline std::string writeBmp(const std::string& path, const model::IndexedImage& image) {
    std::string message;
    EXPECT_TRUE(io::WriteImageBmp(path, image, message)) << message;
    return path;
}

// A tileset record holding the image, metrics computed, not registered.
inline std::unique_ptr<model::Tileset> makeTileset(const std::string& path,
                                                   model::IndexedImage image) {
    auto tileset = std::make_unique<model::Tileset>();
    tileset->path = path;
    tileset->image = std::move(image);
    model::ComputeTileMetrics(*tileset);
    return tileset;
}

// The RGBA buffer a reader hands over with the image.
inline std::vector<uint8_t> rgbaFor(const model::IndexedImage& image) {
    std::vector<uint8_t> rgba;
    for (uint8_t p : image.pixels) {
        const uint8_t* rgb = image.palette.data() + std::size_t(p) * 3;
        rgba.insert(rgba.end(), {rgb[0], rgb[1], rgb[2], uint8_t((p & 0x0F) ? 255 : 0)});
    }
    return rgba;
}

// Registers the built-in collision page as the project's collision tileset,
// as the view does when it is created; false when that was refused.
inline bool registerCollisionTiles(model::Workspace& workspace) {
    auto collision = makeTileset("collisionTiles.bmp", model::BuiltInCollisionImage());
    collision->isCollisionTileset = true;
    workspace.project.collisionTileset = collision.get();
    std::vector<uint8_t> rgba = rgbaFor(collision->image);
    return model::RegisterTileset(workspace, std::move(collision), std::move(rgba)) != nullptr;
}

// A workspace whose brushes are recorded; texture names start at 100.
struct TilesetWorkspace {
    TilesetWorkspace() {
        textures.nextName = 100;
        workspace.brushes = &brushes;
    }

    FakeServices services;
    MemorySettings settings;
    FakeTextures textures;
    RecordingBrushes brushes;
    model::Workspace workspace{services, settings, textures};
};

} // namespace brixa::testing
