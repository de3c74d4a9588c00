// The animated custom mesh: a still image or a moving source as its one
// texture, the re-upload on each frame change, its coordinates mapped into
// the current frame, and the states of its draw.
#include "graphics/GfxAnimatedCustom2D.h"
#include "graphics/GfxCustom2D.h"
#include "graphics/GfxStopMotionPanel.h"
#include "tests/graphics/GfxAnimationTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Kelvo::Test {
namespace {

const std::string kWalk = "anim/walk.meskimage";

class CountingMesh : public CGfxAnimatedCustom2D
{
public:
    bool Upload() override
    {
        ++uploads;
        return CGfxAnimatedCustom2D::Upload();
    }
    int uploads = 0;
};

class AnimatedMeshTest : public GfxAnimationTest
{
protected:
    void SetUp() override
    {
        GfxAnimationTest::SetUp();
        // Two atlas pictures in opposite quarters of one page.
        AddAtlasEntry("img/a.png", 32, 32, {0.0f, 0.0f, 0.5f, 0.5f});
        AddAtlasEntry("img/b.png", 32, 32, {0.5f, 0.5f, 1.0f, 1.0f});
        parser->knownName = kWalk;
        parser->sources = {"img/a.png", "img/b.png"};
        for (int i = 0; i < 4; ++i) {
            SImageFrameRecord frame;
            frame.source = i % 2;
            frame.duration = 0.25f;
            parser->frames.push_back(frame);
        }
    }

    std::shared_ptr<CountingMesh> Square(const std::string& texture)
    {
        auto mesh = std::make_shared<CountingMesh>();
        mesh->SetTexture(texture);
        EXPECT_TRUE(mesh->Activate());
        EXPECT_TRUE(mesh->Begin(1));
        mesh->AddVertex(0, 0);
        mesh->AddVertex(10, 0);
        mesh->AddVertex(10, 10);
        mesh->AddVertex(0, 10);
        for (const vec2 uv : {vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 1)})
            mesh->AddTexCoord(uv.x, uv.y);
        mesh->AddQuad(0, 1, 2, 3);
        EXPECT_TRUE(mesh->End());
        return mesh;
    }

    static std::vector<vec2> WrittenUv(const CGfxAnimatedCustom2D& mesh)
    {
        std::vector<vec2> uv;
        for (const SGfxImageVertex& v : ReadVertices<SGfxImageVertex>(mesh.GetVertexBlock()))
            uv.emplace_back(v.u, v.v);
        return uv;
    }
};

TEST_F(AnimatedMeshTest, TheFacadeMakesAnimatedMeshes)
{
    EXPECT_TRUE(std::dynamic_pointer_cast<CGfxAnimatedCustom2D>(facade->CreateAnimatedCustom2D()));
}

TEST_F(AnimatedMeshTest, AStillImageMapsTheCoordinatesIntoItsAtlasRectangle)
{
    auto mesh = Square("img/b.png");
    EXPECT_FALSE(mesh->GetAnimatedElement());
    ASSERT_TRUE(mesh->GetCurrentImage());
    EXPECT_EQ(mesh->GetCurrentImage(), facade->FindImage("img/b.png"));
    ASSERT_TRUE(mesh->PrepareRender(nullptr));
    EXPECT_EQ(mesh->uploads, 1);
    EXPECT_EQ(mesh->GetVertexBlock().GetVertexDef()->GetFormat(), 0x15u);
    EXPECT_EQ(WrittenUv(*mesh), (std::vector<vec2>{{0.5f, 0.5f}, {1.0f, 0.5f}, {1.0f, 1.0f}, {0.5f, 1.0f}}));
    ASSERT_TRUE(mesh->PrepareRender(nullptr));
    EXPECT_EQ(mesh->uploads, 1) << "nothing changed";
    EXPECT_FALSE(mesh->PlayAnimation(true)) << "no source";
    EXPECT_EQ(mesh->GetAnimationFrameCount(), 0u);
}

