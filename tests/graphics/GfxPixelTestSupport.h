// Drawables drawn through the headless Direct3D 9 back end into a render
// texture and read back, for tests that compare pixels computed from the
// pictures they draw.
#pragma once

#include "newrenderer/Source/LowLevel/MatrixBuilders.h"
#include "tests/graphics/GfxImage2DTestSupport.h"
#include "tests/support/StbImage.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::GfxTests {

constexpr int kTargetSide = 16;

struct SRgb
{
    int r = 0, g = 0, b = 0;
};

using Rgba = std::array<int, 4>;

// source x factor + destination x its factor, factors out of 255, rounded.
inline int Blend(int source, int factor, int destination, int destinationFactor)
{
    return (source * factor + destination * destinationFactor + 127) / 255;
}

// A facade on the headless Direct3D 9 back end and a square render texture
// of kTargetSide pixels to draw into.
class GfxPixelTest : public GfxImage2DTest
{
protected:
    void SetUp() override
    {
        GfxImage2DTest::SetUp();
        StartRenderer(0);
        ASSERT_TRUE(m_Renderer);
        ASSERT_TRUE(IsDirect3D9(m_Renderer->GetLowLevelRenderer())) << "the headless device is up";
        m_Target = m_Renderer->GetLowLevelRenderer()->CreateRenderTexture(kTargetSide, kTargetSide, "pixels");
        ASSERT_TRUE(m_Target);
    }
    void TearDown() override
    {
        m_Target.reset();
        GfxImage2DTest::TearDown();
    }

    // A picture of the size whose texel (x, y) is texel(x, y), red, green, blue, alpha.
    void PutPicture(const std::string& name, int width, int height, const std::function<Rgba(int, int)>& texel)
    {
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int channel : texel(x, y))
                    pixels.push_back(static_cast<std::uint8_t>(channel));
        const std::string png = Kelvo::Test::EncodePng(width, height, 4, pixels);
        m_Files.Put(name, {png.begin(), png.end()});
    }

    // Draws the drawables in order over a grey background, one texel to one
    // pixel with point sampling, the way 2D passes project, and reads the
    // target back.
    void Draw(const std::vector<std::shared_ptr<CGfxObject>>& drawables)
    {
        const std::shared_ptr<IRenderer> backEnd = m_Renderer->GetLowLevelRenderer();
        backEnd->SetRenderTarget(m_Target);
        matrix4 projection;
        BuildOrthoProjection(projection, float(kTargetSide), float(kTargetSide), -1.0f, 1.0f);
        backEnd->SetProjTransform(projection);
        backEnd->SetViewTransform(matrix4());
        backEnd->EnableHalfPixelOffset(true);
        backEnd->EnableAlphaBlend(true);
        for (std::uint8_t stage = 0; stage < 2; ++stage) {
            backEnd->SetMinFilter(stage, TextureFilter::Point);
            backEnd->SetMagFilter(stage, TextureFilter::Point);
        }
        backEnd->SetClearColor(color(0.5f, 0.5f, 0.5f, 1.0f));
        ASSERT_TRUE(backEnd->BeginScene());
        backEnd->Clear(true, false);
        for (const auto& drawable : drawables) {
            drawable->PrepareRender(backEnd);
            EXPECT_TRUE(drawable->Render(backEnd));
        }
        backEnd->EndScene();
        backEnd->SetRenderTarget(backEnd->GetMainRenderWindow());
        m_Pixels.assign(std::size_t(kTargetSide) * kTargetSide * 4, 0);
        ASSERT_TRUE(m_Target->ReadPixels(m_Pixels.data(), static_cast<std::uint32_t>(m_Pixels.size())));
    }

    SRgb At(int x, int y) const
    {
        const std::uint8_t* p = &m_Pixels[(std::size_t(y) * kTargetSide + std::size_t(x)) * 4];
        return {p[2], p[1], p[0]};
    }

    // Every pixel against the expected colour within the tolerance: inside
    // the rectangle from `want`, outside it the background.
    void ExpectPixels(int left, int top, int width, int height, const std::function<SRgb(int, int)>& want,
                      int tolerance)
    {
        const SRgb background = At(0, 0);
        EXPECT_NEAR(background.r, 127, 1) << "the clear colour";
        for (int y = 0; y < kTargetSide; ++y) {
            for (int x = 0; x < kTargetSide; ++x) {
                const bool inside = x >= left && x < left + width && y >= top && y < top + height;
                const SRgb expected = inside ? want(x - left, y - top) : background;
                const SRgb actual = At(x, y);
                EXPECT_NEAR(actual.r, expected.r, tolerance) << "pixel " << x << "," << y;
                EXPECT_NEAR(actual.g, expected.g, tolerance) << "pixel " << x << "," << y;
                EXPECT_NEAR(actual.b, expected.b, tolerance) << "pixel " << x << "," << y;
                if (HasFailure())
                    return;
            }
        }
    }

    std::shared_ptr<IRenderTarget> m_Target;
    std::vector<std::uint8_t> m_Pixels;
};

} // namespace Kelvo::GfxTests
