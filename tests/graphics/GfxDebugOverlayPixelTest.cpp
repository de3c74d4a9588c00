// The debug overlay in whole frames on the headless Direct3D 9 back end. In
// the overdraw view (debug-draw flag 4) every object of the game's picture
// darkens what lies under it by the same factor, whatever its colour, so a
// stack of k objects reads like swatch k of the grey strip drawn above the
// picture; lines and the frame-time chart are drawn over the picture.
#include "graphics/GfxCustom2D.h"
#include "graphics/GfxRenderer.h"
#include "graphics/interface/IGfxScene2D.h"
#include "tests/graphics/GfxPixelTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Kelvo::GfxTests {
namespace {

constexpr std::uint32_t kOverdrawFlag = 0x4;
constexpr int kMaxStack = 4;

class GfxDebugOverlayPixelTest : public GfxPixelTest
{
protected:
    void SetUp() override
    {
        GfxPixelTest::SetUp();
        CGfxRenderer().DisableDebugFlags(~0u);
    }
    void TearDown() override
    {
        CGfxRenderer().DisableDebugFlags(~0u);
        GfxPixelTest::TearDown();
    }

    // An untextured quad over the rectangle in one colour.
    std::shared_ptr<CGfxCustom2D> MakeQuad(float left, float top, float right, float bottom, const color& colour)
    {
        auto quad = std::static_pointer_cast<CGfxCustom2D>(m_Renderer->CreateCustom2D());
        quad->Begin(1);
        for (const vec2& corner : {vec2(left, top), vec2(right, top), vec2(right, bottom), vec2(left, bottom)}) {
            quad->AddVertexPoint(corner);
            quad->AddColor(colour);
        }
        quad->AddQuad(0, 1, 2, 3);
        EXPECT_TRUE(quad->End());
        quad->SetDrawFlagA(false);
        quad->Activate();
        return quad;
    }

    // One frame of the scene into the main window; its pixels, blue, green,
    // red, x per pixel.
    void DrawFrame(const std::shared_ptr<IGfxScene2D>& scene)
    {
        ASSERT_TRUE(m_Renderer->AddRenderPass(nullptr, nullptr, std::shared_ptr<IGfxScene>(scene)));
        ASSERT_TRUE(m_Renderer->Render());
        const std::shared_ptr<IRenderTarget> window = m_Renderer->GetLowLevelRenderer()->GetMainRenderWindow();
        m_Width = window->GetWidth();
        m_Frame.assign(std::size_t(m_Width) * window->GetHeight() * 4, 0);
        ASSERT_TRUE(window->ReadPixels(m_Frame.data(), static_cast<std::uint32_t>(m_Frame.size())));
    }

    SRgb FrameAt(int x, int y) const
    {
        const std::uint8_t* p = &m_Frame[(std::size_t(y) * m_Width + std::size_t(x)) * 4];
        return {p[2], p[1], p[0]};
    }

    // Column k (0 to kMaxStack) holds k quads, each in another colour.
    std::shared_ptr<IGfxScene2D> MakeStacks()
    {
        const color colours[] = {color(1, 0, 0, 1), color(0, 1, 0, 0.5f), color(0, 0, 1, 1), color(1, 1, 0, 0.25f)};
        const std::shared_ptr<IGfxScene2D> scene = m_Renderer->CreateScene2D();
        for (int k = 0; k <= kMaxStack; ++k) {
            const float left = 100.0f + 60.0f * static_cast<float>(k);
            for (int layer = 0; layer < k; ++layer) {
                m_Quads.push_back(MakeQuad(left, 100, left + 50, 150, colours[layer]));
                // Equal keys would leave the drawing order open.
                m_Quads.back()->SetRenderOrder(layer);
                EXPECT_TRUE(scene->AddObject(m_Quads.back()));
            }
        }
        return scene;
    }
    // The centre of column k.
    static int StackX(int k) { return 125 + 60 * k; }
    static constexpr int kStackY = 125;

