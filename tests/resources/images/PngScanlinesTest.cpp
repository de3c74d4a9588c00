#include "resources/images/PngScanlines.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace Kelvo {
namespace {

using Bytes = std::vector<uint8_t>;

// The vector paths work a register or a pixel at a time; random lines of
// every pixel size, filter and length near the register widths (on the
// first line too) must come out as the plain byte-at-a-time form gives.
TEST(PngScanlines, FastUnfilteringAgreesWithThePlainFormOnRandomLines)
{
    std::mt19937 random(184);
    for (const size_t pixelBytes : {1, 2, 3, 4, 6, 8}) {
        for (uint8_t type = 0; type <= 5; ++type) {
            for (size_t pixels = 0; pixels <= 70; ++pixels) {
                for (const bool first : {false, true}) {
                    SCOPED_TRACE(::testing::Message() << pixelBytes << " bytes, filter " << int(type) << ", "
                                                      << pixels << " pixels" << (first ? ", first line" : ""));
                    const size_t length = pixels * pixelBytes;
                    // Lines as they sit among the scanlines: more bytes follow.
                    Bytes up(length + kUnfilterReadSlack);
                    Bytes fast(length + kUnfilterReadSlack);
                    for (uint8_t& byte : up)
                        byte = static_cast<uint8_t>(random());
                    for (uint8_t& byte : fast)
                        byte = static_cast<uint8_t>(random());
                    Bytes plain = fast;
                    const uint8_t* above = first ? nullptr : up.data();
                    const bool fastKnown = UnfilterLine(fast.data(), above, length, pixelBytes, type);
                    const bool plainKnown = UnfilterLinePlain(plain.data(), above, length, pixelBytes, type);
                    EXPECT_EQ(fastKnown, type <= 4);
                    EXPECT_EQ(plainKnown, type <= 4);
                    ASSERT_EQ(fast, plain);
                }
            }
        }
    }
}

// Lines of one value rounding every way: the worst cases of the Paeth ties
// and of the carries through a register.
TEST(PngScanlines, FastUnfilteringAgreesWithThePlainFormOnExtremeBytes)
{
    std::mt19937 random(7);
    const uint8_t values[] = {0, 1, 127, 128, 254, 255};
    for (const size_t pixelBytes : {1, 2, 3, 4, 6, 8}) {
        for (uint8_t type = 1; type <= 4; ++type) {
            for (int round = 0; round < 200; ++round) {
                const size_t length = (1 + random() % 40) * pixelBytes;
                Bytes up(length + kUnfilterReadSlack);
                Bytes fast(length + kUnfilterReadSlack);
                for (uint8_t& byte : up)
                    byte = values[random() % 6];
                for (uint8_t& byte : fast)
                    byte = values[random() % 6];
                Bytes plain = fast;
                UnfilterLine(fast.data(), up.data(), length, pixelBytes, type);
                UnfilterLinePlain(plain.data(), up.data(), length, pixelBytes, type);
                ASSERT_EQ(fast, plain) << pixelBytes << " bytes, filter " << int(type) << ", round " << round;
            }
        }
    }
}

} // namespace
} // namespace Kelvo
