// The PNG decoder over Willem van Schaik's PngSuite (testdata/pngsuite): every
// image with a reference bitmap decodes to it, the broken ones fail with
// their codes, and cut or damaged copies end cleanly.
#include "resources/images/PngDecoder.h"
#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace Kelvo {
namespace {

using Bytes = std::vector<uint8_t>;

std::string SuitePath(const std::string& name)
{
    return Kelvo::Test::SourceDir() + "/testdata/pngsuite/" + name;
}

Bytes ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

uint32_t Little32(const Bytes& b, size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// A 32-bit bitmap with bit fields (the suite's references) as red, green,
// blue, alpha rows from the top.
struct SReference
{
    int width = 0;
    int height = 0;
    Bytes rgba;
};

SReference ReadReference(const std::string& path)
{
    const Bytes b = ReadFile(path);
    SReference ref;
    if (b.size() < 70 || b[0] != 'B' || b[1] != 'M')
        return ref;
    const uint32_t offset = Little32(b, 10);
    const int32_t width = static_cast<int32_t>(Little32(b, 18));
    const int32_t height = static_cast<int32_t>(Little32(b, 22));
    if ((b[28] | (b[29] << 8)) != 32 || Little32(b, 30) != 3)
        return ref;
    const uint32_t masks[4] = {Little32(b, 54), Little32(b, 58), Little32(b, 62), Little32(b, 66)};
    const int rows = std::abs(height);
    if (b.size() < offset + static_cast<size_t>(width) * rows * 4)
        return ref;
    ref.width = width;
    ref.height = rows;
    ref.rgba.resize(static_cast<size_t>(width) * rows * 4);
    for (int y = 0; y < rows; ++y) {
        const int sourceRow = height > 0 ? rows - 1 - y : y;
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = Little32(b, offset + (static_cast<size_t>(sourceRow) * width + x) * 4);
            for (int c = 0; c < 4; ++c) {
                const uint32_t mask = masks[c];
                uint8_t value = 255;
                if (mask)
                    value = static_cast<uint8_t>((pixel & mask) >> std::countr_zero(mask));
                ref.rgba[(static_cast<size_t>(y) * width + x) * 4 + c] = value;
            }
        }
    }
    return ref;
}

std::vector<std::string> SuiteImages()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(SuitePath("")))
        if (entry.path().extension() == ".png")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// 16-bit greys whose reference rounds the sample where the decoder keeps
// its high byte.
bool HighByteGrey(const std::string& name)
{
    return (name.size() == 8 && name.compare(0, 3, "bas") == 0 && name.compare(4, 4, "0g16") == 0) ||
           (name.compare(0, 2, "oi") == 0 && name.compare(3, 5, "n0g16") == 0);
}

TEST(PngSuite, EveryImageDecodesToItsReference)
{
    const std::vector<std::string> names = SuiteImages();
    ASSERT_FALSE(names.empty());
    int compared = 0;
    for (const std::string& name : names) {
        if (!std::filesystem::exists(SuitePath(name + ".bmp")))
            continue;
        SCOPED_TRACE(name);
        const SReference ref = ReadReference(SuitePath(name + ".bmp"));
        ASSERT_GT(ref.width, 0);
        const Bytes file = ReadFile(SuitePath(name + ".png"));
        CPngDecoder decoder;
        CPixelBytes out;
        decoder.Decode(file.data(), file.size(), out);
        ASSERT_EQ(decoder.error, 0);
        ASSERT_EQ(decoder.info.width, static_cast<uint32_t>(ref.width));
        ASSERT_EQ(decoder.info.height, static_cast<uint32_t>(ref.height));
        ASSERT_EQ(out.size(), ref.rgba.size());
        const int tolerance = HighByteGrey(name) ? 1 : 0;
        int wrong = 0;
        for (size_t p = 0; p < out.size(); p += 4) {
            // A transparent reference pixel says nothing about its colour.
            const int first = ref.rgba[p + 3] == 0 ? 3 : 0;
            for (int c = first; c < 4; ++c)
                if (std::abs(out[p + c] - ref.rgba[p + c]) > tolerance)
                    ++wrong;
        }
        EXPECT_EQ(wrong, 0);
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

TEST(PngSuite, BrokenFilesFailWithTheirCodes)
{
    struct SCase
    {
        const char* name;
        int error;
    };
    const SCase cases[] = {
        {"xs1n0g01", 28}, {"xs2n0g01", 28}, {"xs4n0g01", 28}, {"xs7n0g01", 28}, {"xcrn0g04", 28},
        {"xlfn0g04", 28}, {"xc1n0g08", 31}, {"xc9n2c08", 31}, {"xd0n2c08", 37}, {"xd3n2c08", 37},
        {"xd9n2c08", 37}, {"xdtn0g01", 53},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = ReadFile(SuitePath(std::string(c.name) + ".png"));
        ASSERT_FALSE(file.empty());
        CPngDecoder decoder;
        CPixelBytes out;
        decoder.Decode(file.data(), file.size(), out);
        EXPECT_EQ(decoder.error, c.error);
        EXPECT_TRUE(out.empty());
    }
}

TEST(PngSuite, WrongChecksumsAreNotLookedAt)
{
    for (const auto& [broken, good] : {std::pair{"xcsn0g01", "basn0g01"}, std::pair{"xhdn0g08", "basn0g08"}}) {
        SCOPED_TRACE(broken);
        const Bytes brokenFile = ReadFile(SuitePath(std::string(broken) + ".png"));
        const Bytes goodFile = ReadFile(SuitePath(std::string(good) + ".png"));
        CPngDecoder first;
        CPngDecoder second;
        CPixelBytes brokenOut;
        CPixelBytes goodOut;
        first.Decode(brokenFile.data(), brokenFile.size(), brokenOut);
        second.Decode(goodFile.data(), goodFile.size(), goodOut);
        EXPECT_EQ(first.error, 0);
        EXPECT_EQ(second.error, 0);
        EXPECT_FALSE(goodOut.empty());
        EXPECT_EQ(brokenOut, goodOut);
    }
}

// Every file cut at many points and with bytes changed: the decoder stops
// with or without an error, and the sanitizers see no stray access.
TEST(PngSuite, CutAndDamagedFilesEndCleanly)
{
    std::mt19937 random(20261214);
    for (const std::string& name : SuiteImages()) {
        SCOPED_TRACE(name);
        const Bytes file = ReadFile(SuitePath(name + ".png"));
        // Cut anywhere before the closing chunk ("IEND", 12 bytes).
        for (size_t cut = 0; cut + 12 < file.size(); cut += 1 + file.size() / 23) {
            const Bytes part(file.begin(), file.begin() + static_cast<ptrdiff_t>(cut));
            CPngDecoder decoder;
            CPixelBytes out;
            decoder.Decode(part.data(), part.size(), out);
            EXPECT_NE(decoder.error, 0) << cut;
        }
        for (int round = 0; round < 12; ++round) {
            Bytes damaged = file;
            const int changes = 1 + round % 4;
            for (int i = 0; i < changes; ++i)
                damaged[33 + random() % (damaged.size() - 33)] ^= static_cast<uint8_t>(1 + random() % 255);
            CPngDecoder decoder;
            CPixelBytes out;
            decoder.Decode(damaged.data(), damaged.size(), out);
            if (decoder.error == 0) {
                EXPECT_EQ(out.size(), static_cast<size_t>(decoder.info.width) * decoder.info.height * 4);
            }
        }
    }
}

} // namespace
} // namespace Kelvo
