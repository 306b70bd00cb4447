/*
 * Checks the binary form of an export definition: the exact bytes, the round trip through disk,
 * and reading of version 1.0, foreign, truncated and out-of-range data. The in-memory tests encode
 * a definition, alter or shorten the bytes where needed, decode them into a separate object and
 * compare. The offsets they patch rest on the record order: version text, pad flag, four data file
 * templates, two extern files, counter. A shared helper supplies a definition that differs from
 * the defaults, so that fields which were not read can be told from fields which were.
 */
#include "export/ExportDefinitionFile.h"

#include "base/ByteWriter.h"
#include "fakes/TempFolder.h"

#include <gtest/gtest.h>

namespace brixa::exporting {
namespace {

// Every field different from the defaults, multi-line templates included.
ExportDefinition customDefinition() {
    ExportDefinition d;
    int n = 0;
    for (DataFileTemplate& data : d.files) {
        ++n;
        data.fileName = "file" + std::to_string(n) + ".c";
        // Line breaks are CR LF inside the text, so a round trip that translated line ends would
        // fail the comparison.
        data.includes = "#include \"gba.h\"\r\n// " + std::to_string(n);
        data.format = "const u16 x" + std::to_string(n) + "[%arraySize%] =\r\n{\r\n%data%\r\n};";
        // For n from 1 to 4 this gives 1, 2, 0, 1, which covers all three valid states.
        data.externState = n % 3;
        data.externString = "extern const u16 x" + std::to_string(n) + "[];";
    }
    d.autoPadPalettes = false;
    d.file1Name = "ext1.h";
    d.file1Includes = "#pragma once\r\n";
    d.file2Name = "ext2.h";
    // An empty text is still a record: length 1 and a lone zero byte.
    d.file2Includes = "";
    // The highest counter that is kept; 10000 would come back as 0.
    d.numAutoGen = 9999;
    return d;
}

// The message must also stay empty on success, since callers show it to the user on failure.
TEST(ExportDefinitionFile, SavedDefinitionLoadsBackExactly) {
    testing::TempFolder folder;
    const ExportDefinition saved = customDefinition();
    std::string message;
    ASSERT_TRUE(WriteExportDefinitionFile(folder.file("a.mdf"), saved, message)) << message;
    ExportDefinition loaded;
    const DefinitionReadResult result = ReadExportDefinitionFile(folder.file("a.mdf"), loaded);
    EXPECT_EQ(result.status, DefinitionReadStatus::Loaded);
    EXPECT_EQ(result.message, "");
    EXPECT_EQ(loaded, saved);
}

// Builds the expected bytes by hand instead of decoding them, so a matching mistake in writer and
// reader cannot hide a change of layout. Files already saved depend on this order.
TEST(ExportDefinitionFile, RecordsAreLengthPrefixedTextsAndNumbers) {
    ExportDefinition d;
    d.numAutoGen = 12345; // stored as 0, as the dialog would
    const std::vector<uint8_t> bytes = EncodeExportDefinition(d);
    base::ByteWriter expected;
    // The length counts the terminating zero, so the 8 characters of "def V2.0" are stored as 9,
    // 0, 0, 0, the text and a 0: 13 bytes in all.
    auto text = [&](const std::string& s) {
        expected.i32(int32_t(s.size() + 1));
        expected.bytes(s.data(), s.size());
        expected.u8(0);
    };
    text("def V2.0");
    // The pad flag takes a full 32-bit number, not a byte; the default is on.
    expected.i32(1);
    for (const DataFileTemplate& data : d.files) {
        text(data.fileName);
        text("#include \"BG_Externs.h\"");
        text(data.format);
        // The extern state sits between the format and the extern text, and its default is 1.
        expected.i32(1);
        text(data.externString);
    }
    text("BG_Externs.h");
    text(kDefaultExternIncludes);
    text("BG_Externs2.h");
    text("");
    expected.i32(0);
    EXPECT_EQ(bytes, expected.buffer());
}

// The limit of 8192 covers the stored record, terminator included. A text of 8191 just fits with
// its zero; one of 8192 fills the record and is stored without a terminator, so the reader must
// keep the last byte when it is not zero.
TEST(ExportDefinitionFile, LongTextsAreCutAt8192Bytes) {
    struct Case {
        std::size_t length;
        int32_t stored;
        std::size_t loaded;
    };
    for (const Case& c : {Case{8190, 8191, 8190}, Case{8191, 8192, 8191}, Case{8192, 8192, 8192},
                          Case{20000, 8192, 8192}}) {
        SCOPED_TRACE(c.length);
        ExportDefinition d;
        d.file(DataKind::Map).format = std::string(c.length, 'x');
        const std::vector<uint8_t> bytes = EncodeExportDefinition(d);
        ExportDefinition loaded;
        ASSERT_EQ(DecodeExportDefinition(bytes.data(), bytes.size(), loaded).status,
                  DefinitionReadStatus::Loaded);
        EXPECT_EQ(loaded.file(DataKind::Map).format, std::string(c.loaded, 'x'));
        EXPECT_EQ(loaded.numAutoGen, 0);
        // Stored length minus the one byte an empty text takes.
        ExportDefinition plain;
        plain.file(DataKind::Map).format.clear();
        // Only the map format differs between the two encodings. For a length of 8190 the record
        // holds 8191 bytes against 1 for the empty text, a difference of 8190.
        EXPECT_EQ(bytes.size() - EncodeExportDefinition(plain).size(), std::size_t(c.stored) - 1);
    }
}

// A version 1.0 file has no pad record, so its first data file follows the version text directly
// and the reader must not consume four bytes for a flag.
TEST(ExportDefinitionFile, VersionOneLeavesTheAutoPadChoiceAlone) {
    ExportDefinition source = customDefinition();
    std::vector<uint8_t> bytes = EncodeExportDefinition(source);
    // "def V2.0" -> "def V1.0" and drop the pad record.
    bytes[4 + 5] = '1';
    bytes.erase(bytes.begin() + 13, bytes.begin() + 17);
    // Both earlier values are tried, because a reader that forced either one would pass with the
    // other.
    for (bool padBefore : {false, true}) {
        ExportDefinition loaded;
        loaded.autoPadPalettes = padBefore;
        ASSERT_EQ(DecodeExportDefinition(bytes.data(), bytes.size(), loaded).status,
                  DefinitionReadStatus::Loaded);
        EXPECT_EQ(loaded.autoPadPalettes, padBefore);
        // The pad choice was checked above; copying it over lets the whole-object comparison cover
        // the remaining fields.
        loaded.autoPadPalettes = source.autoPadPalettes;
        EXPECT_EQ(loaded, source);
    }
}

// The rejected inputs are an unknown version, no bytes at all, a length cut short, a length of -1,
// and a length of 50 with one byte behind it. Trouble inside the version record counts as a wrong
// version, not as damage.
TEST(ExportDefinitionFile, AnyOtherVersionChangesNothing) {
    const std::string notBegun =
        "This is not an export definition: it does not begin with \"def V2.0\" or \"def V1.0\".";
    const std::pair<std::vector<uint8_t>, std::string> cases[] = {
        {{9, 0, 0, 0, 'd', 'e', 'f', ' ', 'V', '3', '.', '0', 0}, notBegun},
        {{}, "This is not an export definition: it is empty."},
        {{9, 0, 0}, notBegun},
        {{0xFF, 0xFF, 0xFF, 0xFF}, notBegun},
        {{50, 0, 0, 0, 'd'}, notBegun},
    };
    for (const auto& [bytes, message] : cases) {
        // Starts from non-default values, so a reader that reset the definition before checking
        // the version would be caught.
        ExportDefinition loaded = customDefinition();
        const DefinitionReadResult result =
            DecodeExportDefinition(bytes.data(), bytes.size(), loaded);
        EXPECT_EQ(result.status, DefinitionReadStatus::InvalidVersion);
        EXPECT_EQ(result.message, message);
        EXPECT_EQ(loaded, customDefinition());
    }
}

// The cuts run from 13 bytes, where just the version record is complete, to one byte short of the
// whole, so they fall inside records as well as between them.
TEST(ExportDefinitionFile, AFileThatEndsEarlyFillsOnlyWhatWasReadCompletely) {
    const ExportDefinition source = customDefinition();
    const std::vector<uint8_t> bytes = EncodeExportDefinition(source);
    // Every cut must load a prefix of the fields and leave the rest as they were.
    for (std::size_t size = 13; size < bytes.size(); ++size) {
        ExportDefinition loaded;
        const DefinitionReadResult result = DecodeExportDefinition(bytes.data(), size, loaded);
        ASSERT_EQ(result.status, DefinitionReadStatus::Damaged) << size;
        ASSERT_NE(result.message.find("ends before its"), std::string::npos) << result.message;
        const ExportDefinition defaults;
        // The source has the pad flag off and the default is on, so they agree only once the
        // flag's four bytes were read. For cuts of 13 to 16 bytes this starts false, and every
        // text below must still be the default.
        bool stillLoading = loaded.autoPadPalettes == source.autoPadPalettes;
        for (int i = 0; i < kDataKindCount; ++i) {
            const auto& got = loaded.files[std::size_t(i)];
            const auto& from = source.files[std::size_t(i)];
            const auto& fallback = defaults.files[std::size_t(i)];
            for (auto [a, b, c] :
                 {std::tuple{&got.fileName, &from.fileName, &fallback.fileName},
                  std::tuple{&got.includes, &from.includes, &fallback.includes},
                  std::tuple{&got.format, &from.format, &fallback.format},
                  std::tuple{&got.externString, &from.externString, &fallback.externString}}) {
                if (!stillLoading) {
                    // After the first field that was not loaded, no later one may hold file data.
                    ASSERT_EQ(*a, *c) << size;
                }
                // This works because the helper gives each of these texts a value unlike its
                // default; equality with the source therefore means the field was read.
                stillLoading = stillLoading && *a == *b;
            }
        }
        // The counter is the last record, so no cut leaves it whole, and the 9999 in the file must
        // not arrive even in part.
        ASSERT_EQ(loaded.numAutoGen, 0) << size;
    }
    ExportDefinition loaded;
    // Dropping two bytes leaves half of the four-byte counter; all records before it are complete.
    const DefinitionReadResult cut = DecodeExportDefinition(bytes.data(), bytes.size() - 2, loaded);
    EXPECT_EQ(cut.message, "The export definition file ends before its Num AutoGen.  The fields "
                           "before it were loaded; the others were left as they were.");
    EXPECT_EQ(loaded.file2Name, "ext2.h");
}

// The length is signed and read from the file, so it has to be checked at both ends before it is
// used as a size: one above the limit, negative, and far larger than the data.
TEST(ExportDefinitionFile, ALengthAbove8192StopsAtThatField) {
    ExportDefinition source = customDefinition();
    std::vector<uint8_t> bytes = EncodeExportDefinition(source);
    // Record 3, the palette file name, starts after "def V2.0" (13 bytes) and the pad flag.
    for (int32_t length : {8193, -1, 1 << 30}) {
        std::vector<uint8_t> damaged = bytes;
        // Writes the length low byte first: 8193 is 0x2001 and becomes 01 20 00 00. Going through
        // uint32_t turns -1 into four FF bytes.
        for (int i = 0; i < 4; ++i)
            damaged[std::size_t(17 + i)] = uint8_t(uint32_t(length) >> (8 * i));
        ExportDefinition loaded;
        const DefinitionReadResult result =
            DecodeExportDefinition(damaged.data(), damaged.size(), loaded);
        EXPECT_EQ(result.status, DefinitionReadStatus::Damaged);
        EXPECT_EQ(result.message, "The export definition file is damaged: the palette file name "
                                  "has a length of " +
                                      std::to_string(length) +
                                      " (at most 8192 is allowed).  The fields before it were "
                                      "loaded; the others were left as they were.");
        EXPECT_FALSE(loaded.autoPadPalettes); // read before the damage
        EXPECT_EQ(loaded.file(DataKind::Palette).fileName, "BG_Palette.cpp");
    }
}

TEST(ExportDefinitionFile, OutOfRangeNumbersAreNormalised) {
    ExportDefinition d;
    d.file(DataKind::Tile).externState = 7;
    // Stored as 0, so the last four bytes are zero and patching the low two gives exactly 10000,
    // one past the highest counter kept.
    d.numAutoGen = -5;
    std::vector<uint8_t> bytes = EncodeExportDefinition(d);
    // The writer already stores them normalised; patch the file as another tool might.
    bytes[bytes.size() - 4] = 0x10; // NumAutoGen 0x2710 = 10000
    bytes[bytes.size() - 3] = 0x27;
    ExportDefinition loaded;
    ASSERT_EQ(DecodeExportDefinition(bytes.data(), bytes.size(), loaded).status,
              DefinitionReadStatus::Loaded);
    EXPECT_EQ(loaded.file(DataKind::Tile).externState, 0);
    EXPECT_EQ(loaded.numAutoGen, 0);
}

TEST(ExportDefinitionFile, MissingFileIsReported) {
    testing::TempFolder folder;
    // Non-default values show that a failed open leaves the caller's definition as it was.
    ExportDefinition loaded = customDefinition();
    const DefinitionReadResult result = ReadExportDefinitionFile(folder.file("none.mdf"), loaded);
    EXPECT_EQ(result.status, DefinitionReadStatus::CannotOpen);
    EXPECT_EQ(result.message,
              "The export definition file " + folder.file("none.mdf") + " could not be read.");
    EXPECT_EQ(loaded, customDefinition());
}

} // namespace
} // namespace brixa::exporting
