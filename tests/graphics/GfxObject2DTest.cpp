#include "graphics/GfxObject2D.h"
#include "tests/graphics/Gfx2DTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace Kelvo {
namespace {

using Kelvo::Test::DrawRecordingRenderer;

std::shared_ptr<DrawRecordingRenderer> MakeRecordingBackEnd()
{
    auto renderer = std::make_shared<DrawRecordingRenderer>();
    EXPECT_TRUE(renderer->Init({}, 64, 64));
    return renderer;
}

TEST(GfxObject2D, StartsOpaqueWhiteInModeOneAndStoresAnyValue)
{
    CGfxObject2D drawable;
    EXPECT_EQ(drawable.GetColor(), color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(drawable.GetBlendMode(), 1);
    EXPECT_FALSE(drawable.IsActive());
    EXPECT_TRUE(drawable.IsVisible());

    EXPECT_TRUE(drawable.SetColor(color(2.0f, -1.0f, 0.5f, 0.25f))) << "channels outside 0 to 1 are kept";
    EXPECT_EQ(drawable.GetColor(), color(2.0f, -1.0f, 0.5f, 0.25f));
    EXPECT_TRUE(drawable.SetBlendMode(7));
    EXPECT_EQ(drawable.GetBlendMode(), 7);
    drawable.Update(0.5f);
    EXPECT_EQ(drawable.GetColor(), color(2.0f, -1.0f, 0.5f, 0.25f)) << "no element: updating changes nothing";
}

TEST(GfxObject2D, EveryInterfaceReachesTheSameOperations)
{
    auto drawable = std::make_shared<CGfxObject2D>();
    std::shared_ptr<IGfxObject2D> asDrawable = drawable;
    std::shared_ptr<IGfxObject> asObject = drawable;

    EXPECT_TRUE(asObject->Activate());
    EXPECT_TRUE(asDrawable->IsActive());
    EXPECT_FALSE(asDrawable->Activate()) << "already active, whichever interface asks";
    asDrawable->SetLayer(3);
    asObject->SetRenderOrder(9);
    EXPECT_EQ(drawable->GetRenderKey(), MakeRenderKey(3, 9));
    asDrawable->SetColor(color(0.0f, 0.5f, 1.0f, 1.0f));
    EXPECT_EQ(drawable->GetColor(), color(0.0f, 0.5f, 1.0f, 1.0f));
}

TEST(GfxObject2D, NearlyTransparentDrawablesAreLeftOutOnlyWhereTheyShowNothing)
{
    struct Case
    {
        float alpha;
        int32_t mode;
        bool drawn;
    };
    const Case cases[] = {
        {0.005f, 0, true}, {0.005f, 1, false}, {0.005f, 2, false}, {0.005f, 3, true}, {0.005f, 4, true},
        {0.01f, 0, true},  {0.01f, 1, true},   {0.01f, 2, true},   {0.01f, 3, true},  {0.01f, 4, true},
        {0.0f, 1, false},  {-1.0f, 2, false},  {0.005f, 7, true},  {1.0f, 1, true},
    };
    for (const Case& c : cases) {
        CGfxObject2D drawable;
        drawable.Activate();
        drawable.SetColor(color(1.0f, 1.0f, 1.0f, c.alpha));
        drawable.SetBlendMode(c.mode);
        EXPECT_EQ(drawable.IsRenderable(), c.drawn) << "alpha " << c.alpha << " mode " << c.mode;
    }
    CGfxObject2D hidden;
    hidden.Activate();
    hidden.SetVisible(false);
    EXPECT_FALSE(hidden.IsRenderable()) << "the graphic object's test still holds";
    CGfxObject2D inactive;
    EXPECT_FALSE(inactive.IsRenderable());
}

// What each mode sets, read back from the renderer after applying it over
// unusual states.
TEST(GfxObject2D, BlendModesSetTheirStates)
{
    const color tint(0.25f, 0.5f, 0.75f, 0.5f);
    auto renderer = MakeRecordingBackEnd();
    Kelvo::Test::SetUnusualStates(*renderer);
    SGfx2DRenderStates before;
    before.Save(*renderer);

    for (int32_t mode : {0, 1, 2, 3, 4, 7, -1}) {
        SCOPED_TRACE(mode);
        before.Restore(*renderer);
        CGfxObject2D drawable;
        drawable.SetColor(tint);
        drawable.SetBlendMode(mode);
        drawable.ApplyBlendMode(*renderer);
        const SGfx2DRenderStates expected = Kelvo::Test::WithBlendMode(before, mode, tint);
        SGfx2DRenderStates after;
        after.Save(*renderer);
        EXPECT_TRUE(after == expected);
    }
}

TEST(GfxObject2D, SavedStatesComeBackAndStageOneGoesOff)
{
    auto renderer = MakeRecordingBackEnd();
    Kelvo::Test::SetUnusualStates(*renderer);
    SGfx2DRenderStates saved;
    saved.Save(*renderer);
    EXPECT_EQ(saved.alphaFunc, CompareFunc::Less);
    EXPECT_EQ(saved.alphaArg1Stage1, StageArg::Constant);
    EXPECT_EQ(saved.constColor0, color(0.1f, 0.2f, 0.3f, 0.4f));

    // Everything changed, stage 1 on with a texture.
    for (int32_t mode : {0, 3, 4}) {
        CGfxObject2D drawable;
        drawable.SetBlendMode(mode);
        drawable.ApplyBlendMode(*renderer);
    }
    renderer->EnableZBuffer(false);
    for (std::uint8_t stage = 0; stage < 2; ++stage) {
        renderer->SetTextureWrapU(stage, TextureWrap::Repeat);
        renderer->SetTextureWrapV(stage, TextureWrap::Repeat);
        renderer->SetAlphaArg(stage, 0, StageArg::Texture);
        renderer->SetColorOp(stage, StageOp::SelectArg1);
        renderer->SetAlphaOp(stage, StageOp::Modulate);
    }
    renderer->SetColorArg(1, 0, StageArg::Current);
    renderer->SetAlphaArg(1, 1, StageArg::Current);
    const std::uint32_t pixel = 0xFFFFFFFF;
    renderer->EnableStage(1, true);
    renderer->SetTexture(1, renderer->CreateTexture(1, 1, &pixel, 0));

    saved.Restore(*renderer);
    SGfx2DRenderStates now;
    now.Save(*renderer);
    EXPECT_TRUE(now == saved);
    EXPECT_FALSE(renderer->IsStageEnabled(1));
    EXPECT_FALSE(renderer->BoundTexture(1));
}

} // namespace
} // namespace Kelvo
