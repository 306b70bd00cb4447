/*
 * Paints the demo's two tile pages pixel by pixel as palette indices and lists which collision
 * tile goes with each terrain tile. Both draw functions follow the same path: build a Page, set
 * its palette, let the drawing helpers write into it, blank the invisible tiles, then move the
 * finished image out. Texture comes from a hash of pixel position and seed, so there is no random
 * state and no shared state outside the Page. Some steps draw over or copy earlier ones, so the
 * order of calls in the terrain page matters. The slope heights and the collision list describe
 * the same shapes and have to be changed together.
 */
#include "DemoTilePages.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace brixa::demo {

namespace {

constexpr int kTile = 8;
constexpr uint8_t kClear0 = 0;  // colour 0 of bank 0
constexpr uint8_t kClear1 = 16; // colour 0 of bank 1

// Everything is drawn with integer arithmetic, so the pages come out the same
// on every machine.
int wrap(int value, int period) {
    // The % of C++ keeps the sign of the value, so the period is added and reduced again to land
    // in 0 to period - 1: wrap(-3, 64) is (-3 + 64) % 64 = 61. The period must be positive.
    return ((value % period) + period) % period;
}

// A repeatable scatter of values for texture.
uint32_t noise(int x, int y, uint32_t seed) {
    // Unsigned arithmetic wraps around by definition, so large products are harmless and equal
    // arguments give equal results. Callers reduce the result with % or &, and use different seeds
    // to keep their textures from lining up.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// A row of peaks: 0 at multiples of the period, `height` half way between.
int peaks(int x, int period, int height) {
    const int t = wrap(x, period);
    // The division comes last and truncates. With period 64 and height 30, t = 16 gives 30 - 30 *
    // 32 / 64 = 15, and t = 32 gives the full 30.
    return height - height * std::abs(2 * t - period) / period;
}

// A row of round humps: 0 at multiples of the period, `height` half way.
int humps(int x, int period, int height) {
    const int t = wrap(x, period);
    // A parabola scaled to reach the height in the middle: with period 128 and height 18, t = 64
    // gives 4 * 18 * 64 * 64 / 16384 = 18. Dividing any earlier would lose the curve to
    // truncation.
    return 4 * height * t * (period - t) / (period * period);
}

// The canvas for one page. It owns the image until take() moves it out, and its accessors do no
// range checks, so callers must stay inside the page or tile.
class Page {
public:
    Page(int tilesAcross, int tilesDown) {
        image_.width = tilesAcross * kTile;
        image_.height = tilesDown * kTile;
        image_.pixels.assign(std::size_t(image_.width) * std::size_t(image_.height), 0);
        // The colour 0 of every bank: a key colour image editors show plainly.
        for (int bank = 0; bank < 16; ++bank)
            colour(uint8_t(bank * 16), 255, 0, 255);
    }

    void colour(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
        image_.palette[std::size_t(index) * 3] = red;
        image_.palette[std::size_t(index) * 3 + 1] = green;
        image_.palette[std::size_t(index) * 3 + 2] = blue;
    }

    uint8_t& at(int x, int y) {
        return image_.pixels[std::size_t(y) * std::size_t(image_.width) + std::size_t(x)];
    }
    // Pixel (x, y) of a tile, counted from its top-left corner.
    uint8_t& at(int tile, int x, int y) {
        // The tile number is split into column and row. Tile 18 is column 2 of row 1, so its pixel
        // (0, 0) is page pixel (16, 8). An x or y outside 0 to 7 would land in a neighbouring
        // tile.
        return at((tile % kPageTilesAcross) * kTile + x, (tile / kPageTilesAcross) * kTile + y);
    }

    // Tile `to` becomes the left-right mirror image of tile `from`.
    void mirrorTile(int from, int to) {
        // The source tile must already be drawn and must differ from the target, since pixels are
        // copied one at a time without a buffer.
        for (int y = 0; y < kTile; ++y)
            for (int x = 0; x < kTile; ++x)
                at(to, kTile - 1 - x, y) = at(from, x, y);
    }

    // Tiles with no visible pixel are made blank (all colour 0 of bank 0), so
    // the editor takes them for empty tiles.
    void blankClearTiles() {
        for (int ty = 0; ty < image_.height; ty += kTile) {
            for (int tx = 0; tx < image_.width; tx += kTile) {
                // The scan stops at the first visible pixel, so a partly transparent tile keeps
                // its own clear index and only a wholly transparent one is rewritten.
                bool clear = true;
                for (int y = 0; y < kTile && clear; ++y)
                    for (int x = 0; x < kTile && clear; ++x)
                        clear = model::isTransparentIndex(at(tx + x, ty + y));
                if (!clear)
                    continue;
                for (int y = 0; y < kTile; ++y)
                    for (int x = 0; x < kTile; ++x)
                        at(tx + x, ty + y) = 0;
            }
        }
    }

    int width() const { return image_.width; }
    // Moves the pixels out instead of copying them, so this has to be the last call made on a
    // page.
    model::IndexedImage take() { return std::move(image_); }

private:
    model::IndexedImage image_;
};

// ---- Background page ----

enum Sky : uint8_t {
    // The sky and mountain colours take up 1 to 15, all of bank 0 after its colour 0. cloudAt
    // relies on none of its colours being 0.
    SkyTop = 1, // 1-7: from the top of the sky down to the horizon
    CloudShadow = 8,
    Cloud = 9,
    CloudLight = 10,
    MountainLit = 11,
    Mountain = 12,
    MountainShade = 13,
    Snow = 14,
    MountainBase = 15,
};
enum Hill : uint8_t {
    HillLight = 17,
    Hill = 18,
    HillMid = 19,
    HillDark = 20,
    HillDeep = 21,
    HillCrest = 22,
    HillBush = 23,
};

// Sets palette entries only. Pixels store indices, so changing a shade here recolours the page
// without touching any drawing code.
void backgroundColours(Page& page) {
    static constexpr std::array<std::array<uint8_t, 3>, 7> sky = {{
        {56, 104, 200},
        {72, 124, 212},
        {88, 144, 224},
        {108, 164, 232},
        {128, 184, 240},
        {152, 200, 244},
        {180, 216, 248},
    }};
    for (std::size_t i = 0; i < sky.size(); ++i)
        page.colour(uint8_t(SkyTop + i), sky[i][0], sky[i][1], sky[i][2]);
    page.colour(CloudShadow, 200, 212, 232);
    page.colour(Cloud, 232, 240, 248);
    page.colour(CloudLight, 255, 255, 255);
    page.colour(MountainLit, 144, 148, 204);
    page.colour(Mountain, 112, 112, 172);
    page.colour(MountainShade, 88, 88, 148);
    page.colour(Snow, 236, 240, 252);
    page.colour(MountainBase, 96, 100, 156);
    page.colour(HillLight, 112, 192, 96);
    page.colour(Hill, 80, 160, 80);
    page.colour(HillMid, 64, 136, 72);
    page.colour(HillDark, 48, 112, 64);
    page.colour(HillDeep, 40, 92, 60);
    page.colour(HillCrest, 160, 216, 120);
    page.colour(HillBush, 32, 80, 48);
}

// An ellipse: centre (x, y) and the radii rx across and ry down, in pixels.
struct Puff {
    int x, y, rx, ry;
};

// The clouds of one 128-pixel stretch of sky, each a few overlapping puffs.
constexpr std::array<Puff, 9> kCloudPuffs = {{
    {14, 16, 9, 4},
    {24, 13, 8, 5},
    {32, 17, 7, 3},
    {64, 28, 10, 4},
    {76, 24, 9, 6},
    {88, 28, 8, 4},
    {104, 9, 6, 3},
    {112, 7, 7, 4},
    {119, 10, 5, 3},
}};

// 0 outside every puff, else the cloud colour for the pixel.
uint8_t cloudAt(int x, int y, int period) {
    // The first puff that covers the pixel decides its shade, so where puffs overlap the order of
    // the list shows.
    for (const Puff& puff : kCloudPuffs) {
        // Takes the shorter way round the panorama, so a puff near one edge continues at the
        // other. With period 128, x = 127 and a puff at 14, the plain distance is 113 but dx
        // becomes wrap(177, 128) - 64 = -15.
        const int dx = wrap(x - puff.x + period / 2, period) - period / 2;
        const int dy = y - puff.y;
        // The ellipse equation multiplied through by both squared radii, which avoids fractions.
        if (dx * dx * puff.ry * puff.ry + dy * dy * puff.rx * puff.rx >
            puff.rx * puff.rx * puff.ry * puff.ry)
            continue;
        // y grows downwards, so positive dy is the underside. For ry = 4, dy of 3 or 4 is shadow,
        // -3 or -4 is light, and the rows between are plain cloud.
        if (2 * dy > puff.ry)
            return CloudShadow;
        return 2 * dy < -puff.ry ? CloudLight : Cloud;
    }
    return 0;
}

int mountainRidge(int x) {
    // The result is the topmost mountain row, so a smaller value is a higher summit: x = 0 gives
    // 78 - 0 - 8 = 70 and x = 32 gives 78 - 30 - 8 = 40. The periods 64 and 32 both divide the
    // page width of 128, which keeps the seam invisible.
    return 78 - peaks(x, 64, 30) - peaks(x + 12, 32, 10);
}

uint8_t mountainAt(int x, int y) {
    const int ridge = mountainRidge(x);
    const int depth = y - ridge;
    // Only summits at row 46 or above get snow. The noise bit makes the cap 3 or 4 pixels deep,
    // for a ragged lower edge.
    if (ridge <= 46 && depth < 3 + int(noise(x, y, 7) & 1))
        return Snow;
    // Depths 71 to 74 are a checkerboard that blends the body into the solid base below.
    if (depth > 70)
        return (depth > 74 || ((x + y) & 1)) ? MountainBase : Mountain;
    if (depth < 26) {
        // Compares the ridge two pixels to either side. A negative slope means it climbs to the
        // right, so light falls on left-hand flanks. Where both sides are level, the pixel falls
        // through to the plain mountain colour. Near x = 0 the left sample is negative, which
        // wrap() handles.
        const int slope = mountainRidge(x + 2) - mountainRidge(x - 2);
        if (slope != 0)
            return slope < 0 ? MountainLit : MountainShade;
    }
    return Mountain;
}

void drawSky(Page& page) {
    const int period = page.width();
    for (int y = 0; y < kSkyRows * kTile; ++y) {
        for (int x = 0; x < period; ++x) {
            uint8_t colour;
            // Mountains are tested first, then clouds, then the gradient, so each layer hides the
            // ones after it.
            if (y >= mountainRidge(x)) {
                colour = mountainAt(x, y);
            } else if (uint8_t cloud = cloudAt(x, y, period)) {
                colour = cloud;
            } else {
                // Bands are 22 rows high, and the last four rows of a band mix in the next colour
                // on every other pixel. Row 20 is in band 0 and alternates between indices 1 and
                // 2. The last band is left out of the mixing so that the index cannot run on into
                // the cloud colours.
                const int band = std::min(y / 22, 6);
                const bool dither = band < 6 && y % 22 >= 18 && (x + y) % 2 == 0;
                colour = uint8_t(SkyTop + band + (dither ? 1 : 0));
            }
            page.at(x, y) = colour;
        }
    }
}

uint8_t hillAt(int x, int depth) {
    if (depth <= 1)
        return HillCrest;
    // Tested ahead of the colour bands, so bushes can turn up at any depth beyond 4, on roughly
    // one pixel in 53.
    if (depth > 4 && noise(x, depth, 3) % 53 == 0)
        return HillBush;
    if (depth < 8)
        return HillLight;
    if (depth < 10)
        return (x + depth) % 2 ? HillLight : Hill;
    if (depth < 16)
        return Hill;
    // Depths 16 and 17 are a checkerboard of Hill and HillMid; from 18 on it is HillMid alone. The
    // other % 2 tests soften their band edges in the same way.
    if (depth < 26)
        return (depth < 18 && (x + depth) % 2) ? Hill : HillMid;
    if (depth < 40)
        return HillDark;
    return (x + depth) % 2 ? HillDark : HillDeep;
}

void drawHills(Page& page) {
    const int period = page.width();
    const int top = kHillsFirstRow * kTile;
    for (int y = 0; y < kHillsRows * kTile; ++y) {
        for (int x = 0; x < period; ++x) {
            // The highest point is x = 64, where both humps peak: 40 - 18 - 8 = 14. The crest
            // therefore stays below the first eight rows, which leaves the strip's top tile row
            // clear. The half period still divides the page width, so the hills repeat without a
            // seam.
            const int crest = 40 - humps(x, period, 18) - humps(x + 32, period / 2, 8);
            page.at(x, top + y) = y < crest ? kClear1 : hillAt(x, y - crest);
        }
    }
}

// ---- Terrain page ----

enum Ground : uint8_t {
    GrassLight = 1,
    Grass = 2,
    GrassDark = 3,
    DirtLight = 4,
    DirtColour = 5,
    DirtDark = 6,
    DirtDeep = 7,
    StoneLight = 8,
    Stone = 9,
    StoneDark = 10,
    Rockbed = 11,
    Outline = 12,
};
// These use up 17 to 31, all of bank 1 after its colour 0, so another prop colour has to replace
// one of them.
enum Prop : uint8_t {
    LeafLight = 17,
    Leaf = 18,
    LeafDark = 19,
    BarkLight = 20,
    Bark = 21,
    FlowerRed = 22,
    FlowerYellow = 23,
    White = 24,
    CapRed = 25,
    PebbleLight = 26,
    Pebble = 27,
    PebbleDark = 28,
    Board = 29,
    Stem = 30,
    PropOutline = 31,
};

void terrainColours(Page& page) {
    page.colour(GrassLight, 136, 216, 72);
    page.colour(Grass, 72, 168, 48);
    page.colour(GrassDark, 40, 112, 40);
    page.colour(DirtLight, 184, 128, 72);
    page.colour(DirtColour, 144, 96, 56);
    page.colour(DirtDark, 104, 64, 40);
    page.colour(DirtDeep, 80, 48, 32);
    page.colour(StoneLight, 176, 176, 184);
    page.colour(Stone, 128, 128, 144);
    page.colour(StoneDark, 80, 80, 96);
    page.colour(Rockbed, 48, 40, 48);
    page.colour(Outline, 32, 24, 24);
    page.colour(LeafLight, 120, 200, 88);
    page.colour(Leaf, 56, 144, 64);
    page.colour(LeafDark, 24, 96, 48);
    page.colour(BarkLight, 152, 104, 64);
    page.colour(Bark, 104, 72, 48);
    page.colour(FlowerRed, 232, 64, 64);
    page.colour(FlowerYellow, 248, 216, 72);
    page.colour(White, 248, 248, 240);
    page.colour(CapRed, 208, 48, 48);
    page.colour(PebbleLight, 168, 168, 160);
    page.colour(Pebble, 120, 120, 112);
    page.colour(PebbleDark, 72, 72, 72);
    page.colour(Board, 200, 152, 88);
    page.colour(Stem, 64, 160, 64);
    page.colour(PropOutline, 24, 24, 32);
}

uint8_t dirtAt(int tile, int x, int y) {
    // The tile number is the seed, so different tiles get different speckles while repeats of one
    // tile look alike.
    const uint32_t n = noise(x, y, uint32_t(tile));
    if (n % 7 == 0)
        return DirtLight;
    return n % 5 == 0 ? DirtDark : DirtColour;
}

// Column heights (solid pixels up from the bottom edge) of the rising slopes;
// the same shapes as the collision tiles they are given.
using Heights = std::array<int, 8>;
// Columns run from left to right. The gentle pair is one slope cut in two: the high half starts at
// 5 where the low half ends at 4, so the tiles join when placed side by side.
constexpr Heights kSlopeUp = {1, 2, 3, 4, 5, 6, 7, 8};
constexpr Heights kGentleUpLow = {1, 1, 2, 2, 3, 3, 4, 4};
constexpr Heights kGentleUpHigh = {5, 5, 6, 6, 7, 7, 8, 8};

// Grass along the surface, dirt below it, nothing above.
void drawGround(Page& page, int tile, const Heights& heights) {
    for (int x = 0; x < kTile; ++x) {
        // Height 5 puts the surface at row 3: rows 0 to 2 stay clear, row 3 is light grass, rows 4
        // and 5 grass, row 6 a mix of dark grass and dirt, row 7 dirt.
        const int surface = kTile - heights[std::size_t(x)];
        for (int y = 0; y < kTile; ++y) {
            const int depth = y - surface;
            uint8_t colour = kClear0;
            if (depth == 0)
                colour = GrassLight;
            else if (depth == 1 || depth == 2)
                colour = Grass;
            else if (depth == 3)
                colour = noise(x, y, 11) % 2 ? GrassDark : DirtColour;
            else if (depth > 3)
                colour = dirtAt(tile, x, y);
            page.at(tile, x, y) = colour;
        }
    }
}

void drawDirt(Page& page, int tile, bool deep) {
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            uint8_t colour = dirtAt(tile, x, y);
            // Deep dirt replaces the speckled colour with its own pattern, dark on roughly one
            // pixel in six.
            if (deep)
                colour = noise(x, y, 5) % 6 == 0 ? DirtDark : DirtDeep;
            page.at(tile, x, y) = colour;
        }
    }
}

