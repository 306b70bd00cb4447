#pragma once

#include "model/Workspace.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brixa::model {

inline constexpr const char* kTextureUploadFailedText =
    "Texture upload failed.  This can happen if your texture dimensions are not powers of 2 or "
    "if your video card does not have enough memory to accomodate the texture you are trying to "
    "load.\n\nMake sure your textures are valid sizes and/or close down other applications which "
    "might be using video memory.";
inline constexpr const char* kTilesetAllocationFailedText =
    "Textures allocation failed.\n\nThe application will continue, but you may not be able to "
    "load any additional textures.";
inline constexpr const char* kTileLoadErrorAction = "Tile Load Error";
inline constexpr const char* kAddTilesetStepName = "Add Tileset";

// The size of the texture that holds an image: each side raised to a power of
// two by adding 8, at most 512 times. False when a side does not get there.
bool TextureSizeFor(int width, int height, int& textureWidth, int& textureHeight);

// Whether the editor can make a texture for an image of that size: its
// texture's sides are at most `largestSide` (the editor's limit, or the one
// its texture uploader has).
bool EditorCanShow(int width, int height, int largestSide = platform::kLargestTextureSide);

// The message for a tileset whose texture could not be made: what size was
// needed and the limit it passed when the size is the cause, otherwise the
// driver's general refusal.
std::string TextureFailureText(const Workspace& workspace, const Tileset& tileset);

// Makes the tileset's texture from its RGBA buffer (image width x height x 4
// bytes), padded with transparent black to the texture size. Sets uStep and
// vStep from the texture size; returns textureUploaded. A size the editor
// cannot show never reaches the driver.
// The tileset keeps the pixels (see Tileset::rgba).
bool UploadTexture(Workspace& workspace, Tileset& tileset, std::vector<uint8_t> rgba);

// The file name of the path without folder and extension.
std::string TilesetNameFromPath(const std::string& path);

// Sets name from path and measures the tab label in the view's font.
void NameTileset(Workspace& workspace, Tileset& tileset);

// Registers a freshly read tileset: uploads its texture, names it, gives it
// the next identifier when its id is -1 (a stored id is kept), enters it in
// the registry (replacing a tileset with the same id), builds the collision
// flip maps when it is a collision tileset, creates its brush and,
// when it is the first tileset of the project, fills the empty layers.
// Returns the registered tileset, or null after telling the user why it was
// refused (the texture failed, or no identifier a cell can refer to is left);
// a refused tileset is destroyed and nothing is registered. The RGBA buffer is
// released either way.
Tileset* RegisterTileset(Workspace& workspace, std::unique_ptr<Tileset> tileset,
                         std::vector<uint8_t> rgba);

// Releases a tileset that leaves the program: its texture, image and collision set.
void DiscardTileset(Workspace& workspace, Tileset& tileset);

} // namespace brixa::model