    std::vector<std::shared_ptr<CGfxCustom2D>> m_Quads;
    std::vector<std::uint8_t> m_Frame;
    std::uint32_t m_Width = 0;
};

TEST_F(GfxDebugOverlayPixelTest, EachStackedObjectDarkensTheWhitePictureLikeTheGreyStripSwatch)
{
    const std::shared_ptr<IGfxScene2D> scene = MakeStacks();
    m_Renderer->EnableDebugFlags(kOverdrawFlag);
    DrawFrame(scene);
    for (int k = 0; k <= kMaxStack; ++k) {
        const int expected = static_cast<int>(std::lround(255.0 * std::pow(0.87, k)));
        const SRgb stack = FrameAt(StackX(k), kStackY);
        const SRgb swatch = FrameAt(50 * k + 25, 7);
        for (const SRgb& pixel : {stack, swatch}) {
            EXPECT_NEAR(pixel.r, expected, 2) << "stack of " << k;
            EXPECT_NEAR(pixel.g, expected, 2) << "stack of " << k;
            EXPECT_NEAR(pixel.b, expected, 2) << "stack of " << k;
        }
    }
    // The strip covers x 0 to 750 and y 0 to 15 only, above the white picture.
    const SRgb belowStrip = FrameAt(25, 16);
    EXPECT_EQ(belowStrip.r, 255);
    const SRgb pastStrip = FrameAt(760, 7);
    EXPECT_EQ(pastStrip.g, 255);
}

TEST_F(GfxDebugOverlayPixelTest, WithoutTheFlagObjectsShowTheirColoursOnTheViewportsClear)
{
    const std::shared_ptr<IGfxScene2D> scene = MakeStacks();
    DrawFrame(scene);
    const SRgb empty = FrameAt(StackX(0), kStackY);
    EXPECT_EQ(empty.r + empty.g + empty.b, 0) << "the default viewport clears to black";
    const SRgb red = FrameAt(StackX(1), kStackY);
    EXPECT_NEAR(red.r, 255, 2);
    EXPECT_NEAR(red.g, 0, 2);
    // Blue drawn over red and green in the third column.
    const SRgb top = FrameAt(StackX(3), kStackY);
    EXPECT_NEAR(top.b, 255, 2);
    EXPECT_NEAR(top.r, 0, 2);
    const SRgb noStrip = FrameAt(25 + 50 * 3, 7);
    EXPECT_EQ(noStrip.r + noStrip.g + noStrip.b, 0) << "the grey strip shows only with the flag";
}

TEST_F(GfxDebugOverlayPixelTest, LinesAndTheFrameChartAreDrawnOverThePicture)
{
    const std::shared_ptr<IGfxScene2D> scene = MakeStacks();
    m_Renderer->EnableDebugFlags(0x1 | 0x2);
    m_Renderer->DrawDebugLine(vec2(100, 600), vec2(400, 600), color(1, 0, 0, 1));
    DrawFrame(scene);
    // A one-pixel line lands on the row at or next to its coordinate.
    const auto reddest = [this](int x, int y) {
        int best = 0;
        for (int row = y - 1; row <= y + 1; ++row) {
            const SRgb pixel = FrameAt(x, row);
            if (pixel.g == 0 && pixel.b == 0)
                best = std::max(best, pixel.r);
        }
        return best;
    };
    EXPECT_EQ(reddest(250, 600), 255) << "the debug line";
    EXPECT_EQ(reddest(250, 650), 0);
    // The chart's box: its bottom at y 450 from x 574 to 974, in white.
    int whiteRows = 0;
    for (int row = 449; row <= 451; ++row) {
        const SRgb pixel = FrameAt(700, row);
        whiteRows += pixel.r == 255 && pixel.g == 255 && pixel.b == 255;
    }
    EXPECT_EQ(whiteRows, 1) << "the box's bottom";
    const SRgb inside = FrameAt(700, 420);
    EXPECT_EQ(inside.r + inside.g + inside.b, 0);

    // Lines last one frame.
    DrawFrame(scene);
    EXPECT_EQ(reddest(250, 600), 0);
}

} // namespace
} // namespace Kelvo::GfxTests
