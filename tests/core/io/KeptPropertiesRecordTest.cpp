/*
 * Encodes a one-layer map with and without kept properties and decodes the bytes again, to pin
 * down the optional record that follows the rest of the map. The plain encoding serves as the
 * measure: its length marks where the record starts, so the damaged inputs are made by cutting or
 * changing bytes at offsets from it. Both tests go through the same map builder and the same
 * prompts, which answer no.
 */
#include "io/KeptPropertiesRecord.h"

#include "io/MapFileReader.h"
#include "io/MapFileWriter.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixa::io {
namespace {

struct NoQuestions final : MapReadPrompts {
    bool readAsOldFormat() override { return false; }
    bool readImplausibleLayerCount(int32_t) override { return false; }
};

std::vector<uint8_t> mapWith(const std::vector<model::KeptProperty>& kept) {
    model::MapLayer layer;
    layer.width = 2;
    layer.height = 1;
    // make_unique value-initialises both cells, so only the second one, set to tile 7, is a mark
    // to look for after decoding.
    layer.cells = std::make_unique<model::TileCell[]>(2);
    layer.cells[1].tile = 7;
    return EncodeMapFile(MapFileHeader{}, {&layer}, {}, kept);
}

// The explicit length of 22 keeps the text after the zero byte, where a plain literal would end at
// 16 characters. The last value is empty, so an empty string has to survive the round trip too.
const std::vector<model::KeptProperty> kKept = {
    {"map", "music", "string", "cave.mod"},
    {"layer \"ground\"", "notes", "string", std::string("two\nlines and a \0 byte", 22)},
    {"layer \"things\" object 0", "name", "attribute", ""},
};

TEST(KeptPropertiesRecord, IsWrittenOnlyWhenThereIsSomethingAndReadBack) {
    // A map without kept properties has the bytes it always had.
    const std::vector<uint8_t> plain = mapWith({});
    const std::vector<uint8_t> keeping = mapWith(kKept);
    ASSERT_GT(keeping.size(), plain.size());
    // Comparing over the plain length stays in bounds only because the size check above stops the
    // test first.
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), keeping.begin()));
    EXPECT_EQ(std::string(keeping.begin() + long(plain.size()),
                          keeping.begin() + long(plain.size()) + 10),
              "BrixaKept\n");
    // The size covers the whole tail, magic and count included, not just the properties' text.
    EXPECT_EQ(keeping.size() - plain.size(), KeptPropertiesSize(kKept));

    for (const auto* bytes : {&plain, &keeping}) {
        NoQuestions prompts;
        MapFileContents contents;
        std::string message;
        ASSERT_EQ(DecodeMapFile(bytes->data(), bytes->size(), prompts, contents, message),
                  MapReadStatus::Loaded)
            << message;
        EXPECT_EQ(contents.keptProperties,
                  bytes == &plain ? std::vector<model::KeptProperty>{} : kKept);
        ASSERT_EQ(contents.layers.size(), 1u);
        EXPECT_EQ(contents.layers[0]->cells[1].tile, 7);
    }
}

TEST(KeptPropertiesRecord, ADamagedRecordIsRefusedAndOtherTrailingBytesAreNot) {
    const std::vector<uint8_t> plain = mapWith({});
    const std::vector<uint8_t> keeping = mapWith(kKept);
    std::vector<uint8_t> hugeCount = keeping;
    // The count follows the 10-byte magic, low byte first, at offsets 10 to 13. With 3 stored, the
    // change gives 0x7F000003, the 2130706435 in the expected message.
    hugeCount[plain.size() + 13] = 0x7F; // the count's high byte
    std::vector<uint8_t> otherTail = plain;
    otherTail.insert(otherTail.end(), {'x', 'y', 'z'});
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string reason; // empty: the map loads
    } cases[] = {
        {"cut inside the last property", std::vector<uint8_t>(keeping.begin(), keeping.end() - 3),
         "the kept properties' record ends inside property 3 of 3"},
        {"cut after the magic",
         std::vector<uint8_t>(keeping.begin(), keeping.begin() + long(plain.size()) + 10),
         "the kept properties' record ends before its 0 properties"},
        {"a count past the end", hugeCount,
         "the kept properties' record ends before its 2130706435 properties"},
        {"other bytes after the tilesets", otherTail, ""},
    };
    for (const auto& c : cases) {
        NoQuestions prompts;
        MapFileContents contents;
        std::string message;
        const MapReadStatus status =
            DecodeMapFile(c.bytes.data(), c.bytes.size(), prompts, contents, message);
        // An empty reason marks the case that must load; its three extra bytes do not start with
        // the magic, so they yield no properties.
        if (c.reason.empty()) {
            EXPECT_EQ(status, MapReadStatus::Loaded) << c.what << ": " << message;
            EXPECT_TRUE(contents.keptProperties.empty()) << c.what;
            continue;
        }
        EXPECT_EQ(status, MapReadStatus::Failed) << c.what;
        EXPECT_NE(message.find(c.reason), std::string::npos) << c.what << ": " << message;
        // The layer's bytes come before the record and are intact, yet a refusal must not hand
        // back a half-filled map.
        EXPECT_TRUE(contents.layers.empty()) << c.what;
    }
}

} // namespace
} // namespace brixa::io
