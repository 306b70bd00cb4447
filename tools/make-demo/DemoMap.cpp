/*
 * Fills a workspace with a small finished map: ground with hills and sky, matching collision and
 * four entities. BuildDemoMap registers the tile pages, has the layers created, looks them up and
 * hands each one to its painter. The order matters, because cells store the id of a registered
 * page and the collision layer is worked out from the finished ground. Shapes and positions come
 * from constant tables and fixed formulas, so the same pages give the same map.
 */
#include "DemoMap.h"

#include "DemoTilePages.h"
#include "io/BmpReader.h"
#include "io/CollisionTileset.h"
#include "io/ImageFile.h"
#include "model/BuiltInCollisionPage.h"
#include "model/EntitySlot.h"
#include "model/NewMap.h"
#include "model/TilesetRegistration.h"

#include <algorithm>
#include <array>
#include <memory>

namespace brixa::demo {

namespace {

using model::LayerKind;
using model::MapLayer;
using model::TileCell;
using model::Tileset;

// The outline, the props and the entity positions below are laid out for this size; a change here
// means changing them too.
constexpr int kMapWidth = 64;
constexpr int kMapHeight = 32;

// The built-in collision page, under the name the editor gives it.
model::Tileset* registerCollisionPage(model::Workspace& workspace) {
    auto tileset = std::make_unique<Tileset>();
    tileset->path = io::kCollisionTilesPath;
    tileset->isCollisionTileset = true;
    const std::vector<uint8_t>& bmp = model::BuiltInCollisionBmp();
    std::string message;
    std::vector<uint8_t> rgba;
    // Reading the page fills both the tileset and the RGBA copy that is handed on when it is
    // registered.
    if (!io::ReadBmp(*tileset, bmp.data(), bmp.size(), message, rgba))
        return nullptr;
    model::ComputeTileMetrics(*tileset);
    // The raw pointer is taken before the move below. Moving a unique_ptr passes on ownership but
    // leaves the tileset at the same address, so the pointer stays good.
    workspace.project.collisionTileset = tileset.get();
    return model::RegisterTileset(workspace, std::move(tileset), std::move(rgba));
}

// Registers a page whose image is already in memory. An empty `collision` marks the page as having
// no collision set, as for the background. Gives null if the image cannot be expanded to RGBA.
model::Tileset* registerPage(model::Workspace& workspace, const std::string& path,
                             const model::IndexedImage& image,
                             const std::vector<uint8_t>& collision) {
    auto tileset = std::make_unique<Tileset>();
    tileset->path = path;
    tileset->image = image;
    tileset->collisionSet = collision;
    tileset->hasCollisionSet = !collision.empty();
    // Works on the tileset alone, so the image has to be in place by now.
    model::ComputeTileMetrics(*tileset);
    std::vector<uint8_t> rgba;
    std::string message;
    if (!io::ExpandToRgba(tileset->image, path, rgba, message))
        return nullptr;
    return model::RegisterTileset(workspace, std::move(tileset), std::move(rgba));
}

// The tile number is cut to 16 bits and the tileset id to 8, so an id above 255 would point at
// another page. The palette bank is taken from the page for this very tile.
TileCell cellOf(const Tileset& tileset, int tile) {
    TileCell cell;
    cell.tile = uint16_t(tile);
    cell.tileset = uint8_t(tileset.id);
    cell.palette = model::TilePaletteBank(tileset, tile);
    return cell;
}

// Rows below the last sky row of the page repeat that row, and columns start over after each page
// width.
void paintSky(MapLayer& sky, const Tileset& page) {
    for (int y = 0; y < sky.height; ++y)
        for (int x = 0; x < sky.width; ++x)
            CellAt(sky, x, y) =
                cellOf(page, std::min(y, kSkyRows - 1) * kPageTilesAcross + x % kPageTilesAcross);
}

// The strip of hills sits in rows 8-15; above it the strip's empty top row,
// below it its bottom row.
void paintHills(MapLayer& hills, const Tileset& page) {
    constexpr int top = 8;
    for (int y = 0; y < hills.height; ++y) {
        // For example, map row 3 gives -5 and is held at strip row 0, while map row 10 gives strip
        // row 2.
        const int stripRow = std::clamp(y - top, 0, kHillsRows - 1);
        for (int x = 0; x < hills.width; ++x)
            CellAt(hills, x, y) =
                cellOf(page, (kHillsFirstRow + stripRow) * kPageTilesAcross + x % kPageTilesAcross);
    }
}

// The ground's outline from left to right, as runs of one kind of step. A
// rise puts its slope tiles in the row above the ground it starts from.
enum class Step { Flat, Up, Down, GentleUp, GentleDown };
// `count` is a number of steps, not of columns: a gentle step is two columns wide, so {GentleUp,
// 2} covers four.
struct Run {
    Step step;
    int count;
};
// The runs must add up to kMapWidth columns, since paintOutline() checks no bounds:
// 8+4+6+1+4+4+8+2+2+7+4+14 = 64.
constexpr std::array<Run, 12> kOutline = {{
    {Step::Flat, 8},
    {Step::GentleUp, 2},
    {Step::Flat, 6},
    {Step::Up, 1},
    {Step::Flat, 4},
    {Step::Down, 4},
    {Step::Flat, 8},
    {Step::GentleUp, 1},
    {Step::Up, 2},
    {Step::Flat, 7},
    {Step::GentleDown, 2},
    {Step::Flat, 14},
}};
// From here the surface climbs to row 12, drops to 16 in the valley, rises to 13 and ends at 15
// again. Smaller rows are higher up.
constexpr int kStartRow = 15;

// There is no row here: a prop is stood on the surface found at column `x`. Only that column is
// looked up, so the ground must be flat under the whole width.
struct Prop {
    int x;
    int tile; // top-left tile
    int width;
    int height;
};
constexpr std::array<Prop, 12> kProps = {{
    {1, terrain::Flowers, 1, 1},
    {3, terrain::TreeTopLeft, 2, 3},
    {6, terrain::Signpost, 1, 1},
    {14, terrain::BushLeft, 2, 1},
    {21, terrain::Rock, 1, 1},
    {29, terrain::Flowers, 1, 1},
    {33, terrain::Mushroom, 1, 1},
    {40, terrain::TreeTopLeft, 2, 3},
    {44, terrain::Flowers, 1, 1},
    {52, terrain::BushLeft, 2, 1},
    {58, terrain::TreeTopLeft, 2, 3},
    {61, terrain::Rock, 1, 1},
}};
// Row 12 is four rows above the valley floor at row 16, which leaves rows 13 to 15 open beneath
// the platform.
constexpr int kPlatformRow = 12;
constexpr int kPlatformLeft = 29;
constexpr int kPlatformWidth = 4;

// Keeps references to the layer and the page, so both must outlive the painter.
class GroundPainter {
public:
    GroundPainter(MapLayer& layer, const Tileset& page) : layer_(layer), page_(page) {}

