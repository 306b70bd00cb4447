// The C source and raw exports of the export definition's templates as
// targets: they reduce the map and tell their result themselves; their files
// go through the target's output, so unchanged files are kept and the
// depfile names them. They use the built-in definition or one read from a
// file, never the saved one, whose counter changes the files each time.

#include "export/CSourceWriter.h"
#include "export/CustomizeExportModel.h"
#include "export/RawWriter.h"
#include "export/targets/Targets.h"

namespace brixa::exporting {

namespace {

class TemplateTarget final : public ExportTarget {
public:
    explicit TemplateTarget(bool raw) : raw_(raw) {}

    std::string_view name() const override { return raw_ ? "raw" : "c"; }
    std::string_view title() const override {
        return raw_ ? "Binary (export definition)" : "Header (export definition)";
    }

    std::vector<TargetOption> options() const override {
        return {{"layout",
                 "Map layout",
                 {"cells", "sbb"},
                 "cells",
                 "cells: the map's cell order; sbb: 32 x 32 screen blocks as the hardware reads "
                 "maps wider or taller than 32 cells"},
                {"definition",
                 "Definition file",
                 {},
                 "",
                 "an export definition file (.mdf); default: the built-in definition"}};
    }

    bool reducesItself() const override { return true; }
    std::string refusal(const TargetMap&, const TargetSettings&) const override { return {}; }

    bool write(TargetJob& job) const override {
        ExportOptions options;
        options.path = job.output.folder();
        options.mapLayout =
            job.settings.value("layout") == "sbb" ? MapLayout::ScreenBlocks : MapLayout::Cells;
        WriterSetup setup;
        setup.definition = ExportDefinition{};
        const std::string definitionFile = job.settings.value("definition");
        if (!definitionFile.empty() &&
            !ReadDefinitionFileTelling(job.workspace.services, definitionFile,
                                       job.workspace.caption("Export"), *setup.definition))
            return false;
        TargetOutput& output = job.output;
        setup.writeFile = [&output](const std::string& path, const io::FileContents& contents,
                                    std::string& message) {
            if (output.fileAt(path, contents))
                return true;
            message = output.failure();
            return false;
        };
        return raw_ ? exportToRaw(job.workspace, options, setup)
                    : exportToHeaders(job.workspace, options, setup);
    }

private:
    bool raw_;
};

} // namespace

const ExportTarget& TemplateCExportTarget() {
    static const TemplateTarget target(false);
    return target;
}

const ExportTarget& TemplateRawExportTarget() {
    static const TemplateTarget target(true);
    return target;
}

} // namespace brixa::exporting
