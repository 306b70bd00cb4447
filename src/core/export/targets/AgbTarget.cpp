// agb (Rust): the map's tiles as an indexed PNG page for
// include_background_gfx!. The Tiled map of the layers, naming the page's
// tiles, is written by the Tiled export from AgbTilePage::layers.

#include "export/targets/AgbTilePage.h"
#include "export/targets/Targets.h"
#include "io/PngWriter.h"

namespace brixa::exporting {

namespace {

class AgbTarget final : public ExportTarget {
public:
    std::string_view name() const override { return "agb"; }
    std::string_view title() const override { return "agb (Rust)"; }
    std::vector<TargetOption> options() const override { return {NameOption()}; }

    std::string refusal(const TargetMap&, const TargetSettings&) const override { return {}; }

    bool write(TargetJob& job) const override {
        const AgbTilePage page = MakeAgbTilePage(job.map);
        std::vector<uint8_t> png;
        std::string message;
        // agb goes by colours: colour 0 of a bank must read as transparent.
        if (!io::EncodePng8(page.image, png, message, io::PngAlpha::BankColourZeroClear)) {
            job.workspace.services.messageBox(job.workspace.caption("Export"), message,
                                              platform::MessageIcon::Warning,
                                              platform::MessageButtons::Ok);
            return false;
        }
        return job.output.file(job.baseName + ".png", png);
    }
};

} // namespace

const ExportTarget& AgbExportTarget() {
    static const AgbTarget target;
    return target;
}

} // namespace brixa::exporting
