#include "movie/WebmDecoder.h"

#include "movie/YuvConverter.h"
#include "tests/movie/MoviePlayback.h"
#include "tests/movie/TestTexture.h"
#include "tests/support/Vp8Clips.h"
#include "tests/support/GfxFilesCore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Kelvo {
namespace {

using Kelvo::Test::CTestTexture;
using Kelvo::Test::FrameFromLuma;
using Kelvo::Test::ShownFrame;

// Eight 40-millisecond frames of 35 x 21 pixels, made once.
const Kelvo::Test::SWebmClip& Clip()
{
    static const Kelvo::Test::SWebmClip clip = Kelvo::Test::MakeWebmClip(35, 21, 8, 40);
    return clip;
}

class WebmDecoderTest : public ::testing::Test
{
protected:
    std::shared_ptr<CWebmDecoder> Loaded(const std::string& name, const Kelvo::Test::SWebmClip& clip)
    {
        core.Put(name, Kelvo::Test::WriteWebm(clip));
        return Kelvo::Test::OpenAndLoad(CreateWebmDecoder(), name);
    }

    Kelvo::Test::GfxFilesCore core;
};

TEST_F(WebmDecoderTest, AdvanceByZeroAfterLoadDecodesTheFirstFrame)
{
    auto decoder = Loaded("intro.webm", Clip());
    EXPECT_EQ(ShownFrame(*decoder), -1) << "no picture before the first Advance";
    ASSERT_TRUE(decoder->Advance(0.0f, false));
    EXPECT_EQ(ShownFrame(*decoder), 0);
    EXPECT_EQ(decoder->GetTime(), 0.0f);
}

// The picture for a clock value is the first frame whose timecode is at or
// after it; a clock moved back decodes again from the first frame. Times are
// floats: 0.04 + 0.001 is just under 41 ms and still shows frame 1.
TEST_F(WebmDecoderTest, FollowsAClockThatJumpsAheadAndBack)
{
    auto decoder = Loaded("intro.webm", Clip());
    Kelvo::Test::ExpectClockSteps(*decoder, {
        {0.0f, true, 0},    {0.04f, true, 1},   {0.001f, false, 1}, {0.002f, false, 2}, {0.1f, true, 3},   {0.28f, true, 7},
        {0.05f, true, 2},   {0.01f, false, 2},  {0.2f, true, 5},    {0.0f, true, 0},   {0.12f, false, 3},
        {0.282f, true, -1}, {0.035f, true, 1},  {1.0f, false, -1},
    });
}

TEST_F(WebmDecoderTest, GetTimeIsTheClockNotTheFrameTime)
{
    auto decoder = Loaded("intro.webm", Clip());
    ASSERT_TRUE(decoder->Advance(0.05f, true));
    EXPECT_FLOAT_EQ(decoder->GetTime(), 0.05f);
    ASSERT_TRUE(decoder->Advance(0.02f, false));
    EXPECT_FLOAT_EQ(decoder->GetTime(), 0.07f);
    std::uint32_t count = 0, width = 0, height = 0;
    decoder->GetFrameCount(count);
    EXPECT_EQ(count, 0xFFFFFFFFu);
    EXPECT_TRUE(decoder->GetFrameSize(width, height));
    EXPECT_EQ(width, 35u);
    EXPECT_EQ(height, 21u);
    EXPECT_TRUE(decoder->GetPictureSize(width, height));
    EXPECT_EQ(width, 35u);
}

// Each picture, converted, equals libvpx's own decode of that frame
// converted the same way, including the edge a larger texture gets.
TEST_F(WebmDecoderTest, PicturesEqualTheCodecsOwnDecode)
{
    std::vector<Kelvo::Test::SVp8Frame> frames;
    for (const auto& frame : Clip().frames)
        frames.push_back({frame.data, frame.key});
    const std::vector<Kelvo::Test::SDecodedPicture> reference = Kelvo::Test::DecodeVp8(frames);
    ASSERT_EQ(reference.size(), frames.size());
    auto decoder = Loaded("intro.webm", Clip());
    for (std::size_t k = 0; k < reference.size(); ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(decoder->Advance(0.04f * static_cast<float>(k), true));
        for (const int spare : {0, 1}) {
            const Kelvo::Test::SDecodedPicture& picture = reference[k];
            auto texture = CTestTexture::Make(static_cast<std::uint16_t>(35 + spare),
                                              static_cast<std::uint16_t>(21 + spare));
            ASSERT_TRUE(decoder->CopyFrameToTexture(texture));
            CTestTexture expected(static_cast<std::uint16_t>(35 + spare), static_cast<std::uint16_t>(21 + spare), 0);
            ConvertYuv420ToBgra(expected.bytes.data(), picture.luma.data(), picture.cb.data(), picture.cr.data(),
                                picture.width, picture.height, picture.width, (picture.width + 1) / 2,
                                expected.Pitch(), YuvToRgbTable.data(), 1, spare != 0, spare != 0);
            EXPECT_EQ(texture->bytes, expected.bytes);
        }
    }
}

struct SLayoutCase
{
    const char* name;
    bool blockGroups;
    bool audioFirst;
    int framesPerCluster;
    std::uint64_t timecodeScale;
};

// However the frames are stored, the same pictures come at the same times.
TEST_F(WebmDecoderTest, ReadsEveryBlockLayout)
{
    const SLayoutCase cases[] = {
        {"groups", true, false, 3, 1000000},
        {"audio first", false, true, 4, 1000000},
        {"one frame a cluster", false, false, 1, 1000000},
        {"all in one cluster", true, true, 8, 1000000},
        {"half-millisecond units", false, false, 4, 500000},
        {"ten-millisecond units", false, false, 2, 10000000},
    };
    for (const SLayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        Kelvo::Test::SWebmClip clip = Clip();
        clip.blockGroups = c.blockGroups;
        clip.audioFirst = c.audioFirst;
        clip.framesPerCluster = c.framesPerCluster;
        clip.timecodeScale = c.timecodeScale;
        for (auto& frame : clip.frames)
            frame.time = frame.time * 1000000 / static_cast<std::int64_t>(c.timecodeScale);
        auto decoder = Loaded("layout.webm", clip);
        for (const auto& [seconds, frame] : std::vector<std::pair<float, int>>{{0.0f, 0}, {0.08f, 2}, {0.25f, 7}}) {
            ASSERT_TRUE(decoder->Advance(seconds, true)) << seconds;
            EXPECT_EQ(ShownFrame(*decoder), frame) << seconds;
        }
        EXPECT_FALSE(decoder->Advance(0.29f, true));
    }
}

TEST_F(WebmDecoderTest, RewindStartsAgainFromTheFirstFrame)
{
    auto decoder = Loaded("intro.webm", Clip());
    ASSERT_TRUE(decoder->Advance(0.2f, true));
    EXPECT_TRUE(decoder->Rewind());
    EXPECT_EQ(decoder->GetTime(), 0.0f);
    ASSERT_TRUE(decoder->Advance(0.0f, false));
    EXPECT_EQ(ShownFrame(*decoder), 0);
    ASSERT_TRUE(decoder->Advance(0.12f, false));
    EXPECT_EQ(ShownFrame(*decoder), 3);
}

TEST_F(WebmDecoderTest, CloseDropsTheDecodingStateAndLoadStartsAgain)
{
    auto decoder = Loaded("intro.webm", Clip());
    ASSERT_TRUE(decoder->Advance(0.2f, true));
    EXPECT_FALSE(decoder->Close());
    EXPECT_EQ(decoder->GetTime(), 0.0f);
    EXPECT_EQ(ShownFrame(*decoder), -1);
    EXPECT_FALSE(decoder->Advance(0.0f, false)) << "nothing to decode until Load";
    ASSERT_TRUE(decoder->Load());
    ASSERT_TRUE(decoder->Advance(0.0f, false));
    EXPECT_EQ(ShownFrame(*decoder), 0);
    ASSERT_TRUE(decoder->Advance(0.16f, true));
    EXPECT_EQ(ShownFrame(*decoder), 4);
}

TEST_F(WebmDecoderTest, AFrameThatShowsNoPictureEndsTheMovie)
{
    Kelvo::Test::SWebmClip clip = Clip();
    // The VP8 frame tag's show-frame bit.
    clip.frames[2].data[0] &= static_cast<std::uint8_t>(~0x10);
    auto decoder = Loaded("hidden.webm", clip);
    ASSERT_TRUE(decoder->Advance(0.04f, true));
    EXPECT_FALSE(decoder->Advance(0.08f, true));
}

// A clock that passes the last frame ends the movie there, whatever the
// step: the last frame becomes the picture, as it would have been shown on
// the way; a clock beyond 32 bits of milliseconds does the same.
TEST_F(WebmDecoderTest, AClockPastTheLastFrameEndsOnTheLastFrame)
{
    for (const float end : {0.3f, 1.0f, 1e12f}) {
        SCOPED_TRACE(end);
        auto decoder = Loaded("intro.webm", Clip());
        ASSERT_TRUE(decoder->Advance(0.04f, true));
        EXPECT_EQ(ShownFrame(*decoder), 1);
        EXPECT_FALSE(decoder->Advance(end, true));
        EXPECT_EQ(ShownFrame(*decoder), 7);
        EXPECT_FALSE(decoder->Advance(0.1f, false)) << "still past the end";
        EXPECT_EQ(ShownFrame(*decoder), 7);
    }
}

// A frame that does not decode ends the movie: that advance and every later
// one answer false with no picture, until the movie starts again.
TEST_F(WebmDecoderTest, AFrameThatDoesNotDecodeEndsTheMovieUntilItStartsAgain)
{
    Kelvo::Test::SWebmClip clip = Clip();
    clip.frames[3].data.resize(3);
    auto decoder = Loaded("broken.webm", clip);
    ASSERT_TRUE(decoder->Advance(0.04f, true));
    EXPECT_FALSE(decoder->Advance(0.2f, true));
    EXPECT_EQ(ShownFrame(*decoder), -1);
    for (const float later : {0.24f, 0.28f}) {
        EXPECT_FALSE(decoder->Advance(later, true)) << later;
        EXPECT_EQ(ShownFrame(*decoder), -1) << later;
    }
    ASSERT_TRUE(decoder->Advance(0.08f, true)) << "moved back, it plays from the first frame";
    EXPECT_EQ(ShownFrame(*decoder), 2);
}

TEST_F(WebmDecoderTest, AMissingFileOrBadHeaderDoesNotOpen)
{
    auto decoder = CreateWebmDecoder();
    EXPECT_FALSE(decoder->Open("missing.webm"));
    EXPECT_FALSE(decoder->Load());
    EXPECT_FALSE(decoder->Advance(0.0f, false));

    Kelvo::Test::SWebmClip clip = Clip();
    clip.docType = "avi";
    core.Put("other.webm", Kelvo::Test::WriteWebm(clip));
    EXPECT_FALSE(decoder->Open("other.webm"));
    clip.docType = "matroska";
    core.Put("mkv.webm", Kelvo::Test::WriteWebm(clip));
    EXPECT_TRUE(decoder->Open("mkv.webm"));
    core.Put("text.webm", {'h', 'e', 'l', 'l', 'o'});
    EXPECT_FALSE(decoder->Open("text.webm"));
    core.Put("empty.webm", {});
    EXPECT_FALSE(decoder->Open("empty.webm"));
}

// An element that claims more bytes than the file holds is refused before
// anything is allocated for it, in the header and in the segment alike.
TEST_F(WebmDecoderTest, ElementsLargerThanTheFileAreRefused)
{
    const std::vector<std::uint8_t> whole = Kelvo::Test::WriteWebm(Clip());
    const auto claimHuge = [&whole](const std::string& text) {
        std::vector<std::uint8_t> bytes = whole;
        const auto found = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
        // The writer's sizes take eight bytes: 0x01 and seven of value.
        const std::uint8_t huge[8] = {0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
        std::copy(std::begin(huge), std::end(huge), found - 8);
        return bytes;
    };
    core.Put("doctype.webm", claimHuge("webm"));
    EXPECT_FALSE(CreateWebmDecoder()->Open("doctype.webm"));
    core.Put("codec.webm", claimHuge("V_VP8"));
    auto decoder = CreateWebmDecoder();
    ASSERT_TRUE(decoder->Open("codec.webm"));
    EXPECT_FALSE(decoder->Load());
}

// A key frame that claims 16383 pixels a side is not handed to the codec,
// which would allocate and clear hundreds of megabytes for it.
TEST_F(WebmDecoderTest, KeyFramesTooLargeToPlayAreNotDecoded)
{
    Kelvo::Test::SWebmClip clip = Clip();
    std::vector<std::uint8_t>& key = clip.frames[0].data;
    ASSERT_EQ(key[3], 0x9D) << "a key frame's start code";
    key[6] = key[8] = 0xFF;
    key[7] = key[9] = 0x3F;
    auto decoder = Loaded("huge.webm", clip);
    EXPECT_FALSE(decoder->Advance(0.0f, false));
    EXPECT_FALSE(decoder->CopyFrameToTexture(CTestTexture::Make(35, 21)));
}

// A movie file cut short anywhere does not load, or stops at the cut;
// the sanitizers watch every step.
TEST_F(WebmDecoderTest, TruncatedFilesFailCleanly)
{
    const std::vector<std::uint8_t> whole = Kelvo::Test::WriteWebm(Clip());
    for (std::size_t size = 0; size < whole.size(); size += 1 + size / 16) {
        SCOPED_TRACE(size);
        core.Put("cut.webm", {whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)});
        auto decoder = CreateWebmDecoder();
        if (!decoder->Open("cut.webm"))
            continue;
        EXPECT_FALSE(decoder->Load());
        EXPECT_FALSE(decoder->Advance(0.0f, false));
        EXPECT_FALSE(decoder->CopyFrameToTexture(CTestTexture::Make(35, 21)));
    }
}

TEST_F(WebmDecoderTest, CorruptFramesFailCleanly)
{
    // Every frame damaged, or only those after the first three (so that a
    // picture was shown before the damage).
    for (const std::size_t firstDamaged : {std::size_t{0}, std::size_t{3}}) {
        SCOPED_TRACE(firstDamaged);
        Kelvo::Test::SWebmClip clip = Clip();
        for (std::size_t i = firstDamaged; i < clip.frames.size(); ++i)
            for (std::size_t b = 0; b < clip.frames[i].data.size(); b += 3)
                clip.frames[i].data[b] = static_cast<std::uint8_t>(clip.frames[i].data[b] * 31 + i);
        auto decoder = Loaded("corrupt.webm", clip);
        // A frame that does not decode fails its Advance and leaves no
        // picture: the copy after it writes nothing.
        int failed = 0;
        for (int k = 0; k < 8; ++k) {
            SCOPED_TRACE(k);
            auto texture = CTestTexture::Make(35, 21);
            const bool advanced = decoder->Advance(0.04f * static_cast<float>(k), true);
            const bool copied = decoder->CopyFrameToTexture(texture);
            if (advanced) {
                EXPECT_TRUE(copied);
                continue;
            }
            ++failed;
            EXPECT_FALSE(copied);
            EXPECT_EQ(texture->locks, 0);
            EXPECT_EQ(texture->bytes, std::vector<std::uint8_t>(texture->bytes.size(), CTestTexture::kFill));
        }
        EXPECT_GT(failed, 0) << "the damage reaches the decoder";
    }
}

// A track header that promises another size than the frames have: the copy
// stays inside both the picture and the texture.
TEST_F(WebmDecoderTest, APictureOfAnotherSizeIsCopiedWhereItOverlaps)
{
    Kelvo::Test::SWebmClip clip = Clip();
    clip.width = 64;
    clip.height = 48;
    auto decoder = Loaded("big.webm", clip);
    ASSERT_TRUE(decoder->Advance(0.0f, false));
    auto texture = CTestTexture::Make(64, 48, Kelvo::Test::kFormatYCbCrA);
    ASSERT_TRUE(decoder->CopyFrameToTexture(texture));
    EXPECT_EQ(FrameFromLuma(texture->Pixel(34, 20)[0]), 0);
    EXPECT_EQ(texture->Pixel(35, 20)[0], texture->Pixel(34, 20)[0]) << "the edge column repeats";
    EXPECT_EQ(texture->Pixel(36, 20)[0], CTestTexture::kFill);
    EXPECT_EQ(texture->Pixel(10, 22)[0], CTestTexture::kFill);

    clip.width = 16;
    clip.height = 8;
    decoder = Loaded("small.webm", clip);
    ASSERT_TRUE(decoder->Advance(0.0f, false));
    auto small = CTestTexture::Make(16, 8);
    ASSERT_TRUE(decoder->CopyFrameToTexture(small));
    EXPECT_EQ(small->Pixel(15, 7)[3], 255);
}

} // namespace
} // namespace Kelvo
