// The image drawable against the null back end: its quad, texture corners,
// lazy rebuilds, the states it draws with and gives back, and its life
// across activation and device events.
#include "graphics/GfxImage.h"
#include "graphics/GfxImageManager.h"
#include "tests/graphics/Gfx2DTestSupport.h"
#include "tests/graphics/GfxImage2DTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace Kelvo::GfxTests {
namespace {

using Kelvo::Test::DrawRecordingRenderer;
using Kelvo::Test::SDrawCall;

// The six vertices the block holds now.
std::vector<SGfxImageVertex> WrittenVertices(const CGfxImage2D& image)
{
    const CGfxVertexBlock& block = image.GetVertexBlock();
    const std::shared_ptr<IVertexBuffer> buffer = block.GetBuffer();
    if (!buffer)
        return {};
    const auto* first = static_cast<const SGfxImageVertex*>(buffer->Lock(std::uint32_t(block.GetFirst()), 6));
    if (!first)
        return {};
    std::vector<SGfxImageVertex> vertices(first, first + 6);
    buffer->Unlock();
    return vertices;
}

std::vector<vec2> TexCoords(const std::vector<SGfxImageVertex>& vertices)
{
    std::vector<vec2> uv;
    for (const SGfxImageVertex& vertex : vertices)
        uv.emplace_back(vertex.u, vertex.v);
    return uv;
}

// The coordinates of vertices 1 to 6 from the four corners: two triangles,
// top-left, top-right, bottom-left and top-right, bottom-right, bottom-left.
std::vector<vec2> QuadOf(vec2 topLeft, vec2 topRight, vec2 bottomLeft, vec2 bottomRight)
{
    return {topLeft, topRight, bottomLeft, topRight, bottomRight, bottomLeft};
}

std::shared_ptr<DrawRecordingRenderer> MakeDrawRecorder()
{
    auto recorder = std::make_shared<DrawRecordingRenderer>();
    EXPECT_TRUE(recorder->Init({}, 64, 64));
    return recorder;
}

TEST_F(GfxImage2DTest, ANewImageDrawsAHundredUnitQuadOverTheWholePicture)
{
    m_Files.Put("pics/a.png", Kelvo::Test::MakePng(20, 10));
    StartRenderer(-1);
    auto image = std::static_pointer_cast<CGfxImage2D>(m_Renderer->CreateImage2D());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetColor(), color(1, 1, 1, 1));
    EXPECT_EQ(image->GetBlendMode(), 1);
    EXPECT_EQ(image->GetScaleX(), 100.0f);
    EXPECT_EQ(image->GetScaleY(), 100.0f);
    EXPECT_FALSE(image->GetTextureWrapped());
    EXPECT_FALSE(image->IsActive());
    EXPECT_FALSE(image->GetVertexBlock().IsValid()) << "no block while inactive";

    EXPECT_FALSE(image->SetImage("pics/a.png")) << "false even for an image that exists";
    EXPECT_EQ(image->GetImageName(), "pics/a.png");
    EXPECT_FALSE(image->GetVertexBlock().IsValid());
    image->Activate();
    ASSERT_TRUE(image->GetVertexBlock().IsValid());
    EXPECT_TRUE(image->GetVertexBlock().IsDirty());
    EXPECT_TRUE(image->PrepareRender(m_Renderer->GetLowLevelRenderer()));
    EXPECT_FALSE(image->GetVertexBlock().IsDirty());

    const std::vector<SGfxImageVertex> vertices = WrittenVertices(*image);
    ASSERT_EQ(vertices.size(), 6u);
    std::vector<vec2> positions;
    for (const SGfxImageVertex& vertex : vertices) {
        positions.emplace_back(vertex.x, vertex.y);
        EXPECT_EQ(vertex.z, 0.0f);
        EXPECT_EQ(vertex.colour, 0xFFFFFFFFu);
    }
    EXPECT_EQ(positions, QuadOf({0, 0}, {1, 0}, {0, 1}, {1, 1}));
    EXPECT_EQ(TexCoords(vertices), QuadOf({0, 0}, {1, 0}, {0, 1}, {1, 1}));

    matrix4 place;
    place.m[3][0] = 30.0f;
    place.m[3][1] = 40.0f;
    image->SetTransform(place);
    auto recorder = MakeDrawRecorder();
    EXPECT_TRUE(image->Render(recorder));
    ASSERT_EQ(recorder->draws.size(), 1u);
    const SDrawCall& draw = recorder->draws[0];
    EXPECT_EQ(draw.type, PrimitiveType::TriangleList);
    EXPECT_EQ(draw.first, std::uint32_t(image->GetVertexBlock().GetFirst()));
    EXPECT_EQ(draw.count, 2u);
    EXPECT_EQ(draw.buffer, image->GetVertexBlock().GetBuffer());
    matrix4 world;
    world.m[0][0] = 100.0f;
    world.m[1][1] = 100.0f;
    world.m[3][0] = 30.0f;
    world.m[3][1] = 40.0f;
    EXPECT_TRUE(std::equal(&draw.world.m[0][0], &draw.world.m[0][0] + 16, &world.m[0][0]));
    const auto held = std::dynamic_pointer_cast<CGfxImage>(image->GetImage());
    ASSERT_TRUE(held);
    EXPECT_TRUE(held->IsReady());
    EXPECT_EQ(draw.texture0, held->GetTexture());
    EXPECT_FALSE(draw.stage1) << "no alpha companion";
}

