#include "movie/YuvConverter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace Kelvo {
namespace {

struct SRgb
{
    int red, green, blue;
    bool operator==(const SRgb&) const = default;
};

// The conversion rule written plainly: nearest-integer contributions per
// run, green in half units, each channel saturated.
int Near(double x)
{
    return static_cast<int>(std::floor(x + 0.5));
}

SRgb Reference(int y, int cb, int cr)
{
    int lumaBlue = 0, lumaRed = 0, lumaGreen = 0;
    if (y >= 240) {
        lumaBlue = lumaRed = 260;
        lumaGreen = 519;
    } else if (y >= 16) {
        lumaBlue = lumaRed = Near(1.164 * (y - 16));
        lumaGreen = Near(2.328 * (y - 16));
    } else {
        lumaBlue = Near(1.164 * (y - 16));
    }
    const auto sat = [](int v) { return std::clamp(v, 0, 255); };
    const int blue = lumaBlue + Near(1.976 * (cb - 128));
    const int red = lumaRed + Near(1.596 * (cr - 128));
    const int greenHalves = lumaGreen + Near(-0.766 * (cb - 128)) + Near(-1.626 * (cr - 128));
    return {sat(red), sat(static_cast<int>(std::floor(greenHalves / 2.0))), sat(blue)};
}

using Converter = void (*)(void*, const std::uint8_t*, const std::uint8_t*, const std::uint8_t*, int, int, int, int,
                           int, const std::uint32_t*, int, bool, bool);

SRgb ConvertOne(Converter convert, std::uint8_t y, std::uint8_t cb, std::uint8_t cr, std::uint8_t& alpha)
{
    std::uint8_t out[4] = {};
    convert(out, &y, &cb, &cr, 1, 1, 1, 1, 4, YuvToRgbTable.data(), 1, false, false);
    alpha = out[3];
    if (convert == ConvertYuv420ToBgra)
        return {out[2], out[1], out[0]};
    return {out[0], out[1], out[2]};
}

struct SColourCase
{
    int y, cb, cr;
    SRgb expected;
};

TEST(YuvConverter, KnownColoursFromBothConverters)
{
    const SColourCase cases[] = {
        {16, 128, 128, {0, 0, 0}},        // black
        {235, 128, 128, {255, 255, 255}}, // white
        {116, 200, 60, {7, 144, 255}},    // blue saturated from 258
        {0, 0, 128, {0, 49, 0}},          // blue saturated from -272
        {255, 255, 255, {255, 107, 255}},
        {239, 128, 128, {255, 255, 255}},
        {240, 128, 128, {255, 255, 255}},
    };
    for (const SColourCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "," << c.cb << "," << c.cr);
        for (const Converter convert : {ConvertYuv420ToBgra, ConvertYuv420ToRgba}) {
            std::uint8_t alpha = 0;
            EXPECT_EQ(ConvertOne(convert, static_cast<std::uint8_t>(c.y), static_cast<std::uint8_t>(c.cb),
                                 static_cast<std::uint8_t>(c.cr), alpha),
                      c.expected);
            EXPECT_EQ(alpha, 255);
        }
    }
}

TEST(YuvConverter, FollowsTheRuleOverTheWholeRange)
{
    for (int y = 0; y < 256; ++y) {
        for (int cb = 0; cb < 256; cb += 3) {
            for (int cr = 0; cr < 256; cr += 3) {
                std::uint8_t alpha = 0;
                const SRgb got = ConvertOne(ConvertYuv420ToBgra, static_cast<std::uint8_t>(y),
                                            static_cast<std::uint8_t>(cb), static_cast<std::uint8_t>(cr), alpha);
                const SRgb want = Reference(y, cb, cr);
                if (!(got == want)) {
                    ADD_FAILURE() << "Y " << y << " Cb " << cb << " Cr " << cr << ": got " << got.red << ","
                                  << got.green << "," << got.blue << " want " << want.red << "," << want.green << ","
                                  << want.blue;
                    return;
                }
            }
        }
    }
}

struct SSizeCase
{
    int width, height;
    bool extraColumn, extraRow;
};

