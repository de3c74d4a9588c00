#include "movie/OggDecoder.h"

#include "movie/YuvConverter.h"

#include "tests/support/OggClips.h"
#include "tests/movie/MoviePlayback.h"
#include "tests/movie/TestTexture.h"
#include "tests/support/Vp8Clips.h"
#include "tests/support/GfxFilesCore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace Kelvo {
namespace {

using Kelvo::Test::CTestTexture;
using Kelvo::Test::FrameFromLuma;
using Kelvo::Test::ShownFrame;
using Kelvo::Test::ShownLuma;
using Kelvo::Test::STheoraClip;

// Which bytes of the file belong to pages of the stream with this serial.
std::vector<bool> BytesOfStream(const Kelvo::Test::OggBytes& file, std::uint32_t serial)
{
    std::vector<bool> marks(file.size(), false);
    for (std::size_t at = 0; at + 27 <= file.size();) {
        const std::size_t segments = file[at + 26];
        if (at + 27 + segments > file.size())
            break;
        std::size_t size = 27 + segments;
        for (std::size_t i = 0; i < segments; ++i)
            size += file[at + 27 + i];
        const std::uint32_t pageSerial = file[at + 14] | file[at + 15] << 8 | file[at + 16] << 16 |
                                         static_cast<std::uint32_t>(file[at + 17]) << 24;
        if (pageSerial == serial)
            std::fill_n(marks.begin() + static_cast<std::ptrdiff_t>(at),
                        std::min(size, file.size() - at), true);
        at += size;
    }
    return marks;
}

class OggDecoderTest : public ::testing::Test
{
protected:
    void Put(const std::string& name, const std::vector<Kelvo::Test::SOggPages>& streams)
    {
        core.Put(name, Kelvo::Test::MuxOgg(streams));
    }

    std::shared_ptr<COggDecoder> Loaded(const std::string& name)
    {
        return Kelvo::Test::OpenAndLoad(CreateOggDecoder(), name);
    }

