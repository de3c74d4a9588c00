// The particle emitter drawable: blocks sized in steps of 30 particles, lazy
// rebuilds, the texture looked up by name while active, and one indexed draw
// that gives every render state back.
#include "graphics/GfxParticleEmitter2D.h"

#include "graphics/GfxImage.h"
#include "tests/graphics/GfxDrawableTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

using ParticleEmitterTest = GfxDrawableTest;

std::vector<SGfxParticle2D> Cloud(std::size_t count, float x = 10.0f)
{
    std::vector<SGfxParticle2D> particles(count);
    for (std::size_t i = 0; i < count; ++i) {
        particles[i].x = x + float(i);
        particles[i].y = 20.0f;
        particles[i].width = 4.0f;
        particles[i].height = 2.0f;
    }
    return particles;
}

std::shared_ptr<CGfxParticleEmitter2D> ActiveEmitter(std::size_t count)
{
    auto emitter = std::make_shared<CGfxParticleEmitter2D>();
    emitter->SetParticles(Cloud(count));
    EXPECT_TRUE(emitter->Activate());
    EXPECT_TRUE(emitter->PrepareRender(nullptr));
    return emitter;
}

TEST_F(ParticleEmitterTest, NoParticlesDrawNothingAndRenderAnswersTrue)
{
    const auto emitter = ActiveEmitter(0);
    EXPECT_TRUE(emitter->Render(recorder));
    EXPECT_TRUE(recorder->draws.empty());
}

TEST_F(ParticleEmitterTest, BlocksGrowAndShrinkInStepsOf30)
{
    const auto emitter = ActiveEmitter(0);
    EXPECT_EQ(emitter->GetVertexBlock().GetCount(), 120) << "activation sizes the blocks for the list";
    EXPECT_EQ(emitter->GetIndexBlock().GetCount(), 180);
    const std::pair<std::size_t, std::int32_t> steps[] = {{29, 30}, {30, 60}, {59, 60}, {29, 30}, {61, 90}};
    for (const auto& [count, capacity] : steps) {
        SCOPED_TRACE(count);
        emitter->SetParticles(Cloud(count));
        ASSERT_TRUE(emitter->PrepareRender(nullptr));
        EXPECT_EQ(emitter->GetVertexBlock().GetCount(), 4 * capacity);
        EXPECT_EQ(emitter->GetIndexBlock().GetCount(), 6 * capacity);
        EXPECT_FALSE(emitter->GetVertexBlock().IsDirty());
        EXPECT_FALSE(emitter->GetIndexBlock().IsDirty());
        std::vector<std::uint16_t> pattern;
        BuildQuadIndices(capacity, pattern);
        EXPECT_EQ(ReadIndices(emitter->GetIndexBlock()), pattern) << "the indices cover the whole capacity";
    }
}

TEST_F(ParticleEmitterTest, TheSameCountKeepsTheBlocksAndRewritesOnlyTheVertices)
{
    const auto emitter = ActiveEmitter(12);
    const std::int32_t vertexFirst = emitter->GetVertexBlock().GetFirst();
    const std::int32_t indexFirst = emitter->GetIndexBlock().GetFirst();

    emitter->SetParticles(Cloud(12, 100.0f));
    EXPECT_TRUE(emitter->GetVertexBlock().IsDirty());
    EXPECT_FALSE(emitter->GetIndexBlock().IsDirty());
    ASSERT_TRUE(emitter->PrepareRender(nullptr));
    EXPECT_EQ(emitter->GetVertexBlock().GetFirst(), vertexFirst);
    EXPECT_EQ(emitter->GetIndexBlock().GetFirst(), indexFirst);
    const auto vertices = ReadVertices<SGfxImageVertex>(emitter->GetVertexBlock());
    ASSERT_EQ(vertices.size(), 120u);
    EXPECT_EQ(vertices[0].x, 98.0f);
    EXPECT_EQ(vertices[4 * 11 + 3].x, 113.0f);
}

