#include "sound/backend/VorbisDecoder.h"
#include "sound/backend/WaveDecoder.h"
#include "tests/support/AudioFixtures.h"
#include "tests/sound/backend/RefusedFile.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

using Kelvo::Test::MemoryFile;
using Kelvo::Test::SWaveLayout;
using Kelvo::Test::WaveFile;

std::vector<uint8_t> Ramp(size_t count)
{
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    return bytes;
}

TEST(WaveDecoder, ReadsTheLayoutsItMeets)
{
    const struct
    {
        const char* name;
        SWaveLayout layout;
    } cases[] = {
        {"plain", {}},
        {"LIST before fmt and before data", {.listBeforeFormat = true, .listBeforeData = true}},
        {"18-byte fmt", {.channels = 1, .rate = 44100, .formatExtra = 2}},
        {"40-byte fmt", {.channels = 1, .rate = 8000, .bits = 8, .formatExtra = 24, .listBeforeData = true}},
        // Odd-sized chunks are followed by a pad byte; files that leave it
        // out read too.
        {"odd LIST before data, padded", {.listBeforeData = true, .oddList = true, .padOddChunks = true}},
        {"odd LISTs before fmt and data, padded",
         {.listBeforeFormat = true, .listBeforeData = true, .oddList = true, .padOddChunks = true}},
        {"odd LIST before data, unpadded", {.listBeforeData = true, .oddList = true}},
        {"17-byte fmt, padded", {.formatExtra = 1, .padOddChunks = true}},
        {"17-byte fmt, unpadded", {.formatExtra = 1}},
    };
    const std::vector<uint8_t> data = Ramp(400);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = MemoryFile(WaveFile(c.layout, data));
        cWaveDecoder decoder;
        EXPECT_TRUE(decoder.CanDecode(file));
        EXPECT_EQ(0, file->Tell());
        ASSERT_TRUE(decoder.Open(file));
        const SWaveFormat* format = decoder.GetFormat();
        EXPECT_EQ(1, format->formatTag);
        EXPECT_EQ(c.layout.channels, format->channels);
        EXPECT_EQ(c.layout.rate, format->samplesPerSec);
        EXPECT_EQ(c.layout.channels * c.layout.bits / 8, format->blockAlign);
        EXPECT_EQ(c.layout.rate * format->blockAlign, format->avgBytesPerSec);
        EXPECT_EQ(c.layout.bits, format->bitsPerSample);
        EXPECT_EQ(0, format->extraSize);
        EXPECT_EQ(400u, decoder.GetLength());
        EXPECT_STREQ("Wave Decoder", decoder.GetName());

        std::vector<uint8_t> out(500, 0xEE);
        uint32_t delivered = 0;
        EXPECT_TRUE(decoder.Read(out.data(), 500, delivered));
        EXPECT_EQ(400u, delivered);
        EXPECT_EQ(data, std::vector<uint8_t>(out.begin(), out.begin() + 400));
        EXPECT_EQ(0xEE, out[400]);
    }
}

TEST(WaveDecoder, RefusesWhatIsNotPcmWave)
{
    const std::vector<uint8_t> data = Ramp(64);
    std::vector<uint8_t> noWave = WaveFile({}, data);
    noWave[8] = 'X';
    std::vector<uint8_t> noRiff = WaveFile({}, data);
    noRiff[0] = 'X';
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"floating point", WaveFile({.formatTag = 3, .bits = 32}, data)},
        {"extensible", WaveFile({.formatTag = 0xFFFE, .formatExtra = 24}, data)},
        {"no data chunk", WaveFile({.withData = false}, {})},
        {"not WAVE", noWave},
        {"not RIFF", noRiff},
        {"no channels", WaveFile({.channels = 0}, data)},
        {"header only", {noRiff.begin(), noRiff.begin() + 6}},
        {"empty", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cWaveDecoder decoder;
        Kelvo::Test::ExpectRefused(decoder, c.bytes, false);
    }
}

TEST(WaveDecoder, GivesUpAfterItsChunkBudget)
{
    // 200 small chunks before "fmt " fit its budget of 256 headers; 300 do not.
    for (int chunks : {200, 300}) {
        SCOPED_TRACE(chunks);
        Kelvo::Test::CBytes body;
        body.Text("WAVE");
        for (int i = 0; i < chunks; ++i)
            body.Text("junk").Le32(2).Le16(0);
        const std::vector<uint8_t> plain = WaveFile({}, Ramp(8));
        body.Append({plain.begin() + 12, plain.end()});
        const auto riffSize = static_cast<uint32_t>(body.Bytes().size());
        const std::vector<uint8_t> bytes =
            Kelvo::Test::CBytes().Text("RIFF").Le32(riffSize).Append(body.Bytes()).Bytes();
        cWaveDecoder decoder;
        EXPECT_EQ(chunks < 256, decoder.CanDecode(MemoryFile(bytes)));
    }
}

TEST(WaveDecoder, SeekSetsTheStartOfTheNextRead)
{
    const std::vector<uint8_t> data = Ramp(100);
    const auto file = MemoryFile(WaveFile({}, data));
    cWaveDecoder decoder;
    ASSERT_TRUE(decoder.Open(file));
    EXPECT_FALSE(decoder.Seek(100));
    ASSERT_TRUE(decoder.Seek(40));
    std::vector<uint8_t> out(100);
    uint32_t delivered = 0;
    EXPECT_TRUE(decoder.Read(out.data(), 100, delivered));
    EXPECT_EQ(60u, delivered);
    EXPECT_EQ(std::vector<uint8_t>(data.begin() + 40, data.end()), std::vector<uint8_t>(out.begin(), out.begin() + 60));

    decoder.Close();
    EXPECT_EQ(0u, decoder.GetLength());
    EXPECT_FALSE(decoder.Read(out.data(), 1, delivered));
    EXPECT_FALSE(decoder.Seek(0));
}

TEST(WaveDecoder, AShortFileDeliversWhatItHas)
{
    std::vector<uint8_t> bytes = WaveFile({}, Ramp(100));
    bytes.erase(bytes.end() - 30, bytes.end());
    cWaveDecoder decoder;
    ASSERT_TRUE(decoder.Open(MemoryFile(bytes)));
    EXPECT_EQ(100u, decoder.GetLength());
    std::vector<uint8_t> out(100);
    uint32_t delivered = 0;
    EXPECT_TRUE(decoder.Read(out.data(), 100, delivered));
    EXPECT_EQ(70u, delivered);
}

TEST(WaveDecoder, VorbisIsTheOtherDecodersFile)
{
    const std::vector<uint8_t> ogg = Kelvo::Test::VorbisFile(1, 22050, 3000);
    ASSERT_FALSE(ogg.empty());
    const auto file = MemoryFile(ogg);
    ASSERT_EQ(1, file->SeekSet(5));
    cWaveDecoder wave;
    EXPECT_FALSE(wave.CanDecode(file));
    EXPECT_EQ(5, file->Tell());
    file->SeekSet(0);
    cVorbisDecoder vorbis;
    EXPECT_TRUE(vorbis.CanDecode(file));
    EXPECT_EQ(0, file->Tell());
    EXPECT_FALSE(vorbis.CanDecode(MemoryFile(WaveFile({}, Ramp(100)))));
}

} // namespace
} // namespace Kelvo