    // Paints the outline and returns the row of the ground surface (the
    // first solid row) in every column.
    std::array<int, kMapWidth> paintOutline() {
        std::array<int, kMapWidth> surface{};
        int x = 0;
        int row = kStartRow;
        for (const Run& run : kOutline) {
            for (int i = 0; i < run.count; ++i) {
                // Rising steps move `row` before they paint and falling ones after. Going up from
                // row 13 puts the slope in row 12; going down from row 12 also puts it in row 12,
                // and the next column starts at 13.
                switch (run.step) {
                case Step::Flat:
                    column(x++, row, terrain::GrassTop, row + 1);
                    break;
                case Step::Up:
                    --row;
                    column(x++, row, terrain::SlopeUp, row + 1);
                    break;
                case Step::Down:
                    column(x++, row, terrain::SlopeDown, row + 1);
                    ++row;
                    break;
                case Step::GentleUp:
                    --row;
                    column(x++, row, terrain::GentleUpLow, row + 1);
                    column(x++, row, terrain::GentleUpHigh, row + 1);
                    break;
                case Step::GentleDown:
                    column(x++, row, terrain::GentleDownHigh, row + 1);
                    column(x++, row, terrain::GentleDownLow, row + 1);
                    ++row;
                    break;
                }
                // `x` is already past the step, hence x - 1. After a falling step `row` is already
                // the lower one: the first Down paints its slope in row 12 and records 13.
                surface[std::size_t(x - 1)] = row;
            }
        }
        return surface;
    }

    void put(int x, int y, int tile) { CellAt(layer_, x, y) = cellOf(page_, tile); }

private:
    // The surface tile, then dirt (stony now and then) and deep dirt down to
    // the bedrock in the bottom row.
    void column(int x, int surfaceRow, int surfaceTile, int dirtFrom) {
        put(x, surfaceRow, surfaceTile);
        for (int y = dirtFrom; y < layer_.height; ++y) {
            int tile = terrain::DeepDirt;
            // Tested first, so the bottom row is bedrock even where it lies within three rows of
            // the surface. With dirt from row 16, rows 16 to 18 are dirt, 19 to 30 deep dirt and
            // 31 bedrock.
            if (y == layer_.height - 1)
                tile = terrain::Bedrock;
            else if (y - dirtFrom < 3)
                tile = (x * 7 + y * 3) % 11 == 0 ? terrain::DirtStones : terrain::Dirt;
            put(x, y, tile);
        }
    }