    Kelvo::Test::GfxFilesCore core;
};

TEST_F(OggDecoderTest, AdvanceByZeroAfterLoadDecodesTheFirstFrame)
{
    Put("intro.ogv", {Kelvo::Test::EncodeTheora({})});
    auto decoder = Loaded("intro.ogv");
    EXPECT_EQ(decoder->GetTime(), 0.0f);
    EXPECT_EQ(ShownFrame(*decoder), -1);
    ASSERT_TRUE(decoder->Advance(0.0f, false));
    EXPECT_EQ(ShownFrame(*decoder), 0);
    // The time is the end of the decoded frame.
    EXPECT_FLOAT_EQ(decoder->GetTime(), 0.1f);
}

// The frame kept for a clock value is the first whose end time is at or
// after it; frame k of a 10-per-second clip ends at (k + 1) / 10.
TEST_F(OggDecoderTest, FollowsAClockThatJumpsAheadAndBack)
{
    Put("intro.ogv", {Kelvo::Test::EncodeTheora({})});
    auto decoder = Loaded("intro.ogv");
    Kelvo::Test::ExpectClockSteps(*decoder, {
        {0.0f, true, 0},  {0.1f, true, 0},  {0.15f, true, 1}, {0.05f, false, 1}, {0.75f, true, 7},
        {0.3f, true, 2},  {0.0f, true, 0},  {0.45f, false, 4}, {0.8f, true, 7},  {0.81f, true, -1},
        {0.25f, true, 2},
    });
}

TEST_F(OggDecoderTest, VorbisIsDroppedAndTheoraPlays)
{
    STheoraClip clip;
    clip.serial = 9;
    Put("both.ogv", {Kelvo::Test::EncodeVorbis(3), Kelvo::Test::EncodeTheora(clip)});
    auto decoder = Loaded("both.ogv");
    std::uint32_t width = 0, height = 0;
    ASSERT_TRUE(decoder->GetFrameSize(width, height));
    EXPECT_EQ(width, 48u);
    EXPECT_EQ(height, 32u);
    ASSERT_TRUE(decoder->GetPictureSize(width, height));
    EXPECT_EQ(width, 40u);
    EXPECT_EQ(height, 24u);
    for (int k = 0; k < 8; ++k) {
        ASSERT_TRUE(decoder->Advance(0.1f * static_cast<float>(k + 1), true)) << k;
        EXPECT_EQ(ShownFrame(*decoder), k);
    }
    EXPECT_FALSE(decoder->Advance(0.9f, true));
}

// Serial numbers compare as signed integers.
TEST_F(OggDecoderTest, OfTwoTheoraStreamsTheLowerSerialPlays)
{
    const std::pair<std::int32_t, std::int32_t> cases[] = {{7, 100}, {100, 7}, {-5, 7}, {7, -5}};
    for (const auto& [first, second] : cases) {
        SCOPED_TRACE(testing::Message() << first << " then " << second);
        STheoraClip a, b;
        a.serial = first;
        b.serial = second;
        // The stream of the lower serial shows lumas 100 above the other's.
        (first < second ? a : b).lumaOffset = 100;
        Put("two.ogv", {Kelvo::Test::EncodeTheora(a), Kelvo::Test::EncodeTheora(b)});
        auto decoder = Loaded("two.ogv");
        ASSERT_TRUE(decoder->Advance(0.25f, true));
        EXPECT_EQ(FrameFromLuma(ShownLuma(*decoder) - 100), 2);
    }
}

TEST_F(OggDecoderTest, CloseAndLoadDecodeUpToTheKeptClock)
{
    Put("intro.ogv", {Kelvo::Test::EncodeTheora({})});
    auto decoder = Loaded("intro.ogv");
    ASSERT_TRUE(decoder->Advance(0.35f, true));
    EXPECT_TRUE(decoder->Close());
    EXPECT_EQ(ShownFrame(*decoder), -1);
    EXPECT_FALSE(decoder->Advance(0.0f, false));
    ASSERT_TRUE(decoder->Load());
    ASSERT_TRUE(decoder->Advance(0.0f, false));
    EXPECT_EQ(ShownFrame(*decoder), 3);
    ASSERT_TRUE(decoder->Advance(0.1f, false));
    EXPECT_EQ(ShownFrame(*decoder), 4);
}

TEST_F(OggDecoderTest, RewindStartsAgainFromTheFileStart)
{
    Put("intro.ogv", {Kelvo::Test::EncodeVorbis(2), Kelvo::Test::EncodeTheora({})});
    auto decoder = Loaded("intro.ogv");
    ASSERT_TRUE(decoder->Advance(0.6f, true));
    EXPECT_TRUE(decoder->Rewind());
    EXPECT_EQ(decoder->GetTime(), 0.0f);
    EXPECT_EQ(ShownFrame(*decoder), -1);
    ASSERT_TRUE(decoder->Advance(0.0f, false));
    EXPECT_EQ(ShownFrame(*decoder), 0);
    ASSERT_TRUE(decoder->Advance(0.8f, true));
    EXPECT_EQ(ShownFrame(*decoder), 7);
}

TEST_F(OggDecoderTest, AFileWithoutTheoraLoadsButHasNoPicture)
{
    Put("sound.ogv", {Kelvo::Test::EncodeVorbis(4)});
    auto decoder = Loaded("sound.ogv");
    std::uint32_t width = 0, height = 0;
    EXPECT_FALSE(decoder->GetFrameSize(width, height));
    EXPECT_FALSE(decoder->GetPictureSize(width, height));
    EXPECT_FALSE(decoder->Advance(0.0f, false));
    EXPECT_FALSE(decoder->CopyFrameToTexture(CTestTexture::Make(16, 16)));
    EXPECT_EQ(decoder->GetTime(), 0.0f);
}

TEST_F(OggDecoderTest, TheCopyStartsAtThePictureOrigin)
{
    STheoraClip clip;
    clip.pictureX = 6;
    clip.pictureY = 4;
    clip.width = 36;
    clip.height = 20;
    Put("offset.ogv", {Kelvo::Test::EncodeTheora(clip)});
    auto decoder = Loaded("offset.ogv");
    ASSERT_TRUE(decoder->Advance(0.0f, false));
    std::uint32_t width = 0, height = 0;
    ASSERT_TRUE(decoder->GetFrameSize(width, height));
    auto texture = CTestTexture::Make(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), Kelvo::Test::kFormatYCbCrA);
    ASSERT_TRUE(decoder->CopyFrameToTexture(texture));
    EXPECT_NEAR(texture->Pixel(2, 2)[0], Kelvo::Test::kMarkLuma, 24);
    EXPECT_NEAR(texture->Pixel(3, 3)[0], Kelvo::Test::kMarkLuma, 24);
    EXPECT_EQ(FrameFromLuma(texture->Pixel(8, 6)[0]), 0);
    EXPECT_EQ(FrameFromLuma(texture->Pixel(35, 19)[0]), 0);
    // From the origin only 42 x 28 pixels of the 48 x 32 frame exist: one
    // edge column and row repeat them, and nothing past the frame is read
    // or written.
    EXPECT_EQ(texture->Pixel(42, 5)[0], texture->Pixel(41, 5)[0]);
    EXPECT_EQ(texture->Pixel(43, 5)[0], CTestTexture::kFill);
    EXPECT_EQ(texture->Pixel(5, 28)[0], texture->Pixel(5, 27)[0]);
    EXPECT_EQ(texture->Pixel(5, 29)[0], CTestTexture::kFill);
}

