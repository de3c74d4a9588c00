#include "graphics/GfxObject.h"
#include "graphics/GfxRenderQueue.h"
#include "graphics/GfxScene2D.h"
#include "tests/support/GfxSceneStub.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Kelvo {
namespace {

std::shared_ptr<CGfxObject> MakeObject(int32_t layer, int32_t order, bool active = true, bool visible = true)
{
    auto object = std::make_shared<CGfxObject>();
    object->SetLayer(layer);
    object->SetRenderOrder(order);
    object->SetVisible(visible);
    if (active)
        object->Activate();
    return object;
}

std::vector<CGfxObject*> Collect(CGfxScene2D& scene, uint32_t minimumKey = 0, bool recursive = false)
{
    CGfxRenderQueue queue(minimumKey);
    if (recursive)
        scene.CollectObjectsRecursive(queue);
    else
        scene.CollectObjects(queue);
    std::vector<CGfxObject*> objects;
    for (const auto& object : queue.GetObjects())
        objects.push_back(object.get());
    return objects;
}

// A scene the graphics layer did not make.
class ForeignScene : public CGfxSceneStub
{
};

// Notes the order in which a queue prepares and draws objects.
class DrawnObject : public CGfxObject
{
public:
    DrawnObject(int id, std::vector<int>& log) : m_Id(id), m_Log(log) { Activate(); }
    bool PrepareRender(const std::shared_ptr<IRenderer>&) override
    {
        m_Log.push_back(-m_Id);
        return true;
    }
    bool Render(const std::shared_ptr<IRenderer>&) override
    {
        m_Log.push_back(m_Id);
        return true;
    }

private:
    int m_Id;
    std::vector<int>& m_Log;
};

TEST(GfxScene, AnObjectAddedTwiceIsCollectedTwiceAndRemovedOnceAtATime)
{
    CGfxScene2D scene;
    auto object = MakeObject(7, 0);
    EXPECT_TRUE(scene.AddObject(object));
    EXPECT_TRUE(scene.AddObject(object));
    EXPECT_EQ(Collect(scene), (std::vector<CGfxObject*>{object.get(), object.get()}));
    EXPECT_TRUE(scene.RemoveObject(object));
    EXPECT_EQ(Collect(scene), (std::vector<CGfxObject*>{object.get()}));
    EXPECT_TRUE(scene.RemoveObject(object));
    EXPECT_FALSE(scene.RemoveObject(object)) << "no entry left";
    EXPECT_EQ(scene.GetObjectCount(), 0u);
}

TEST(GfxScene, RefusesEmptyAndForeignObjects)
{
    class ForeignObject : public IGfxObject2D
    {
    public:
        bool IsVisible() override { return true; }
        bool SetVisible(bool) override { return true; }
        bool Activate() override { return true; }
        bool Deactivate() override { return true; }
        bool IsActive() override { return true; }
        std::shared_ptr<IGfxTransformParent> GetParent() override { return nullptr; }
        bool SetParent(std::shared_ptr<IGfxTransformParent>) override { return true; }
        const matrix4& GetTransform() override { return m_Matrix; }
        bool SetTransform(const matrix4&) override { return true; }
        bool SetAbsoluteTransform(const matrix4&) override { return true; }
        int32_t GetRenderOrder() override { return 0; }
        bool SetRenderOrder(int32_t) override { return true; }
        int32_t GetLayer() override { return 0; }
        bool SetLayer(int32_t) override { return true; }
        bool SetSourceResource(std::shared_ptr<IGfxResource>) override { return false; }
        const matrix4& GetWorldMatrix() override { return m_Matrix; }
        const color& GetColor() override { return m_Color; }
        bool SetColor(const color&) override { return true; }
        int32_t GetBlendMode() override { return 1; }
        bool SetBlendMode(int32_t) override { return true; }

        matrix4 m_Matrix;
        color m_Color;
    };
    CGfxScene2D scene;
    EXPECT_FALSE(scene.AddObject(nullptr));
    EXPECT_FALSE(scene.AddObject(std::make_shared<ForeignObject>()));
    EXPECT_FALSE(scene.RemoveObject(nullptr));
    EXPECT_EQ(scene.GetObjectCount(), 0u);
}

TEST(GfxScene, ADeadObjectKeepsItsEntryButIsNeverCollected)
{
    CGfxScene2D scene;
    auto kept = MakeObject(7, 0);
    auto dropped = MakeObject(7, 1);
    scene.AddObject(dropped);
    scene.AddObject(kept);
    dropped.reset();
    EXPECT_EQ(scene.GetObjectCount(), 2u);
    EXPECT_EQ(Collect(scene), (std::vector<CGfxObject*>{kept.get()}));
    EXPECT_TRUE(scene.PurgeObjects());
    EXPECT_EQ(scene.GetObjectCount(), 1u);
    EXPECT_TRUE(scene.ClearObjects());
    EXPECT_EQ(scene.GetObjectCount(), 0u);
}

TEST(GfxScene, AddingPastTheThresholdPurgesAndRaisesIt)
{
    CGfxScene2D scene;
    auto live = MakeObject(7, 0);
    for (int i = 0; i < 100; ++i)
        scene.AddObject(std::make_shared<CGfxObject>()); // dies at once
    while (scene.GetObjectCount() < 2048)
        scene.AddObject(live);
    EXPECT_EQ(scene.GetPurgeThreshold(), 2048u);
    EXPECT_EQ(scene.GetObjectCount(), 2048u) << "no purge at the threshold itself";

    scene.AddObject(live); // the 2049th
    EXPECT_EQ(scene.GetPurgeThreshold(), 3072u);
    EXPECT_EQ(scene.GetObjectCount(), 2049u - 100u);

    for (int i = 0; i < 10; ++i)
        scene.AddObject(std::make_shared<CGfxObject>());
    while (scene.GetObjectCount() < 3072)
        scene.AddObject(live);
    EXPECT_EQ(scene.GetPurgeThreshold(), 3072u);
    scene.AddObject(live);
    EXPECT_EQ(scene.GetPurgeThreshold(), 4096u);
    EXPECT_EQ(scene.GetObjectCount(), 3073u - 10u);
}

TEST(GfxScene, CollectingSkipsWhatIsNotRenderableOrBelowTheMinimumKeyAndKeepsInsertionOrder)
{
    CGfxScene2D scene;
    auto high = MakeObject(9, 5);
    auto low = MakeObject(2, 0);
    auto atMinimum = MakeObject(5, 0);
    auto hidden = MakeObject(9, 0, true, false);
    auto inactive = MakeObject(9, 0, false, true);
    for (const auto& object : {high, low, atMinimum, hidden, inactive})
        scene.AddObject(object);
    EXPECT_EQ(Collect(scene), (std::vector<CGfxObject*>{high.get(), low.get(), atMinimum.get()}));
    EXPECT_EQ(Collect(scene, MakeRenderKey(5, 0)), (std::vector<CGfxObject*>{high.get(), atMinimum.get()}));
    EXPECT_EQ(Collect(scene, MakeRenderKey(15, 0x0FFFFFFF)), std::vector<CGfxObject*>{});
}

TEST(GfxScene, AQueueDrawsLowerKeysFirstWhateverTheOrderIndices)
{
    std::vector<int> log;
    auto layer4 = std::make_shared<DrawnObject>(1, log);
    auto layer3 = std::make_shared<DrawnObject>(2, log);
    auto layer3Earlier = std::make_shared<DrawnObject>(3, log);
    layer4->SetLayer(4);
    layer3->SetLayer(3);
    layer3->SetRenderOrder(900);
    layer3Earlier->SetLayer(3);
    layer3Earlier->SetRenderOrder(899);
    CGfxScene2D scene;
    for (const auto& object : {layer4, layer3, layer3Earlier})
        scene.AddObject(object);
    CGfxRenderQueue queue;
    scene.CollectObjects(queue);
    queue.Sort();
    queue.Prepare(nullptr);
    queue.Draw(nullptr);
    EXPECT_EQ(log, (std::vector<int>{-3, -2, -1, 3, 2, 1}));
    queue.Clear();
    EXPECT_TRUE(queue.GetObjects().empty());
}

TEST(GfxScene, AddSceneRefusesRepeatsForeignScenesAndCycles)
{
    auto root = std::make_shared<CGfxScene2D>();
    auto child = std::make_shared<CGfxScene2D>();
    auto grandchild = std::make_shared<CGfxScene2D>();
    EXPECT_TRUE(root->AddScene(child));
    EXPECT_FALSE(root->AddScene(child)) << "already a child";
    EXPECT_FALSE(root->AddScene(std::make_shared<ForeignScene>()));
    EXPECT_FALSE(root->AddScene(nullptr));
    EXPECT_TRUE(child->AddScene(grandchild));
    EXPECT_FALSE(grandchild->AddScene(root)) << "a scene may not become its own descendant";
    EXPECT_FALSE(root->AddScene(root));
    EXPECT_FALSE(root->RemoveScene(grandchild)) << "not a direct child";
    EXPECT_TRUE(root->RemoveScene(child));
    EXPECT_FALSE(root->RemoveScene(child));
    EXPECT_EQ(root->GetSceneCount(), 0u);
}

TEST(GfxScene, CollectScenesWalksDepthFirstAndSkipsExpiredChildren)
{
    auto root = std::make_shared<CGfxScene2D>();
    auto a = std::make_shared<CGfxScene2D>();
    auto a1 = std::make_shared<CGfxScene2D>();
    auto gone = std::make_shared<CGfxScene2D>();
    auto b = std::make_shared<CGfxScene2D>();
    root->AddScene(a);
    a->AddScene(a1);
    root->AddScene(gone);
    root->AddScene(b);
    gone.reset();
    std::vector<std::shared_ptr<IGfxScene>> scenes;
    EXPECT_TRUE(root->CollectScenes(scenes));
    ASSERT_EQ(scenes.size(), 3u);
    EXPECT_EQ(scenes[0].get(), static_cast<IGfxScene*>(a.get()));
    EXPECT_EQ(scenes[1].get(), static_cast<IGfxScene*>(a1.get()));
    EXPECT_EQ(scenes[2].get(), static_cast<IGfxScene*>(b.get()));
    EXPECT_EQ(root->GetSceneCount(), 3u) << "the expired child stays listed";
}

TEST(GfxScene, RecursiveCollectingDescendsAndDropsExpiredChildren)
{
    auto root = std::make_shared<CGfxScene2D>();
    auto child = std::make_shared<CGfxScene2D>();
    auto gone = std::make_shared<CGfxScene2D>();
    auto grandchild = std::make_shared<CGfxScene2D>();
    auto top = MakeObject(7, 1);
    auto middle = MakeObject(7, 2);
    auto bottom = MakeObject(7, 3);
    root->AddObject(top);
    child->AddObject(middle);
    grandchild->AddObject(bottom);
    root->AddScene(gone);
    root->AddScene(child);
    child->AddScene(grandchild);
    gone.reset();

    EXPECT_EQ(Collect(*root), (std::vector<CGfxObject*>{top.get()})) << "children are left alone";
    EXPECT_EQ(root->GetSceneCount(), 2u);
    EXPECT_EQ(Collect(*root, 0, true), (std::vector<CGfxObject*>{top.get(), middle.get(), bottom.get()}));
    EXPECT_EQ(root->GetSceneCount(), 1u) << "the expired child is dropped";
    EXPECT_TRUE(root->ClearScenes());
    EXPECT_EQ(root->GetSceneCount(), 0u);
}

TEST(GfxScene, ScenesJoinTheMainQueueUnlessTold)
{
    CGfxScene2D scene;
    EXPECT_TRUE(scene.IsMainQueue());
    scene.SetMainQueue(false);
    EXPECT_FALSE(scene.IsMainQueue());
}

TEST(GfxScene, ASceneReachedThroughItsInterfacesIsOneScene)
{
    auto scene = std::make_shared<CGfxScene2D>();
    std::shared_ptr<IGfxScene2D> as2D = scene;
    std::shared_ptr<IGfxScene> asScene = as2D;
    auto object = MakeObject(7, 0);
    EXPECT_TRUE(as2D->AddObject(object));
    EXPECT_TRUE(asScene->RemoveObject(object));
    EXPECT_EQ(scene->GetObjectCount(), 0u);
}

} // namespace
} // namespace Kelvo
