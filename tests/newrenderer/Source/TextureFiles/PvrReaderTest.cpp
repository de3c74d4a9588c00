#include "newrenderer/Source/TextureFiles/PvrReader.h"

#include "tests/support/GfxFilesCore.h"
#include "tests/newrenderer/Source/TextureFiles/TextureFileBuilders.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

struct PvrRead
{
    bool ok = false;
    std::uint32_t width = 0, height = 0, format = 0;
    bool hasAlpha = false;
    Bytes data;
};

PvrRead ReadPvrBytes(const Bytes& file, bool decode = false)
{
    PvrRead r;
    r.ok = ReadPvr(View(file), r.width, r.height, r.format, r.hasAlpha, r.data, decode);
    return r;
}

TEST(PvrReader, ReadsThe32BitTopLevelFromWhereTheHeaderEnds)
{
    const Bytes file = MakePvr({}, 8192);
    const PvrRead r = ReadPvrBytes(file);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.width, 64u);
    EXPECT_EQ(r.height, 32u);
    EXPECT_EQ(r.format, 2u);
    EXPECT_FALSE(r.hasAlpha);
    ASSERT_EQ(r.data.size(), 8192u);
    EXPECT_EQ(r.data, Bytes(file.begin() + 52, file.end()));
}

TEST(PvrReader, TheShortHeaderPutsTheDataAt44)
{
    PvrSpec spec;
    spec.headerSize = 44;
    spec.alphaMask = 0xFF000000;
    const Bytes file = MakePvr(spec, 8192);
    const PvrRead r = ReadPvrBytes(file);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.hasAlpha);
    EXPECT_EQ(r.data, Bytes(file.begin() + 44, file.end()));
}

struct HeaderCase
{
    const char* name;
    PvrSpec spec;
    bool accepted;
};

class PvrHeaderRules : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(PvrHeaderRules, AcceptOrRefuse)
{
    const HeaderCase& c = GetParam();
    const Bytes file = MakePvr(c.spec, 1 << 16);
    EXPECT_EQ(ReadPvrBytes(file).ok, c.accepted);
    std::uint32_t width = 0, height = 0;
    const auto stream = View(file);
    EXPECT_EQ(ProbePvrHeader(stream, width, height), c.accepted);
    EXPECT_EQ(stream->Tell(), 0u) << "the probe keeps the position";
    if (c.accepted) {
        EXPECT_EQ(width, c.spec.width);
        EXPECT_EQ(height, c.spec.height);
    }
}

