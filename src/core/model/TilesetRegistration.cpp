/*
 * Turns a tileset read from disk into a registered one. RegisterTileset drives the rest: it
 * settles the identifier, has UploadTexture size, pad and upload the pixels, hands the object to
 * the registry and the undo history, then sets up what refers to it by identifier, such as the
 * brush and the cells of unfilled layers. Both refusals come before the registry or the identifier
 * counter is touched, so they only have to release the tileset itself. The sizing helpers serve
 * the upload and its error text alike, which keeps the message in line with the test that failed.
 */
#include "model/TilesetRegistration.h"

#include "base/Allocation.h"
#include "model/CellEditStep.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace brixa::model {

namespace {

using platform::MessageButtons;
using platform::MessageIcon;

// Bounds the search in raiseToPowerOfTwo, which some sides would never end: 100 goes to 108, 116
// and so on, always 4 above a multiple of 8. 512 steps of 8 add at most 4096 pixels.
constexpr int kMaxSizingSteps = 512;

// How each tile of the image covers what lies below, from its texels' alpha.
std::vector<Tileset::Cover> tileCoverOf(const std::vector<uint8_t>& rgba, int width, int height) {
    // Whole tiles only: in an image 20 pixels wide, columns 16 to 19 belong to no tile and are not
    // looked at.
    const int across = width / kTileSize;
    const int down = height / kTileSize;
    // Bit 0: some texel is not transparent; bit 1: some texel is not opaque.
    std::vector<uint8_t> seen(std::size_t(across) * std::size_t(down), 0);
    // The stride is the full image width, including columns past the last whole tile; otherwise
    // later rows would be read shifted.
    const std::size_t row = std::size_t(width) * 4;
    for (int y = 0; y < down * kTileSize; ++y) {
        const uint8_t* line = rgba.data() + std::size_t(y) * row;
        uint8_t* tiles = seen.data() + std::size_t(y / kTileSize) * std::size_t(across);
        for (int x = 0; x < across * kTileSize; ++x) {
            const uint8_t alpha = line[std::size_t(x) * 4 + 3];
            // Alpha 0 sets bit 1, alpha 255 sets bit 0, and anything between sets both. A tile
            // thus ends as 2 when wholly transparent, 1 when wholly opaque, and 3 when mixed, even
            // if it holds nothing but 0 and 255.
            tiles[x / kTileSize] |= uint8_t((alpha != 0 ? 1 : 0) | (alpha != 255 ? 2 : 0));
        }
    }
    std::vector<Tileset::Cover> cover(seen.size());
    for (std::size_t i = 0; i < seen.size(); ++i)
        cover[i] = seen[i] == 2   ? Tileset::Cover::Nothing
                   : seen[i] == 1 ? Tileset::Cover::Completely
                                  : Tileset::Cover::Partly;
    return cover;
}

// The 127 is written out here and must change together with kMaxTilesetId.
constexpr const char* kNoIdentifierLeftText =
    "There is no tileset identifier left that map tiles can refer to (a map can name at most "
    "127 tilesets), so the tileset was not loaded.";

bool isPowerOfTwo(int64_t value) {
    // A power of two has a single bit set, so clearing the lowest one leaves 0: 32 & 31 is 0,
    // while 24 & 23 is 16. The first test keeps 0 out, which would pass the second.
    return value > 0 && (value & (value - 1)) == 0;
}

// Steps up by one tile at a time, so 24 becomes 32 after one step and 32 stays as it is. `raised`
// is written on success only.
bool raiseToPowerOfTwo(int side, int& raised) {
    int64_t value = side;
    for (int step = 0; step < kMaxSizingSteps && !isPowerOfTwo(value); ++step)
        value += kTileSize;
    if (!isPowerOfTwo(value))
        return false;
    raised = int(value);
    return true;
}

void tileLoadError(Workspace& workspace, const std::string& text) {
    workspace.services.messageBox(workspace.caption(kTileLoadErrorAction), text,
                                  MessageIcon::Warning, MessageButtons::Ok);
}

// The identifier a tileset without one gets; 0 when none a cell can name is left.
int nextIdentifier(const MapProject& project) {
    // nextTilesetId holds the identifier given out last, not the next free one: 126 yields 127,
    // and 127 yields 0. The sum is made in 64 bits so that the largest int cannot overflow.
    const int64_t next = int64_t(project.nextTilesetId) + 1;
    return next >= 1 && next <= kMaxTilesetId ? int(next) : 0;
}

// The first non-collision tileset of a project fills the layers created
// before any tileset was there; the filled cells are part of the step.
void fillEmptyLayers(Workspace& workspace, const Tileset& tileset) {
    const Tileset* collision = workspace.registry.firstCollision();
    // FirstBlankTile also answers 0 when the page has no blank tile; the layers then show tile 0,
    // whatever it looks like.
    const auto blank = uint16_t(FirstBlankTile(tileset, 0));
    MapLayer* first = workspace.project.firstLayer;
    if (!first)
        return;
    CellEditStep cells(workspace.undo, *first, kAddTilesetStepName);
    for (MapLayer* layer = first; layer; layer = layer->next) {
        // Collision layers need a collision tileset to refer to and are passed over without one;
        // entity layers are never filled.
        if (!layer->cells || (layer->kind == LayerKind::Collision && !collision) ||
            layer->kind == LayerKind::Entity)
            continue;
        for (int y = 0; y < layer->height; ++y) {
            for (int x = 0; x < layer->width; ++x) {
                cells.change(*layer, x, y, [&](TileCell& cell) {
                    if (layer->kind == LayerKind::Collision) {
                        // The tile index stays; only the tileset it refers to is set.
                        cell.tileset = uint8_t(collision->id);
                    } else {
                        cell.tile = blank;
                        cell.tileset = uint8_t(tileset.id);
                    }
                });
            }
        }
    }
}

// Enters the tileset; one that held the same identifier goes to the history.
Tileset& enterInRegistry(Workspace& workspace, std::unique_ptr<Tileset> tileset,
                         const TilesetChoices& choicesBefore) {
    MapProject& project = workspace.project;
    // Taken out before the insert, which would otherwise replace the entry and leave nothing to
    // give to the history. Null when the identifier was free.
    std::unique_ptr<Tileset> replaced = workspace.registry.remove(tileset->id);
    if (replaced && project.collisionTileset == replaced.get())
        project.collisionTileset = nullptr;
    // Read now, because the pointer is empty after the move below.
    const int id = tileset->id;
    Tileset& entered = workspace.registry.insert(std::move(tileset));
    workspace.undo.RecordTileset(id, std::move(replaced), choicesBefore, kAddTilesetStepName);
    return entered;
}

// The tileset is not registered after all; the project must not keep pointing at it.
void refuse(Workspace& workspace, Tileset& tileset) {
    if (workspace.project.collisionTileset == &tileset)
        workspace.project.collisionTileset = nullptr;
    DiscardTileset(workspace, tileset);
}

} // namespace

