#include "sound/backend/VorbisDecoder.h"
#include "tests/support/AudioFixtures.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

using Kelvo::Test::MemoryFile;

std::vector<uint8_t> DecodeAll(cVorbisDecoder& decoder)
{
    std::vector<uint8_t> out(decoder.GetLength());
    uint32_t delivered = 0;
    EXPECT_TRUE(decoder.Read(out.data(), decoder.GetLength(), delivered));
    EXPECT_EQ(decoder.GetLength(), delivered);
    return out;
}

TEST(VorbisDecoder, ReportsSixteenBitPcmOfTheStream)
{
    const struct
    {
        int channels;
        int rate;
        uint16_t blockAlign;
        uint32_t bytesPerSecond;
    } cases[] = {{1, 22050, 2, 44100}, {2, 44100, 4, 176400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channels);
        cVorbisDecoder decoder;
        ASSERT_TRUE(decoder.Open(MemoryFile(Kelvo::Test::VorbisFile(c.channels, c.rate, 5000))));
        const SWaveFormat* format = decoder.GetFormat();
        EXPECT_EQ(1, format->formatTag);
        EXPECT_EQ(c.channels, format->channels);
        EXPECT_EQ(static_cast<uint32_t>(c.rate), format->samplesPerSec);
        EXPECT_EQ(c.blockAlign, format->blockAlign);
        EXPECT_EQ(c.bytesPerSecond, format->avgBytesPerSec);
        EXPECT_EQ(16, format->bitsPerSample);
        EXPECT_EQ(20, format->extraSize);
        EXPECT_EQ(5000u * c.blockAlign, decoder.GetLength());
        EXPECT_STREQ("OGG Vorbis Decoder", decoder.GetName());

        const std::vector<uint8_t> pcm = DecodeAll(decoder);
        int peak = 0;
        for (size_t i = 0; i + 1 < pcm.size(); i += 2)
            peak = std::max(peak, std::abs(static_cast<int16_t>(pcm[i] | pcm[i + 1] << 8)));
        // The tone's amplitude is half of full scale.
        EXPECT_GT(peak, 12000);
        EXPECT_LT(peak, 20000);

        uint8_t more[4];
        uint32_t delivered = 9;
        EXPECT_FALSE(decoder.Read(more, 4, delivered));
        EXPECT_EQ(0u, delivered);
    }
}

TEST(VorbisDecoder, SeekGoesToTheSampleOfTheBytePosition)
{
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        const std::vector<uint8_t> ogg = Kelvo::Test::VorbisFile(channels, 44100, 6000);
        cVorbisDecoder whole;
        ASSERT_TRUE(whole.Open(MemoryFile(ogg)));
        const std::vector<uint8_t> pcm = DecodeAll(whole);

        cVorbisDecoder decoder;
        ASSERT_TRUE(decoder.Open(MemoryFile(ogg)));
        ASSERT_TRUE(decoder.Seek(1000));
        std::vector<uint8_t> out(2000);
        uint32_t delivered = 0;
        ASSERT_TRUE(decoder.Read(out.data(), 2000, delivered));
        EXPECT_EQ(std::vector<uint8_t>(pcm.begin() + 1000, pcm.begin() + 3000), out);
    }
}

TEST(VorbisDecoder, CloseReleasesTheStream)
{
    cVorbisDecoder decoder;
    const auto file = MemoryFile(Kelvo::Test::VorbisFile(2, 44100, 3000));
    ASSERT_TRUE(decoder.Open(file));
    EXPECT_EQ(2, file.use_count());
    decoder.Close();
    EXPECT_EQ(1, file.use_count());
    EXPECT_EQ(0u, decoder.GetLength());
    EXPECT_FALSE(decoder.Seek(0));
    uint8_t byte;
    uint32_t delivered = 0;
    EXPECT_FALSE(decoder.Read(&byte, 1, delivered));
    // Opens again after closing.
    file->SeekSet(0);
    EXPECT_TRUE(decoder.Open(file));
    EXPECT_FALSE(decoder.Open(MemoryFile({1, 2, 3})));
    EXPECT_FALSE(decoder.Open(nullptr));
}

} // namespace
} // namespace Kelvo
