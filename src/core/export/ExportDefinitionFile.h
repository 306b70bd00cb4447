#pragma once

#include "export/ExportDefinition.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace brixa::exporting {

// Texts longer than this are cut; a stored text is at most this many bytes.
inline constexpr int kMaxDefinitionText = 8192;

inline constexpr const char* kDefinitionVersion1 = "def V1.0";
inline constexpr const char* kDefinitionVersion2 = "def V2.0";
// The refusal of a file that does not begin with either version is captioned
// with the application's name.
inline constexpr const char* kApplicationName = "Brixa";

enum class DefinitionReadStatus {
    Loaded,         // every field read
    CannotOpen,     // nothing read
    InvalidVersion, // not an export definition at all; nothing changed
    Damaged,        // the fields before the damage were taken, the rest left alone
};

struct DefinitionReadResult {
    DefinitionReadStatus status = DefinitionReadStatus::Loaded;
    std::string message; // empty when loaded
};

// The "def V2.0" form of the definition.
std::vector<uint8_t> EncodeExportDefinition(const ExportDefinition& definition);
// Writes the file atomically; false with `message` when it could not be written.
bool WriteExportDefinitionFile(const std::string& path, const ExportDefinition& definition,
                               std::string& message);

// Reads "def V1.0" or "def V2.0" into `definition`, field by field in stored
// order. A version 1 file leaves the Auto-Pad choice as it was.
DefinitionReadResult DecodeExportDefinition(const uint8_t* data, std::size_t size,
                                            ExportDefinition& definition);
// The file is named in every message.
DefinitionReadResult ReadExportDefinitionFile(const std::string& path,
                                              ExportDefinition& definition);

} // namespace brixa::exporting
