#pragma once

#include "export/ExportMap.h"
#include "export/ExportRun.h"

namespace brixa::exporting {

// The refusal for a map whose layers use tile group 2: the raw files have a
// single tile file and no group marker.
inline constexpr const char* kRawGroupingText =
    "Tile grouping cannot be exported in binary format: the raw tile file holds a single tile "
    "group.\n\nPut every layer in tile group 1, or export to headers instead.";

// The "Binary" export: the reduced map (tile group 1) written as raw
// little-endian 16-bit files, palettes and screen entries without offsets.
// Uses the folder and the two colour deltas of `options`; the offsets are
// ignored. The extern files get no C declarations (no file defines an array)
// but "#define" lines of the raw files' sizes in bytes and of where each tile
// layer lies in the map file. True when the files were written.
bool exportToRaw(model::Workspace& workspace, const ExportOptions& options,
                 const WriterSetup& setup = {});

// The raw writer itself, once the reduction exists.
bool writeRawFiles(model::Workspace& workspace, const ExportOptions& options,
                   ExportReduction& reduction, const WriterSetup& setup = {});

} // namespace brixa::exporting