// Planes with padding in their strides, random samples, a destination with
// room to spare: every pixel follows the rule with the chroma sample of its
// block in each layout (4:2:0 through both converters, 4:2:2, 4:4:4), the
// edges replicate as asked and nothing else is written.
TEST(YuvConverter, EverySizeConvertsEveryPixelAndReplicatesTheEdges)
{
    const SSizeCase cases[] = {
        {1, 1, false, false}, {1, 1, true, true},  {1, 5, true, false}, {5, 1, false, true}, {2, 2, true, true},
        {3, 3, true, true},   {7, 4, false, true}, {6, 5, true, false}, {8, 8, false, false}, {9, 7, true, true},
    };
    const struct
    {
        const char* name;
        int shiftX, shiftY;
        bool pairs; // the 4:2:0 converter
    } layouts[] = {{"4:2:0", 1, 1, true}, {"4:2:0, any layout", 1, 1, false}, {"4:2:2", 1, 0, false},
                   {"4:4:4", 0, 0, false}};
    std::mt19937 random(7);
    for (const auto& layout : layouts) {
        for (const SSizeCase& c : cases) {
            SCOPED_TRACE(testing::Message() << layout.name << " " << c.width << "x" << c.height << " column "
                                            << c.extraColumn << " row " << c.extraRow);
            const int lumaStride = c.width + 3;
            const int chromaStride = ((c.width + layout.shiftX) >> layout.shiftX) + 2;
            const int chromaRows = (c.height + layout.shiftY) >> layout.shiftY;
            std::vector<std::uint8_t> luma(static_cast<std::size_t>(lumaStride * c.height));
            std::vector<std::uint8_t> cb(static_cast<std::size_t>(chromaStride * chromaRows));
            std::vector<std::uint8_t> cr(cb.size());
            for (auto* plane : {&luma, &cb, &cr})
                for (auto& sample : *plane)
                    sample = static_cast<std::uint8_t>(random());
            const int outWidth = c.width + 2, outHeight = c.height + 2;
            const int pitch = outWidth * 4;
            std::vector<std::uint8_t> bgra(static_cast<std::size_t>(pitch * outHeight), 0xCD);
            std::vector<std::uint8_t> rgba(bgra);
            if (layout.pairs) {
                ConvertYuv420ToBgra(bgra.data(), luma.data(), cb.data(), cr.data(), c.width, c.height, lumaStride,
                                    chromaStride, pitch, YuvToRgbTable.data(), 1, c.extraColumn, c.extraRow);
                ConvertYuv420ToRgba(rgba.data(), luma.data(), cb.data(), cr.data(), c.width, c.height, lumaStride,
                                    chromaStride, pitch, YuvToRgbTable.data(), 1, c.extraColumn, c.extraRow);
            } else {
                ConvertYuvToBgra(bgra.data(), luma.data(), cb.data(), cr.data(), c.width, c.height, lumaStride,
                                 chromaStride, layout.shiftX, layout.shiftY, pitch, YuvToRgbTable.data(),
                                 c.extraColumn, c.extraRow);
                ConvertYuvToRgba(rgba.data(), luma.data(), cb.data(), cr.data(), c.width, c.height, lumaStride,
                                 chromaStride, layout.shiftX, layout.shiftY, pitch, YuvToRgbTable.data(),
                                 c.extraColumn, c.extraRow);
            }
            for (int y = 0; y < outHeight; ++y) {
                for (int x = 0; x < outWidth; ++x) {
                    const std::uint8_t* b = &bgra[static_cast<std::size_t>(y * pitch + x * 4)];
                    const std::uint8_t* r = &rgba[static_cast<std::size_t>(y * pitch + x * 4)];
                    const bool column = x == c.width && c.extraColumn;
                    const bool row = y == c.height && c.extraRow;
                    const bool inside = x < c.width && y < c.height;
                    const bool written =
                        (inside || (column && y < c.height) || (row && x < c.width) || (row && column));
                    if (!written) {
                        EXPECT_EQ(b[0] & b[1] & b[2] & b[3], 0xCD) << "written at " << x << "," << y;
                        continue;
                    }
                    const int sx = std::min(x, c.width - 1), sy = std::min(y, c.height - 1);
                    const auto chroma = static_cast<std::size_t>((sy >> layout.shiftY) * chromaStride +
                                                                 (sx >> layout.shiftX));
                    const SRgb want = Reference(luma[static_cast<std::size_t>(sy * lumaStride + sx)], cb[chroma],
                                                cr[chroma]);
                    EXPECT_EQ((SRgb{b[2], b[1], b[0]}), want) << "at " << x << "," << y;
                    EXPECT_EQ((SRgb{r[0], r[1], r[2]}), want) << "at " << x << "," << y;
                    EXPECT_EQ(b[3], 255);
                    EXPECT_EQ(r[3], 255);
                }
            }
        }
    }
}

using PlaneConverter = void (*)(void*, const std::uint8_t*, const std::uint8_t*, const std::uint8_t*, int, int, int,
                                int, int, const std::uint32_t*, int, bool, bool);

const struct
{
    const char* name;
    PlaneConverter fast, plain;
} kOrders[] = {{"BGRA", ConvertYuv420ToBgra, ConvertYuv420ToBgraPlain},
               {"RGBA", ConvertYuv420ToRgba, ConvertYuv420ToRgbaPlain}};

