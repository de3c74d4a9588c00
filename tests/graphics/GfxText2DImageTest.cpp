// A shadowed line of text drawn headless through the Direct3D 9 back end and
// read back against the picture it must give.
#include "graphics/GfxText2D.h"

#include "core/engine/interface/IMesk.h"
#include "graphics/GfxResource.h"
#include "newrenderer/Source/LowLevel/MatrixBuilders.h"
#include "tests/graphics/FontTestSupport.h"
#include "tests/graphics/GfxRendererTestSupport.h"
#include "tests/graphics/GlyphDescBytes.h"
#include "tests/support/StbImage.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Kelvo::GfxTests {
namespace {

namespace KT = Kelvo::Test;

constexpr std::uint32_t kTargetWidth = 64;
constexpr std::uint32_t kTargetHeight = 48;

// Blue, green, red of a pixel read back.
struct SPixel
{
    int b, g, r;
};

TEST_F(GfxRendererTest, AShadowedTextMatchesItsPictureOnDirect3D9)
{
    KT::FontFilesCore files;
    // One glyph, 'a', 10 by 12 at the top left of an opaque white 64 x 32
    // page, standing on the baseline; face ascender 22.
    KT::SGlyphDescLayout layout;
    SGlyphInfo a = KT::Glyph(10, 12, 12, 11);
    a.m_U0 = 0.0f;
    a.m_V0 = 0.0f;
    a.m_U1 = 10.0f / 64.0f;
    a.m_V1 = 12.0f / 32.0f;
    layout.glyphs = {{'a', a}};
    files.Put("FONTS/BODY_TTF_24.desc", KT::WriteGlyphDesc(layout));
    const std::string page = KT::EncodePng(64, 32, 4, std::vector<std::uint8_t>(64 * 32 * 4, 0xFF));
    files.Put("fonts/page.png", std::vector<std::uint8_t>(page.begin(), page.end()));
    SFontDescription description = KT::DescribeFont(KT::kBodyFace, 24, 24, false);
    description.m_HasShadow = true;
    description.m_ShadowOffset = {2.0f, 3.0f};
    description.m_ShadowColor = {0.0f, 0.0f, 0.0f, 1.0f};
    GetMeskInstance()->AddFontDescription("Shadowed", description);

    std::shared_ptr<CGfxRenderer> renderer = CGfxRenderer::Create(&m_Host, GetMeskInstance(), 0);
    ASSERT_TRUE(renderer);
    const std::shared_ptr<IRenderer> backEnd = renderer->GetLowLevelRenderer();
    ASSERT_TRUE(IsDirect3D9(backEnd));
    std::vector<std::uint8_t> pixels(std::size_t(kTargetWidth) * kTargetHeight * 4);
    {
        const auto text = std::dynamic_pointer_cast<CGfxText2D>(renderer->CreateText2D());
        ASSERT_TRUE(text);
        text->SetFont("Shadowed");
        text->SetText("a");
        ASSERT_TRUE(text->Activate());
        matrix4 placed;
        placed.m[3][0] = 10.45f;
        placed.m[3][1] = 5.0f;
        text->SetTransform(placed);

        const std::shared_ptr<IRenderTarget> target =
            backEnd->CreateRenderTexture(kTargetWidth, kTargetHeight, "text");
        ASSERT_TRUE(target);
        backEnd->SetRenderTarget(target);
        matrix4 projection;
        BuildOrthoProjection(projection, float(kTargetWidth), float(kTargetHeight), -1.0f, 1.0f);
        backEnd->SetProjTransform(projection);
        backEnd->SetViewTransform(matrix4());
        backEnd->EnableHalfPixelOffset(true);
        backEnd->EnableZBuffer(false);
        backEnd->SetClearColor(color(0.0f, 0.0f, 0.5f, 1.0f));
        ASSERT_TRUE(backEnd->BeginScene());
        backEnd->Clear(true, false);
        ASSERT_TRUE(text->PrepareRender(backEnd));
        ASSERT_TRUE(text->Render(backEnd));
        backEnd->EndScene();
        backEnd->SetRenderTarget(backEnd->GetMainRenderWindow());
        ASSERT_TRUE(target->ReadPixels(pixels.data(), static_cast<std::uint32_t>(pixels.size())));
    }

    // Snapped to x 10: the glyph covers x 10..19, y 15..26 (baseline 22 plus
    // the 5 of the translation); its shadow the same moved by (2, 3); the rest
    // is the clear colour.
    std::size_t wrong = 0;
    for (std::uint32_t y = 0; y < kTargetHeight; ++y)
        for (std::uint32_t x = 0; x < kTargetWidth; ++x) {
            const bool glyph = x >= 10 && x < 20 && y >= 15 && y < 27;
            const bool shadow = x >= 12 && x < 22 && y >= 18 && y < 30;
            const SPixel expected = glyph ? SPixel{255, 255, 255} : shadow ? SPixel{0, 0, 0} : SPixel{128, 0, 0};
            const std::uint8_t* got = &pixels[(std::size_t(y) * kTargetWidth + x) * 4];
            const bool near = std::abs(got[0] - expected.b) <= 2 && std::abs(got[1] - expected.g) <= 2 &&
                              std::abs(got[2] - expected.r) <= 2;
            if (!near && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << int(got[2]) << "," << int(got[1]) << ","
                              << int(got[0]);
        }
    EXPECT_EQ(wrong, 0u);
    renderer->Shutdown();
    renderer.reset();
    ClearGraphicsShutdown();
}

} // namespace
} // namespace Kelvo::GfxTests
