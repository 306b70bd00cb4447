// The 16 banks as palette files for paint programs: JASC-PAL, GIMP and Adobe
// colour tables, of the map's reduced palettes or of the active tile page.

#include "export/targets/Targets.h"
#include "io/PaletteFile.h"

namespace brixa::exporting {

namespace {

// Holds no state, so one instance can serve every export; what differs between exports comes in
// with the job.
class PaletteFilesTarget final : public ExportTarget {
public:
    std::string_view name() const override { return "palette"; }
    std::string_view title() const override { return "Palette files (JASC-PAL, GIMP, ACT)"; }

    std::vector<TargetOption> options() const override {
        return {NameOption(),
                {"format",
                 "Files",
                 {"all", "pal", "gpl", "act"},
                 "all",
                 "the palette file formats to write"},
                {"source",
                 "Colours",
                 {"map", "page"},
                 "map",
                 "map: the banks the map's export uses; page: the active tile page's 16 banks"}};
    }

    std::string refusal(const TargetMap&, const TargetSettings&) const override { return {}; }

    // Gathers the colours into one flat list first, whichever source they come from, so the chosen
    // formats all encode the same colours in the same order. Any source other than "page" takes
    // the map's palette.
    bool write(TargetJob& job) const override {
        std::vector<io::PaletteColour> colours;
        if (job.settings.value("source") == "page") {
            const model::MapProject& project = job.workspace.project;
            // The active page can be missing from the registry; the first page that is not a
            // collision set then stands in for it.
            const model::Tileset* page = job.workspace.registry.find(project.activeTilesetId);
            if (!page)
                page = job.workspace.registry.firstNonCollision();
            colours = io::PaletteColoursOf(page->image.palette);
        } else {
            // The array holds all 256 colours as byte triples, so bytes 48 to 50 are colour 16,
            // the first of bank 1. Banks the map does not use come out black rather than
            // shortening the files.
            const auto rgb = job.map.rgbPalette();
            for (std::size_t i = 0; i < rgb.size(); i += 3)
                colours.push_back({rgb[i], rgb[i + 1], rgb[i + 2]});
        }
        const std::string format = job.settings.value("format");
        const std::pair<const char*, io::PaletteFileFormat> files[] = {
            {"pal", io::PaletteFileFormat::JascPal},
            {"gpl", io::PaletteFileFormat::Gimp},
            {"act", io::PaletteFileFormat::AdobeAct},
        };
        // The first file that cannot be written ends the loop, and the formats after it are not
        // tried. A single chosen format passes the test for its own extension only.
        for (const auto& [extension, fileFormat] : files) {
            if ((format == "all" || format == extension) &&
                !job.output.file(job.baseName + "." + extension,
                                 io::EncodePaletteFile(fileFormat, colours, job.baseName)))
                return false;
        }
        return true;
    }
};

} // namespace

const ExportTarget& PaletteFilesExportTarget() {
    static const PaletteFilesTarget target;
    return target;
}

} // namespace brixa::exporting
