// The custom mesh drawable: building and in-place updating of its arrays,
// the upload into pooled blocks, and the texture stages of its draw.
#include "graphics/GfxCustom2D.h"

#include "graphics/GfxImage.h"
#include "tests/graphics/GfxDrawableTestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace Kelvo::Test {
namespace {

using CustomMeshTest = GfxDrawableTest;

// Records the textures of all four stages at each indexed draw.
class StageRecorder : public IndexedDrawRecorder
{
public:
    StageRecorder() { m_StageCount = 4; }
    void SetTexture(std::uint8_t stage, const std::shared_ptr<ITexture>& texture) override
    {
        if (stage < 4)
            bound[stage] = texture;
        IndexedDrawRecorder::SetTexture(stage, texture);
    }
    void RenderIndexed(PrimitiveType type, std::uint32_t baseVertex, std::uint32_t vertexCount,
                       std::uint32_t firstIndex, std::uint32_t primitives) override
    {
        atDraw.push_back(bound);
        IndexedDrawRecorder::RenderIndexed(type, baseVertex, vertexCount, firstIndex, primitives);
    }
    std::array<std::shared_ptr<ITexture>, 4> bound;
    std::vector<std::array<std::shared_ptr<ITexture>, 4>> atDraw;
};

std::shared_ptr<CGfxCustom2D> MakeMesh()
{
    auto mesh = std::make_shared<CGfxCustom2D>();
    EXPECT_TRUE(mesh->Activate());
    return mesh;
}

void AddSquare(CGfxCustom2D& mesh)
{
    mesh.AddVertex(0, 0);
    mesh.AddVertex(10, 0);
    mesh.AddVertex(10, 10);
    mesh.AddVertex(0, 10);
}

TEST_F(CustomMeshTest, BeginKeepsTheTypeUnlessItIsTrianglesOrLines)
{
    struct Case
    {
        int32_t first, second;
        int32_t type;
        uint32_t primitivesOfSixIndices;
    };
    for (const Case& c : {Case{1, 5, 1, 2}, Case{2, 5, 2, 3}, Case{1, 2, 2, 3}, Case{2, 1, 1, 2}}) {
        CGfxCustom2D mesh;
        ASSERT_TRUE(mesh.Begin(c.first));
        ASSERT_TRUE(mesh.End());
        ASSERT_TRUE(mesh.Begin(c.second));
        for (int32_t i = 0; i < 6; ++i)
            mesh.AddIndex(i);
        EXPECT_EQ(mesh.GetPrimitiveType(), c.type) << c.first << " then " << c.second;
        EXPECT_EQ(mesh.GetPrimitiveCount(), c.primitivesOfSixIndices) << c.first << " then " << c.second;
    }
}

TEST_F(CustomMeshTest, FourPositionsWithoutColoursUploadFourWhiteVertices)
{
    auto mesh = MakeMesh();
    mesh->SetColor(color(1.0f, 1.0f, 1.0f, 1.0f));
    ASSERT_TRUE(mesh->Begin(1));
    AddSquare(*mesh);
    mesh->AddQuad(0, 1, 2, 3);
    ASSERT_TRUE(mesh->End());
    EXPECT_EQ(mesh->GetPrimitiveCount(), 2u);
    EXPECT_EQ(mesh->GetIndices(), (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
    ASSERT_TRUE(mesh->PrepareRender(nullptr));
    EXPECT_FALSE(mesh->IsUploadNeeded());

    const std::vector<SGfxCustomVertex> vertices = ReadVertices<SGfxCustomVertex>(mesh->GetVertexBlock());
    ASSERT_EQ(vertices.size(), 4u);
    const std::array<vec2, 4> corners{vec2(0, 0), vec2(10, 0), vec2(10, 10), vec2(0, 10)};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(vertices[i].x, corners[i].x);
        EXPECT_EQ(vertices[i].y, corners[i].y);
        EXPECT_EQ(vertices[i].z, 0.0f);
        EXPECT_EQ(vertices[i].colour, 0xFFFFFFFFu);
        const std::array<float, 4> coords{vertices[i].u1, vertices[i].v1, vertices[i].u2, vertices[i].v2};
        EXPECT_EQ(coords, (std::array<float, 4>{0, 0, 0, 0}));
    }
    EXPECT_EQ(ReadIndices(mesh->GetIndexBlock()), (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_GE(CGfxCustom2D::GetScratchSize(), 4 * sizeof(SGfxCustomVertex));
}

TEST_F(CustomMeshTest, VertexColoursAreMultipliedByTheTint)
{
    auto mesh = MakeMesh();
    mesh->SetColor(color(0.5f, 1.0f, 1.0f, 1.0f));
    ASSERT_TRUE(mesh->Begin(2));
    mesh->AddVertex(0, 0);
    mesh->AddVertex(1, 1);
    mesh->AddColor(color(1.0f, 0.0f, 0.0f, 1.0f));
    mesh->AddColor(color(0.0f, 0.0f, 1.0f, 0.5f));
    mesh->AddIndex(0x10000);
    mesh->AddIndex(0x10001);
    ASSERT_TRUE(mesh->End());
    EXPECT_EQ(mesh->GetIndices(), (std::vector<uint16_t>{0, 1})) << "indices keep their low 16 bits";
    ASSERT_TRUE(mesh->PrepareRender(nullptr));
    const std::vector<SGfxCustomVertex> vertices = ReadVertices<SGfxCustomVertex>(mesh->GetVertexBlock());
    ASSERT_EQ(vertices.size(), 2u);
    EXPECT_EQ(vertices[0].colour, 0xFF7F0000u);
    EXPECT_EQ(vertices[1].colour, 0x7F0000FFu);
}

TEST_F(CustomMeshTest, ColoursThatDoNotMatchThePositionsEmptyTheMeshAndKeepBuilding)
{
    auto mesh = MakeMesh();
    ASSERT_TRUE(mesh->Begin(1));
    AddSquare(*mesh);
    for (int i = 0; i < 3; ++i)
        mesh->AddColor(color(1, 0, 0, 1));
    mesh->AddQuad(0, 1, 2, 3);
    EXPECT_FALSE(mesh->End());
    EXPECT_TRUE(mesh->GetPositions().empty());
    EXPECT_TRUE(mesh->GetColors().empty());
    EXPECT_TRUE(mesh->GetIndices().empty());
    EXPECT_EQ(mesh->GetPrimitiveCount(), 0u);
    EXPECT_TRUE(mesh->IsBuilding());
    AddSquare(*mesh);
    EXPECT_TRUE(mesh->End()) << "the caller may build again";
    EXPECT_EQ(mesh->GetPositions().size(), 4u);
}

TEST_F(CustomMeshTest, MismatchedTexCoordsKeepTheUploadPending)
{
    auto mesh = MakeMesh();
    ASSERT_TRUE(mesh->Begin(1));
    AddSquare(*mesh);
    mesh->AddTexCoord(0, 0);
    mesh->AddQuad(0, 1, 2, 3);
    ASSERT_TRUE(mesh->End()) << "End does not look at texture coordinates";
    ASSERT_TRUE(mesh->PrepareRender(nullptr));
    EXPECT_TRUE(mesh->IsUploadNeeded());
    EXPECT_FALSE(mesh->GetVertexBlock().IsValid());
    EXPECT_FALSE(mesh->Render(recorder)) << "nothing uploaded, nothing drawn";
}

TEST_F(CustomMeshTest, AllocateGrowsEveryArrayAndLeavesTheCount)
{
    CGfxCustom2D mesh;
    ASSERT_TRUE(mesh.Allocate(1, 4, 2));
    EXPECT_EQ(mesh.GetPositions(), std::vector<vec2>(4, vec2(0, 0)));
    EXPECT_EQ(mesh.GetColors(), std::vector<color>(4, color(1, 1, 1, 1)));
    EXPECT_EQ(mesh.GetTexCoords1(), std::vector<float>(8, 0.0f));
    EXPECT_EQ(mesh.GetTexCoords2(), std::vector<float>(8, 0.0f));
    EXPECT_EQ(mesh.GetIndices(), std::vector<uint16_t>(6, 0));
    EXPECT_EQ(mesh.GetPrimitiveCount(), 0u);

    ASSERT_TRUE(mesh.Allocate(2, 2, 1));
    EXPECT_EQ(mesh.GetPrimitiveType(), 2);
    EXPECT_EQ(mesh.GetPositions().size(), 4u) << "never shortened";
    EXPECT_EQ(mesh.GetIndices().size(), 6u);
}

TEST_F(CustomMeshTest, UpdatingOverwritesAtTheCursorsAndIgnoresWritesPastTheEnd)
{
    auto mesh = MakeMesh();
    mesh->Allocate(1, 2, 2);
    ASSERT_TRUE(mesh->BeginUpdate());
    mesh->AddVertex(1, 2);
    mesh->AddVertex(3, 4);
    mesh->AddVertex(5, 6);
    mesh->AddColor(color(0, 1, 0, 1));
    mesh->AddTexCoord(0.5f, 0.25f);
    mesh->AddTexCoord2(0.75f, 1.0f);
    mesh->AddIndex(1);
    mesh->AddIndex(1);
    mesh->AddIndex(1);
    EXPECT_EQ(mesh->GetPositions(), (std::vector<vec2>{vec2(1, 2), vec2(3, 4)}));
    EXPECT_EQ(mesh->GetColors(), (std::vector<color>{color(0, 1, 0, 1), color(1, 1, 1, 1)}));
    EXPECT_EQ(mesh->GetTexCoords1(), (std::vector<float>{0.5f, 0.25f, 0, 0}));
    EXPECT_EQ(mesh->GetTexCoords2(), (std::vector<float>{0.75f, 1.0f, 0, 0}));
    // Cursor at 3 of 6: one whole triangle fits; at 4 none does.
    mesh->AddTriangle(7, 8, 9);
    EXPECT_EQ(mesh->GetIndices(), (std::vector<uint16_t>{1, 1, 1, 7, 8, 9}));
    EXPECT_TRUE(mesh->EndUpdate());
    EXPECT_FALSE(mesh->IsUpdating());
    EXPECT_TRUE(mesh->IsUploadNeeded());

    ASSERT_TRUE(mesh->BeginUpdate());
    for (int i = 0; i < 4; ++i)
        mesh->AddIndex(2);
    mesh->AddTriangle(5, 5, 5);
    EXPECT_EQ(mesh->GetIndices(), (std::vector<uint16_t>{2, 2, 2, 2, 8, 9}));
    mesh->AddIndex(3);
    EXPECT_EQ(mesh->GetIndices()[4], 3u) << "the cursor stayed at 4";
    EXPECT_TRUE(mesh->EndUpdate());
}

TEST_F(CustomMeshTest, EditingStatesRefuseEachOther)
{
    CGfxCustom2D mesh;
    EXPECT_FALSE(mesh.End()) << "not building";
    EXPECT_FALSE(mesh.EndUpdate()) << "not updating";
    mesh.AddVertex(1, 1);
    EXPECT_TRUE(mesh.GetPositions().empty()) << "idle ignores additions";

    ASSERT_TRUE(mesh.BeginUpdate());
    EXPECT_FALSE(mesh.Begin(1));
    EXPECT_FALSE(mesh.BeginUpdate());
    EXPECT_FALSE(mesh.End());
    EXPECT_TRUE(mesh.IsUpdating());
    EXPECT_TRUE(mesh.EndUpdate());

    ASSERT_TRUE(mesh.Begin(1));
    EXPECT_FALSE(mesh.BeginUpdate());
    EXPECT_FALSE(mesh.Begin(2));
    EXPECT_FALSE(mesh.EndUpdate());
    EXPECT_EQ(mesh.GetPrimitiveType(), 1);
    EXPECT_TRUE(mesh.End());
}

TEST_F(CustomMeshTest, EndUpdateWithoutAFacadeStaysUpdating)
{
    facade.reset();
    m_Renderer->Shutdown();
    m_Renderer.reset();
    ASSERT_FALSE(CGfxRenderer::GetInstance());
    CGfxCustom2D mesh;
    ASSERT_TRUE(mesh.BeginUpdate());
    EXPECT_FALSE(mesh.EndUpdate());
    EXPECT_TRUE(mesh.IsUpdating());
}

TEST_F(CustomMeshTest, ClearDropsTheArraysAndBlocksButKeepsNamesAndFlags)
{
    PutPng("pics/a.png", 4, 4);
    auto mesh = MakeMesh();
    mesh->SetTexture("pics/a.png");
    mesh->SetDrawFlagB(true);
    ASSERT_TRUE(mesh->Begin(1));
    AddSquare(*mesh);
    mesh->AddQuad(0, 1, 2, 3);
    ASSERT_TRUE(mesh->End());
    ASSERT_TRUE(mesh->PrepareRender(nullptr));
    ASSERT_TRUE(mesh->GetVertexBlock().IsValid());
    static_cast<IGfxCustom2D&>(*mesh).Clear();
    EXPECT_FALSE(mesh->GetVertexBlock().IsValid());
    EXPECT_FALSE(mesh->GetIndexBlock().IsValid());
    EXPECT_TRUE(mesh->GetPositions().empty());
    EXPECT_EQ(mesh->GetPrimitiveCount(), 0u);
    EXPECT_TRUE(mesh->GetDrawFlagB());
    EXPECT_TRUE(mesh->Render(recorder)) << "an empty mesh draws nothing";
    EXPECT_TRUE(recorder->draws.empty());
}

TEST_F(CustomMeshTest, TheSecondTextureMovesToStageTwoBehindTheFirstImagesMask)
{
    PutPng("pics/first.png", 4, 4);
    PutPng("pics/first_alpha.png", 4, 4);
    PutPng("pics/second.png", 4, 4);
    auto stages = std::make_shared<StageRecorder>();
    struct Case
    {
        bool flagA, flagB;
        std::string first;
        int maskStage, secondStage;
    };
    for (const Case& c : {Case{true, true, "pics/first.png", 1, 2}, Case{true, true, "pics/second.png", -1, 1},
                          Case{false, true, "pics/first.png", -1, 1}, Case{true, false, "pics/first.png", 1, -1}}) {
        auto mesh = MakeMesh();
        mesh->SetTexture(c.first);
        mesh->SetSecondTexture("pics/second.png");
        mesh->SetDrawFlagA(c.flagA);
        mesh->SetDrawFlagB(c.flagB);
        ASSERT_TRUE(mesh->Begin(1));
        AddSquare(*mesh);
        mesh->AddQuad(0, 1, 2, 3);
        ASSERT_TRUE(mesh->End());
        ASSERT_TRUE(mesh->PrepareRender(nullptr));

        const std::shared_ptr<CGfxImage> first = facade->FindImage(c.first);
        const std::shared_ptr<CGfxImage> second = facade->FindImage("pics/second.png");
        stages->atDraw.clear();
        ASSERT_TRUE(mesh->Render(stages));
        ASSERT_EQ(stages->atDraw.size(), 1u);
        const auto& bound = stages->atDraw[0];
        EXPECT_EQ(bound[0], c.flagA ? first->GetTexture() : nullptr);
        if (c.maskStage >= 0) {
            EXPECT_EQ(bound[std::size_t(c.maskStage)], first->GetAlphaTexture()) << c.first;
        }
        if (c.secondStage >= 0) {
            EXPECT_EQ(bound[std::size_t(c.secondStage)], second->GetTexture()) << c.first;
        }
        for (const auto& texture : stages->bound)
            EXPECT_EQ(texture, nullptr) << "every stage is unbound after the draw";
    }
}

TEST_F(CustomMeshTest, TheDrawGivesBackEveryStageState)
{
    PutPng("pics/first.png", 4, 4);
    PutPng("pics/first_alpha.png", 4, 4);
    PutPng("pics/second.png", 4, 4);
    PutPng("pics/second_alpha.png", 4, 4);
    auto stages = std::make_shared<StageRecorder>();
    for (std::uint8_t s = 0; s < 4; ++s) {
        stages->EnableStage(s, s == 3);
        stages->SetColorOp(s, StageOp::Add);
        stages->SetAlphaOp(s, StageOp::SelectArg2);
        stages->SetColorArg(s, 0, StageArg::Diffuse);
        stages->SetAlphaArg(s, 1, StageArg::Constant);
        stages->SetTexCoordsIndex(s, 1);
    }
    stages->EnableZBuffer(true);
    auto mesh = MakeMesh();
    mesh->SetTexture("pics/first.png");
    mesh->SetSecondTexture("pics/second.png");
    mesh->SetDrawFlagB(true);
    mesh->SetBlendMode(3);
    mesh->SetStageOpA(int32_t(StageOp::Subtract));
    ASSERT_TRUE(mesh->Begin(1));
    AddSquare(*mesh);
    mesh->AddQuad(0, 1, 2, 3);
    ASSERT_TRUE(mesh->End());
    ASSERT_TRUE(mesh->PrepareRender(nullptr));
    ASSERT_TRUE(mesh->Render(stages));
    ASSERT_EQ(stages->indexed.size(), 1u);
    EXPECT_EQ(stages->indexed[0].vertexCount, 4u);
    EXPECT_EQ(stages->draws[0].count, 2u);
    EXPECT_EQ(stages->draws[0].states.blendOp, BlendOp::RevSubtract);
    EXPECT_FALSE(stages->draws[0].states.zBuffer);

    EXPECT_TRUE(stages->IsZBufferEnabled());
    EXPECT_EQ(stages->GetBlendOp(), BlendOp::Add);
    for (std::uint8_t s = 0; s < 4; ++s) {
        EXPECT_EQ(stages->IsStageEnabled(s), s == 3) << int(s);
        EXPECT_EQ(stages->GetColorOp(s), StageOp::Add) << int(s);
        EXPECT_EQ(stages->GetAlphaOp(s), StageOp::SelectArg2) << int(s);
        EXPECT_EQ(stages->GetColorArg(s, 0), StageArg::Diffuse) << int(s);
        EXPECT_EQ(stages->GetAlphaArg(s, 1), StageArg::Constant) << int(s);
        EXPECT_EQ(stages->GetTexCoordsIndex(s), 1u) << int(s);
        EXPECT_EQ(stages->bound[s], nullptr) << int(s);
    }
}

TEST_F(CustomMeshTest, NearlyTransparentMeshesDrawOnlyWithBothDrawFlags)
{
    auto mesh = MakeMesh();
    mesh->SetColor(color(1, 1, 1, 0.005f));
    EXPECT_FALSE(mesh->IsRenderable());
    mesh->SetDrawFlagB(true);
    EXPECT_TRUE(mesh->IsRenderable());
}

TEST_F(CustomMeshTest, TheLastMeshFreesTheScratchArray)
{
    {
        auto mesh = MakeMesh();
        ASSERT_TRUE(mesh->Begin(1));
        AddSquare(*mesh);
        ASSERT_TRUE(mesh->End());
        ASSERT_TRUE(mesh->PrepareRender(nullptr));
        EXPECT_GE(CGfxCustom2D::GetScratchSize(), 4 * sizeof(SGfxCustomVertex));
        // The facade's own frame chart mesh goes with it.
        facade.reset();
        m_Renderer->Shutdown();
        m_Renderer.reset();
        EXPECT_GE(CGfxCustom2D::GetScratchSize(), 4 * sizeof(SGfxCustomVertex));
    }
    EXPECT_EQ(CGfxCustom2D::GetScratchSize(), 0u);
}

TEST_F(CustomMeshTest, TheFacadeMakesCustomMeshes)
{
    EXPECT_TRUE(std::dynamic_pointer_cast<CGfxCustom2D>(facade->CreateCustom2D()));
}

} // namespace
} // namespace Kelvo::Test