// Every luma with every Cb under each Cr, in 2 x 2 blocks of four lumas
// sharing one chroma pair: the vector paths give the table's values for every
// sample the planes can hold. Rows of 256 go through the widest blocks the
// processor has; rows of 16 through the sixteen-pixel blocks alone.
TEST(YuvConverter, FastPathMatchesThePlainPathOnEverySample)
{
    for (const int width : {256, 16}) {
        const int height = 256 * 256 / width, blocksAcross = width / 2;
        const int blocks = blocksAcross * (height / 2);
        std::vector<std::uint8_t> luma(static_cast<std::size_t>(width * height));
        std::vector<std::uint8_t> cb(static_cast<std::size_t>(blocks)), cr(cb.size());
        for (int block = 0; block < blocks; ++block) {
            const int by = block / blocksAcross, bx = block % blocksAcross;
            cb[static_cast<std::size_t>(block)] = static_cast<std::uint8_t>(block / 64);
            for (int k = 0; k < 4; ++k)
                luma[static_cast<std::size_t>((by * 2 + k / 2) * width + bx * 2 + k % 2)] =
                    static_cast<std::uint8_t>(block % 64 * 4 + k);
        }
        std::vector<std::uint32_t> fast(luma.size()), plain(luma.size());
        for (const auto& order : kOrders) {
            for (int value = 0; value < 256; ++value) {
                std::fill(cr.begin(), cr.end(), static_cast<std::uint8_t>(value));
                order.fast(fast.data(), luma.data(), cb.data(), cr.data(), width, height, width, blocksAcross,
                           width * 4, YuvToRgbTable.data(), 1, false, false);
                order.plain(plain.data(), luma.data(), cb.data(), cr.data(), width, height, width, blocksAcross,
                            width * 4, YuvToRgbTable.data(), 1, false, false);
                const auto mismatch = std::mismatch(fast.begin(), fast.end(), plain.begin());
                if (mismatch.first != fast.end()) {
                    const auto at = static_cast<std::size_t>(mismatch.first - fast.begin());
                    const std::size_t block = at / static_cast<std::size_t>(width) / 2 * blocksAcross +
                                              at % static_cast<std::size_t>(width) / 2;
                    ADD_FAILURE() << order.name << " rows of " << width << " Y " << int(luma[at]) << " Cb "
                                  << int(cb[block]) << " Cr " << value << ": " << std::hex << *mismatch.first
                                  << " against " << *mismatch.second;
                    return;
                }
            }
        }
    }
}

// Random planes of odd and even sizes with padded strides and pitches, the
// edges replicated or not: both paths write the same bytes, and only those.
TEST(YuvConverter, FastPathMatchesThePlainPathOnRandomPlanes)
{
    std::mt19937 random(11);
    for (int round = 0; round < 400; ++round) {
        const int width = 1 + static_cast<int>(random() % 90), height = 1 + static_cast<int>(random() % 9);
        const int lumaStride = width + static_cast<int>(random() % 20);
        const int chromaStride = (width + 1) / 2 + static_cast<int>(random() % 12);
        const int pitch = (width + 1 + static_cast<int>(random() % 4)) * 4;
        const bool extraColumn = random() % 2 != 0, extraRow = random() % 2 != 0;
        std::vector<std::uint8_t> luma(static_cast<std::size_t>(lumaStride * height));
        std::vector<std::uint8_t> cb(static_cast<std::size_t>(chromaStride * ((height + 1) / 2))), cr(cb.size());
        for (auto* plane : {&luma, &cb, &cr})
            for (auto& sample : *plane)
                sample = static_cast<std::uint8_t>(random());
        for (const auto& order : kOrders) {
            SCOPED_TRACE(testing::Message() << order.name << " " << width << "x" << height << " strides "
                                            << lumaStride << "/" << chromaStride << " pitch " << pitch << " column "
                                            << extraColumn << " row " << extraRow);
            std::vector<std::uint8_t> fast(static_cast<std::size_t>(pitch * (height + 2)), 0xCD), plain(fast);
            order.fast(fast.data(), luma.data(), cb.data(), cr.data(), width, height, lumaStride, chromaStride, pitch,
                       YuvToRgbTable.data(), 1, extraColumn, extraRow);
            order.plain(plain.data(), luma.data(), cb.data(), cr.data(), width, height, lumaStride, chromaStride,
                        pitch, YuvToRgbTable.data(), 1, extraColumn, extraRow);
            ASSERT_EQ(fast, plain);
        }
    }
}

TEST(YuvConverter, TableEntriesCarryTheExtremeContributions)
{
    // Cb and Cr of 128 add nothing but their biases; luma 16 adds only the green bias.
    EXPECT_EQ(YuvToRgbTable[16], 1024u << 21);
    EXPECT_EQ(YuvToRgbTable[256 + 128], 512u);
    EXPECT_EQ(YuvToRgbTable[512 + 128], 512u << 11);
    // Blue of Cb 0 and 255, red of Cr 0 and 255, biased by 512.
    EXPECT_EQ(YuvToRgbTable[256 + 0] & 0x7FF, 512u - 253);
    EXPECT_EQ(YuvToRgbTable[256 + 255] & 0x7FF, 512u + 251);
    EXPECT_EQ((YuvToRgbTable[512 + 0] >> 11) & 0x3FF, 512u - 204);
    EXPECT_EQ((YuvToRgbTable[512 + 255] >> 11) & 0x3FF, 512u + 203);
}

} // namespace
} // namespace Kelvo
