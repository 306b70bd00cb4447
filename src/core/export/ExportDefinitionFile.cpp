#include "export/ExportDefinitionFile.h"

#include "base/ByteReader.h"
#include "base/ByteWriter.h"
#include "io/FileBytes.h"

namespace brixa::exporting {

namespace {

// Used in messages only; the settings keys have prefixes of their own.
const char* const kKindNames[kDataKindCount] = {"palette", "tile", "map", "collision"};

// One stored record after the version: its name for messages and the field it
// fills. Numbers are extern states, or the counter when `isCounter`.
struct Field {
    std::string name;
    // Exactly one of `text` and `number` is set, and the loops test `text` to tell which. Both
    // point into the definition given to storedFields, which must outlive the list.
    std::string* text = nullptr;
    int* number = nullptr;
    bool isCounter = false;
};

// Records 3..27 in stored order (the Auto-Pad record is handled with the version).
std::vector<Field> storedFields(ExportDefinition& definition) {
    // The order of these entries is the file format. Inserting, removing or moving one shifts
    // every record after it, and files already written would be read into the wrong fields.
    std::vector<Field> fields;
    for (int i = 0; i < kDataKindCount; ++i) {
        DataFileTemplate& data = definition.files[std::size_t(i)];
        const std::string kind = kKindNames[i];
        fields.push_back({kind + " file name", &data.fileName});
        fields.push_back({kind + " includes", &data.includes});
        fields.push_back({kind + " format", &data.format});
        fields.push_back({kind + " extern state", nullptr, &data.externState});
        fields.push_back({kind + " extern string", &data.externString});
    }
    fields.push_back({"extern file 1 name", &definition.file1Name});
    fields.push_back({"extern file 1 includes", &definition.file1Includes});
    fields.push_back({"extern file 2 name", &definition.file2Name});
    fields.push_back({"extern file 2 includes", &definition.file2Includes});
    fields.push_back({"Num AutoGen", nullptr, &definition.numAutoGen, true});
    return fields;
}

int normalisedNumber(const Field& field, int value) {
    // Applied when writing and when reading, so an out-of-range number is neither stored nor
    // accepted from a file.
    return field.isCounter ? NormalisedNumAutoGen(value) : NormalisedExternState(value);
}

// The stored length counts the closing zero: "BG_Tiles.cpp" has 12 characters and is written as
// 13, the 12 bytes and a 0. The longest text with a terminator has 8191 characters; from 8192 on,
// the first branch applies.
void writeText(base::ByteWriter& out, const std::string& text) {
    if (text.size() >= std::size_t(kMaxDefinitionText)) {
        // Cut: the full 8192 bytes carry no terminator.
        out.i32(kMaxDefinitionText);
        out.bytes(text.data(), std::size_t(kMaxDefinitionText));
        return;
    }
    out.i32(int32_t(text.size() + 1));
    out.bytes(text.data(), text.size());
    out.u8(0);
}

enum class RecordStatus { Ok, EndsEarly, BadLength };

// Reads one text record and sets `text` only on success. `length` returns the stored value so that
// a bad one can be quoted in the message.
RecordStatus readText(base::ByteReader& in, std::string& text, int32_t& length) {
    length = 0;
    if (!in.i32(length))
        return RecordStatus::EndsEarly;
    // Checked before the casts to size_t below, where a negative length would turn into a huge
    // one.
    if (length < 0 || length > kMaxDefinitionText)
        return RecordStatus::BadLength;
    if (!in.has(std::size_t(length)))
        return RecordStatus::EndsEarly;
    const char* begin = reinterpret_cast<const char*>(in.current());
    std::size_t used = 0;
    // Stops at the first zero or at the stored length, whichever comes first, because a text cut
    // to 8192 bytes has no terminator. A length of 0 gives an empty text.
    while (used < std::size_t(length) && begin[used] != '\0')
        ++used;
    text.assign(begin, used);
    // Skips the whole record, not just the part used, so the next read starts at the following
    // record even if a zero came early.
    in.skip(std::size_t(length));
    return RecordStatus::Ok;
}

DefinitionReadResult damaged(RecordStatus status, const std::string& field, int32_t length) {
    DefinitionReadResult result;
    result.status = DefinitionReadStatus::Damaged;
    if (status == RecordStatus::BadLength)
        result.message = "The export definition file is damaged: the " + field +
                         " has a length of " + std::to_string(length) +
                         " (at most 8192 is allowed).";
    else
        result.message = "The export definition file ends before its " + field + ".";
    result.message += "  The fields before it were loaded; the others were left as they were.";
    return result;
}

// What a file that does not begin with a version record is told.
std::string notADefinition(const std::string& subject, std::size_t size) {
    return subject + " is not an export definition: " +
           (size == 0 ? std::string("it is empty")
                      : std::string("it does not begin with \"") + kDefinitionVersion2 +
                            "\" or \"" + kDefinitionVersion1 + "\"") +
           ".";
}

} // namespace

std::vector<uint8_t> EncodeExportDefinition(const ExportDefinition& definition) {
    base::ByteWriter out;
    writeText(out, kDefinitionVersion2);
    out.i32(definition.autoPadPalettes ? 1 : 0);
    // storedFields needs a definition it may point into for writing, so the const argument is
    // copied first.
    ExportDefinition copy = definition;
    for (const Field& field : storedFields(copy)) {
        if (field.text)
            writeText(out, *field.text);
        else
            out.i32(normalisedNumber(field, *field.number));
    }
    return std::move(out.buffer());
}

bool WriteExportDefinitionFile(const std::string& path, const ExportDefinition& definition,
                               std::string& message) {
    return io::WriteFileAtomically(path, EncodeExportDefinition(definition), message);
}

DefinitionReadResult DecodeExportDefinition(const uint8_t* data, std::size_t size,
                                            ExportDefinition& definition) {
    base::ByteReader in(data, size);
    std::string version;
    int32_t length = 0;
    if (readText(in, version, length) != RecordStatus::Ok ||
        (version != kDefinitionVersion1 && version != kDefinitionVersion2))
        return {DefinitionReadStatus::InvalidVersion, notADefinition("This", size)};

    ExportDefinition loaded = definition;
    DefinitionReadResult result;
    if (version == kDefinitionVersion2) {
        int32_t pad = 0;
        if (!in.i32(pad))
            return damaged(RecordStatus::EndsEarly, "Auto-Pad choice", 0);
        loaded.autoPadPalettes = pad != 0;
    }
    for (Field& field : storedFields(loaded)) {
        if (field.text) {
            std::string text;
            const RecordStatus status = readText(in, text, length);
            if (status != RecordStatus::Ok) {
                result = damaged(status, field.name, length);
                break;
            }
            *field.text = std::move(text);
        } else {
            int32_t number = 0;
            if (!in.i32(number)) {
                result = damaged(RecordStatus::EndsEarly, field.name, 0);
                break;
            }
            *field.number = normalisedNumber(field, number);
        }
    }
    definition = loaded;
    return result;
}

DefinitionReadResult ReadExportDefinitionFile(const std::string& path,
                                              ExportDefinition& definition) {
    std::vector<uint8_t> bytes;
    if (!io::ReadWholeFile(path, bytes))
        return {DefinitionReadStatus::CannotOpen,
                "The export definition file " + path + " could not be read."};
    DefinitionReadResult result = DecodeExportDefinition(bytes.data(), bytes.size(), definition);
    if (result.status == DefinitionReadStatus::InvalidVersion)
        result.message = notADefinition("The file " + path, bytes.size());
    else if (result.status == DefinitionReadStatus::Damaged)
        result.message = path + ": " + result.message;
    return result;
}

} // namespace brixa::exporting
