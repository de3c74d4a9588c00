#include "tests/newrenderer/Source/LowLevel/TestRenderer.h"

#include <gtest/gtest.h>

#include <functional>

namespace Kelvo::Testing {
namespace {

// One setter call: what it answers (as a 32-bit integer or float), and
// whether it should raise state dirty.
struct SetterCase
{
    const char* name;
    std::int32_t stageCount;
    std::function<double(cTestRenderer&)> call;
    double answer;
    bool marksState;
    // Read back after the call.
    std::function<double(cTestRenderer&)> readBack;
    double storedAfter;
};

template <class E>
double AsNumber(E value)
{
    return static_cast<double>(static_cast<std::int32_t>(value));
}

const SetterCase kSetterCases[] = {
    {"alpha blend unchanged", 1, [](auto& r) { return r.EnableAlphaBlend(true); }, 1, false,
     [](auto& r) { return r.IsAlphaBlendEnabled(); }, 1},
    {"alpha blend off", 1, [](auto& r) { return r.EnableAlphaBlend(false); }, 1, true,
     [](auto& r) { return r.IsAlphaBlendEnabled(); }, 0},
    {"alpha test on", 1, [](auto& r) { return r.EnableAlphaTest(true); }, 0, true,
     [](auto& r) { return r.IsAlphaTestEnabled(); }, 1},
    {"z buffer unchanged", 1, [](auto& r) { return r.EnableZBuffer(false); }, 0, false,
     [](auto& r) { return r.IsZBufferEnabled(); }, 0},
    {"z write off", 1, [](auto& r) { return r.EnableZWrite(false); }, 1, true,
     [](auto& r) { return r.IsZWriteEnabled(); }, 0},
    {"draw mode unchanged", 1, [](auto& r) { return AsNumber(r.SetDrawMode(DrawMode::Solid)); }, 2, false,
     [](auto& r) { return AsNumber(r.GetDrawMode()); }, 2},
    {"cull clockwise", 1, [](auto& r) { return AsNumber(r.SetCullMode(CullMode::Clockwise)); }, 2, true,
     [](auto& r) { return AsNumber(r.GetCullMode()); }, 0},
    {"alpha func less", 1, [](auto& r) { return AsNumber(r.SetAlphaCmpFunc(CompareFunc::Less)); }, 7, true,
     [](auto& r) { return AsNumber(r.GetAlphaCmpFunc()); }, 1},
    {"alpha ref unchanged", 1, [](auto& r) { return r.SetAlphaRefVal(0.0f); }, 0, false,
     [](auto& r) { return r.GetAlphaRefVal(); }, 0},
    {"alpha ref half", 1, [](auto& r) { return r.SetAlphaRefVal(0.5f); }, 0, true,
     [](auto& r) { return r.GetAlphaRefVal(); }, 0.5},
    {"min filter stage 1 of 1", 1, [](auto& r) { return AsNumber(r.SetMinFilter(1, TextureFilter::Point)); }, 2,
     false, [](auto& r) { return AsNumber(r.GetState().minFilter[1]); }, 2},
    {"min filter stage 1 of 8", 8, [](auto& r) { return AsNumber(r.SetMinFilter(1, TextureFilter::Point)); }, 2,
     true, [](auto& r) { return AsNumber(r.GetState().minFilter[1]); }, 0},
    {"mag filter unchanged", 1, [](auto& r) { return AsNumber(r.SetMagFilter(0, TextureFilter::Linear)); }, 2,
     false, [](auto& r) { return AsNumber(r.GetState().magFilter[0]); }, 2},
    {"wrap u out of range", 1, [](auto& r) { return AsNumber(r.SetTextureWrapU(3, TextureWrap::Clamp)); }, 0,
     false, [](auto& r) { return AsNumber(r.GetTextureWrapU(3)); }, 1},
    {"wrap v repeat", 1, [](auto& r) { return AsNumber(r.SetTextureWrapV(0, TextureWrap::Repeat)); }, 1, true,
     [](auto& r) { return AsNumber(r.GetTextureWrapV(0)); }, 0},
    {"colour arg index 2", 8, [](auto& r) { return AsNumber(r.SetColorArg(0, 2, StageArg::Diffuse)); }, 2, false,
     [](auto& r) { return AsNumber(r.GetColorArg(0, 0)); }, 1},
    {"colour arg 1 diffuse", 1, [](auto& r) { return AsNumber(r.SetColorArg(0, 1, StageArg::Diffuse)); }, 0, true,
     [](auto& r) { return AsNumber(r.GetColorArg(0, 1)); }, 3},
    {"alpha arg out of range", 1, [](auto& r) { return AsNumber(r.SetAlphaArg(1, 0, StageArg::Current)); }, 2,
     false, [](auto& r) { return AsNumber(r.GetAlphaArg(1, 0)); }, 1},
    {"enable stage 1 of 1", 1, [](auto& r) { return r.EnableStage(1, true); }, 0, false,
     [](auto& r) { return r.IsStageEnabled(1); }, 0},
    {"enable stage 1 of 2", 2, [](auto& r) { return r.EnableStage(1, true); }, 0, true,
     [](auto& r) { return r.IsStageEnabled(1); }, 1},
    {"colour op out of range", 1, [](auto& r) { return AsNumber(r.SetColorOp(5, StageOp::Subtract)); }, 1, false,
     [](auto& r) { return AsNumber(r.GetColorOp(5)); }, 0},
    {"alpha op select", 1, [](auto& r) { return AsNumber(r.SetAlphaOp(0, StageOp::SelectArg1)); }, 0, true,
     [](auto& r) { return AsNumber(r.GetAlphaOp(0)); }, 3},
    {"tex coords out of range", 1, [](auto& r) { return r.SetTexCoordsIndex(1, 1); }, 0, false,
     [](auto& r) { return r.GetTexCoordsIndex(1); }, 0},
    {"tex coords set", 1, [](auto& r) { return r.SetTexCoordsIndex(0, 1); }, 0, true,
     [](auto& r) { return r.GetTexCoordsIndex(0); }, 1},
    {"src blend unchanged", 1, [](auto& r) { return AsNumber(r.SetSrcBlend(BlendFactor::SrcAlpha)); }, 4, false,
     [](auto& r) { return AsNumber(r.GetSrcBlend()); }, 4},
    {"dst blend one", 1, [](auto& r) { return AsNumber(r.SetDstBlend(BlendFactor::One)); }, 5, true,
     [](auto& r) { return AsNumber(r.GetDstBlend()); }, 1},
    {"blend op max", 1, [](auto& r) { return AsNumber(r.SetBlendOp(BlendOp::Max)); }, 0, true,
     [](auto& r) { return AsNumber(r.GetBlendOp()); }, 4},
    {"constant blend factor", 1, [](auto& r) { return r.SetConstantBlendFactor(0.25f); }, 0.9f, false,
     [](auto& r) { return r.GetConstantBlendFactor(); }, 0.25},
};

class RendererSetters : public ::testing::TestWithParam<SetterCase> {};

TEST_P(RendererSetters, AnswersPreviousValueAndMarksOnlyOnChange)
{
    const SetterCase& c = GetParam();
    cTestRenderer renderer;
    renderer.SetStageCount(c.stageCount);
    renderer.ClearDirtyFlags();

    EXPECT_FLOAT_EQ(c.call(renderer), c.answer);
    EXPECT_EQ(renderer.GetState().stateDirty, c.marksState);
    EXPECT_FALSE(renderer.GetState().transformsDirty);
    EXPECT_FLOAT_EQ(c.readBack(renderer), c.storedAfter);
}

INSTANTIATE_TEST_SUITE_P(Table, RendererSetters, ::testing::ValuesIn(kSetterCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(RendererState, StartsWithTheDocumentedDefaults)
{
    cTestRenderer renderer;
    const SRenderState& state = renderer.GetState();
    EXPECT_TRUE(state.stateDirty);
    EXPECT_TRUE(state.transformsDirty);
    EXPECT_TRUE(state.stageEnabled[0]);
    for (int stage = 1; stage < SRenderState::kStages; ++stage)
        EXPECT_FALSE(state.stageEnabled[stage]) << stage;
    for (int stage = 0; stage < SRenderState::kStages; ++stage) {
        EXPECT_EQ(state.minFilter[stage], TextureFilter::Linear);
        EXPECT_EQ(state.wrapU[stage], TextureWrap::Clamp);
        EXPECT_EQ(state.colorArg[stage][0], StageArg::Texture);
        EXPECT_EQ(state.alphaArg[stage][1], StageArg::Current);
        EXPECT_EQ(state.stageConstColor[stage], (color{1, 1, 1, 1}));
    }
    EXPECT_EQ(renderer.GetClearColor(), (color{0, 0, 0, 1}));
    EXPECT_EQ(renderer.GetBlendColor(), (color{0, 0, 0, 0}));
    EXPECT_EQ(renderer.GetAmbientColor(), (color{1, 1, 1, 1}));
    EXPECT_EQ(renderer.GetAlphaCmpFunc(), CompareFunc::Always);
    EXPECT_FLOAT_EQ(renderer.GetConstantBlendFactor(), 0.9f);
    EXPECT_EQ(renderer.GetStageCount(), 1);
    EXPECT_EQ(renderer.GetMaxTextureSize(), 1024u);
    EXPECT_TRUE(renderer.IsHardwareTnLSupported());
    EXPECT_TRUE(renderer.IsVertexColorSupported());
    EXPECT_FALSE(renderer.IsNonPow2Supported());

    const SRendererFrameStats& stats = renderer.GetFrameStats();
    const auto* words = reinterpret_cast<const std::uint32_t*>(&stats);
    for (int word = 0; word < 49; ++word)
        EXPECT_EQ(words[word], word == 46 ? 33554432u : 0u) << word;
    EXPECT_EQ(renderer.GetTextureCacheSize(), 33554432u);
}

TEST(RendererState, ColourSettersAnswerTheColourInForceBeforeTheCall)
{
    cTestRenderer renderer;
    const color red{1, 0, 0, 1};
    const color green{0, 1, 0, 1};
    renderer.ClearDirtyFlags();

    EXPECT_EQ(renderer.SetClearColor(red), (color{0, 0, 0, 1}));
    EXPECT_TRUE(renderer.GetState().stateDirty);
    EXPECT_EQ(renderer.SetClearColor(green), red);

    renderer.ClearDirtyFlags();
    EXPECT_EQ(renderer.SetClearColor(green), green);
    EXPECT_FALSE(renderer.GetState().stateDirty);

    EXPECT_EQ(renderer.SetStageConstColor(0, red), (color{1, 1, 1, 1}));
    EXPECT_EQ(renderer.GetStageConstColor(0), red);
    renderer.ClearDirtyFlags();
    EXPECT_EQ(renderer.SetStageConstColor(1, green), (color{1, 1, 1, 1}));
    EXPECT_FALSE(renderer.GetState().stateDirty);
    EXPECT_EQ(renderer.GetStageConstColor(1), (color{1, 1, 1, 1}));
}

TEST(RendererState, TransformSettersMarkOnlyTheTransforms)
{
    cTestRenderer renderer;
    matrix4 moved;
    moved.m[3][0] = 5.0f;
    renderer.ClearDirtyFlags();

    EXPECT_EQ(renderer.SetWorldTransform(moved), matrix4::Identity());
    EXPECT_TRUE(renderer.GetState().transformsDirty);
    EXPECT_FALSE(renderer.GetState().stateDirty);
    EXPECT_EQ(renderer.GetWorldTransform(), moved);

    renderer.ClearDirtyFlags();
    EXPECT_EQ(renderer.SetWorldTransform(moved), moved);
    EXPECT_FALSE(renderer.GetState().transformsDirty);
    EXPECT_EQ(renderer.SetViewTransform(moved), matrix4::Identity());
    EXPECT_EQ(renderer.SetProjTransform(moved), matrix4::Identity());
    EXPECT_EQ(renderer.GetViewTransform(), moved);
    EXPECT_EQ(renderer.GetProjTransform(), moved);
}

TEST(RendererState, ViewportAlwaysMarksTheState)
{
    cTestRenderer renderer;
    renderer.SetViewport(1, 2, 3, 4);
    renderer.ClearDirtyFlags();
    renderer.SetViewport(1, 2, 3, 4);
    EXPECT_TRUE(renderer.GetState().stateDirty);
    std::int32_t x = 0, y = 0, w = 0, h = 0;
    renderer.GetViewport(x, y, w, h);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 4);
}

TEST(RendererState, SwitchingConstantBlendOffRestoresTheStatesItOverrode)
{
    cTestRenderer renderer;
    renderer.ClearDirtyFlags();
    EXPECT_FALSE(renderer.EnableConstantBlend(false));
    EXPECT_FALSE(renderer.GetState().stateDirty);

    EXPECT_FALSE(renderer.EnableConstantBlend(true));
    renderer.SetClearColor({1, 1, 1, 1});
    renderer.EnableLightening(true);
    renderer.SetAmbientColor({0, 0, 0, 1});
    renderer.SetBlendColor({0.9f, 0.9f, 0.9f, 0.9f});
    renderer.SetSrcBlend(BlendFactor::InvBlendFactor);
    renderer.SetDstBlend(BlendFactor::BlendFactor);
    renderer.ClearDirtyFlags();

    EXPECT_TRUE(renderer.EnableConstantBlend(false));
    EXPECT_TRUE(renderer.GetState().stateDirty);
    EXPECT_FALSE(renderer.IsConstantBlendEnabled());
    EXPECT_EQ(renderer.GetClearColor(), (color{0, 0, 0, 1}));
    EXPECT_FALSE(renderer.GetState().lighting);
    EXPECT_EQ(renderer.GetAmbientColor(), (color{1, 1, 1, 1}));
    EXPECT_EQ(renderer.GetBlendColor(), (color{0, 0, 0, 0}));
    EXPECT_EQ(renderer.GetSrcBlend(), BlendFactor::SrcAlpha);
    EXPECT_EQ(renderer.GetDstBlend(), BlendFactor::InvSrcAlpha);
}

TEST(RendererState, StageGettersAboveTheStoredStagesAnswerTheSettersFixedValues)
{
    cTestRenderer renderer;
    for (std::uint8_t stage : {std::uint8_t{8}, std::uint8_t{255}}) {
        EXPECT_FALSE(renderer.IsStageEnabled(stage));
        EXPECT_EQ(renderer.GetTextureWrapU(stage), TextureWrap::Repeat);
        EXPECT_EQ(renderer.GetTextureWrapV(stage), TextureWrap::Repeat);
        EXPECT_EQ(renderer.GetColorOp(stage), StageOp::Add);
        EXPECT_EQ(renderer.GetAlphaOp(stage), StageOp::Add);
        EXPECT_EQ(renderer.GetTexCoordsIndex(stage), 0);
        EXPECT_EQ(renderer.GetStageConstColor(stage), (color{1, 1, 1, 1}));
        EXPECT_EQ(renderer.GetColorArg(stage, 0), StageArg::Constant);
        EXPECT_EQ(renderer.GetAlphaArg(stage, 1), StageArg::Constant);
    }
    // Stored stages are read regardless of the stage count.
    EXPECT_EQ(renderer.GetColorArg(7, 0), StageArg::Texture);
    EXPECT_EQ(renderer.GetColorArg(0, 2), StageArg::Constant);
}

TEST(RendererState, BindingMarksOnlyADifferentObjectAndKeepsNothingAlive)
{
    cTestRenderer renderer;
    auto first = std::make_shared<cTestTexture>(0, nullptr);
    auto second = std::make_shared<cTestTexture>(0, nullptr);
    renderer.ClearDirtyFlags();

    renderer.SetTexture(0, first);
    EXPECT_TRUE(renderer.GetState().stateDirty);
    renderer.ClearDirtyFlags();
    renderer.SetTexture(0, first);
    EXPECT_FALSE(renderer.GetState().stateDirty);
    renderer.SetTexture(1, second);
    EXPECT_FALSE(renderer.GetState().stateDirty);
    EXPECT_TRUE(renderer.GetState().texture[1].expired());

    EXPECT_TRUE(renderer.SetUnusedResource(second));
    EXPECT_TRUE(renderer.GetState().stateDirty);
    renderer.ClearDirtyFlags();
    EXPECT_TRUE(renderer.SetUnusedResource(second));
    EXPECT_FALSE(renderer.GetState().stateDirty);

    first.reset();
    EXPECT_TRUE(renderer.GetState().texture[0].expired());
    renderer.ClearDirtyFlags();
    renderer.SetTexture(0, nullptr);
    EXPECT_FALSE(renderer.GetState().stateDirty);
}

TEST(RendererState, RenderTargetFallsBackToTheMainWindow)
{
    cTestRenderer renderer;
    ASSERT_TRUE(renderer.Init({}, 640, 480));
    const std::shared_ptr<IRenderTarget> main = renderer.GetMainRenderWindow();
    auto other = std::make_shared<cTestRenderWindow>();

    EXPECT_EQ(renderer.SetRenderTarget(other), main);
    EXPECT_EQ(renderer.GetRenderTarget(), other);
    EXPECT_EQ(renderer.SetRenderTarget(nullptr), other);
    EXPECT_EQ(renderer.GetRenderTarget(), main);

    renderer.SetSceneInProgress(true);
    renderer.SetRenderTarget(other);
    EXPECT_EQ(renderer.GetRenderTarget(), main);
}

TEST(RendererState, DefaultViewLooksFromFourUnitsDownTheDepthAxis)
{
    cTestRenderer renderer;
    renderer.SetDefaultView();
    const matrix4& view = renderer.GetViewTransform();
    EXPECT_FLOAT_EQ(view.m[0][0], -1.0f);
    EXPECT_FLOAT_EQ(view.m[1][1], 1.0f);
    EXPECT_FLOAT_EQ(view.m[2][2], -1.0f);
    EXPECT_FLOAT_EQ(view.m[3][2], 4.0f);
}

} // namespace
} // namespace Kelvo::Testing
