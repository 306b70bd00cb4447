// Feeds arbitrary bytes to the export definition reader; a definition it
// loads whole must come back unchanged from a write and a second read.
#include "export/ExportDefinitionFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace brixa;
    exporting::ExportDefinition definition;
    const exporting::DefinitionReadResult result =
        exporting::DecodeExportDefinition(data, size, definition);
    if (result.status != exporting::DefinitionReadStatus::Loaded) {
        if (result.message.empty())
            __builtin_trap(); // a refusal always says why
        return 0;
    }
    for (const exporting::DataFileTemplate& file : definition.files) {
        if (file.format.size() > size_t(exporting::kMaxDefinitionText) || file.externState < 0 ||
            file.externState > 2)
            __builtin_trap();
    }
    const std::vector<uint8_t> bytes = exporting::EncodeExportDefinition(definition);
    exporting::ExportDefinition again;
    if (exporting::DecodeExportDefinition(bytes.data(), bytes.size(), again).status !=
            exporting::DefinitionReadStatus::Loaded ||
        !(again == definition))
        __builtin_trap();
    return 0;
}