void drawStone(Page& page, int tile, int left, int top, int width, int height) {
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            uint8_t colour = Stone;
            // Light edges are tested before dark ones, so the top right and bottom left corners
            // come out light. The stone is painted over the tile's existing content and has to fit
            // inside its 8 x 8 pixels.
            if (y == top || x == left)
                colour = StoneLight;
            else if (y == top + height - 1 || x == left + width - 1)
                colour = StoneDark;
            page.at(tile, x, y) = colour;
        }
    }
}

void drawPlatform(Page& page, int tile, bool leftEnd, bool rightEnd) {
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            uint8_t colour = Stone;
            // One mortar line runs along row 4. The upright joints are at x = 3 above it and x = 7
            // below it, so the two courses of bricks are staggered, also across neighbouring
            // tiles.
            const bool mortar = y == 4 || (y < 4 && x == 3) || (y > 4 && x == 7);
            // The lit top row and left end win over mortar and shadow, so the joint at x = 3
            // starts at row 1.
            if (y == 0 || (leftEnd && x == 0))
                colour = StoneLight;
            else if (y == 7 || (rightEnd && x == 7) || mortar)
                colour = StoneDark;
            page.at(tile, x, y) = colour;
        }
    }
}

void drawBedrock(Page& page, int tile) {
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            const uint32_t n = noise(x, y, 13) % 9;
            page.at(tile, x, y) = n == 0 ? StoneDark : (n == 1 ? Outline : Rockbed);
        }
    }
}

