/*
 * Writes, measures and reads the optional record of kept properties. An empty list writes no
 * bytes, and the reader takes a missing magic as an empty list, so the two sides agree. The layout
 * is spelled out separately in the writer, the size count and the reader, so a change to one needs
 * the same change in the other two.
 */
#include "io/KeptPropertiesRecord.h"

#include <cstring>

namespace brixa::io {

namespace {

constexpr char kMagic[] = "BrixaKept\n";
// Leaves out the literal's terminating zero, which is not written to the file.
constexpr std::size_t kMagicLength = sizeof kMagic - 1;
constexpr std::size_t kStringsPerProperty = 4;

void writeString(base::ByteWriter& writer, const std::string& text) {
    writer.u32(uint32_t(text.size()));
    writer.bytes(text.data(), text.size());
}

bool readString(base::ByteReader& reader, std::string& text) {
    uint32_t length = 0;
    // The length comes from the file, so it is held against the bytes left before assign reads
    // that many.
    if (!reader.u32(length) || !reader.has(length))
        return false;
    text.assign(reinterpret_cast<const char*>(reader.current()), length);
    return reader.skip(length);
}

} // namespace

void WriteKeptProperties(base::ByteWriter& writer, const std::vector<model::KeptProperty>& kept) {
    if (kept.empty())
        return;
    writer.bytes(kMagic, kMagicLength);
    writer.u32(uint32_t(kept.size()));
    for (const model::KeptProperty& property : kept) {
        writeString(writer, property.owner);
        writeString(writer, property.name);
        writeString(writer, property.type);
        writeString(writer, property.value);
    }
}

std::size_t KeptPropertiesSize(const std::vector<model::KeptProperty>& kept) {
    if (kept.empty())
        return 0;
    // Magic and count, then four 4-byte lengths and the texts of each property. One property with
    // texts of 2, 3, 0 and 5 bytes takes 10 + 4 + 16 + 10 = 40 bytes.
    std::size_t size = kMagicLength + 4;
    for (const model::KeptProperty& property : kept)
        size += 4 * kStringsPerProperty + property.owner.size() + property.name.size() +
                property.type.size() + property.value.size();
    return size;
}

bool ReadKeptProperties(base::ByteReader& reader, std::vector<model::KeptProperty>& kept,
                        std::string& reason) {
    kept.clear();
    // Other bytes, or too few, mean there is no record: that is a success, with the reader left
    // where it was.
    if (!reader.has(kMagicLength) || std::memcmp(reader.current(), kMagic, kMagicLength) != 0)
        return true;
    reader.skip(kMagicLength);
    // A count of 1000 needs at least 16000 bytes, so a damaged count is refused here before the
    // loop starts adding properties.
    uint32_t count = 0;
    // Each property takes at least its four lengths.
    if (!reader.u32(count) || !reader.has(std::size_t(count) * 4 * kStringsPerProperty)) {
        reason =
            "the kept properties' record ends before its " + std::to_string(count) + " properties";
        return false;
    }
    std::vector<model::KeptProperty> read;
    for (uint32_t i = 0; i < count; ++i) {
        model::KeptProperty& property = read.emplace_back();
        if (!readString(reader, property.owner) || !readString(reader, property.name) ||
            !readString(reader, property.type) || !readString(reader, property.value)) {
            reason = "the kept properties' record ends inside property " + std::to_string(i + 1) +
                     " of " + std::to_string(count);
            return false;
        }
    }
    kept = std::move(read);
    return true;
}

} // namespace brixa::io
