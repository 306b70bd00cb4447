/*
 * Checks the encoder against known texts, the decoder against the encoder, and then which
 * irregular input the decoder accepts or refuses.
 */
#include "base/Base64.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixa::base {
namespace {

std::vector<uint8_t> bytesOf(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

TEST(Base64, EncodesAndDecodesTheStandardExamples) {
    // Lengths 0 to 6 meet every remainder of a division by three, which decides the padding: two
    // signs for "f", one for "fo", none for "foo".
    const std::pair<const char*, const char*> examples[] = {
        {"", ""},         {"f", "Zg=="},        {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, encoded] : examples) {
        const std::vector<uint8_t> bytes = bytesOf(plain);
        EXPECT_EQ(EncodeBase64(bytes.data(), bytes.size()), encoded) << plain;
        std::vector<uint8_t> decoded;
        ASSERT_TRUE(DecodeBase64(encoded, decoded)) << encoded;
        EXPECT_EQ(decoded, bytes) << encoded;
    }
    // Every byte value once, so zero bytes and those above 127 have to survive the round trip too.
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i)
        all[std::size_t(i)] = uint8_t(i);
    std::vector<uint8_t> decoded;
    ASSERT_TRUE(DecodeBase64(EncodeBase64(all.data(), all.size()), decoded));
    EXPECT_EQ(decoded, all);
}

TEST(Base64, SkipsBlanksAndRefusesWhatIsNotBase64) {
    std::vector<uint8_t> decoded;
    // Blanks between groups of four and inside them.
    for (const char* spaced : {"\n   Zm9v\r\n  YmFy\n", "Zm\n9vYm Fy", "Z m 9 v\tY m F y"}) {
        ASSERT_TRUE(DecodeBase64(spaced, decoded)) << spaced;
        EXPECT_EQ(decoded, bytesOf("foobar")) << spaced;
    }
    ASSERT_TRUE(DecodeBase64("Zm8", decoded)); // without its padding
    EXPECT_EQ(decoded, bytesOf("fo"));
    // "Z" and "Zm9vY" end in a lone digit, whose 6 bits cannot fill a byte. The others hold a
    // foreign character, or padding that is too long, too early or followed by more data.
    for (const char* bad : {"Zm9v*", "Z", "Zm9vY", "Zg=a", "Zg===", "=Zg=", "Zm9v\x80"})
        EXPECT_FALSE(DecodeBase64(bad, decoded)) << bad;
}

} // namespace
} // namespace brixa::base