TEST_F(ParticleEmitterTest, TheDrawablesColourTintsEveryParticle)
{
    auto particles = Cloud(3);
    particles[1].red = 0.5f;
    particles[2].alpha = 0.5f;
    auto emitter = std::make_shared<CGfxParticleEmitter2D>();
    emitter->SetParticles(particles);
    ASSERT_TRUE(emitter->Activate());
    ASSERT_TRUE(emitter->PrepareRender(nullptr));
    EXPECT_TRUE(emitter->SetColor(color(1.0f, 1.0f, 1.0f, 0.5f)));
    EXPECT_TRUE(emitter->GetVertexBlock().IsDirty());
    ASSERT_TRUE(emitter->PrepareRender(nullptr));
    const auto vertices = ReadVertices<SGfxImageVertex>(emitter->GetVertexBlock());
    ASSERT_GE(vertices.size(), 12u);
    const std::uint32_t expected[3] = {0x7FFFFFFFu, 0x7F7FFFFFu, 0x3FFFFFFFu};
    for (int p = 0; p < 3; ++p)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(vertices[std::size_t(4 * p + k)].colour, expected[p]) << p << "," << k;
}

TEST_F(ParticleEmitterTest, TheTextureIsLookedUpOnlyWhileActive)
{
    PutPng("fx/spark.png", 8, 8);
    AddAtlasEntry("fx/smoke.png", 16, 16, {0.5f, 0.0f, 1.0f, 0.5f});
    m_Files.Put("atlas/page.png", MakePng(32, 32));
    auto emitter = std::make_shared<CGfxParticleEmitter2D>();
    emitter->SetParticles(Cloud(1));
    EXPECT_TRUE(emitter->SetTexture("fx/spark.png"));
    EXPECT_EQ(emitter->GetTextureName(), "fx/spark.png");
    EXPECT_FALSE(emitter->GetTextureImage()) << "inactive: only the name";

    ASSERT_TRUE(emitter->Activate());
    ASSERT_TRUE(emitter->GetTextureImage());
    EXPECT_EQ(emitter->GetTextureImage()->GetName(), "fx/spark.png");
    EXPECT_TRUE(emitter->GetTextureImage()->IsReady()) << "held with a handle, so its texture is loaded";

    EXPECT_TRUE(emitter->SetTexture("fx/smoke.png"));
    ASSERT_TRUE(emitter->GetTextureImage());
    EXPECT_TRUE(emitter->GetTextureImage()->IsInAtlas());
    ASSERT_TRUE(emitter->PrepareRender(nullptr));
    const auto vertices = ReadVertices<SGfxImageVertex>(emitter->GetVertexBlock());
    ASSERT_GE(vertices.size(), 4u);
    EXPECT_EQ(vertices[0].u, 0.5f) << "image space mapped into the atlas page";
    EXPECT_EQ(vertices[3].u, 1.0f);
    EXPECT_EQ(vertices[3].v, 0.5f);

    EXPECT_TRUE(emitter->Deactivate());
    EXPECT_FALSE(emitter->GetTextureImage());
    EXPECT_FALSE(emitter->GetVertexBlock().IsValid());
    EXPECT_FALSE(emitter->GetIndexBlock().IsValid());
}

TEST_F(ParticleEmitterTest, OneIndexedDrawGivesEveryStateBack)
{
    PutPng("fx/spark.png", 8, 8);
    PutPng("fx/spark_alpha.png", 8, 8);
    for (const std::int32_t mode : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(mode);
        auto emitter = std::make_shared<CGfxParticleEmitter2D>();
        emitter->SetTexture("fx/spark.png");
        emitter->SetParticles(Cloud(7));
        emitter->SetBlendMode(mode);
        ASSERT_TRUE(emitter->Activate());
        ASSERT_TRUE(emitter->PrepareRender(nullptr));
        matrix4 placed;
        placed.m[3][0] = 5.0f;
        emitter->SetTransform(placed);

        recorder->draws.clear();
        recorder->indexed.clear();
        SetUnusualStates(*recorder);
        SGfx2DRenderStates before;
        before.Save(*recorder);
        ASSERT_TRUE(emitter->Render(recorder));
        ASSERT_EQ(recorder->draws.size(), 1u);
        ASSERT_EQ(recorder->indexed.size(), 1u);
        const SDrawCall& draw = recorder->draws[0];
        const SIndexedDraw& range = recorder->indexed[0];
        EXPECT_EQ(draw.type, PrimitiveType::TriangleList);
        EXPECT_EQ(draw.first, std::uint32_t(emitter->GetVertexBlock().GetFirst()));
        EXPECT_EQ(draw.count, 14u) << "two triangles per particle";
        EXPECT_EQ(range.vertexCount, 120u);
        EXPECT_EQ(range.firstIndex, std::uint32_t(emitter->GetIndexBlock().GetFirst()));
        EXPECT_EQ(range.indices, emitter->GetIndexBlock().GetBuffer());
        EXPECT_EQ(draw.buffer, emitter->GetVertexBlock().GetBuffer());
        EXPECT_EQ(draw.world, placed);
        EXPECT_FALSE(draw.states.zBuffer);
        EXPECT_EQ(draw.texture0, emitter->GetTextureImage()->GetTexture());
        ASSERT_TRUE(draw.texture1) << "the alpha companion masks the particles";
        EXPECT_EQ(draw.texture1, emitter->GetTextureImage()->GetAlphaTexture());
        EXPECT_TRUE(draw.stage1);
        EXPECT_EQ(draw.states.alphaOp[1], StageOp::Modulate);
        EXPECT_EQ(draw.states.colorOp[1], StageOp::SelectArg1);
        EXPECT_EQ(draw.states.colorArg0[1], StageArg::Current);

        SGfx2DRenderStates after;
        after.Save(*recorder);
        EXPECT_EQ(after, before);
        EXPECT_FALSE(recorder->IsStageEnabled(1));
        EXPECT_FALSE(recorder->BoundTexture(1));
    }
}