TEST_F(AnimatedMeshTest, ASourceSuppliesTheFrameImageAndEachFrameChangeUploadsOnce)
{
    auto mesh = Square(kWalk);
    const auto panel = std::dynamic_pointer_cast<CGfxStopMotionPanel>(mesh->GetAnimatedElement());
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->IsActive()) << "activated with the mesh";
    EXPECT_EQ(mesh->GetCurrentImage(), panel->GetImages()[0]);
    ASSERT_TRUE(mesh->PrepareRender(nullptr));
    EXPECT_EQ(WrittenUv(*mesh), (std::vector<vec2>{{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 0.5f}}));

    ASSERT_TRUE(mesh->PlayAnimation(true));
    EXPECT_FALSE(mesh->PlayAnimation(true)) << "already playing";
    EXPECT_EQ(mesh->GetAnimationFrameCount(), 4u);
    mesh->uploads = 0;
    mesh->Update(0.1f);
    mesh->PrepareRender(nullptr);
    EXPECT_EQ(mesh->uploads, 0) << "same frame";

    mesh->Update(0.2f);
    EXPECT_EQ(mesh->GetAnimationPosition(), 1);
    mesh->PrepareRender(nullptr);
    EXPECT_EQ(mesh->uploads, 1) << "one upload for the new frame";
    EXPECT_EQ(WrittenUv(*mesh), (std::vector<vec2>{{0.5f, 0.5f}, {1.0f, 0.5f}, {1.0f, 1.0f}, {0.5f, 1.0f}}));
    mesh->Update(0.05f);
    mesh->PrepareRender(nullptr);
    EXPECT_EQ(mesh->uploads, 1);
}

TEST_F(AnimatedMeshTest, CoordinatesSpanTheFramesCutOfItsImage)
{
    parser->frames[0].left = 0.5f;
    parser->frames[0].top = 0.5f;
    auto mesh = Square(kWalk);
    ASSERT_TRUE(mesh->PrepareRender(nullptr));
    const std::vector<vec2> uv = WrittenUv(*mesh);
    ASSERT_EQ(uv.size(), 4u);
    EXPECT_FLOAT_EQ(uv[0].x, 0.25f);
    EXPECT_FLOAT_EQ(uv[0].y, 0.25f);
    EXPECT_FLOAT_EQ(uv[2].x, 0.5f);
    EXPECT_FLOAT_EQ(uv[2].y, 0.5f);
}

TEST_F(AnimatedMeshTest, AMovieSourceLeavesTheMeshUntextured)
{
    PutWebm("a.webm", 4, 100);
    auto mesh = Square("a.webm");
    ASSERT_TRUE(std::dynamic_pointer_cast<CGfxMoviePanel>(mesh->GetAnimatedElement()));
    EXPECT_FALSE(mesh->GetCurrentImage());
    ASSERT_TRUE(mesh->PrepareRender(nullptr));
    EXPECT_EQ(WrittenUv(*mesh), (std::vector<vec2>{{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}}));
    ASSERT_TRUE(mesh->Render(recorder));
    ASSERT_EQ(recorder->draws.size(), 1u);
    EXPECT_FALSE(recorder->draws[0].texture0);
}

TEST_F(AnimatedMeshTest, BlendModeFourPaintsTheDrawablesColour)
{
    auto mesh = Square("img/a.png");
    const color tint(0.25f, 0.5f, 0.75f, 1.0f);
    mesh->SetColor(tint);
    mesh->SetBlendMode(4);
    ASSERT_TRUE(mesh->PrepareRender(nullptr));
    ASSERT_TRUE(mesh->Render(recorder));
    ASSERT_EQ(recorder->draws.size(), 1u);
    EXPECT_EQ(recorder->draws[0].states.constColor0, tint);
    EXPECT_EQ(recorder->draws[0].states.colorArg0[0], StageArg::Constant);
    ASSERT_EQ(recorder->indexed.size(), 1u);
    EXPECT_EQ(recorder->indexed[0].vertexCount, 4u);
    EXPECT_EQ(recorder->draws[0].count, 2u);
    EXPECT_NE(recorder->GetColorArg(0, 0), StageArg::Constant) << "the argument is given back";
}

TEST_F(AnimatedMeshTest, AMaskedImageDrawsWithItsMaskAndLeavesStageOneOff)
{
    PutPng("pics/masked.png", 4, 4);
    PutPng("pics/masked_alpha.png", 4, 4);
    auto mesh = Square("pics/masked.png");
    ASSERT_TRUE(mesh->PrepareRender(nullptr));
    ASSERT_TRUE(mesh->Render(recorder));
    ASSERT_EQ(recorder->draws.size(), 1u);
    const std::shared_ptr<CGfxImage> image = mesh->GetCurrentImage();
    ASSERT_TRUE(image && image->GetAlphaTexture());
    EXPECT_TRUE(recorder->draws[0].stage1);
    EXPECT_EQ(recorder->draws[0].texture1, image->GetAlphaTexture());
    EXPECT_EQ(recorder->draws[0].states.colorOp[1], StageOp::SelectArg1);
    EXPECT_FALSE(recorder->IsStageEnabled(1));
    EXPECT_FALSE(recorder->BoundTexture(1));
    EXPECT_EQ(recorder->BoundTexture(0), image->GetTexture()) << "stage 0 keeps the picture";
}