bool TextureSizeFor(int width, int height, int& textureWidth, int& textureHeight) {
    // When the width fails, the height is not tried and textureHeight keeps its old value.
    return raiseToPowerOfTwo(width, textureWidth) && raiseToPowerOfTwo(height, textureHeight);
}

bool EditorCanShow(int width, int height, int largestSide) {
    int textureWidth = 0;
    int textureHeight = 0;
    return TextureSizeFor(width, height, textureWidth, textureHeight) &&
           textureWidth <= largestSide && textureHeight <= largestSide;
}

// Sorts the failure into three cases: the size was fine, so the general text applies; a side
// reaches no power of two; or the texture passes the limit. With a limit of 2048, a 24x2056 page
// is reported as needing 32x4096.
std::string TextureFailureText(const Workspace& workspace, const Tileset& tileset) {
    const int width = tileset.image.width;
    const int height = tileset.image.height;
    const int limit = workspace.textures.largestTextureSide();
    if (EditorCanShow(width, height, limit))
        return kTextureUploadFailedText;
    const std::string page = "The tile page <" + tileset.path + "> is " + std::to_string(width) +
                             "x" + std::to_string(height) + " pixels";
    const std::string advice = "\n\nThe editor shows pages up to " + std::to_string(limit) +
                               " pixels wide and high; split larger pages into several.";
    int textureWidth = 0;
    int textureHeight = 0;
    if (!TextureSizeFor(width, height, textureWidth, textureHeight))
        return "Texture upload failed.  " + page +
               ": no texture side the editor can use fits it (a side is a power of two, at most " +
               std::to_string(kMaxSizingSteps * kTileSize) +
               " pixels longer than the page's own side)." + advice;
    return "Texture upload failed.  " + page + " and needs a texture of " +
           std::to_string(textureWidth) + "x" + std::to_string(textureHeight) +
           " pixels, but the largest texture side the editor can use is " +
           std::to_string(limit) + " pixels." + advice;
}