// 4:2:2 and 4:4:4 clips read their chroma planes at their own resolution,
// into both texture formats.
TEST_F(OggDecoderTest, EachChromaLayoutIsReadAtItsOwnResolution)
{
    const struct
    {
        int chroma, shiftX, shiftY;
    } cases[] = {{420, 1, 1}, {422, 1, 0}, {444, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chroma);
        STheoraClip clip;
        clip.chroma = c.chroma;
        Put("chroma.ogv", {Kelvo::Test::EncodeTheora(clip)});
        auto decoder = Loaded("chroma.ogv");
        ASSERT_TRUE(decoder->Advance(0.0f, false));
        auto planes = CTestTexture::Make(48, 32, Kelvo::Test::kFormatYCbCrA);
        ASSERT_TRUE(decoder->CopyFrameToTexture(planes));
        auto colour = CTestTexture::Make(48, 32, 0, false);
        ASSERT_TRUE(decoder->CopyFrameToTexture(colour));
        int wrongChroma = 0, wrongColour = 0;
        for (int y = 0; y < clip.height; ++y) {
            for (int x = 0; x < clip.width; ++x) {
                const std::uint8_t* sample = planes->Pixel(x, y);
                if (std::abs(sample[1] - (96 + 2 * (x >> c.shiftX))) > 3 ||
                    std::abs(sample[2] - (160 - 2 * (y >> c.shiftY))) > 3)
                    ++wrongChroma;
                // The colour texture holds the same samples converted.
                std::uint8_t rgba[4] = {};
                ConvertYuv420ToRgba(rgba, &sample[0], &sample[1], &sample[2], 1, 1, 1, 1, 4, YuvToRgbTable.data(), 1,
                                    false, false);
                if (!std::equal(rgba, rgba + 4, colour->Pixel(x, y)))
                    ++wrongColour;
            }
        }
        EXPECT_EQ(wrongChroma, 0);
        EXPECT_EQ(wrongColour, 0);
    }
}

