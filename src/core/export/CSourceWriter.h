#pragma once

#include "export/ExportMap.h"
#include "export/ExportRun.h"

namespace brixa::exporting {

// The C source writer: palette, tile, map (with the entity list) and
// collision files and the extern files, written from the export definition's
// templates once the reduction and its checks have passed. True when it ran
// to its result message.
bool writeCSourceFiles(model::Workspace& workspace, const ExportOptions& options,
                       ExportReduction& reduction, const WriterSetup& setup = {});

// The writer in the form exportMap takes.
ExportWriter cSourceWriter(WriterSetup setup = {});

// The "Header" export: exportMap with the C source writer.
bool exportToHeaders(model::Workspace& workspace, const ExportOptions& options,
                     const WriterSetup& setup = {});

} // namespace brixa::exporting