bool UploadTexture(Workspace& workspace, Tileset& tileset, std::vector<uint8_t> rgba) {
    const int width = tileset.image.width;
    const int height = tileset.image.height;
    int textureWidth = 0;
    int textureHeight = 0;
    // EditorCanShow keeps its computed sizes to itself, so the second call is there to fill in
    // textureWidth and textureHeight.
    if (!EditorCanShow(width, height, workspace.textures.largestTextureSide()) ||
        !TextureSizeFor(width, height, textureWidth, textureHeight))
        return false;
    const std::size_t imageRow = std::size_t(width) * 4;
    // The row copies and tileCoverOf below index the buffer by the image size and rely on this
    // exact length.
    if (rgba.size() != imageRow * std::size_t(height))
        return false;

    std::unique_ptr<uint8_t[]> padded;
    const uint8_t* source = rgba.data();
    if (textureWidth != width || textureHeight != height) {
        const std::size_t textureRow = std::size_t(textureWidth) * 4;
        padded = base::allocateArray<uint8_t>(textureRow * std::size_t(textureHeight));
        if (!padded)
            return false;
        // Copied row by row because the two strides differ; the image ends up in the top left
        // corner of the texture.
        for (int y = 0; y < height; ++y)
            std::memcpy(padded.get() + std::size_t(y) * textureRow,
                        rgba.data() + std::size_t(y) * imageRow, imageRow);
        source = padded.get();
    }

    if (std::optional<int64_t> name =
            workspace.textures.uploadRgba(source, textureWidth, textureHeight)) {
        tileset.texture = *name;
        tileset.textureUploaded = true;
    }
    // One tile as a fraction of the texture, not of the image: a 24 pixel wide page in a 32 pixel
    // texture has a step of 0.25.
    tileset.uStep = 8.0f / float(textureWidth);
    tileset.vStep = 8.0f / float(textureHeight);
    tileset.tileCover = tileCoverOf(rgba, width, height);
    // Moved last, since `source` may point into this buffer and the cover is worked out from it.
    tileset.rgba = std::move(rgba);
    static std::atomic<uint64_t> serials{0};
    // Counting starts at 1, so 0 remains the mark of a tileset that never got this far.
    tileset.textureSerial = ++serials;
    return tileset.textureUploaded;
}

std::string TilesetNameFromPath(const std::string& path) {
    std::string name = path;
    // Only the last extension goes: "art\town.v2.png" becomes "town.v2".
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos)
        name.erase(dot);
    std::replace(name.begin(), name.end(), '\\', '/');
    if (const std::size_t slash = name.rfind('/'); slash != std::string::npos)
        name.erase(0, slash + 1);
    return name;
}

void NameTileset(Workspace& workspace, Tileset& tileset) {
    tileset.name = TilesetNameFromPath(tileset.path);
    const platform::TextSize size = workspace.services.measureText(tileset.name);
    tileset.labelWidth = size.width;
    tileset.labelHeight = size.height;
}

void DiscardTileset(Workspace& workspace, Tileset& tileset) {
    if (tileset.textureUploaded)
        workspace.textures.deleteTexture(tileset.texture);
    // Cleared so that a second call does not delete the same texture name again.
    tileset.textureUploaded = false;
    tileset.texture = -1;
    DestroyTileset(tileset);
}

Tileset* RegisterTileset(Workspace& workspace, std::unique_ptr<Tileset> owned,
                         std::vector<uint8_t> rgba) {
    MapProject& project = workspace.project;
    Tileset& tileset = *owned;
    // Captured before any project field changes, as the history needs the state from before the
    // step.
    const TilesetChoices choicesBefore = TilesetChoices::of(project);
    // The tileset, its identifier and the layers it fills are one step.
    UndoStepScope step(workspace.undo, kAddTilesetStepName);

    // Checked before the upload, so a refused tileset leaves no texture behind.
    // A stored identifier (from a map file) is kept as it is.
    const int newId = tileset.id == -1 ? nextIdentifier(project) : tileset.id;
    if (tileset.id == -1 && newId == 0) {
        tileLoadError(workspace, kNoIdentifierLeftText);
        refuse(workspace, tileset);
        return nullptr;
    }

    if (!UploadTexture(workspace, tileset, std::move(rgba))) {
        // The text is built from the path and image size, so it has to come before refuse, which
        // destroys them.
        tileLoadError(workspace, TextureFailureText(workspace, tileset));
        refuse(workspace, tileset);
        return nullptr;
    }

    // Assigned only now that the upload has succeeded, so a refused tileset uses up no identifier.
    // A stored identifier does not move the counter here.
    if (tileset.id == -1) {
        tileset.id = newId;
        project.nextTilesetId = newId;
    }
    // `owned` is empty from here on; the code below works through `entered`.
    Tileset& entered = enterInRegistry(workspace, std::move(owned), choicesBefore);

    if (entered.isCollisionTileset)
        workspace.collisionFlipMaps = BuildFlipMaps(entered);
    workspace.brushes->CreateBrush(entered.id);
    NameTileset(workspace, entered);

    // tilesetLoaded lets the fill run once, as it overwrites every cell of the layers it visits.
    // RemoveTileset clears the flag when the last non-collision tileset goes, and the next one
    // registered then fills the layers again.
    if (!project.tilesetLoaded && !entered.isCollisionTileset) {
        fillEmptyLayers(workspace, entered);
        project.tilesetLoaded = true;
    }
    // 0 stands for no active tileset. A collision tileset can take the place too if it comes
    // first.
    if (project.activeTilesetId == 0)
        project.activeTilesetId = entered.id;
    return &entered;
}

} // namespace brixa::model