TEST_F(AnimatedMeshTest, ClearKeepsTheSourceAndTheName)
{
    auto mesh = Square(kWalk);
    const std::shared_ptr<CGfxAnimatedElement> element = mesh->GetAnimatedElement();
    ASSERT_TRUE(mesh->PrepareRender(nullptr));
    mesh->Clear();
    EXPECT_TRUE(mesh->GetPositions().empty());
    EXPECT_EQ(mesh->GetPrimitiveCount(), 0u);
    EXPECT_FALSE(mesh->GetVertexBlock().IsValid());
    EXPECT_EQ(mesh->GetAnimatedElement(), element);
    EXPECT_EQ(mesh->GetTextureName(), kWalk);

    ASSERT_TRUE(mesh->Begin(1));
    mesh->AddVertex(0, 0);
    mesh->AddVertex(1, 0);
    mesh->AddVertex(0, 1);
    mesh->AddTriangle(0, 1, 2);
    ASSERT_TRUE(mesh->End());
    ASSERT_TRUE(mesh->PrepareRender(nullptr));
    ASSERT_TRUE(mesh->Render(recorder));
    ASSERT_EQ(recorder->draws.size(), 1u);
    EXPECT_EQ(recorder->draws[0].texture0, element->GetCurrentImage()->GetTexture());
}

TEST_F(AnimatedMeshTest, ChangingTheTextureWhileActiveReplacesTheSourceOrTheImage)
{
    auto mesh = Square("img/a.png");
    EXPECT_TRUE(mesh->SetTexture(kWalk));
    const std::shared_ptr<CGfxAnimatedElement> element = mesh->GetAnimatedElement();
    ASSERT_TRUE(element);
    EXPECT_TRUE(element->IsActive());
    EXPECT_TRUE(mesh->IsUploadNeeded());
    EXPECT_TRUE(mesh->SetTexture("img/b.png"));
    EXPECT_FALSE(mesh->GetAnimatedElement());
    EXPECT_EQ(mesh->GetCurrentImage(), facade->FindImage("img/b.png"));
    EXPECT_TRUE(mesh->SetTexture(""));
    EXPECT_FALSE(mesh->GetCurrentImage()) << "an empty name gives no image";

    ASSERT_TRUE(mesh->SetTexture(kWalk));
    ASSERT_TRUE(mesh->Deactivate());
    EXPECT_FALSE(mesh->GetAnimatedElement()->IsActive());
    EXPECT_FALSE(mesh->GetVertexBlock().IsValid());
    EXPECT_FALSE(mesh->GetIndexBlock().IsValid());
}

TEST_F(AnimatedMeshTest, TheColourTintsTheVerticesAndStaysWithTheMesh)
{
    auto mesh = Square(kWalk);
    ASSERT_TRUE(mesh->PrepareRender(nullptr));
    mesh->uploads = 0;
    mesh->SetColor(color(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(mesh->GetAnimatedElement()->GetColor(), color(1.0f, 1.0f, 1.0f, 1.0f));
    ASSERT_TRUE(mesh->PrepareRender(nullptr));
    EXPECT_EQ(mesh->uploads, 1);
    for (const SGfxImageVertex& v : ReadVertices<SGfxImageVertex>(mesh->GetVertexBlock()))
        EXPECT_EQ(v.colour, 0x7FFF0000u);
}

TEST_F(AnimatedMeshTest, TheLastAnimatedMeshFreesItsOwnScratchArray)
{
    auto still = std::make_shared<CGfxCustom2D>();
    {
        auto mesh = Square("img/a.png");
        ASSERT_TRUE(mesh->PrepareRender(nullptr));
        EXPECT_GE(CGfxAnimatedCustom2D::GetScratchSize(), 4 * sizeof(SGfxImageVertex));
    }
    EXPECT_EQ(CGfxAnimatedCustom2D::GetScratchSize(), 0u);
}

} // namespace
} // namespace Kelvo::Test