TEST_F(OggDecoderTest, TheCompanionsLumaBecomesAlpha)
{
    Put("intro.ogv", {Kelvo::Test::EncodeTheora({})});
    STheoraClip companion;
    companion.lumaOffset = 100; // frame k: luma 124 + 8k
    Put("intro_alpha.ogv", {Kelvo::Test::EncodeVorbis(77), Kelvo::Test::EncodeTheora(companion)});
    auto decoder = Loaded("intro.ogv");
    ASSERT_TRUE(decoder->HasAlpha());
    ASSERT_TRUE(decoder->Advance(0.3f, true));
    auto texture = CTestTexture::Make(48, 32, Kelvo::Test::kFormatYCbCrA);
    ASSERT_TRUE(decoder->CopyFrameToTexture(texture));
    const AlphaRampTable ramp = MakeAlphaRamp();
    const std::uint8_t* pixel = texture->Pixel(10, 10);
    EXPECT_EQ(FrameFromLuma(pixel[0]), 2);
    EXPECT_NEAR(pixel[3], ramp[static_cast<std::size_t>(Kelvo::Test::FrameLuma(2) + 100)], 2);
    EXPECT_EQ(texture->Pixel(20, 12)[3], pixel[3]);
}

TEST_F(OggDecoderTest, ACompanionOfAnotherSizeIsDropped)
{
    Put("intro.ogv", {Kelvo::Test::EncodeTheora({})});
    STheoraClip other;
    other.width = 56;
    Put("intro_alpha.ogv", {Kelvo::Test::EncodeTheora(other)});
    auto decoder = Loaded("intro.ogv");
    EXPECT_FALSE(decoder->HasAlpha());
    ASSERT_TRUE(decoder->Advance(0.0f, false));
    auto texture = CTestTexture::Make(48, 32, Kelvo::Test::kFormatYCbCrA);
    ASSERT_TRUE(decoder->CopyFrameToTexture(texture));
    EXPECT_EQ(texture->Pixel(10, 10)[3], 255);
}

TEST_F(OggDecoderTest, ACompanionWithoutTheoraIsDropped)
{
    Put("intro.ogv", {Kelvo::Test::EncodeTheora({})});
    Put("intro_alpha.ogv", {Kelvo::Test::EncodeVorbis(1)});
    auto decoder = Loaded("intro.ogv");
    EXPECT_FALSE(decoder->HasAlpha());
    ASSERT_TRUE(decoder->Advance(0.0f, false));
    EXPECT_EQ(ShownFrame(*decoder), 0);
}

TEST_F(OggDecoderTest, ACompanionWithFewerFramesEndsTheMovie)
{
    Put("intro.ogv", {Kelvo::Test::EncodeTheora({})});
    STheoraClip shorter;
    shorter.frames = 3;
    Put("intro_alpha.ogv", {Kelvo::Test::EncodeTheora(shorter)});
    auto decoder = Loaded("intro.ogv");
    EXPECT_TRUE(decoder->Advance(0.3f, true));
    EXPECT_FALSE(decoder->Advance(0.35f, true));
}

TEST_F(OggDecoderTest, OpenAndLoadFailuresAreFalse)
{
    auto decoder = CreateOggDecoder();
    EXPECT_FALSE(decoder->Open(""));
    EXPECT_TRUE(decoder->Open("missing.ogv")) << "Open only remembers the path";
    EXPECT_FALSE(decoder->Load());
    EXPECT_FALSE(decoder->Advance(0.0f, false));
    Put("intro.ogv", {Kelvo::Test::EncodeTheora({})});
    // An empty companion holds no Theora stream: the movie plays opaque.
    core.files->File("intro_alpha.ogv") = {};
    ASSERT_TRUE(decoder->Open("intro.ogv"));
    EXPECT_TRUE(decoder->HasAlpha());
    ASSERT_TRUE(decoder->Load());
    EXPECT_FALSE(decoder->HasAlpha());
    EXPECT_TRUE(decoder->Advance(0.0f, false));
}