// Sets the pixel of a prop that spans several tiles, (x, y) counted from
// the top-left corner of its first tile.
void propPixel(Page& page, int firstTile, int x, int y, uint8_t colour) {
    // One tile down is kPageTilesAcross further on in tile numbers. For the tree at tile 16, (9,
    // 20) goes to tile 16 + 2 * 16 + 1 = 49, pixel (1, 4).
    page.at(firstTile + (y / kTile) * kPageTilesAcross + x / kTile, x % kTile, y % kTile) = colour;
}

void clearProp(Page& page, int firstTile, int tilesAcross, int tilesDown) {
    // The page starts out filled with colour 0 of bank 0. Refilling with kClear1 keeps every pixel
    // of a prop, clear ones included, within bank 1.
    for (int y = 0; y < tilesDown * kTile; ++y)
        for (int x = 0; x < tilesAcross * kTile; ++x)
            propPixel(page, firstTile, x, y, kClear1);
}

uint8_t leafAt(int dx, int dy, int x, int y) {
    // Dark specks on roughly one pixel in 11 break up the shading, which otherwise runs from light
    // at the upper left to dark at the lower right. dx and dy are offsets from the middle of the
    // foliage, scaled by the caller to suit these limits.
    if (noise(x, y, 17) % 11 == 0)
        return LeafDark;
    if (dx + dy < -4)
        return LeafLight;
    return dx + dy > 4 ? LeafDark : Leaf;
}

