// make-demo FOLDER: draws the demo's tile pages and writes them, the terrain
// page's collision set, the demo map and an export definition into FOLDER. The same program gives
// the same bytes wherever and whenever it runs.

#include "DemoMap.h"
#include "DemoTilePages.h"
#include "export/ExportDefinitionFile.h"
#include "io/BmpWriter.h"
#include "io/CollisionSetFile.h"
#include "io/FileBytes.h"
#include "io/MapFileWriter.h"
#include "platform/HeadlessServices.h"
#include "platform/SettingsStore.h"

#include <cstdio>
#include <string>

namespace {

using namespace brixa;

// Every message the engine has for us is a failure of the demo.
class ReportingServices final : public platform::HeadlessServices {
public:
    platform::MessageAnswer messageBox(const std::string& caption, const std::string& text,
                                       platform::MessageIcon, platform::MessageButtons) override {
        std::fprintf(stderr, "make-demo: %s: %s\n", caption.c_str(), text.c_str());
        told = true;
        return platform::MessageAnswer::Cancel;
    }
    bool told = false;
};

// The demo must not depend on anyone's preferences: every read gives the
// default and nothing is kept.
class DefaultSettings final : public platform::SettingsStore {
public:
    int readInt(const std::string&, const std::string&, int fallback) const override {
        return fallback;
    }
    std::string readString(const std::string&, const std::string&,
                           const std::string& fallback) const override {
        return fallback;
    }
    void writeInt(const std::string&, const std::string&, int) override {}
    void writeString(const std::string&, const std::string&, const std::string&) override {}
};

bool fail(const std::string& what, const std::string& message) {
    std::fprintf(stderr, "make-demo: %s: %s\n", what.c_str(), message.c_str());
    return false;
}

// The export definition the README's example uses: the built-in one with
// every map array named after its layer.
exporting::ExportDefinition layerNamedDefinition() {
    exporting::ExportDefinition definition;
    exporting::DataFileTemplate& map = definition.file(exporting::DataKind::Map);
    map.format = "const u16 %layerName%[%arraySize%]ALIGN4 = \r\n{\r\n%data%\r\n};";
    map.externString = "extern const u16 %layerName%[%arraySize%];";
    return definition;
}

bool writeDemo(const std::string& folder) {
    demo::DemoPages pages{demo::DrawBackgroundPage(), demo::DrawTerrainPage(),
                          demo::TerrainCollisionSet()};
    const std::string backgroundPath = folder + "/" + demo::kBackgroundPageName;
    const std::string terrainPath = folder + "/" + demo::kTerrainPageName;
    std::string message;
    if (!io::WriteImageBmp(backgroundPath, pages.background, message))
        return fail(backgroundPath, message);
    if (!io::WriteImageBmp(terrainPath, pages.terrain, message))
        return fail(terrainPath, message);
    const std::string collisionPath = io::CollisionSetWritePath(terrainPath);
    if (!io::WriteCollisionSet(collisionPath, pages.terrain.width / model::kTileSize,
                               pages.terrain.height / model::kTileSize, pages.terrainCollision,
                               message))
        return fail(collisionPath, message);

    ReportingServices services;
    DefaultSettings settings;
    platform::HeadlessTextures textures;
    model::Workspace workspace(services, settings, textures);
    workspace.rememberRecentFiles = false;
    if (!demo::BuildDemoMap(workspace, pages) || services.told)
        return fail("demo map", "the engine refused to build it");
    const std::string mapPath = folder + "/" + demo::kDemoMapName;
    if (!io::WriteFileAtomically(mapPath, io::EncodeMapFile(workspace.project, workspace.registry),
                                 message))
        return fail(mapPath, message);
    const std::string definitionPath = folder + "/named.mdf";
    if (!exporting::WriteExportDefinitionFile(definitionPath, layerNamedDefinition(), message))
        return fail(definitionPath, message);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-demo FOLDER\n");
        return 2;
    }
    return writeDemo(argv[1]) ? 0 : 1;
}
