#include "graphics/GfxObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kelvo {
namespace {

matrix4 Translation(float x, float y)
{
    matrix4 m;
    m.m[3][0] = x;
    m.m[3][1] = y;
    return m;
}

matrix4 Scale(float s)
{
    matrix4 m;
    m.m[0][0] = s;
    m.m[1][1] = s;
    return m;
}

class FixedParent : public IGfxTransformParent
{
public:
    explicit FixedParent(const matrix4& world) : m_World(world) {}
    const matrix4& GetWorldMatrix() override { return m_World; }

private:
    matrix4 m_World;
};

// Writes each hook it receives into a shared log, with its name.
class HookedObject : public CGfxObject
{
public:
    HookedObject(std::string name, std::vector<std::string>& log) : m_Name(std::move(name)), m_Log(log) {}

    bool OnActivate() override
    {
        Note("OnActivate");
        return m_ActivateAnswer;
    }
    bool OnDeactivate() override
    {
        Note("OnDeactivate");
        return true;
    }
    void OnDeviceLost() override { Note("OnDeviceLost"); }
    void OnDeviceRestored() override { Note("OnDeviceRestored"); }
    bool OnRendererSwitched() override
    {
        Note("OnRendererSwitched");
        return true;
    }

    bool m_ActivateAnswer = true;

private:
    void Note(const std::string& hook) { m_Log.push_back(m_Name + " " + hook); }