TEST_F(GfxImage2DTest, TextureRectanglesAndCornersAreStoredAsGiven)
{
    StartRenderer(-1);
    struct Case
    {
        const char* what;
        std::array<vec2, 4> given;
        bool asRect;
        std::array<vec2, 4> corners;
    };
    const Case cases[] = {
        {"middle half", {vec2(0.25f, 0), vec2(0.75f, 1)}, true, {vec2(0.25f, 0), vec2(0.75f, 0), vec2(0.25f, 1), vec2(0.75f, 1)}},
        {"mirrored", {vec2(1, 1), vec2(0, 0)}, true, {vec2(1, 1), vec2(0, 1), vec2(1, 0), vec2(0, 0)}},
        {"repeated", {vec2(0, 0), vec2(3, 2)}, true, {vec2(0, 0), vec2(3, 0), vec2(0, 2), vec2(3, 2)}},
        {"corners", {vec2(0.9f, 0.1f), vec2(0.2f, 0.3f), vec2(0.4f, 0.5f), vec2(0.6f, 0.7f)}, false,
         {vec2(0.9f, 0.1f), vec2(0.2f, 0.3f), vec2(0.4f, 0.5f), vec2(0.6f, 0.7f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No image name: no image resource, so the corners are written unmapped.
        auto image = MakeImage("");
        image->PrepareRender(m_Renderer->GetLowLevelRenderer());
        EXPECT_TRUE(c.asRect ? image->SetTexRect(c.given[0].x, c.given[0].y, c.given[1].x, c.given[1].y)
                             : image->SetTexCoords(c.given[0], c.given[1], c.given[2], c.given[3]));
        EXPECT_TRUE(image->GetVertexBlock().IsDirty());
        EXPECT_EQ(image->GetTexCorners(), c.corners);
        image->PrepareRender(m_Renderer->GetLowLevelRenderer());
        const auto& k = c.corners;
        EXPECT_EQ(TexCoords(WrittenVertices(*image)), QuadOf(k[0], k[1], k[2], k[3]));
    }
}

TEST_F(GfxImage2DTest, AtlasImagesMapTheirCornersIntoTheAtlasRectangle)
{
    m_Files.Put("atlas/page.png", Kelvo::Test::MakePng(64, 64));
    m_Atlas->Add("ui/plain.png", {"atlas/page.png", {0.25f, 0.5f, 0.75f, 1.0f}, false, 32, 32, 32, 32});
    m_Atlas->Add("ui/turned.png", {"atlas/page.png", {0.0f, 0.0f, 0.5f, 0.25f}, true, 16, 32, 32, 16});
    StartRenderer(-1);

    auto plain = MakeImage("ui/plain.png");
    plain->SetTexRect(0.0f, 0.0f, 0.5f, 1.0f);
    plain->PrepareRender(m_Renderer->GetLowLevelRenderer());
    EXPECT_EQ(TexCoords(WrittenVertices(*plain)), QuadOf({0.25f, 0.5f}, {0.5f, 0.5f}, {0.25f, 1.0f}, {0.5f, 1.0f}));

    // A turned entry maps (0, 0) to (right, top) and (1, 1) to (left, bottom).
    auto turned = MakeImage("ui/turned.png");
    turned->PrepareRender(m_Renderer->GetLowLevelRenderer());
    EXPECT_EQ(TexCoords(WrittenVertices(*turned)), QuadOf({0.5f, 0.0f}, {0.5f, 0.25f}, {0.0f, 0.0f}, {0.0f, 0.25f}));
    EXPECT_EQ(turned->GetSourceWidth(), 32.0f);
    EXPECT_EQ(turned->GetSourceHeight(), 16.0f);
}

TEST_F(GfxImage2DTest, ScaleIsAppliedAtDrawTimeWhileColourAndCornersRebuild)
{
    StartRenderer(-1);
    auto image = MakeImage("");
    const auto renderer = m_Renderer->GetLowLevelRenderer();
    image->PrepareRender(renderer);
    ASSERT_FALSE(image->GetVertexBlock().IsDirty());

    EXPECT_TRUE(image->SetScale(32.0f, 8.0f));
    EXPECT_FALSE(image->GetVertexBlock().IsDirty()) << "scale goes through the world matrix";
    EXPECT_EQ(image->GetScaleX(), 32.0f);
    EXPECT_EQ(image->GetScaleY(), 8.0f);
    EXPECT_TRUE(image->SetTextureWrapped(true));
    EXPECT_TRUE(image->SetBlendMode(3));
    EXPECT_FALSE(image->GetVertexBlock().IsDirty()) << "read at the next draw";

    EXPECT_TRUE(image->SetColor(color(1.0f, 0.25f, 0.0f, 0.5f)));
    EXPECT_TRUE(image->GetVertexBlock().IsDirty());
    image->PrepareRender(renderer);
    for (const SGfxImageVertex& vertex : WrittenVertices(*image))
        EXPECT_EQ(vertex.colour, 0x7FFF3F00u) << "each channel times 255, truncated";

    image->SetImage("");
    EXPECT_TRUE(image->GetVertexBlock().IsDirty());
}

TEST_F(GfxImage2DTest, EveryModeDrawsWithItsStatesAndGivesThemBack)
{
    m_Files.Put("pics/masked.png", Kelvo::Test::MakePng(8, 8));
    m_Files.Put("pics/masked_alpha.png", Kelvo::Test::MakePng(8, 8));
    m_Files.Put("pics/plain.png", Kelvo::Test::MakePng(8, 8));
    StartRenderer(-1);
    const color tint(0.5f, 0.25f, 1.0f, 0.75f);
    for (const char* name : {"pics/plain.png", "pics/masked.png"}) {
        for (const bool wrapped : {false, true}) {
            for (const int32_t mode : {0, 1, 2, 3, 4, 7}) {
                SCOPED_TRACE(std::string(name) + (wrapped ? " wrapped" : "") + " mode " + std::to_string(mode));
                auto image = MakeImage(name);
                image->SetColor(tint);
                image->SetBlendMode(mode);
                image->SetTextureWrapped(wrapped);
                auto recorder = MakeDrawRecorder();
                Kelvo::Test::SetUnusualStates(*recorder);
                SGfx2DRenderStates before;
                before.Save(*recorder);

                image->PrepareRender(recorder);
                ASSERT_TRUE(image->Render(recorder));
                SGfx2DRenderStates after;
                after.Save(*recorder);
                EXPECT_TRUE(after == before) << "every state read before is back";
                EXPECT_FALSE(recorder->IsStageEnabled(1));
                EXPECT_FALSE(recorder->BoundTexture(1));

                ASSERT_EQ(recorder->draws.size(), 1u);
                const SDrawCall& draw = recorder->draws[0];
                SGfx2DRenderStates expected = Kelvo::Test::WithBlendMode(before, mode, tint);
                expected.zBuffer = false;
                if (wrapped) {
                    for (int stage = 0; stage < 2; ++stage)
                        expected.wrapU[stage] = expected.wrapV[stage] = TextureWrap::Repeat;
                }
                const auto held = std::dynamic_pointer_cast<CGfxImage>(image->GetImage());
                ASSERT_TRUE(held);
                const bool masked = held->GetAlphaTexture() != nullptr;
                EXPECT_EQ(masked, std::string(name) == "pics/masked.png");
                if (masked) {
                    expected.alphaArg0[1] = static_cast<StageArg>(4);
                    expected.alphaArg1Stage1 = StageArg::Current;
                    expected.alphaOp[1] = StageOp::Modulate;
                    expected.colorArg0[1] = StageArg::Current;
                    expected.colorOp[1] = StageOp::SelectArg1;
                }
                EXPECT_TRUE(draw.states == expected);
                EXPECT_EQ(draw.stage1, masked);
                EXPECT_EQ(draw.texture1, masked ? held->GetAlphaTexture() : nullptr);
                EXPECT_EQ(draw.texture0, held->GetTexture());
            }
        }
    }
}

TEST_F(GfxImage2DTest, WithoutABlockNothingIsDrawn)
{
    StartRenderer(-1);
    auto image = std::static_pointer_cast<CGfxImage2D>(m_Renderer->CreateImage2D());
    auto recorder = MakeDrawRecorder();
    EXPECT_TRUE(image->PrepareRender(recorder)) << "always true";
    EXPECT_FALSE(image->Render(recorder));
    EXPECT_TRUE(recorder->draws.empty());
    EXPECT_TRUE(image->GetVertexBlock().IsDirty()) << "the rebuild waits for a block";
}

TEST_F(GfxImage2DTest, ActivationTakesAndGivesBackTheBlockAndTheImage)
{
    m_Files.Put("pics/a.png", Kelvo::Test::MakePng(20, 10));
    StartRenderer(-1);
    auto image = MakeImage("pics/a.png");
    const std::shared_ptr<CGfxImage> resource = m_Renderer->GetImageManager()->Find("pics/a.png");
    ASSERT_TRUE(resource);
    EXPECT_TRUE(resource->IsInUse()) << "the active drawable holds a handle";
    EXPECT_TRUE(resource->IsReady());
    EXPECT_TRUE(image->HasContent());

    EXPECT_TRUE(image->Deactivate());
    EXPECT_FALSE(image->GetVertexBlock().IsValid());
    EXPECT_FALSE(resource->IsInUse());
    EXPECT_FALSE(resource->IsReady()) << "the last handle went";
    EXPECT_EQ(image->GetSourceWidth(), 20.0f) << "the facade still answers while inactive";
    EXPECT_EQ(image->GetSourceHeight(), 10.0f);
    EXPECT_FALSE(resource->IsInUse()) << "asking the size takes no handle";

    image->Activate();
    EXPECT_TRUE(resource->IsReady());
    image->PrepareRender(m_Renderer->GetLowLevelRenderer());
    image->OnDeviceLost();
    EXPECT_FALSE(image->GetVertexBlock().IsValid());
    image->OnDeviceRestored();
    EXPECT_TRUE(image->GetVertexBlock().IsValid());
    EXPECT_TRUE(image->GetVertexBlock().IsDirty());
    EXPECT_TRUE(image->OnRendererSwitched());
    EXPECT_FALSE(image->GetVertexBlock().IsDirty());
    EXPECT_EQ(WrittenVertices(*image).size(), 6u);
}

TEST_F(GfxImage2DTest, ABackEndSwitchRebuildsTheQuadOnTheNewBackEnd)
{
    m_Files.Put("pics/a.png", Kelvo::Test::MakePng(20, 10));
    StartRenderer(-1);
    auto image = MakeImage("pics/a.png");
    image->SetTexRect(0.0f, 0.0f, 2.0f, 2.0f);
    image->PrepareRender(m_Renderer->GetLowLevelRenderer());
    const auto oldBuffer = image->GetVertexBlock().GetBuffer();

    ASSERT_TRUE(m_Renderer->SetRendererType(1));
    EXPECT_NE(image->GetVertexBlock().GetBuffer(), oldBuffer);
    EXPECT_FALSE(image->GetVertexBlock().IsDirty());
    EXPECT_EQ(TexCoords(WrittenVertices(*image)), QuadOf({0, 0}, {2, 0}, {0, 2}, {2, 2}));
    const auto held = std::dynamic_pointer_cast<CGfxImage>(image->GetImage());
    ASSERT_TRUE(held);
    EXPECT_TRUE(held->IsReady()) << "reloaded on the new back end";
}

TEST_F(GfxImage2DTest, WithoutAnElementTheAnimationOperationsAnswerNothing)
{
    StartRenderer(-1);
    auto image = MakeImage("clips/intro.webm");
    IGfxImage2D& drawable = *image;
    EXPECT_FALSE(drawable.PlayAnimation(true));
    EXPECT_FALSE(drawable.StopAnimation());
    EXPECT_FALSE(drawable.PauseAnimation());
    EXPECT_FALSE(drawable.ResumeAnimation());
    EXPECT_FALSE(drawable.IsAnimationPlaying());
    EXPECT_FALSE(drawable.IsAnimationPaused());
    EXPECT_FALSE(drawable.IsAnimationLooped());
    EXPECT_FALSE(drawable.SetAnimationLooped(true));
    EXPECT_FALSE(drawable.GetAnimationFlagA());
    EXPECT_FALSE(drawable.GetAnimationFlagB());
    EXPECT_EQ(drawable.GetAnimationFrameCount(), 0u);
    EXPECT_EQ(drawable.GetAnimationPosition(), 0);
    EXPECT_FALSE(drawable.SetAnimationPosition(3));
    EXPECT_EQ(drawable.GetFrameTime(2), 0.0f);
    EXPECT_EQ(drawable.GetFrameAtTime(1.0f), 0);
    EXPECT_FALSE(drawable.SetSourceResource(nullptr));
    drawable.Update(0.5f);
    drawable.Update();
    EXPECT_EQ(drawable.GetSourceWidth(), 0.0f) << "an unknown name has a placeholder of size 0";
}

TEST_F(GfxImage2DTest, WithoutAFacadeTheImageStaysAsItWas)
{
    auto image = std::make_shared<CGfxImage2D>();
    image->SetImage("pics/a.png");
    image->Activate();
    EXPECT_FALSE(image->GetImage());
    EXPECT_FALSE(image->HasContent());
    EXPECT_EQ(image->GetSourceWidth(), 0.0f);
    EXPECT_FALSE(image->GetVertexBlock().IsValid()) << "no vertex buffer manager";
}

} // namespace
} // namespace Kelvo::GfxTests
