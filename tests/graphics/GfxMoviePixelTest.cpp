// Movies drawn by an image drawable through the headless Direct3D 9 back end:
// the picture at a time reaches the screen, and an "_alpha" companion's luma
// becomes the picture's alpha through the ramp.
#include "graphics/GfxMoviePanel.h"
#include "movie/MovieDecoder.h"
#include "tests/graphics/GfxPixelTestSupport.h"
#include "tests/support/Vp8Clips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::GfxTests {
namespace {

constexpr int kWidth = 16;
constexpr int kHeight = 8;
constexpr int kGrey = 127;
// The quad's first row: the rows above show the background.
constexpr int kTop = 4;

class GfxMoviePixelTest : public GfxPixelTest
{
protected:
    // Ten frames, one every 100 ms; frame k has luma FrameLuma(k). The
    // pictures libvpx itself decodes from them are kept.
    void PutMovie(const std::string& name)
    {
        const std::vector<Kelvo::Test::SVp8Frame> frames = Kelvo::Test::EncodeVp8(kWidth, kHeight, 10);
        m_Pictures = Kelvo::Test::DecodeVp8(frames);
        Kelvo::Test::SWebmClip clip;
        clip.width = kWidth;
        clip.height = kHeight;
        std::int64_t time = 0;
        for (const Kelvo::Test::SVp8Frame& frame : frames) {
            clip.frames.push_back({time, frame.data, frame.key});
            time += 100;
        }
        m_Files.Put(name, Kelvo::Test::WriteWebm(clip));
    }

    std::shared_ptr<CGfxImage2D> Movie(const std::string& name)
    {
        auto image = MakeImage(name);
        matrix4 place;
        place.m[3][1] = float(kTop);
        image->SetTransform(place);
        image->SetScale(float(kWidth), float(kHeight));
        return image;
    }

    // The colour of a pixel of a decoded frame by the BT.601 video-range formula.
    SRgb Expected(int frame, int x, int y) const
    {
        const Kelvo::Test::SDecodedPicture& picture = m_Pictures.at(std::size_t(frame));
        const int chromaWidth = (picture.width + 1) / 2;
        const double luma = 1.164 * (picture.luma[std::size_t(y * picture.width + x)] - 16);
        const double cb = picture.cb[std::size_t((y / 2) * chromaWidth + x / 2)] - 128;
        const double cr = picture.cr[std::size_t((y / 2) * chromaWidth + x / 2)] - 128;
        const auto clamp = [](double v) { return int(std::clamp(v + 0.5, 0.0, 255.0)); };
        return {clamp(luma + 1.596 * cr), clamp(luma - 0.813 * cr - 0.391 * cb), clamp(luma + 2.018 * cb)};
    }

    void ExpectFrame(int frame)
    {
        SCOPED_TRACE(frame);
        ExpectPixels(0, kTop, kWidth, kHeight, [&](int x, int y) { return Expected(frame, x, y); }, 3);
    }

    std::vector<Kelvo::Test::SDecodedPicture> m_Pictures;
};

TEST_F(GfxMoviePixelTest, TheQuadShowsThePictureOfTheMoviesTime)
{
    PutMovie("film/intro.webm");
    auto image = Movie("film/intro.webm");
    ASSERT_TRUE(std::dynamic_pointer_cast<CGfxMoviePanel>(image->GetAnimatedElement()));
    Draw({image});
    ExpectFrame(0);

    ASSERT_TRUE(image->PlayAnimation(false));
    image->Update(0.5f);
    Draw({image});
    ExpectFrame(5);

    ASSERT_TRUE(image->SetAnimationPosition(20));
    Draw({image});
    ExpectFrame(2);
}

TEST_F(GfxMoviePixelTest, AnAlphaCompanionWeighsThePictureByItsRamp)
{
    PutMovie("film/plain.webm");
    PutMovie("film/masked.webm");
    PutMovie("film/masked_alpha.webm");
    const AlphaRampTable ramp = MakeAlphaRamp();
    for (const float seconds : {0.0f, 0.5f}) {
        SCOPED_TRACE(seconds);
        auto plain = Movie("film/plain.webm");
        auto masked = Movie("film/masked.webm");
        const auto position = static_cast<int32_t>(seconds * 100.0f);
        for (const auto& image : {plain, masked}) {
            ASSERT_TRUE(image->PlayAnimation(false));
            ASSERT_TRUE(image->SetAnimationPosition(position));
        }
        Draw({plain});
        const std::vector<std::uint8_t> opaque = m_Pixels;
        Draw({masked});
        const int alpha = ramp[std::size_t(Kelvo::Test::FrameLuma(int(seconds * 10.0f)))];
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const std::uint8_t* source = &opaque[(std::size_t(y + kTop) * kTargetSide + std::size_t(x)) * 4];
                const SRgb shown = At(x, y + kTop);
                ASSERT_NEAR(shown.r, Blend(source[2], alpha, kGrey, 255 - alpha), 2) << x << "," << y;
                ASSERT_NEAR(shown.g, Blend(source[1], alpha, kGrey, 255 - alpha), 2) << x << "," << y;
                ASSERT_NEAR(shown.b, Blend(source[0], alpha, kGrey, 255 - alpha), 2) << x << "," << y;
            }
        }
    }
}

} // namespace
} // namespace Kelvo::GfxTests