TEST_F(ParticleEmitterTest, WithoutBlocksNothingIsDrawn)
{
    auto emitter = std::make_shared<CGfxParticleEmitter2D>();
    emitter->SetParticles(Cloud(3));
    EXPECT_FALSE(emitter->Render(recorder)) << "never activated";
    facade->Shutdown();
    facade.reset();
    m_Renderer.reset();
    ASSERT_TRUE(emitter->Activate());
    EXPECT_TRUE(emitter->PrepareRender(nullptr)) << "no buffer managers: the blocks stay invalid";
    EXPECT_FALSE(emitter->GetVertexBlock().IsValid());
    EXPECT_TRUE(emitter->GetVertexBlock().IsDirty());
    EXPECT_FALSE(emitter->Render(recorder));
    EXPECT_TRUE(recorder->draws.empty());
}

TEST_F(ParticleEmitterTest, ABackEndSwitchRemakesTheBlocksAtTheNextPrepare)
{
    const auto emitter = ActiveEmitter(5);
    EXPECT_TRUE(emitter->OnRendererSwitched());
    EXPECT_FALSE(emitter->GetVertexBlock().IsValid());
    ASSERT_TRUE(emitter->PrepareRender(nullptr));
    EXPECT_EQ(emitter->GetVertexBlock().GetCount(), 120);
    EXPECT_FALSE(emitter->GetIndexBlock().IsDirty());
    EXPECT_EQ(ReadIndices(emitter->GetIndexBlock()).size(), 180u);
    EXPECT_TRUE(emitter->Render(recorder));
}

TEST_F(ParticleEmitterTest, ParticlesPastWhat16BitIndicesReachAreDropped)
{
    const auto emitter = ActiveEmitter(std::size_t(kMaxParticleQuads) + 100);
    EXPECT_EQ(emitter->GetVertexBlock().GetCount(), 4 * kMaxParticleQuads);
    EXPECT_EQ(emitter->GetIndexBlock().GetCount(), 6 * kMaxParticleQuads);
    ASSERT_TRUE(emitter->Render(recorder));
    ASSERT_EQ(recorder->draws.size(), 1u);
    EXPECT_EQ(recorder->draws[0].count, std::uint32_t(2 * kMaxParticleQuads));
    const auto indices = ReadIndices(emitter->GetIndexBlock());
    ASSERT_FALSE(indices.empty());
    EXPECT_EQ(*std::max_element(indices.begin(), indices.end()), 65535);
}

TEST_F(ParticleEmitterTest, TheFacadeMakesEmitters)
{
    const std::shared_ptr<IGfxRenderer> renderer = facade;
    const auto emitter = renderer->CreateParticleEmitter2D();
    ASSERT_TRUE(emitter);
    EXPECT_TRUE(std::dynamic_pointer_cast<CGfxParticleEmitter2D>(emitter));
    EXPECT_FALSE(emitter->IsActive());
    EXPECT_EQ(emitter->GetColor(), color(1, 1, 1, 1));
}

} // namespace
} // namespace Kelvo::Test
