// The companion rule, the alpha ramp and the picture copy into textures, as
// the WebM decoder uses them.
#include "movie/MovieDecoder.h"
#include "movie/WebmDecoder.h"
#include "movie/YuvConverter.h"
#include "tests/movie/MoviePlayback.h"
#include "tests/movie/TestTexture.h"
#include "tests/support/Vp8Clips.h"
#include "tests/support/GfxFilesCore.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

using Kelvo::Test::CTestTexture;

TEST(AlphaCompanion, NameGoesBeforeTheLastDot)
{
    const std::pair<const char*, const char*> cases[] = {
        {"intro.webm", "intro_alpha.webm"},
        {"movies/intro.ogv", "movies/intro_alpha.ogv"},
        {"a.b.webm", "a.b_alpha.webm"},
        {"movies.v2/intro", "movies_alpha.v2/intro"},
        {"intro", "intro_alpha"},
        {"", "_alpha"},
    };
    for (const auto& [path, companion] : cases)
        EXPECT_EQ(AlphaCompanionName(path), companion) << path;
}

TEST(AlphaCompanion, RampMapsCompanionLumaToAlpha)
{
    const AlphaRampTable ramp = MakeAlphaRamp();
    const std::pair<int, int> cases[] = {{0, 0},     {15, 0},    {16, 0},    {17, 1},    {100, 98},
                                         {125, 127}, {232, 252}, {233, 253}, {234, 255}, {255, 255}};
    for (const auto& [luma, alpha] : cases)
        EXPECT_EQ(ramp[static_cast<std::size_t>(luma)], alpha) << luma;
    for (std::size_t i = 1; i < ramp.size(); ++i)
        EXPECT_GE(ramp[i], ramp[i - 1]) << i;
}

class MovieCopyTest : public ::testing::Test
{
protected:
    static const Kelvo::Test::SWebmClip& Clip()
    {
        static const Kelvo::Test::SWebmClip clip = Kelvo::Test::MakeWebmClip(35, 21, 8, 40);
        return clip;
    }

    // The companion shows its frames at twice the movie's times, so at most
    // clock values it shows another frame than the movie.
    static Kelvo::Test::SWebmClip SlowClip(std::size_t frames)
    {
        Kelvo::Test::SWebmClip clip = Clip();
        clip.frames.resize(frames);
        for (auto& frame : clip.frames)
            frame.time *= 2;
        return clip;
    }

    static const std::vector<Kelvo::Test::SDecodedPicture>& Reference()
    {
        static const std::vector<Kelvo::Test::SDecodedPicture> pictures = [] {
            std::vector<Kelvo::Test::SVp8Frame> frames;
            for (const auto& frame : Clip().frames)
                frames.push_back({frame.data, frame.key});
            return Kelvo::Test::DecodeVp8(frames);
        }();
        return pictures;
    }

    std::shared_ptr<CWebmDecoder> Open(const std::string& name)
    {
        return Kelvo::Test::OpenAndLoad(CreateWebmDecoder(), name);
    }

    Kelvo::Test::GfxFilesCore core;
    const AlphaRampTable ramp = MakeAlphaRamp();
};

TEST_F(MovieCopyTest, CompanionLumaBecomesAlphaInYCbCrATextures)
{
    core.Put("intro.webm", Kelvo::Test::WriteWebm(Clip()));
    core.Put("intro_alpha.webm", Kelvo::Test::WriteWebm(SlowClip(8)));
    auto decoder = Open("intro.webm");
    ASSERT_TRUE(decoder->HasAlpha());
    ASSERT_TRUE(decoder->Advance(0.12f, true));
    auto texture = CTestTexture::Make(35, 21, Kelvo::Test::kFormatYCbCrA);
    ASSERT_TRUE(decoder->CopyFrameToTexture(texture));
    const auto& movie = Reference()[3];
    const auto& companion = Reference()[2];
    for (int y = 0; y < 21; ++y) {
        for (int x = 0; x < 35; ++x) {
            const std::uint8_t* pixel = texture->Pixel(x, y);
            const std::size_t at = static_cast<std::size_t>(y * 35 + x);
            const std::size_t chroma = static_cast<std::size_t>(y / 2 * 18 + x / 2);
            ASSERT_EQ(pixel[0], movie.luma[at]) << x << "," << y;
            ASSERT_EQ(pixel[1], movie.cb[chroma]) << x << "," << y;
            ASSERT_EQ(pixel[2], movie.cr[chroma]) << x << "," << y;
            ASSERT_EQ(pixel[3], ramp[companion.luma[at]]) << x << "," << y;
        }
    }
}

