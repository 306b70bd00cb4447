/*
 * Checks that the names of the compression choices read back, and that CompressAs reports the
 * method it used and makes data that Decompress restores. For the choice that picks a method
 * itself, CompressSmallest on the same input gives the expected result.
 */
#include "compress/CompressionChoice.h"

#include <gtest/gtest.h>

namespace brixa::compress {
namespace {

TEST(CompressionChoice, NamesReadBackAndUnknownOnesAreRefused) {
    for (const ChoiceInfo& info : kChoices)
        EXPECT_EQ(ChoiceNamed(info.name), info.choice) << info.name;
    EXPECT_FALSE(ChoiceNamed("zip"));
    EXPECT_FALSE(ChoiceNamed(""));
}

// Huffman takes whichever symbol size is smaller; None is the bytes as they
// are; Smallest is what CompressSmallest makes for the destination.
TEST(CompressionChoice, EachChoiceStoresWhatItsFormatMakes) {
    std::vector<uint8_t> fewNibbles;  // 4-bit symbols win: two nibble values
    std::vector<uint8_t> skewedBytes; // 8-bit symbols win: a few whole byte values
    for (int i = 0; i < 4000; ++i) {
        // Multiplying the index modulo 2^32 scatters its bits the same way on every run. Two bits
        // go into each nibble, so nibbles stay within 0 to 3.
        const uint32_t noise = uint32_t(i) * 2654435761u;
        fewNibbles.push_back(uint8_t((noise >> 13 & 3) | (noise >> 21 & 3) << 4));
        // Of every 35 bytes 24 are zero, 7 are 0x3C and 4 are 0xA5. Codes of one, two and two bits
        // average about 1.3 bits a byte, while two 4-bit symbols need at least 2.
        skewedBytes.push_back(uint8_t(i % 5 == 0 ? 0x3C : (i % 7 == 0 ? 0xA5 : 0x00)));
    }
    struct Case {
        const char* what;
        Choice choice;
        const std::vector<uint8_t>* data;
        // Empty when the bytes are stored without compression.
        std::optional<Method> method;
    };
    const Case cases[] = {
        {"none", Choice::None, &fewNibbles, std::nullopt},
        {"huffman of nibbles", Choice::Huffman, &fewNibbles, Method::Huffman4},
        {"huffman of bytes", Choice::Huffman, &skewedBytes, Method::Huffman8},
        {"rle", Choice::Rle, &skewedBytes, Method::Rle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> out;
        std::optional<Method> method;
        std::string message;
        ASSERT_TRUE(CompressAs(c.choice, Destination::Vram, c.data->data(), c.data->size(), out,
                               method, message))
            << message;
        EXPECT_EQ(method, c.method);
        // Plain bytes carry no compression header for Decompress to read, so they are compared
        // directly.
        if (!c.method) {
            EXPECT_EQ(out, *c.data);
            continue;
        }
        std::vector<uint8_t> back;
        ASSERT_TRUE(Decompress(out.data(), out.size(), back, message)) << message;
        EXPECT_EQ(back, *c.data);
    }

    std::vector<uint8_t> smallest;
    Method chosen = Method::Rle;
    std::string message;
    ASSERT_TRUE(CompressSmallest(Destination::Vram, skewedBytes.data(), skewedBytes.size(),
                                 smallest, chosen, message));
    std::vector<uint8_t> out;
    std::optional<Method> method;
    // Data and destination are the same as above, so both the bytes and the method have to agree.
    ASSERT_TRUE(CompressAs(Choice::Smallest, Destination::Vram, skewedBytes.data(),
                           skewedBytes.size(), out, method, message));
    EXPECT_EQ(out, smallest);
    EXPECT_EQ(method, chosen);
}

} // namespace
} // namespace brixa::compress