    MapLayer& layer_;
    const Tileset& page_;
};

void paintGround(MapLayer& ground, const Tileset& page) {
    // The painter writes nothing above the surface, so the open air needs its blank tile first. It
    // also ties every cell to the terrain page, which paintCollision() tests for.
    for (std::size_t i = 0; i < ground.cellCount(); ++i)
        ground.cells[i] = cellOf(page, terrain::Blank);
    GroundPainter painter(ground, page);
    const std::array<int, kMapWidth> surface = painter.paintOutline();
    for (const Prop& prop : kProps) {
        // The row just above the ground. The tree at column 3 stands on row 15, so its bottom is
        // row 14 and its three rows are 12 to 14.
        const int bottom = surface[std::size_t(prop.x)] - 1;
        // A prop's tiles lie on the page in the same arrangement as on the map, so one row down is
        // kPageTilesAcross further on.
        for (int j = 0; j < prop.height; ++j)
            for (int i = 0; i < prop.width; ++i)
                painter.put(prop.x + i, bottom - prop.height + 1 + j,
                            prop.tile + j * kPageTilesAcross + i);
    }
    for (int i = 0; i < kPlatformWidth; ++i) {
        int tile = terrain::PlatformMiddle;
        if (i == 0)
            tile = terrain::PlatformLeft;
        else if (i == kPlatformWidth - 1)
            tile = terrain::PlatformRight;
        painter.put(kPlatformLeft + i, kPlatformRow, tile);
    }
}

// Each collision cell takes the collision tile of the ground tile above it.
void paintCollision(MapLayer& collision, const MapLayer& ground, const Tileset& page,
                    const Tileset& collisionPage) {
    // One index serves both layers, so they must have the same size.
    for (std::size_t i = 0; i < collision.cellCount(); ++i) {
        const TileCell& cell = ground.cells[i];
        TileCell& target = collision.cells[i];
        // Resetting the cell first leaves the default tile wherever the test below finds no
        // collision entry.
        target = TileCell{};
        target.tileset = uint8_t(collisionPage.id);
        if (cell.tileset == uint8_t(page.id) && cell.tile < page.collisionSet.size())
            target.tile = page.collisionSet[cell.tile];
    }
}

void placeEntity(MapLayer& layer, int slot, uint16_t type, int8_t facing, int32_t x, int32_t y) {
    model::WriteEntitySlot(layer, slot, model::EntitySlot{true, type, facing, x, y});
}

// A player start, a walker in the valley, a coin over the platform and the
// goal, far enough apart that their pictures do not cover one another.
void placeEntities(MapLayer& entities) {
    // The editor's entity catalogue, in its order.
    enum : uint16_t { Slime = 0, Bat = 1, SpikeBeetle = 2, Frog = 3 };
    // Positions are in pixels, eight to a tile. The third entity at 240, 64 is in column 30, row
    // 8, above the platform in columns 29 to 32.
    placeEntity(entities, 0, Slime, 1, 24, 96);
    placeEntity(entities, 1, Bat, -1, 296, 104);
    placeEntity(entities, 2, SpikeBeetle, 0, 240, 64);
    placeEntity(entities, 3, Frog, 0, 480, 88);
}

// Walks the linked list and returns the first layer of that name, or null.
MapLayer* layerNamed(model::MapProject& project, const std::string& name) {
    for (MapLayer* layer = project.firstLayer; layer; layer = layer->next)
        if (layer->nameString() == name)
            return layer;
    return nullptr;
}

} // namespace

// On false, nothing done up to that point is taken back, so the workspace should not be used as a
// finished map.
bool BuildDemoMap(model::Workspace& workspace, const DemoPages& pages) {
    model::Tileset* collisionPage = registerCollisionPage(workspace);
    if (!collisionPage)
        return false;

    model::NewMapLayers layers;
    layers.entityLayer = true;
    layers.collisionLayer = true;
    layers.primaryName = "Ground";
    layers.width = kMapWidth;
    layers.height = kMapHeight;
    layers.second = model::NewMapSecondLayer{"Hills", 48, 26, 0.5f, 0.5f};
    layers.third = model::NewMapSecondLayer{"Sky", 40, 24, 0.25f, 0.25f};
    model::CreateNewMapLayers(workspace, layers);

    model::MapProject& project = workspace.project;
    const Tileset* background = registerPage(workspace, kBackgroundPageName, pages.background, {});
    const Tileset* terrainPage =
        registerPage(workspace, kTerrainPageName, pages.terrain, pages.terrainCollision);
    MapLayer* sky = layerNamed(project, "Sky");
    MapLayer* hills = layerNamed(project, "Hills");
    MapLayer* ground = project.FindLayerByKind(LayerKind::Primary);
    MapLayer* collision = project.FindLayerByKind(LayerKind::Collision);
    MapLayer* entities = project.FindLayerByKind(LayerKind::Entity);
    // One check for all seven pointers, before the painters dereference them.
    if (!background || !terrainPage || !sky || !hills || !ground || !collision || !entities)
        return false;

    paintSky(*sky, *background);
    paintHills(*hills, *background);
    paintGround(*ground, *terrainPage);
    // Reads the ground's cells, so it has to come after paintGround().
    paintCollision(*collision, *ground, *terrainPage, *collisionPage);
    placeEntities(*entities);

    project.path = kDemoMapName;
    project.activeLayer = ground;
    project.activeTilesetId = terrainPage->id;
    project.showMapGrid = false;
    // Reset last, together with the undo history, so that building the map counts neither as an
    // unsaved change nor as steps a user could undo.
    project.modified = false;
    workspace.undo.ClearHistory();
    return true;
}

} // namespace brixa::demo
