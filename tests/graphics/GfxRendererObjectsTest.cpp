// What the renderer facade does with graphic objects, scenes and pooled
// buffers: creation, device events, back-end switches and order keys.
#include "graphics/GfxRenderer.h"

#include "graphics/GfxIndexBufferManager.h"
#include "graphics/GfxLowLevelAccess.h"
#include "graphics/GfxObject.h"
#include "graphics/GfxScene2D.h"
#include "graphics/GfxVertexBufferManager.h"
#include "graphics/interface/IGfxRenderTexture.h"
#include "tests/graphics/GfxImageTestSupport.h"
#include "tests/graphics/GfxRendererTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kelvo::GfxTests {
namespace {

class CEventLog : public CGfxObject
{
public:
    explicit CEventLog(std::vector<std::string>& log, std::string name) : m_Log(log), m_Name(std::move(name)) {}
    void OnDeviceLost() override { m_Log.push_back(m_Name + " lost"); }
    void OnDeviceRestored() override { m_Log.push_back(m_Name + " restored"); }
    bool OnRendererSwitched() override
    {
        m_Log.push_back(m_Name + " switched");
        return true;
    }

private:
    std::vector<std::string>& m_Log;
    std::string m_Name;
};

using Log = std::vector<std::string>;

TEST_F(GfxRendererTest, ScenesAreMadeForTheMainQueueAndTheDefaultSceneForTheOverlay)
{
    std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(-1);
    ASSERT_TRUE(renderer);
    auto scene = std::dynamic_pointer_cast<CGfxScene2D>(renderer->CreateScene2D());
    ASSERT_TRUE(scene);
    EXPECT_TRUE(scene->IsMainQueue());
    EXPECT_NE(renderer->CreateScene2D(), renderer->CreateScene2D());
    auto overlay = std::dynamic_pointer_cast<CGfxScene2D>(renderer->GetDefaultScene());
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(overlay->IsMainQueue());
    EXPECT_EQ(renderer->GetDefaultScene(), overlay);
    renderer->Shutdown();
    // The default scene lives as long as the facade.
    EXPECT_TRUE(renderer->GetDefaultScene());
}

TEST_F(GfxRendererTest, TheFacadeMakesTheBufferManagersAndTheBackEndReachable)
{
    std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(3);
    ASSERT_TRUE(renderer);
    EXPECT_TRUE(CGfxVertexBufferManager::GetInstance());
    EXPECT_TRUE(CGfxIndexBufferManager::GetInstance());
    EXPECT_EQ(GetGfxLowLevelRenderer(), renderer->GetLowLevelRenderer());
    renderer->Shutdown();
    EXPECT_FALSE(CGfxVertexBufferManager::GetInstance());
    EXPECT_FALSE(CGfxIndexBufferManager::GetInstance());
    EXPECT_FALSE(GetGfxLowLevelRenderer());
}

TEST_F(GfxRendererTest, ASwitchKeepsThePagesRemakesTheirBuffersAndTellsActiveObjects)
{
    std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(3);
    ASSERT_TRUE(renderer);
    Log log;
    auto active = std::make_shared<CEventLog>(log, "active");
    auto idle = std::make_shared<CEventLog>(log, "idle");
    active->Activate();

    CGfxVertexBlock vertices;
    CGfxIndexBlock indices;
    ASSERT_TRUE(vertices.Allocate(21, 40000));
    ASSERT_TRUE(indices.Allocate(600, false));
    const std::shared_ptr<IVertexBuffer> firstVertices = vertices.GetBuffer();
    const std::shared_ptr<IIndexBuffer> firstIndices = indices.GetBuffer();
    ASSERT_TRUE(firstVertices);
    ASSERT_TRUE(firstIndices);
    const std::shared_ptr<CGfxVertexBufferManager> vertexPool = CGfxVertexBufferManager::GetInstance();
    const std::shared_ptr<CGfxIndexBufferManager> indexPool = CGfxIndexBufferManager::GetInstance();
    const std::size_t vertexPages = vertexPool->GetPages().size();
    const std::size_t indexPages = indexPool->GetPages().size();
    const auto vertexFree = vertexPool->GetPages()[static_cast<std::size_t>(vertices.GetPage())].freeRanges;

    for (const std::int32_t kind : {-1, 3}) {
        log.clear();
        ASSERT_TRUE(renderer->SetRendererType(kind));
        EXPECT_EQ(log, (Log{"active lost", "active restored", "active switched"})) << kind;
        EXPECT_EQ(vertexPool->GetPages().size(), vertexPages);
        EXPECT_EQ(indexPool->GetPages().size(), indexPages);
        EXPECT_EQ(vertexPool->GetPages()[static_cast<std::size_t>(vertices.GetPage())].freeRanges, vertexFree);
        EXPECT_TRUE(vertices.IsValid());
        EXPECT_TRUE(indices.IsValid());
        ASSERT_TRUE(vertices.GetBuffer());
        EXPECT_NE(vertices.GetBuffer(), firstVertices);
        EXPECT_EQ(vertices.GetBuffer()->GetCount(), 40000u);
        EXPECT_NE(indices.GetBuffer(), firstIndices);
    }
    EXPECT_TRUE(IsDirect3D9(renderer->GetLowLevelRenderer()));
    vertices.Free();
    indices.Free();
    renderer->Shutdown();
}

TEST_F(GfxRendererTest, ADeviceResetTellsActiveObjectsAndOtherEventsAreIgnored)
{
    std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(-1);
    ASSERT_TRUE(renderer);
    Log log;
    auto first = std::make_shared<CEventLog>(log, "object");
    auto idle = std::make_shared<CEventLog>(log, "idle");
    first->Activate();
    for (const std::int32_t event : {0, 2, -1})
        renderer->OnRendererEvent(event);
    EXPECT_TRUE(log.empty());
    renderer->OnRendererEvent(1);
    EXPECT_EQ(log, (Log{"object lost", "object restored"}));
    renderer->Shutdown();
}

TEST_F(GfxRendererTest, FreeingUnusedResourcesDropsEmptyPagesAndKeepsTheCacheBudget)
{
    std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(3);
    ASSERT_TRUE(renderer);
    CGfxVertexBlock kept;
    CGfxVertexBlock dropped;
    ASSERT_TRUE(kept.Allocate(21, 100));
    ASSERT_TRUE(dropped.Allocate(37, 100));
    const std::int32_t emptyPage = dropped.GetPage();
    ASSERT_NE(emptyPage, kept.GetPage());
    dropped.Free();
    const std::shared_ptr<CGfxVertexBufferManager> pool = CGfxVertexBufferManager::GetInstance();
    ASSERT_TRUE(pool->GetPageBuffer(emptyPage));
    for (const bool cacheToo : {false, true}) {
        EXPECT_TRUE(renderer->FreeUnusedResources(cacheToo));
        EXPECT_FALSE(pool->GetPageBuffer(emptyPage));
        EXPECT_TRUE(kept.GetBuffer());
        EXPECT_EQ(renderer->GetLowLevelRenderer()->GetTextureCacheSize(), 0x3F00000u);
    }
    kept.Free();
    renderer->Shutdown();
}

TEST_F(GfxRendererTest, FreeingUnusedResourcesEmptiesTheTextureCacheOnlyWhenAsked)
{
    Kelvo::Test::GfxFilesCore files;
    for (const char* name : {"held.png", "dropped.png"})
        files.Put(name, Kelvo::Test::MakePng(16, 8));
    std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(3);
    ASSERT_TRUE(renderer);
    const std::shared_ptr<IRenderer> backEnd = renderer->GetLowLevelRenderer();
    const std::shared_ptr<ITexture> held = backEnd->LoadTexture("held.png");
    ASSERT_TRUE(held);
    std::shared_ptr<ITexture> dropped = backEnd->LoadTexture("dropped.png");
    ASSERT_TRUE(dropped);
    const ITexture* parked = dropped.get();
    dropped.reset();
    ASSERT_EQ(backEnd->GetFrameStats().textureCacheCount, 1u);

    // Without the cache the texture nobody holds stays parked: loading it
    // again gives the same object back.
    EXPECT_TRUE(renderer->FreeUnusedResources(false));
    EXPECT_EQ(backEnd->GetFrameStats().textureCacheCount, 1u);
    dropped = backEnd->LoadTexture("dropped.png");
    EXPECT_EQ(dropped.get(), parked);
    dropped.reset();

    // With it the cache empties, the budget stays, the held texture lives on.
    EXPECT_TRUE(renderer->FreeUnusedResources(true));
    EXPECT_EQ(backEnd->GetFrameStats().textureCacheCount, 0u);
    EXPECT_EQ(backEnd->GetFrameStats().textureCacheBytes, 0u);
    EXPECT_EQ(backEnd->GetTextureCacheSize(), 0x3F00000u);
    EXPECT_EQ(held->GetWidth(), 16);
    EXPECT_EQ(backEnd->LoadTexture("held.png"), held);
    // The next release parks again.
    backEnd->LoadTexture("dropped.png").reset();
    EXPECT_EQ(backEnd->GetFrameStats().textureCacheCount, 1u);
    renderer->Shutdown();
}

TEST_F(GfxRendererTest, RunningIdsAndTheLargestKeyOfTheFrame)
{
    std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(-1);
    ASSERT_TRUE(renderer);
    renderer->SetNextObjectId(7);
    EXPECT_EQ(renderer->NextObjectId(), 7);
    EXPECT_EQ(renderer->NextObjectId(), 8);

    struct SCase
    {
        std::int32_t m_Layer, m_Order;
        bool m_Larger;
        std::uint32_t m_Max;
    };
    const SCase cases[] = {
        {2, 0x1FFFFFFF, true, 0x2FFFFFFFu},  {2, 5, false, 0x2FFFFFFFu},  {7, 0, true, 0x70000000u},
        {15, 0x0FFFFFFF, true, 0xFFFFFFFFu}, {7, 0x0FFFFFFF, false, 0xFFFFFFFFu}, {15, 0x0FFFFFFF, false, 0xFFFFFFFFu},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(renderer->UpdateMaxRenderKey(c.m_Layer, c.m_Order), c.m_Larger) << c.m_Layer << " " << c.m_Order;
        EXPECT_EQ(renderer->GetMaxRenderKey(), c.m_Max) << c.m_Layer << " " << c.m_Order;
    }
    renderer->Shutdown();
}

TEST_F(GfxRendererTest, RenderPassesNeedScenesAndDefaultToTheMainTargetAndViewport)
{
    std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(-1);
    ASSERT_TRUE(renderer);
    EXPECT_FALSE(renderer->AddRenderPass(nullptr, nullptr, std::vector<std::shared_ptr<IGfxScene>>{}));
    EXPECT_TRUE(renderer->GetRenderPasses().empty());
    const std::shared_ptr<IGfxScene2D> scene = renderer->CreateScene2D();
    EXPECT_TRUE(renderer->AddRenderPass(nullptr, nullptr, scene));
    std::shared_ptr<IGfxRenderTarget> texture = renderer->CreateRenderTexture("canvas", 8, 8, false);
    std::shared_ptr<IGfxViewport> viewport = renderer->CreateViewport();
    EXPECT_TRUE(renderer->AddRenderPass(texture, viewport, {scene, scene}));
    const std::vector<SGfxRenderPass>& passes = renderer->GetRenderPasses();
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(passes[0].m_Target, renderer->GetMainRenderTarget());
    ASSERT_TRUE(passes[0].m_Viewport);
    EXPECT_EQ(passes[0].m_Scenes, std::vector<std::shared_ptr<IGfxScene>>{scene});
    EXPECT_EQ(passes[1].m_Target, texture);
    EXPECT_EQ(passes[1].m_Viewport, viewport);
    EXPECT_EQ(passes[1].m_Scenes.size(), 2u);
    // A frame empties the queue, also when it draws nothing.
    EXPECT_TRUE(renderer->Render());
    EXPECT_TRUE(renderer->GetRenderPasses().empty());
    texture.reset();
    renderer->Shutdown();
}

} // namespace
} // namespace Kelvo::GfxTests