// In 32-bit colour the picture is converted first, then the alpha bytes are
// set: the extra column and row take the companion's edge, the corner keeps
// the converter's 255.
TEST_F(MovieCopyTest, CompanionAlphaOverConvertedColour)
{
    core.Put("intro.webm", Kelvo::Test::WriteWebm(Clip()));
    core.Put("intro_alpha.webm", Kelvo::Test::WriteWebm(SlowClip(8)));
    auto decoder = Open("intro.webm");
    ASSERT_TRUE(decoder->Advance(0.2f, true));
    auto texture = CTestTexture::Make(36, 22);
    ASSERT_TRUE(decoder->CopyFrameToTexture(texture));
    const auto& movie = Reference()[5];
    const auto& companion = Reference()[3];
    CTestTexture colour(36, 22, 0);
    ConvertYuv420ToBgra(colour.bytes.data(), movie.luma.data(), movie.cb.data(), movie.cr.data(), 35, 21, 35, 18,
                        colour.Pitch(), YuvToRgbTable.data(), 1, true, true);
    for (int y = 0; y < 22; ++y) {
        for (int x = 0; x < 36; ++x) {
            const std::uint8_t* pixel = texture->Pixel(x, y);
            const std::uint8_t* expected = colour.Pixel(x, y);
            ASSERT_EQ(std::vector<std::uint8_t>(pixel, pixel + 3), std::vector<std::uint8_t>(expected, expected + 3))
                << x << "," << y;
            const std::uint8_t alpha =
                x == 35 && y == 21
                    ? 255
                    : ramp[companion.luma[static_cast<std::size_t>(std::min(y, 20) * 35 + std::min(x, 34))]];
            ASSERT_EQ(pixel[3], alpha) << x << "," << y;
        }
    }
}

TEST_F(MovieCopyTest, ACompanionOfAnotherSizeIsDropped)
{
    core.Put("intro.webm", Kelvo::Test::WriteWebm(Clip()));
    Kelvo::Test::SWebmClip other = Clip();
    other.width = 34;
    core.Put("intro_alpha.webm", Kelvo::Test::WriteWebm(other));
    auto decoder = Open("intro.webm");
    EXPECT_FALSE(decoder->HasAlpha());
    ASSERT_TRUE(decoder->Advance(0.0f, false));
    auto texture = CTestTexture::Make(35, 21, Kelvo::Test::kFormatYCbCrA);
    ASSERT_TRUE(decoder->CopyFrameToTexture(texture));
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 35; ++x)
            ASSERT_EQ(texture->Pixel(x, y)[3], 255) << x << "," << y;
}

TEST_F(MovieCopyTest, AnUnreadableCompanionFailsOpen)
{
    core.Put("intro.webm", Kelvo::Test::WriteWebm(Clip()));
    core.Put("intro_alpha.webm", {'n', 'o', 't', ' ', 'w', 'e', 'b', 'm'});
    EXPECT_FALSE(CreateWebmDecoder()->Open("intro.webm"));
    core.Put("intro_alpha.webm", {});
    EXPECT_FALSE(CreateWebmDecoder()->Open("intro.webm"));
}

