#include "newrenderer/Source/TextureFiles/DdsHeader.h"
#include "newrenderer/Source/TextureFiles/TextureSource.h"

#include "tests/newrenderer/Source/TextureFiles/TextureFileBuilders.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

bool Probe(const Bytes& file, bool mipLevels, SDdsProbe& probe)
{
    CGfxStream stream(file.data(), static_cast<std::uint32_t>(file.size()));
    return ProbeDdsBlockStream(stream, mipLevels, probe);
}

TEST(DdsHeader, LevelSizesCountPartialBlocksWhole)
{
    const SDdsFormat dxt1{FourCC("DXT1"), 8, 3};
    const SDdsFormat dxt5{FourCC("DXT5"), 16, 7};
    const SDdsFormat argb{FourCC("ARGB"), 0, 0};
    EXPECT_EQ(GetDdsLevelSize(dxt1, 4, 4), 8u);
    EXPECT_EQ(GetDdsLevelSize(dxt1, 2, 2), 8u);
    EXPECT_EQ(GetDdsLevelSize(dxt1, 1, 1), 8u);
    EXPECT_EQ(GetDdsLevelSize(dxt1, 6, 6), 32u);
    EXPECT_EQ(GetDdsLevelSize(dxt5, 256, 128), 32768u);
    EXPECT_EQ(GetDdsLevelSize(argb, 3, 5), 60u);
    // 256 x 128, 128 x 64, ... down to 1 x 1: nine levels.
    EXPECT_EQ(GetDdsChainSize(dxt1, 256, 128, 9), 16384u + 4096 + 1024 + 256 + 64 + 16 + 8 + 8 + 8);
    EXPECT_EQ(GetDdsChainSize(dxt1, 0xFFFFFFFF, 0xFFFFFFFF, 32), kBeyondAnyStream) << "saturates, never wraps";
}

TEST(DdsHeader, TheMipMapCountCountsTheTopLevel)
{
    SDdsHeader header;
    header.width = 256;
    header.height = 128;
    header.mipMapCount = 9;
    EXPECT_EQ(GetDdsLevelCount(header, true), 1u) << "without the flag the count is not read";
    header.flags = DDSD_MIPMAPCOUNT;
    EXPECT_EQ(GetDdsLevelCount(header, true), 9u);
    EXPECT_EQ(GetDdsLevelCount(header, false), 1u);
    header.mipMapCount = 10;
    EXPECT_EQ(GetDdsLevelCount(header, true), 0u) << "more levels than the chain has";
    header.mipMapCount = 0;
    EXPECT_EQ(GetDdsLevelCount(header, true), 1u);
}

TEST(DdsHeader, FormatsAndTheirCodes)
{
    const auto format = [](const DdsSpec& spec, SDdsFormat& out) {
        const Bytes file = MakeDds(spec, 0);
        CGfxStream stream(file.data(), static_cast<std::uint32_t>(file.size()));
        SDdsHeader header;
        return ReadDdsHeader(stream, header) && GetDdsFormat(header, out);
    };
    SDdsFormat out;
    DdsSpec spec;
    ASSERT_TRUE(format(spec, out));
    EXPECT_EQ(out.blockBytes, 16u);
    EXPECT_EQ(out.textureFormat, 7u);
    spec.code = "DXT1";
    ASSERT_TRUE(format(spec, out));
    EXPECT_EQ(out.blockBytes, 8u);
    EXPECT_EQ(out.textureFormat, 3u);
    spec.code = "DXT3";
    ASSERT_TRUE(format(spec, out));
    EXPECT_EQ(out.textureFormat, 5u);
    spec.code = "DXT4";
    EXPECT_FALSE(format(spec, out));
    spec.code = "DXT5";
    spec.caps = 0x8;
    EXPECT_FALSE(format(spec, out)) << "no texture capability";

    DdsSpec argb;
    argb.pixelFlags = 0x41;
    ASSERT_TRUE(format(argb, out));
    EXPECT_EQ(out.fourCC, FourCC("ARGB"));
    EXPECT_FALSE(IsDdsBlockFormat(out));
    argb.pixelFlags = 0x40;
    EXPECT_FALSE(format(argb, out)) << "no alpha flag";
    argb.pixelFlags = 0x41;
    argb.masks[3] = 0;
    EXPECT_FALSE(format(argb, out)) << "other masks";
    argb.pixelFlags = 0x45;
    EXPECT_FALSE(format(argb, out));
}

TEST(DdsHeader, ReadRefusesShortOrForeignHeaders)
{
    Bytes file = MakeDds({});
    SDdsHeader header;
    CGfxStream cut(file.data(), 127);
    EXPECT_FALSE(ReadDdsHeader(cut, header));
    file[4] = 123;
    CGfxStream size(file.data(), static_cast<std::uint32_t>(file.size()));
    EXPECT_FALSE(ReadDdsHeader(size, header));
    file[4] = 124;
    file[0] = 'X';
    CGfxStream magic(file.data(), static_cast<std::uint32_t>(file.size()));
    EXPECT_FALSE(ReadDdsHeader(magic, header));
}

TEST(DdsHeader, ProbeSumsTheLevelsItIsAskedFor)
{
    DdsSpec spec;
    spec.code = "DXT1";
    spec.width = 64;
    spec.height = 32;
    spec.flags |= DDSD_MIPMAPCOUNT;
    spec.mipMapCount = 3;
    const Bytes file = MakeDds(spec, 1024 + 256 + 64);
    SDdsProbe probe;
    ASSERT_TRUE(Probe(file, true, probe));
    EXPECT_EQ(probe.levels, 3u);
    EXPECT_EQ(probe.dataSize, 1024u + 256 + 64);
    EXPECT_EQ(probe.width, 64u);
    EXPECT_EQ(probe.height, 32u);
    EXPECT_TRUE(probe.statesSize);
    ASSERT_TRUE(Probe(file, false, probe));
    EXPECT_EQ(probe.dataSize, 1024u);
    EXPECT_FALSE(Probe(Bytes(file.begin(), file.end() - 1), true, probe)) << "the last level passes the end";
}

TEST(DdsHeader, ProbeComparesTheStatedSize)
{
    SDdsProbe probe;
    DdsSpec spec;
    spec.pitchOrLinearSize = 32768 + 16;
    EXPECT_FALSE(Probe(MakeDds(spec, 32768), false, probe)) << "a linear size that disagrees";
    spec.flags = 0x1007 | DDSD_PITCH;
    spec.pitchOrLinearSize = 1024; // 64 blocks of 16 bytes a row, 32 rows
    EXPECT_TRUE(Probe(MakeDds(spec, 32768), false, probe)) << "a row pitch";
    spec.pitchOrLinearSize = 1000;
    EXPECT_FALSE(Probe(MakeDds(spec, 32768), false, probe));
    Bytes unstated = MakeDds({}, 32768);
    StoreLittleEndian(0u, unstated.data() + 20);
    ASSERT_TRUE(Probe(unstated, false, probe));
    EXPECT_FALSE(probe.statesSize);
    DdsSpec argb;
    argb.pixelFlags = 0x41;
    EXPECT_FALSE(Probe(MakeDds(argb), false, probe)) << "only block formats";
    DdsSpec huge;
    huge.flags |= DDSD_MIPMAPCOUNT;
    huge.mipMapCount = 0xFFFFFFFF;
    EXPECT_FALSE(Probe(MakeDds(huge), true, probe));
}

} // namespace
} // namespace Kelvo::Test