PvrSpec With(void (*change)(PvrSpec&))
{
    PvrSpec spec;
    change(spec);
    return spec;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PvrHeaderRules,
    ::testing::Values(
        HeaderCase{"Plain", {}, true},
        HeaderCase{"TwoSurfaces", With([](PvrSpec& s) { s.surfaces = 2; }), false},
        HeaderCase{"SixFacesNoSurfaceCount", With([](PvrSpec& s) { s.surfaces = 0, s.extraFlags = 0x1000; }), false},
        HeaderCase{"SixFacesOneSurface", With([](PvrSpec& s) { s.extraFlags = 0x1000; }), true},
        HeaderCase{"SixFacesShortHeader", With([](PvrSpec& s) { s.headerSize = 44, s.extraFlags = 0x1000; }), false},
        HeaderCase{"NoSurfaceCount", With([](PvrSpec& s) { s.surfaces = 0; }), true},
        HeaderCase{"TwiddledRgba", With([](PvrSpec& s) { s.extraFlags = 0x200; }), false},
        HeaderCase{"TwiddledPvrtc4",
                   With([](PvrSpec& s) { s.type = 25, s.bitsPerPixel = 4, s.extraFlags = 0x200; }), true},
        HeaderCase{"TwiddledPvrtc2",
                   With([](PvrSpec& s) { s.type = 24, s.bitsPerPixel = 2, s.extraFlags = 0x200; }), true},
        HeaderCase{"Pvrtc4WithWrongBitCount", With([](PvrSpec& s) { s.type = 25, s.bitsPerPixel = 1; }), false},
        HeaderCase{"TypeBelowRange", With([](PvrSpec& s) { s.type = 15; }), false},
        HeaderCase{"TypeAboveRange", With([](PvrSpec& s) { s.type = 26; }), false},
        HeaderCase{"HeaderSize48", With([](PvrSpec& s) { s.headerSize = 48; }), false},
        HeaderCase{"LyingSize", With([](PvrSpec& s) { s.width = 4096, s.height = 4096; }), false},
        HeaderCase{"HugeSize", With([](PvrSpec& s) { s.width = 0xFFFFFFFF, s.height = 0xFFFFFFFF; }), false}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

struct TypeCase
{
    std::uint32_t type;
    std::uint32_t bitsPerPixel;
    std::uint32_t width, height;
    std::size_t bytes;
};

class PvrTypes : public ::testing::TestWithParam<TypeCase> {};

TEST_P(PvrTypes, FormatCodeAndDataSize)
{
    const TypeCase& c = GetParam();
    PvrSpec spec;
    spec.type = c.type;
    spec.bitsPerPixel = c.bitsPerPixel;
    spec.width = c.width;
    spec.height = c.height;
    const PvrRead exact = ReadPvrBytes(MakePvr(spec, c.bytes));
    ASSERT_TRUE(exact.ok);
    EXPECT_EQ(exact.format, c.type - 16);
    EXPECT_EQ(exact.data.size(), c.bytes);
    EXPECT_FALSE(ReadPvrBytes(MakePvr(spec, c.bytes - 1)).ok) << "one byte short of the data is refused";
}

INSTANTIATE_TEST_SUITE_P(Cases, PvrTypes,
                         ::testing::Values(TypeCase{16, 16, 8, 4, 64}, TypeCase{17, 16, 8, 4, 64},
                                           TypeCase{18, 32, 8, 4, 128}, TypeCase{19, 16, 8, 4, 64},
                                           TypeCase{20, 16, 8, 4, 64}, TypeCase{21, 24, 8, 4, 96},
                                           TypeCase{22, 8, 8, 4, 32}, TypeCase{23, 16, 8, 4, 64},
                                           // (8 x 8 x 4) / 8 and (8 x 2 x 16) / 8
                                           TypeCase{25, 4, 4, 4, 32}, TypeCase{24, 2, 8, 8, 32},
                                           TypeCase{25, 4, 64, 32, 1024}, TypeCase{24, 2, 64, 32, 512}));

TEST(PvrReader, DecodedPvrtcIs32BitPixels)
{
    for (const std::uint32_t type : {24u, 25u}) {
        PvrSpec spec;
        spec.type = type;
        spec.bitsPerPixel = type == 24 ? 2 : 4;
        spec.width = 16;
        spec.height = 8;
        const PvrRead r = ReadPvrBytes(MakePvr(spec, type == 24 ? 32 : 64), true);
        ASSERT_TRUE(r.ok) << type;
        EXPECT_EQ(r.format, 2u);
        EXPECT_EQ(r.data.size(), 16u * 8 * 4);
    }
}

TEST(PvrReader, DecodingLeavesUncompressedDataAsStored)
{
    const Bytes file = MakePvr({}, 8192);
    const PvrRead r = ReadPvrBytes(file, true);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.format, 2u);
    EXPECT_EQ(r.data, Bytes(file.begin() + 52, file.end()));
}

TEST(PvrReader, TruncatedHeadersAndMissingStreamsFail)
{
    const Bytes file = MakePvr({}, 8192);
    for (std::size_t size : {0, 3, 4, 43, 51}) {
        const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_FALSE(ReadPvrBytes(cut).ok) << size;
    }
    std::uint32_t w, h, f;
    bool alpha;
    Bytes data;
    EXPECT_FALSE(ReadPvr(nullptr, w, h, f, alpha, data, false));
    EXPECT_FALSE(ProbePvrHeader(nullptr, w, h));
}

TEST(PvrReader, ReadsFilesThroughTheEngineFiles)
{
    GfxFilesCore core;
    core.Put("tex.pvr", MakePvr({}, 8192));
    std::uint32_t w = 0, h = 0, f = 0;
    bool alpha = true;
    Bytes data;
    EXPECT_TRUE(ReadPvrFile("tex.pvr", w, h, f, alpha, data, false));
    EXPECT_EQ(data.size(), 8192u);
    EXPECT_FALSE(ReadPvrFile("missing.pvr", w, h, f, alpha, data, false));
}

} // namespace
} // namespace Kelvo::Test