    std::string m_Name;
    std::vector<std::string>& m_Log;
};

TEST(GfxObject, StartsVisibleInactiveOnLayerSevenOrderZero)
{
    CGfxObject object;
    EXPECT_TRUE(object.IsVisible());
    EXPECT_FALSE(object.IsActive());
    EXPECT_EQ(object.GetLayer(), 7);
    EXPECT_EQ(object.GetRenderOrder(), 0);
    EXPECT_EQ(object.GetRenderKey(), 0x70000000u);
    EXPECT_FALSE(object.IsAbsolute());
    EXPECT_EQ(object.GetTransform(), matrix4());
    EXPECT_EQ(object.GetParent(), nullptr);
    EXPECT_FALSE(object.IsRenderable()) << "inactive";
    EXPECT_FALSE(object.SetSourceResource(nullptr)) << "a plain object plays nothing";
    EXPECT_TRUE(object.ReservedQuery(0));
    EXPECT_TRUE(object.ReservedQuery(-5));
}

TEST(GfxObject, LayerKeepsOnlyItsLowFourBitsAndLeavesTheOrder)
{
    struct Case
    {
        int32_t layer;
        int32_t expectedLayer;
    };
    const Case cases[] = {{0, 0}, {3, 3}, {15, 15}, {16, 0}, {17, 1}, {-1, 15}};
    for (const Case& c : cases) {
        CGfxObject object;
        object.SetRenderOrder(1234);
        EXPECT_TRUE(object.SetLayer(c.layer));
        EXPECT_EQ(object.GetLayer(), c.expectedLayer) << c.layer;
        EXPECT_EQ(object.GetRenderOrder(), 1234) << c.layer;
        EXPECT_EQ(object.GetRenderKey(), (uint32_t(c.expectedLayer) << 28) | 1234u) << c.layer;
    }
}

TEST(GfxObject, OrderKeepsTwentyEightBitsAndLeavesTheLayer)
{
    struct Case
    {
        int32_t order;
        int32_t expectedOrder;
    };
    const Case cases[] = {{0, 0}, {900, 900}, {0x0FFFFFFF, 0x0FFFFFFF}, {0x1FFFFFFF, 0x0FFFFFFF}, {-1, 0x0FFFFFFF}};
    for (const Case& c : cases) {
        CGfxObject object;
        object.SetLayer(4);
        EXPECT_TRUE(object.SetRenderOrder(c.order));
        EXPECT_EQ(object.GetRenderOrder(), c.expectedOrder) << c.order;
        EXPECT_EQ(object.GetLayer(), 4) << "order bits never reach the layer, " << c.order;
    }
}

TEST(GfxObject, KeysOrderByLayerBeforeOrderIndex)
{
    EXPECT_EQ(MakeRenderKey(15, 0x0FFFFFFF), 0xFFFFFFFFu);
    EXPECT_EQ(MakeRenderKey(2, 0x1FFFFFFF), 0x2FFFFFFFu);
    EXPECT_EQ(MakeRenderKey(7, 0), 0x70000000u);
    EXPECT_GT(MakeRenderKey(15, 0), MakeRenderKey(7, 0x0FFFFFFF)) << "keys compare unsigned";
    CGfxObject low;
    CGfxObject high;
    low.SetLayer(3);
    low.SetRenderOrder(900);
    high.SetLayer(4);
    high.SetRenderOrder(0);
    EXPECT_LT(low.GetRenderKey(), high.GetRenderKey());
}

TEST(GfxObject, ActivationRunsEachHookOnceAndAnswersWhatTheHookSays)
{
    std::vector<std::string> log;
    HookedObject object("a", log);
    EXPECT_TRUE(object.Activate());
    EXPECT_FALSE(object.Activate()) << "already active";
    EXPECT_TRUE(object.IsActive());
    EXPECT_TRUE(object.Deactivate());
    EXPECT_FALSE(object.Deactivate()) << "already inactive";
    EXPECT_FALSE(object.IsActive());
    EXPECT_EQ(log, (std::vector<std::string>{"a OnActivate", "a OnDeactivate"}));

    object.m_ActivateAnswer = false;
    EXPECT_FALSE(object.Activate());
    EXPECT_TRUE(object.IsActive()) << "the flag stays set when the hook fails";
}

TEST(GfxObject, RenderableOnlyWhileActiveAndVisible)
{
    struct Case
    {
        bool active;
        bool visible;
        bool renderable;
    };
    const Case cases[] = {{false, false, false}, {false, true, false}, {true, false, false}, {true, true, true}};
    for (const Case& c : cases) {
        CGfxObject object;
        if (c.active)
            object.Activate();
        EXPECT_TRUE(object.SetVisible(c.visible));
        EXPECT_EQ(object.IsRenderable(), c.renderable) << c.active << c.visible;
    }
}

TEST(GfxObject, WorldTransformIsOwnTimesParentWhileTheParentLives)
{
    CGfxObject object;
    object.SetTransform(Translation(5, 0));
    auto parent = std::make_shared<FixedParent>(Scale(2));
    EXPECT_TRUE(object.SetParent(parent));
    EXPECT_EQ(object.GetParent(), parent);
    // Row vectors: the own translation is scaled by the parent.
    EXPECT_EQ(object.GetWorldTransform(), Translation(5, 0) * Scale(2));
    EXPECT_EQ(object.GetWorldTransform().m[3][0], 10.0f);

    parent.reset();
    EXPECT_EQ(object.GetParent(), nullptr) << "held weakly";
    EXPECT_EQ(object.GetWorldTransform(), Translation(5, 0));
}

TEST(GfxObject, AbsoluteTransformIgnoresTheParentUntilARelativeOneIsSet)
{
    CGfxObject object;
    auto parent = std::make_shared<FixedParent>(Translation(100, 100));
    object.SetParentObject(parent);
    EXPECT_TRUE(object.SetAbsoluteTransform(Translation(1, 2)));
    EXPECT_TRUE(object.IsAbsolute());
    EXPECT_EQ(object.GetWorldTransform(), Translation(1, 2));
    EXPECT_TRUE(object.SetTransform(Translation(1, 2)));
    EXPECT_FALSE(object.IsAbsolute());
    EXPECT_EQ(object.GetWorldTransform(), Translation(101, 102));
}

TEST(GfxObject, AGraphicObjectParentsAnotherThroughItsWorldMatrix)
{
    auto scene = std::make_shared<FixedParent>(Scale(3));
    auto outer = std::make_shared<CGfxObject>();
    outer->SetTransform(Translation(1, 0));
    outer->SetParent(scene);
    CGfxObject inner;
    inner.SetTransform(Translation(2, 0));
    std::shared_ptr<IGfxObject> asInterface = outer;
    inner.SetParent(asInterface);
    // (2 + 1) * 3: the outer world matrix is the scratch matrix itself.
    EXPECT_EQ(inner.GetWorldTransform().m[3][0], 9.0f);
    EXPECT_EQ(inner.GetParent().get(), static_cast<IGfxTransformParent*>(outer.get()));
}

TEST(GfxObject, DeviceEventsReachOnlyActiveLiveObjects)
{
    std::vector<std::string> log;
    HookedObject active("active", log);
    HookedObject idle("idle", log);
    auto gone = std::make_shared<HookedObject>("gone", log);
    active.Activate();
    gone->Activate();
    gone.reset();
    log.clear();

    ForEachActiveGfxObject([](CGfxObject& object) { object.OnDeviceLost(); });
    ForEachActiveGfxObject([](CGfxObject& object) { object.OnDeviceRestored(); });
    EXPECT_EQ(log, (std::vector<std::string>{"active OnDeviceLost", "active OnDeviceRestored"}));

    int live = 0;
    ForEachLiveGfxObject([&](CGfxObject& object) { live += (&object == &active || &object == &idle); });
    EXPECT_EQ(live, 2);
}

TEST(GfxObject, AWalkSkipsObjectsDestroyedAndMadeDuringIt)
{
    std::vector<std::string> log;
    auto first = std::make_shared<HookedObject>("first", log);
    auto second = std::make_shared<HookedObject>("second", log);
    first->Activate();
    second->Activate();
    log.clear();
    std::vector<std::shared_ptr<CGfxObject>> made;
    int visits = 0;
    ForEachActiveGfxObject([&](CGfxObject& object) {
        if (&object != first.get() && &object != second.get())
            return;
        ++visits;
        // Whichever comes first destroys the other and makes a new one.
        if (&object == first.get())
            second.reset();
        else
            first.reset();
        made.push_back(std::make_shared<CGfxObject>());
        made.back()->Activate();
    });
    EXPECT_EQ(visits, 1);
    EXPECT_EQ(made.size(), 1u) << "the object made during the walk was not visited";
}

} // namespace
} // namespace Kelvo
