#pragma once

#include "export/targets/ExportTarget.h"

namespace brixa::exporting {

// The targets ExportTargets() lists.
const ExportTarget& TemplateCExportTarget();
const ExportTarget& TemplateRawExportTarget();
const ExportTarget& GritExportTarget();
const ExportTarget& ButanoExportTarget();
const ExportTarget& GbaToolchainExportTarget();
const ExportTarget& AgbExportTarget();
const ExportTarget& PaletteFilesExportTarget();

// The option every target that names its files has.
TargetOption NameOption();

} // namespace brixa::exporting
