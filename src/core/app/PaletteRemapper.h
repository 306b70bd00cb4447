#pragma once

#include "model/Brush.h"
#include "model/IndexedImage.h"
#include "model/Workspace.h"

#include <string>
#include <vector>

// Tools > Palette Remapper: the edits of a tile page's colours, each one undo
// step that rewrites the page, its texture and (for BMP and indexed PNG pages) its
// file, so every view and the paint program that made the page follow.
namespace brixa::app {

inline constexpr const char* kPaletteRemapperAction = "Palette Remapper";
inline constexpr const char* kEditColourStepName = "Edit Colour";
inline constexpr const char* kMoveTilesStepName = "Move Tiles to Bank";
inline constexpr const char* kMergeBanksStepName = "Merge Banks";
inline constexpr const char* kLoadBankStepName = "Load Bank";
inline constexpr const char* kPaletteFileFilter =
    "Palette Files (*.pal;*.gpl;*.act)|*.pal;*.gpl;*.act|JASC-PAL (*.pal)|*.pal|"
    "GIMP Palette (*.gpl)|*.gpl|Adobe Color Table (*.act)|*.act||";

// What an edit came to, for the remapper to show: `changed` when the page was
// rewritten (one undo step), and a sentence saying what happened or why not.
struct RemapOutcome {
    bool changed = false;
    std::string summary;
};

// The pages the remapper edits: every registered tileset but the collision pages.
std::vector<const model::Tileset*> RemappablePages(const model::Workspace& workspace);

// The tiles of the page that its brush holds, in brush order, each once.
std::vector<int> BrushTiles(const model::Brush& brush, const model::Tileset& page);

// Puts `page` in the place of the image of tileset `id` as one undo step
// named `stepName`. A BMP or indexed PNG page whose file exists is written
// first, in its own format; when that fails the user is told why and nothing
// changes. Other pages (PCX, a true-colour PNG, a file that is gone) change
// in the map only, and the summary says so. Undo and redo write the page they bring back to the
// file.
RemapOutcome RewritePage(model::Workspace& workspace, int id, model::IndexedImage page,
                         const std::string& stepName, std::string summary);

// Asks for the new colour of palette entry `index` (0..255) with the colour
// chooser; nothing happens on Cancel or when the colour stays the same.
RemapOutcome EditPageColour(model::Workspace& workspace, int id, int index);

// Moves the tiles into the bank (see model::MoveTilesToBank); a refusal is
// told in a warning that gives the reason.
RemapOutcome MoveTilesToBank(model::Workspace& workspace, int id, const std::vector<int>& tiles,
                             int bank);

// Redraws the tiles of each bank that repeats an earlier one's colours in
// that earlier bank; the summary says how many banks were merged.
RemapOutcome MergeEqualBanks(model::Workspace& workspace, int id);

// Replaces the bank's colours with those of a palette file the user chooses.
RemapOutcome LoadBankFromFile(model::Workspace& workspace, int id, int bank);

// Writes the bank's 16 colours to a palette file the user names; its
// extension (.pal, .gpl or .act) gives the format.
RemapOutcome SaveBankToFile(model::Workspace& workspace, int id, int bank);

// Lets undo and redo of the remapper's steps write their page to its file.
void InstallPageFileWriter(model::Workspace& workspace);

} // namespace brixa::app
