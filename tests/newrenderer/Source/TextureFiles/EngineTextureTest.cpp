#include "newrenderer/Source/TextureFiles/EngineTexture.h"

#include "core/base/Compression.h"
#include "core/filesystem/MemoryStream.h"
#include "tests/newrenderer/Source/TextureFiles/TextureFileBuilders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Kelvo::Test {
namespace {

std::uint32_t Word(const Bytes& bytes, std::size_t offset)
{
    return LoadLittleEndian<std::uint32_t>(bytes.data() + offset);
}

std::uint16_t Half(const Bytes& bytes, std::size_t offset)
{
    return LoadLittleEndian<std::uint16_t>(bytes.data() + offset);
}

Bytes Convert(const Bytes& file, bool compress)
{
    Bytes out;
    EXPECT_TRUE(ConvertTextureStream(View(file), compress, out));
    return out;
}

TEST(EngineTexture, ADxt5DdsBecomesOneUncompressedLevel)
{
    const Bytes dds = MakeDds({});
    const Bytes kvtf = Convert(dds, false);
    ASSERT_EQ(kvtf.size(), 28u + 8 + 32768);
    EXPECT_EQ(Bytes(kvtf.begin(), kvtf.begin() + 4), (Bytes{'K', 'V', 'T', 'F'}));
    EXPECT_EQ(Word(kvtf, 4), 0x00010001u);
    EXPECT_EQ(Word(kvtf, 8), 32804u);
    EXPECT_EQ(Word(kvtf, 12), 28u);
    EXPECT_EQ(Half(kvtf, 16), 256);
    EXPECT_EQ(Half(kvtf, 18), 128);
    EXPECT_EQ(kvtf[20], 0);
    EXPECT_EQ(kvtf[21], 2);
    EXPECT_EQ(kvtf[22], 1);
    EXPECT_EQ(kvtf[23], 0);
    EXPECT_EQ(Bytes(kvtf.begin() + 24, kvtf.begin() + 28), (Bytes{'D', 'X', 'T', '5'}));
    EXPECT_EQ(Word(kvtf, 28), 32768u);
    EXPECT_EQ(Word(kvtf, 32), 32768u);
    EXPECT_EQ(Bytes(kvtf.begin() + 36, kvtf.end()), Bytes(dds.begin() + 128, dds.end()));
}

TEST(EngineTexture, ACompressedLevelIsOneLz4BlockOfTheDdsLevel)
{
    const Bytes dds = MakeDds({});
    const Bytes kvtf = Convert(dds, true);
    ASSERT_GT(kvtf.size(), 36u);
    EXPECT_EQ(kvtf[20], 1);
    const std::uint32_t stored = Word(kvtf, 28);
    EXPECT_EQ(Word(kvtf, 32), 32768u);
    EXPECT_EQ(Word(kvtf, 8), kvtf.size());
    EXPECT_EQ(kvtf.size(), 36u + stored);
    EXPECT_LT(stored, 32768u) << "the pattern compresses";
    Bytes level(32768);
    EXPECT_EQ(DecompressBlock(kvtf.data() + 36, static_cast<int>(stored), level.data(), 32768),
              static_cast<int>(stored));
    EXPECT_EQ(level, Bytes(dds.begin() + 128, dds.end()));

    // The level reader gives back the same bytes.
    const auto stream = View(kvtf);
    SKvtfHeader header;
    ASSERT_TRUE(ReadKvtfHeader(*stream, header));
    Bytes raw;
    ASSERT_TRUE(ReadKvtfLevel(*stream, header.compression & 1, raw));
    EXPECT_EQ(raw, level);
    EXPECT_EQ(stream->Tell(), kvtf.size());
}

struct DdsCase
{
    const char* name;
    DdsSpec spec;
    const char* format;
    std::size_t levelBytes;
};

class DdsToContainer : public ::testing::TestWithParam<DdsCase> {};

TEST_P(DdsToContainer, TopLevelOnly)
{
    const DdsCase& c = GetParam();
    const Bytes dds = MakeDds(c.spec, c.levelBytes * 2); // room for further levels
    const Bytes kvtf = Convert(dds, false);
    ASSERT_EQ(kvtf.size(), 36 + c.levelBytes);
    EXPECT_EQ(Bytes(kvtf.begin() + 24, kvtf.begin() + 28), Bytes(c.format, c.format + 4));
    EXPECT_EQ(kvtf[22], 1) << "one level";
    EXPECT_EQ(Bytes(kvtf.begin() + 36, kvtf.end()), Bytes(dds.begin() + 128, dds.begin() + 128 + c.levelBytes));
}

DdsSpec Dds(std::uint32_t width, std::uint32_t height, const char* code, std::uint32_t pixelFlags = 4,
            std::uint32_t mipMaps = 0)
{
    DdsSpec spec;
    spec.width = width;
    spec.height = height;
    spec.code = code;
    spec.pixelFlags = pixelFlags;
    spec.mipMapCount = mipMaps;
    if (mipMaps)
        spec.flags |= 0x20000;
    return spec;
}

INSTANTIATE_TEST_SUITE_P(Cases, DdsToContainer,
                         ::testing::Values(DdsCase{"Dxt1FourByFour", Dds(4, 4, "DXT1"), "DXT1", 8},
                                           DdsCase{"Dxt3", Dds(16, 8, "DXT3"), "DXT3", 128},
                                           DdsCase{"Dxt5WithMipMaps", Dds(64, 64, "DXT5", 4, 7), "DXT5", 4096},
                                           DdsCase{"Argb", Dds(8, 2, "", 0x41), "ARGB", 64}),
                         [](const ::testing::TestParamInfo<DdsCase>& info) { return std::string(info.param.name); });

TEST(EngineTexture, APvrKeepsItsFormatCodeWithTheAlphaBit)
{
    PvrSpec spec;
    spec.type = 25;
    spec.bitsPerPixel = 4;
    spec.alphaMask = 1;
    const Bytes pvr = MakePvr(spec, 1024);
    const Bytes withAlpha = Convert(pvr, false);
    ASSERT_EQ(withAlpha.size(), 36u + 1024);
    EXPECT_EQ(withAlpha[21], 3);
    EXPECT_EQ(Word(withAlpha, 24), 0x80000009u);
    EXPECT_EQ(Bytes(withAlpha.begin() + 36, withAlpha.end()), Bytes(pvr.begin() + 52, pvr.end()))
        << "PVRTC data as stored";
    spec.alphaMask = 0;
    EXPECT_EQ(Word(Convert(MakePvr(spec, 1024), false), 24), 9u);
}

TEST(EngineTexture, APkmKeepsItsBlocks)
{
    const Bytes pkm = MakePkm(64, 64);
    const Bytes kvtf = Convert(pkm, false);
    ASSERT_EQ(kvtf.size(), 36u + 2048);
    EXPECT_EQ(kvtf[21], 4);
    EXPECT_EQ(Word(kvtf, 24), 1u);
    EXPECT_EQ(Word(kvtf, 28), 2048u);
    EXPECT_EQ(Bytes(kvtf.begin() + 36, kvtf.end()), Bytes(pkm.begin() + 16, pkm.end()));
    const Bytes packed = Convert(pkm, true);
    EXPECT_EQ(Word(packed, 32), 2048u);
}

TEST(EngineTexture, AnUnknownFileFailsEveryWriterAndLeavesTheStreamAtItsStart)
{
    for (const DdsSpec& spec : {Dds(16, 16, "DXT2"), Dds(16, 16, "", 0x41)}) {
        DdsSpec changed = spec;
        changed.masks[0] = 0xFF; // blue and red exchanged
        changed.masks[2] = 0xFF0000;
        const Bytes dds = MakeDds(changed, 1024);
        const auto stream = View(dds);
        Bytes out = {1, 2, 3};
        EXPECT_FALSE(ConvertTextureStream(stream, false, out));
        EXPECT_EQ(stream->Tell(), 0u);
        EXPECT_EQ(out, (Bytes{1, 2, 3})) << "the output is left alone";
        EXPECT_FALSE(ConvertDdsToEngineTexture(View(dds), true, out));
        EXPECT_FALSE(ConvertPvrToEngineTexture(View(dds), true, out));
        EXPECT_FALSE(ConvertEtcToEngineTexture(View(dds), true, out));
    }
}

TEST(EngineTexture, ConvertingAnEngineStreamWorksFromItsPosition)
{
    Bytes file = {9, 9, 9};
    const Bytes pkm = MakePkm(8, 8);
    file.insert(file.end(), pkm.begin(), pkm.end());
    auto reader = std::make_shared<CMemoryStreamReader>(file.data(), static_cast<std::uint32_t>(file.size()));
    reader->Seek(3);
    Bytes out;
    ASSERT_TRUE(ConvertTexture(reader, false, out));
    EXPECT_EQ(out.size(), 36u + 32);
    EXPECT_FALSE(ConvertTexture(nullptr, false, out));
}

TEST(EngineTexture, LyingAndTruncatedSourcesFail)
{
    Bytes out;
    DdsSpec big = Dds(4096, 4096, "DXT5");
    EXPECT_FALSE(ConvertTextureStream(View(MakeDds(big, 1024)), false, out)) << "level past the end";
    EXPECT_FALSE(ConvertTextureStream(View(MakeDds(Dds(0x10000, 4, "DXT1"), 0x10000 * 2)), false, out))
        << "wider than the container holds";
    const Bytes dds = MakeDds({});
    for (std::size_t size : {0, 100, 127, 128, 1000}) {
        const Bytes cut(dds.begin(), dds.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_FALSE(ConvertTextureStream(View(cut), true, out)) << size;
    }
}

TEST(EngineTexture, TheProbeChecksTheTotalSizeAndKind)
{
    const Bytes kvtf = Convert(MakeDds({}), true);
    const auto stream = View(kvtf);
    stream->Seek(0);
    std::uint32_t width = 0, height = 0;
    ASSERT_TRUE(ProbeKvtfHeader(stream, width, height));
    EXPECT_EQ(width, 256u);
    EXPECT_EQ(height, 128u);
    EXPECT_EQ(stream->Tell(), 0u);

    for (const int delta : {-1, 1}) {
        Bytes off = kvtf;
        StoreLittleEndian(static_cast<std::uint32_t>(off.size() + delta), off.data() + 8);
        EXPECT_FALSE(ProbeKvtfHeader(View(off), width, height)) << delta;
    }
    for (const std::uint8_t kind : {0, 5, 255}) {
        Bytes other = kvtf;
        other[21] = kind;
        EXPECT_FALSE(ProbeKvtfHeader(View(other), width, height)) << int(kind);
    }
    Bytes smallHeader = kvtf;
    StoreLittleEndian(27u, smallHeader.data() + 12);
    EXPECT_FALSE(ProbeKvtfHeader(View(smallHeader), width, height));
    Bytes pixels = kvtf;
    pixels[21] = 1;
    std::memcpy(pixels.data(), "ABCD", 4);
    EXPECT_TRUE(ProbeKvtfHeader(View(pixels), width, height)) << "magic and kind 1 are the loader's business";
    EXPECT_FALSE(ProbeKvtfHeader(View(Bytes(kvtf.begin(), kvtf.begin() + 27)), width, height));
    EXPECT_FALSE(ProbeKvtfHeader(nullptr, width, height));
}

TEST(EngineTexture, LevelRecordsThatLieAreRefused)
{
    const Bytes plain = Convert(MakePkm(8, 8), false);
    const Bytes packed = Convert(MakePkm(64, 64), true);
    const auto level = [](Bytes bytes, bool compressed, std::uint32_t stored, std::uint32_t raw) {
        StoreLittleEndian(stored, bytes.data() + 28);
        StoreLittleEndian(raw, bytes.data() + 32);
        CGfxStream stream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        stream.Seek(28);
        Bytes out;
        return ReadKvtfLevel(stream, compressed, out);
    };
    const std::uint32_t packedSize = Word(packed, 28);
    EXPECT_TRUE(level(plain, false, 32, 32));
    EXPECT_FALSE(level(plain, false, 33, 33)) << "past the end";
    EXPECT_FALSE(level(plain, false, 32, 31)) << "raw size differs from stored";
    EXPECT_TRUE(level(packed, true, packedSize, 2048));
    EXPECT_FALSE(level(packed, true, packedSize, 2047)) << "block decodes to more";
    EXPECT_FALSE(level(packed, true, packedSize, 2049)) << "block decodes to less";
    EXPECT_FALSE(level(packed, true, packedSize - 1, 2048)) << "block cut short";
    EXPECT_FALSE(level(packed, true, packedSize, 0xFFFFFFF0)) << "huge raw size";
    EXPECT_FALSE(level(packed, true, 0xFFFFFFF0, 2048)) << "huge stored size";
}

// Only an LZ4 block has the block routines' bound; a level stored as is
// only has to leave the container's 32-bit total size room for it.
TEST(EngineTexture, OnlyACompressedLevelHasTheBlockBound)
{
    struct SCase
    {
        std::uint64_t size;
        bool compress;
        bool fits;
    };
    constexpr std::uint64_t kTotalRoom = 0xFFFFFFFFull - kKvtfHeaderSize - kKvtfLevelHeaderSize;
    const SCase cases[] = {
        {0, true, true},
        {0x0FFFFFFE, true, true},
        {0x0FFFFFFF, true, false},
        {0x0FFFFFFF, false, true},
        {0x40000000, false, true},
        {kTotalRoom, false, true},
        {kTotalRoom + 1, false, false},
        {0x100000000ull, false, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + (c.compress ? " compressed" : " plain"));
        EXPECT_EQ(KvtfLevelFits(c.size, c.compress), c.fits);
    }
}

} // namespace
} // namespace Kelvo::Test