void drawTree(Page& page) {
    const int first = terrain::TreeTopLeft;
    clearProp(page, first, 2, 3);
    // The trunk goes in before the crown, which then covers its top rows 13 to 15 wherever the
    // circle reaches.
    for (int y = 13; y < 24; ++y) {
        for (int x = 6; x < 10; ++x)
            propPixel(page, first, x, y, x == 6 ? BarkLight : Bark);
    }
    for (int x = 5; x < 11; ++x)
        propPixel(page, first, x, 23, Bark);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Doubled coordinates put the centre between pixels 7 and 8 without fractions, so the
            // circle of radius 7.5 is symmetrical. Halving dx and dy for leafAt brings them back
            // to pixels.
            const int dx = 2 * x - 15;
            const int dy = 2 * y - 15;
            if (dx * dx + dy * dy <= 15 * 15)
                propPixel(page, first, x, y, leafAt(dx / 2, dy / 2, x, y));
        }
    }
}

void drawBush(Page& page) {
    const int first = terrain::BushLeft;
    clearProp(page, first, 2, 1);
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < 16; ++x) {
            const int dx = 2 * x - 15;
            const int dy = 2 * y - 11;
            // An ellipse centred at (7.5, 5.5) with radii 7.5 and 3.5, in doubled coordinates. It
            // would reach below the tile, so row 7 cuts it off and the bush gets a flat foot.
            // Dividing dx by 3 keeps its width from dominating the shading.
            if (dx * dx * 49 + dy * dy * 225 <= 225 * 49)
                propPixel(page, first, x, y, leafAt(dx / 3, dy, x, y));
        }
    }
}

