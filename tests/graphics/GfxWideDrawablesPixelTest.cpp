// Wide images, particle clouds and charts drawn through the headless
// Direct3D 9 back end into a render texture and read back, against pixels
// computed from their pictures and geometry.
#include "graphics/GfxChart2D.h"
#include "graphics/GfxParticleEmitter2D.h"
#include "graphics/GfxWideImage2D.h"
#include "tests/graphics/GfxPixelTestSupport.h"

#include <gtest/gtest.h>

#include <numbers>

namespace Kelvo::GfxTests {
namespace {

using WideDrawablesPixelTest = GfxPixelTest;

constexpr int kGrey = 127;

// A 16 x 4 atlas page whose texels all differ; the wide image's parts are
// its first three 4 x 4 squares.
Rgba PageTexel(int x, int y)
{
    return {20 + 14 * x, 40 + 50 * y, 230 - 12 * x, 255};
}

TEST_F(WideDrawablesPixelTest, AThreePartWideImageStretchesItsCentreOverTheSeams)
{
    PutPicture("atlas/page.png", 16, 4, PageTexel);
    const char* parts[] = {"ui/bar_left.png", "ui/bar_center.png", "ui/bar_right.png"};
    for (int part = 0; part < 3; ++part)
        m_Atlas->Add(parts[part], {"atlas/page.png", {0.25f * float(part), 0.0f, 0.25f * float(part + 1), 1.0f},
                                   false, 4, 4, 4, 4});
    const auto wide = std::static_pointer_cast<CGfxWideImage2D>(m_Renderer->CreateWideImage2D());
    wide->SetImage("ui/bar.png");
    ASSERT_TRUE(wide->Activate());
    // Natural size 8 x 4: left end 0 to 4, centre 2 to 6, right end 4 to 8.
    ASSERT_EQ(wide->GetImageWidth(), 8.0f);
    wide->SetSize(16.0f, 8.0f);
    matrix4 place;
    place.m[3][1] = 6.0f;
    wide->SetTransform(place);
    Draw({wide});

    // Every texel is 2 x 2 pixels; the centre, drawn last, covers the seams.
    ExpectPixels(0, 6, 16, 8, [](int x, int y) {
        const int natural = x / 2;
        int pageX = natural;
        if (natural >= 2 && natural < 6)
            pageX = 4 + natural - 2;
        else if (natural >= 6)
            pageX = 8 + natural - 4;
        const Rgba texel = PageTexel(pageX, y / 2);
        return SRgb{texel[0], texel[1], texel[2]};
    }, 0);
}

// The particle picture; its "_alpha" companion fades it from left to right.
Rgba SparkTexel(int x, int y)
{
    return {60 + 60 * x, 200 - 40 * y, 90 + 30 * y, 255};
}

int SparkMask(int x)
{
    return 85 * x;
}

TEST_F(WideDrawablesPixelTest, AParticleCloudIsTintedTurnedAndMasked)
{
    PutPicture("fx/spark.png", 4, 4, SparkTexel);
    PutPicture("fx/spark_alpha.png", 4, 4, [](int x, int) { return Rgba{255, 0, 0, SparkMask(x)}; });
    std::vector<SGfxParticle2D> particles(3);
    // Upright and untinted, left top at (1, 1).
    particles[0].x = 3.0f;
    particles[0].y = 3.0f;
    // Half a turn, at (9, 1).
    particles[1].x = 11.0f;
    particles[1].y = 3.0f;
    particles[1].angle = std::numbers::pi_v<float>;
    // Upright with green halved, at (5, 9).
    particles[2].x = 7.0f;
    particles[2].y = 11.0f;
    particles[2].green = 0.5f;
    for (SGfxParticle2D& p : particles) {
        p.width = 4.0f;
        p.height = 4.0f;
    }
    const auto emitter = std::static_pointer_cast<CGfxParticleEmitter2D>(m_Renderer->CreateParticleEmitter2D());
    emitter->SetTexture("fx/spark.png");
    emitter->SetParticles(particles);
    ASSERT_TRUE(emitter->Activate());
    Draw({emitter});

    struct SPlaced
    {
        int left, top;
        bool turned;
        int green;
    };
    const SPlaced placed[] = {{1, 1, false, 255}, {9, 1, true, 255}, {5, 9, false, 127}};
    for (int y = 0; y < kTargetSide; ++y) {
        for (int x = 0; x < kTargetSide; ++x) {
            SRgb want{kGrey, kGrey, kGrey};
            for (const SPlaced& p : placed) {
                if (x < p.left || x >= p.left + 4 || y < p.top || y >= p.top + 4)
                    continue;
                const int u = p.turned ? 3 - (x - p.left) : x - p.left;
                const int v = p.turned ? 3 - (y - p.top) : y - p.top;
                const Rgba texel = SparkTexel(u, v);
                const int a = SparkMask(u);
                want = {Blend(texel[0], a, kGrey, 255 - a), Blend(texel[1] * p.green / 255, a, kGrey, 255 - a),
                        Blend(texel[2], a, kGrey, 255 - a)};
            }
            const SRgb actual = At(x, y);
            EXPECT_NEAR(actual.r, want.r, 2) << "pixel " << x << "," << y;
            EXPECT_NEAR(actual.g, want.g, 2) << "pixel " << x << "," << y;
            EXPECT_NEAR(actual.b, want.b, 2) << "pixel " << x << "," << y;
        }
        if (HasFailure())
            return;
    }
}

TEST_F(WideDrawablesPixelTest, AStackedChartStandsOnTranslucentBands)
{
    const auto chart = std::static_pointer_cast<CGfxChart2D>(m_Renderer->CreateChart2D());
    // 12 x 16 from x 2, one unit a value, two bands: 0 to 9 and 8 to 17.
    chart->SetChartWidth(12.0f);
    chart->SetChartHeight(16.0f);
    chart->SetMaxValue(16);
    chart->SetGridLineCount(2);
    chart->Setup(2, 3);
    chart->SetSeriesColor(0, color(1, 0, 0, 1));
    chart->SetSeriesColor(1, color(0, 1, 0, 1));
    for (int sample = 0; sample < 3; ++sample) {
        chart->SetValue(0, 3);
        chart->SetValue(1, 3);
        chart->Advance(1);
    }
    ASSERT_TRUE(chart->Activate());
    matrix4 place;
    place.m[3][0] = 2.0f;
    chart->SetTransform(place);
    Draw({chart});

    // White at 60 % over grey, once and where the bands overlap twice.
    const int band = Blend(255, 153, kGrey, 102);
    const int twice = Blend(255, 153, band, 102);
    ExpectPixels(2, 0, 12, 16, [&](int, int y) {
        if (y >= 13)
            return SRgb{255, 0, 0};
        if (y >= 10)
            return SRgb{0, 255, 0};
        const int grey = y == 8 ? twice : band;
        return SRgb{grey, grey, grey};
    }, 1);
}

} // namespace
} // namespace Kelvo::GfxTests
