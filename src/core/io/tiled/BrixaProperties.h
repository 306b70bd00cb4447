#pragma once

// The custom properties of a Tiled map that Brixa wrote: what the map has
// that Tiled has no place for, so that reading the file gives back the map.
// Lists of numbers ("base64 words") are written as a layer's cells are with
// zlib: base64 of the zlib stream of little-endian 32-bit words, which
// DecodeCells("base64", "zlib", text, count, ...) reads.

namespace brixa::io::tiled {

// Map: the values the .brx header keeps.
inline constexpr const char* kPropUnoptimised = "brixa.unoptimised";               // bool
inline constexpr const char* kPropNextTilesetId = "brixa.nexttilesetid";           // int
inline constexpr const char* kPropActiveTilesetId = "brixa.activetilesetid";       // int
inline constexpr const char* kPropShowMapGrid = "brixa.showmapgrid";               // bool
inline constexpr const char* kPropShowTileGrid = "brixa.showtilegrid";             // bool
inline constexpr const char* kPropAutoPaintCollision = "brixa.autopaintcollision"; // bool

// Tile layers.
// "primary", "secondary" or "collision".
inline constexpr const char* kPropLayerKind = "brixa.kind";
// bool, only on layers whose tiles form the export's second tile group.
inline constexpr const char* kPropTileGroup2 = "brixa.tilegroup2";
// base64 words, one a cell: the collision flags in bits 0-15, the cell's
// attribute bits other than the two flips in bits 16-23, its reserved byte
// in bits 24-31. Only on layers where one of them is not 0.
inline constexpr const char* kPropCellBits = "brixa.cellbits";

// Entity layers (object layers).
// int: the layer's size in tiles.
inline constexpr const char* kPropLayerWidth = "brixa.width";
inline constexpr const char* kPropLayerHeight = "brixa.height";
// base64 words: the layer's whole 1536-byte entity array, four bytes a word.
// Only when the array holds more than the objects say (bytes of free slots,
// the reserved bytes, an in-use byte other than 1). Reading starts from it
// (or from zeros) and puts each object into its slot; an object whose fields
// are those its slot already has leaves the slot's bytes as they are.
inline constexpr const char* kPropEntityBytes = "brixa.entities";
// Each entity is a point object: x, y its position, "type" its type number.
inline constexpr const char* kPropFacing = "brixa.facing"; // int
inline constexpr const char* kPropSlot = "brixa.slot";     // int, 0..31

// Tilesets. Each page has one tileset of its own; a page drawn in a bank
// other than its tiles' own has one more tileset per such bank.
inline constexpr const char* kPropPage = "brixa.page"; // int: the page's identifier
// The page's own tileset only.
inline constexpr const char* kPropPagePath = "brixa.path";             // string
inline constexpr const char* kPropCollisionPage = "brixa.collision";   // bool, when it is
inline constexpr const char* kPropCollisionSet = "brixa.collisionset"; // base64 words, a tile each
// The bank tilesets only: the bank 0..15 their cells are drawn in.
inline constexpr const char* kPropBank = "brixa.bank"; // int

} // namespace brixa::io::tiled
