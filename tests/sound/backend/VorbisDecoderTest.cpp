#include "sound/backend/VorbisDecoder.h"

#include "core/base/Log.h"
#include "sound/backend/DSSoundBuffer.h"
#include "tests/support/AudioFixtures.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

// A chained file (Vorbis streams one after the other) of one format streams
// as the sound buffer streams it, a new decoder seeking to each piece: the
// pieces join up to exactly what one read from the start gives.
TEST(VorbisDecoder, PiecesOfAChainedFileReadAfterSeeksJoinUpExactly)
{
    const std::vector<uint8_t> ogg = Kelvo::Test::TestDataBytes("outside-bytes/vorbis_chained_same_format.ogg");
    cVorbisDecoder whole;
    ASSERT_TRUE(whole.Open(MemoryFile(ogg)));
    ASSERT_EQ(2 * 88200u * 4, whole.GetLength()) << "two links of two seconds";
    const std::vector<uint8_t> pcm = DecodeAll(whole);
    for (const uint32_t piece : {1000u * 4, 4410u * 4, 7777u * 4, cDSSoundBuffer::kHalfBytes}) {
        SCOPED_TRACE(piece);
        for (uint32_t at = 0; at < pcm.size(); at += piece) {
            cVorbisDecoder decoder;
            ASSERT_TRUE(decoder.Open(MemoryFile(ogg)));
            ASSERT_TRUE(decoder.Seek(at)) << at;
            const uint32_t count = std::min<uint32_t>(piece, static_cast<uint32_t>(pcm.size()) - at);
            std::vector<uint8_t> out(count);
            uint32_t delivered = 0;
            decoder.Read(out.data(), count, delivered);
            ASSERT_EQ(count, delivered) << at;
            ASSERT_TRUE(std::equal(out.begin(), out.end(), pcm.begin() + at)) << "the piece at byte " << at;
        }
    }
}

// A chain whose links differ in format cannot be announced with one: the
// file is refused, with a line in the log.
TEST(VorbisDecoder, AChainOfLinksInDifferentFormatsIsRefused)
{
    std::vector<std::string> lines;
    SetLogSink([&lines](const std::string& line) { lines.push_back(line); });
    cVorbisDecoder decoder;
    EXPECT_FALSE(decoder.Open(
        MemoryFile(Kelvo::Test::TestDataBytes("outside-bytes/vorbis_chained_mono_then_stereo.ogg"), "two.ogg")));
    SetLogSink({});
    EXPECT_EQ(0u, decoder.GetLength());
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("two.ogg: link 1 has another format (2 channels, 44100 Hz)")) << lines[0];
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