TEST_F(MovieCopyTest, ACompanionWithFewerFramesEndsTheMovie)
{
    core.Put("intro.webm", Kelvo::Test::WriteWebm(Clip()));
    // Frames at 0, 80 and 160 ms.
    core.Put("intro_alpha.webm", Kelvo::Test::WriteWebm(SlowClip(3)));
    auto decoder = Open("intro.webm");
    EXPECT_TRUE(decoder->Advance(0.16f, true));
    EXPECT_FALSE(decoder->Advance(0.2f, true));
}

TEST_F(MovieCopyTest, UnsupportedFormatsAndMissingPicturesLeaveTheTextureUntouched)
{
    core.Put("intro.webm", Kelvo::Test::WriteWebm(Clip()));
    auto decoder = Open("intro.webm");
    auto texture = CTestTexture::Make(35, 21);
    EXPECT_FALSE(decoder->CopyFrameToTexture(texture)) << "nothing decoded yet";
    ASSERT_TRUE(decoder->Advance(0.0f, false));
    EXPECT_FALSE(decoder->CopyFrameToTexture(nullptr));
    for (const std::uint32_t format : {1u, 2u, 5u, 10u, 12u, 21u}) {
        auto other = CTestTexture::Make(35, 21, format);
        EXPECT_FALSE(decoder->CopyFrameToTexture(other)) << format;
        EXPECT_EQ(other->locks, 0) << format;
        EXPECT_EQ(other->bytes, std::vector<std::uint8_t>(other->bytes.size(), CTestTexture::kFill)) << format;
    }
    EXPECT_EQ(texture->locks, 0);
}

TEST_F(MovieCopyTest, ATextureThatDoesNotLockIsNoFailure)
{
    core.Put("intro.webm", Kelvo::Test::WriteWebm(Clip()));
    auto decoder = Open("intro.webm");
    ASSERT_TRUE(decoder->Advance(0.0f, false));
    auto texture = CTestTexture::Make(35, 21);
    texture->failLock = true;
    EXPECT_TRUE(decoder->CopyFrameToTexture(texture));
    EXPECT_EQ(texture->unlocks, 0);
}

// Textures without alpha get bytes R, G, B, A; those with alpha B, G, R, A.
TEST_F(MovieCopyTest, TheTexturesAlphaChoosesTheByteOrder)
{
    core.Put("intro.webm", Kelvo::Test::WriteWebm(Clip()));
    auto decoder = Open("intro.webm");
    ASSERT_TRUE(decoder->Advance(0.0f, false));
    auto bgra = CTestTexture::Make(35, 21, 0, true);
    auto rgba = CTestTexture::Make(35, 21, 0, false);
    ASSERT_TRUE(decoder->CopyFrameToTexture(bgra));
    ASSERT_TRUE(decoder->CopyFrameToTexture(rgba));
    EXPECT_EQ(bgra->unlocks, 1);
    for (int y = 0; y < 21; ++y) {
        for (int x = 0; x < 35; ++x) {
            const std::uint8_t* b = bgra->Pixel(x, y);
            const std::uint8_t* r = rgba->Pixel(x, y);
            ASSERT_TRUE(b[0] == r[2] && b[1] == r[1] && b[2] == r[0] && b[3] == 255 && r[3] == 255) << x << "," << y;
        }
    }
    // The chroma pattern makes red and blue differ somewhere.
    EXPECT_NE(bgra->bytes, rgba->bytes);
}

// A texture whose pitch holds fewer pixels than its width: rows stay inside it.
TEST_F(MovieCopyTest, ANarrowPitchBoundsTheRows)
{
    core.Put("intro.webm", Kelvo::Test::WriteWebm(Clip()));
    auto decoder = Open("intro.webm");
    ASSERT_TRUE(decoder->Advance(0.0f, false));
    auto texture = std::make_shared<CTestTexture>(35, 21, 0, true, 20 * 4);
    ASSERT_TRUE(decoder->CopyFrameToTexture(texture));
    EXPECT_EQ(texture->Pixel(19, 20)[3], 255);
}

} // namespace
} // namespace Kelvo