void drawRock(Page& page) {
    const int tile = terrain::Rock;
    clearProp(page, tile, 1, 1);
    for (int y = 2; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            const int dx = 2 * x - 7;
            const int dy = 2 * y - 10;
            // An ellipse centred at (3.5, 5) with radii 3.5 and 3, again doubled. Pixels outside
            // it keep the clear colour.
            if (dx * dx * 36 + dy * dy * 49 > 49 * 36)
                continue;
            uint8_t colour = Pebble;
            if (dx + dy < -5)
                colour = PebbleLight;
            else if (dx + dy > 4)
                colour = PebbleDark;
            page.at(tile, x, y) = colour;
        }
    }
}

void drawFlowers(Page& page) {
    const int tile = terrain::Flowers;
    clearProp(page, tile, 1, 1);
    struct Flower {
        int x, top;
        uint8_t colour;
    };
    for (const Flower flower :
         {Flower{1, 3, FlowerRed}, Flower{4, 1, FlowerYellow}, Flower{6, 4, FlowerRed}}) {
        // The stem starts just under the head, so the flower has petals to the left, to the right
        // and above, but none below.
        for (int y = flower.top + 1; y < kTile; ++y)
            page.at(tile, flower.x, y) = Stem;
        page.at(tile, flower.x, flower.top) = flower.colour;
        // The edge tests matter when flowers are moved: a petal at x = -1 or 8 would be painted
        // into the neighbouring tile.
        if (flower.x > 0)
            page.at(tile, flower.x - 1, flower.top) = flower.colour;
        if (flower.x < kTile - 1)
            page.at(tile, flower.x + 1, flower.top) = flower.colour;
        if (flower.top > 0)
            page.at(tile, flower.x, flower.top - 1) = flower.colour;
    }
}

