#include "layers/ImportLayer.h"

#include "io/ReadTilesetFile.h"
#include "model/FillLayerWithTilePage.h"
#include "model/ProjectEditing.h"
#include "model/TilesetRegistration.h"

#include <algorithm>
#include <cctype>

namespace brixa::layers {

namespace {

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool isBlank(char c) {
    return static_cast<unsigned char>(c) < '!';
}

// The word that ends just before `bracket`, blanks between them skipped.
std::string wordBefore(const std::string& text, std::size_t bracket) {
    std::size_t end = bracket;
    while (end > 0 && isBlank(text[end - 1]))
        --end;
    std::size_t begin = end;
    while (begin > 0 && !isBlank(text[begin - 1]))
        --begin;
    return text.substr(begin, end - begin);
}

} // namespace

model::MapLayer* ImportLayerFromImageFile(model::Workspace& workspace, const std::string& path) {
    std::vector<uint8_t> rgba;
    io::ReadTilesetResult read = io::ReadTilesetFile(workspace, path, rgba);
    if (!read.tileset)
        return nullptr;
    model::Tileset* tileset =
        model::RegisterTileset(workspace, std::move(read.tileset), std::move(rgba));
    if (!tileset)
        return nullptr;
    workspace.services.requestRepaint(); // the tile page gets its new tab

    const int width = tileset->image.width / model::kTileSize;
    const int height = tileset->image.height / model::kTileSize;
    model::MapLayer* layer = model::CreateLayer(workspace, kImportedLayerName, width, height, 1.0f,
                                                1.0f, model::LayerKind::Secondary, false);
    if (!layer)
        return nullptr;
    model::FillLayerWithTilePage(workspace, *layer, *tileset);
    return layer;
}

std::vector<std::string> ScanArrayNames(const std::string& text) {
    std::vector<std::string> names;
    std::size_t bracket = text.find('[');
    while (bracket != std::string::npos) {
        std::string name = wordBefore(text, bracket);
        const bool listed = std::any_of(names.begin(), names.end(), [&](const std::string& known) {
            return sameIgnoringCase(known, name);
        });
        if (!name.empty() && !listed)
            names.push_back(std::move(name));
        bracket = text.find('[', bracket + 2);
    }
    return names;
}

} // namespace brixa::layers
