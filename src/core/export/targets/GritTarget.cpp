// The files grit writes for a map image, from Brixa's own reduction: -fts
// (.s), -ftc (.c) or -ftb (.bin), each with grit's header.

#include "export/targets/GritFiles.h"
#include "export/targets/Targets.h"

namespace brixa::exporting {

namespace {

// Both targets here keep no state of their own: what differs from one export to the next arrives
// in the job or the settings, so one constant object serves every export.
class GritTarget final : public ExportTarget {
public:
    std::string_view name() const override { return "grit"; }
    std::string_view title() const override { return "grit (devkitPro, libtonc)"; }

    std::vector<TargetOption> options() const override {
        return {NameOption(),
                {"format",
                 "Files",
                 {"s", "c", "bin"},
                 "s",
                 "s: GNU assembly and header (grit -fts); c: C and header (-ftc); bin: binary "
                 "files and header (-ftb)"},
                GritLayoutOption()};
    }

    // Only the layout can rule a map out; the chosen file format plays no part.
    std::string refusal(const TargetMap& map, const TargetSettings& settings) const override {
        return GritLayoutRefusal(map, GritLayoutOf(settings));
    }

    bool write(TargetJob& job) const override {
        // Made once and shared by the data file and the header, so the symbols and array bounds in
        // both come from the same values. The lambdas below hold it by reference and must
        // therefore run before this method returns.
        const GritData data =
            MakeGritData(job.map, job.baseName, GritLayoutOf(job.settings), job.workspace.title);
        const std::string format = job.settings.value("format");
        bool written = true;
        // "s" and "c" are compared by name and any other value leads to the binary files, so a new
        // choice in options() needs its own branch here.
        if (format == "s")
            written = job.output.file(job.baseName + ".s", [&data](base::ByteWriter& out) {
                WriteGritAssembly(data, out);
            });
        else if (format == "c")
            written = job.output.file(job.baseName + ".c", [&data](base::ByteWriter& out) {
                WriteGritCSource(data, out);
            });
        else
            written = WriteGritBinaries(data, job.output);
        // The header comes last and is skipped when a data file failed, so no header is handed
        // over for data that could not be written.
        return written && job.output.file(job.baseName + ".h", GritHeader(data));
    }
};

// gba-toolchain's add_grit_tilemap(... BIN ...): grit's binary files without
// the header.
class GbaToolchainTarget final : public ExportTarget {
public:
    std::string_view name() const override { return "gba-toolchain"; }
    std::string_view title() const override { return "gba-toolchain (binary files)"; }

    // Offers no format choice, because write() produces the binary files in every case.
    std::vector<TargetOption> options() const override {
        return {NameOption(), GritLayoutOption()};
    }

    std::string refusal(const TargetMap& map, const TargetSettings& settings) const override {
        return GritLayoutRefusal(map, GritLayoutOf(settings));
    }

    bool write(TargetJob& job) const override {
        // The temporary GritData lives until the whole call has returned, so passing it by
        // reference is sound.
        return WriteGritBinaries(
            MakeGritData(job.map, job.baseName, GritLayoutOf(job.settings), job.workspace.title),
            job.output);
    }
};

} // namespace

const ExportTarget& GritExportTarget() {
    // Created on the first call and kept until the program ends, so callers may hold on to its
    // address.
    static const GritTarget target;
    return target;
}

const ExportTarget& GbaToolchainExportTarget() {
    static const GbaToolchainTarget target;
    return target;
}

} // namespace brixa::exporting