void drawMushroom(Page& page) {
    const int tile = terrain::Mushroom;
    clearProp(page, tile, 1, 1);
    for (int y = 5; y < kTile; ++y)
        for (int x = 3; x < 5; ++x)
            page.at(tile, x, y) = White;
    // The outer columns start one row lower, which rounds the cap. The white spots must follow, or
    // the cap would paint over them.
    for (int x = 1; x < 7; ++x)
        for (int y = (x == 1 || x == 6) ? 3 : 2; y < 5; ++y)
            page.at(tile, x, y) = CapRed;
    page.at(tile, 2, 3) = White;
    page.at(tile, 5, 2) = White;
}

void drawSignpost(Page& page) {
    const int tile = terrain::Signpost;
    clearProp(page, tile, 1, 1);
    for (int y = 5; y < kTile; ++y)
        for (int x = 3; x < 5; ++x)
            page.at(tile, x, y) = Bark;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < kTile; ++x) {
            const bool edge = y == 0 || y == 4 || x == 0 || x == kTile - 1;
            page.at(tile, x, y) = edge ? PropOutline : Board;
        }
    }
    for (int x = 2; x < 6; ++x)
        page.at(tile, x, 2) = Bark;
}

} // namespace

model::IndexedImage DrawBackgroundPage() {
    Page page(kPageTilesAcross, kSkyRows + kHillsRows);
    backgroundColours(page);
    drawSky(page);
    drawHills(page);
    // Has to follow the drawing: the clear rows above the hills hold kClear1 until this turns
    // their wholly empty tiles into index 0.
    page.blankClearTiles();
    return page.take();
}