// A dropped frame before any picture leaves the decoder no planes to copy:
// the copy answers false until a packet decodes to a picture.
TEST_F(OggDecoderTest, ADroppedFirstFrameHasNoPictureToCopy)
{
    STheoraClip clip;
    clip.emptyFirstPacket = true;
    clip.pictureX = 2;
    clip.pictureY = 4;
    Put("dropped.ogv", {Kelvo::Test::EncodeTheora(clip)});
    auto decoder = Loaded("dropped.ogv");
    ASSERT_TRUE(decoder->Advance(0.0f, false));
    auto texture = CTestTexture::Make(48, 32);
    EXPECT_FALSE(decoder->CopyFrameToTexture(texture));
    EXPECT_EQ(texture->locks, 0);
    ASSERT_TRUE(decoder->Advance(0.2f, false));
    EXPECT_EQ(ShownFrame(*decoder), 0);
}

TEST_F(OggDecoderTest, UnsupportedFormatsLeaveTheTextureUntouched)
{
    Put("intro.ogv", {Kelvo::Test::EncodeTheora({})});
    auto decoder = Loaded("intro.ogv");
    ASSERT_TRUE(decoder->Advance(0.0f, false));
    EXPECT_FALSE(decoder->CopyFrameToTexture(nullptr));
    auto texture = CTestTexture::Make(48, 32, 3);
    EXPECT_FALSE(decoder->CopyFrameToTexture(texture));
    EXPECT_EQ(texture->locks, 0);
    EXPECT_EQ(texture->bytes, std::vector<std::uint8_t>(texture->bytes.size(), CTestTexture::kFill));
}

// Cut short anywhere, the file plays less than the whole; a corrupted byte
// anywhere is survived. The sanitizers watch every step.
TEST_F(OggDecoderTest, TruncatedAndCorruptFilesFailCleanly)
{
    const auto play = [this](const Kelvo::Test::OggBytes& bytes) {
        core.Put("cut.ogv", bytes);
        auto decoder = CreateOggDecoder();
        if (!decoder->Open("cut.ogv") || !decoder->Load())
            return -1;
        int frames = 0;
        for (int k = 0; k < 8 && decoder->Advance(0.1f * static_cast<float>(k + 1), true); ++k) {
            decoder->CopyFrameToTexture(CTestTexture::Make(48, 32));
            ++frames;
        }
        return frames;
    };
    const Kelvo::Test::OggBytes video = Kelvo::Test::MuxOgg({Kelvo::Test::EncodeTheora({})});
    EXPECT_EQ(play(video), 8);
    for (std::size_t size = 0; size < video.size(); size += 1 + size / 12) {
        SCOPED_TRACE(size);
        EXPECT_LT(play({video.begin(), video.begin() + static_cast<std::ptrdiff_t>(size)}), 8);
    }
    const Kelvo::Test::OggBytes mixed =
        Kelvo::Test::MuxOgg({Kelvo::Test::EncodeVorbis(2), Kelvo::Test::EncodeTheora({})});
    EXPECT_EQ(play(mixed), 8);
    const std::vector<bool> vorbis = BytesOfStream(mixed, 2);
    int vorbisFlips = 0;
    for (std::size_t at = 0; at < mixed.size(); at += 1 + at / 10) {
        SCOPED_TRACE(at);
        Kelvo::Test::OggBytes bytes = mixed;
        bytes[at] ^= 0x5A;
        const int frames = play(bytes);
        // A damaged page of the dropped sound stream fails its checksum and
        // is skipped: every picture still plays.
        if (vorbis[at]) {
            EXPECT_EQ(frames, 8);
            ++vorbisFlips;
        }
        play({mixed.begin(), mixed.begin() + static_cast<std::ptrdiff_t>(at)});
    }
    EXPECT_GT(vorbisFlips, 3);
}

} // namespace
} // namespace Kelvo