model::IndexedImage DrawTerrainPage() {
    using namespace terrain;
    Page page(kPageTilesAcross, 4);
    terrainColours(page);
    drawGround(page, GrassTop, {8, 8, 8, 8, 8, 8, 8, 8});
    drawDirt(page, Dirt, false);
    drawDirt(page, DirtStones, false);
    // The stones go on top of the dirt drawn just before; the other way round, the dirt would
    // cover them.
    drawStone(page, DirtStones, 1, 1, 4, 3);
    drawStone(page, DirtStones, 5, 5, 3, 2);
    drawDirt(page, DeepDirt, true);
    drawGround(page, SlopeUp, kSlopeUp);
    page.mirrorTile(SlopeUp, SlopeDown);
    drawGround(page, GentleUpLow, kGentleUpLow);
    drawGround(page, GentleUpHigh, kGentleUpHigh);
    // Mirroring turns heights 5 to 8 into 8 to 5, so on the way down the high half comes first,
    // followed by the low half. Both sources are already drawn at this point.
    page.mirrorTile(GentleUpHigh, GentleDownHigh);
    page.mirrorTile(GentleUpLow, GentleDownLow);
    drawPlatform(page, PlatformLeft, true, false);
    drawPlatform(page, PlatformMiddle, false, false);
    drawPlatform(page, PlatformRight, false, true);
    drawBedrock(page, Bedrock);
    drawTree(page);
    drawBush(page);
    drawRock(page);
    drawFlowers(page);
    drawMushroom(page);
    drawSignpost(page);
    page.blankClearTiles();
    return page.take();
}

std::vector<uint8_t> TerrainCollisionSet() {
    using namespace terrain;
    // Collision tiles of the built-in page: 1 solid, 2 a rise of one tile
    // over one, 3 and 4 the halves of a rise over two, 8, 9 and 10 their
    // mirror images.
    std::vector<uint8_t> values(std::size_t(kPageTilesAcross) * 4, 0);
    for (int solid : {GrassTop, Dirt, DirtStones, DeepDirt, PlatformLeft, PlatformMiddle,
                      PlatformRight, Bedrock})
        values[std::size_t(solid)] = 1;
    values[SlopeUp] = 2;
    values[GentleUpLow] = 3;
    values[GentleUpHigh] = 4;
    values[SlopeDown] = 8;
    values[GentleDownHigh] = 9;
    values[GentleDownLow] = 10;
    return values;
}

} // namespace brixa::demo
