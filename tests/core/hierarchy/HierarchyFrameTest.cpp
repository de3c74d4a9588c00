#include "tests/core/hierarchy/HierarchyTestSupport.h"

#include "core/engine/interface/MeskServices.h"
#include "core/hierarchy/Object2DFlight.h"
#include "core/base/Log.h"

#include <algorithm>
#include <utility>

namespace Kelvo::Test {
namespace {

using Names = std::vector<std::string>;

class FrameTest : public HierarchyTest
{
protected:
    void SetUp() override
    {
        HierarchyTest::SetUp();
        m_Map = NewMap("Room");
    }

    std::shared_ptr<CHierarchy> m_Map;
};

TEST_F(FrameTest, RenderOrderRestartsEachFrameInTreeOrder)
{
    auto parent = Make<CTest2D>(m_Map, "Parent");
    auto first = Make<CTest2D>(m_Map, "First", parent);
    auto second = Make<CTest2D>(m_Map, "Second", parent);
    auto p = Image(parent);
    auto a = Image(first);
    auto b = Image(second);

    for (int frame = 0; frame < 2; ++frame) {
        m_Map->PrepareRender();
        EXPECT_EQ(parent->GetRenderIndex(), 1);
        EXPECT_EQ(p->m_Order, 2);
        EXPECT_LT(a->m_Order, b->m_Order);
    }
    EXPECT_EQ(m_Renderer->m_Frames, 2);
    EXPECT_TRUE(second->MoveUpInParent());
    m_Map->PrepareRender();
    EXPECT_GT(a->m_Order, b->m_Order);

    first->SetLayer(6);
    EXPECT_LT(a->Key(), p->Key()) << "the layer dominates the tree order";
}

TEST_F(FrameTest, SetLayerRecursiveCrossesPlainObjects)
{
    auto parent = Make<CTest2D>(m_Map, "Parent");
    auto plain = Make<CTestNode>(m_Map, "Plain", parent);
    auto deep = Make<CTest2D>(m_Map, "Deep", plain);
    auto p = Image(parent);
    auto d = Image(deep);
    parent->SetLayerRecursive(3);
    EXPECT_EQ(p->m_Layer, 3);
    EXPECT_EQ(d->m_Layer, 3);
    EXPECT_EQ(deep->GetLayer(), 3);
}

TEST_F(FrameTest, ListenersRenderHooksRunBeforeTheFrameIsDrawn)
{
    class CHookedTarget : public IHierarchyListener
    {
    public:
        std::shared_ptr<CHierarchyObject> GetTarget() const override { return m_Target; }
        std::shared_ptr<CHierarchyObject> m_Target;
    };
    auto listener = std::make_shared<CHookedTarget>();
    listener->m_Target = Make<CTestNode>(m_Map, "Target");
    m_Map->AddListener(listener);
    m_Renderer->m_OnRender = [] { EventLog().push_back("Render"); };
    EventLog().clear();
    m_Map->PrepareRender();
    EXPECT_EQ(EventLog(), (Names{"Target:RenderHook", "Render"}));

    int64_t prepare = -1, render = -1, present = -1;
    m_Map->RenderObjects(prepare, render, present);
    EXPECT_GE(prepare, 0);
    EXPECT_GE(render, 0);
    EXPECT_EQ(present, 3);

    MeskServices().m_Renderer.reset();
    m_Map->PrepareRender();
    EXPECT_EQ(m_Renderer->m_Frames, 2);
}

TEST_F(FrameTest, DrawablesFollowVisibilityColourAndTheStartedState)
{
    auto object = Make<CTest2D>(m_Map, "Object");
    auto drawable = Image(object);
    EXPECT_FALSE(drawable->m_Active);
    EXPECT_EQ(drawable->m_Parent.lock().get(), static_cast<IGfxTransformParent*>(object.get()));
    object->Hide();
    EXPECT_FALSE(drawable->m_Visible);
    object->SetAlpha(0.5f);
    m_Map->Update(0.0f);
    EXPECT_EQ(drawable->m_Color.a, 0.5f);

    m_Map->StartObjects();
    EXPECT_TRUE(drawable->m_Active);
    EXPECT_TRUE(Image(object)->m_Active) << "made while started";
    m_Map->StopObjects();
    EXPECT_FALSE(drawable->m_Active);

    EXPECT_EQ(object->CreateGraphicObject(9), nullptr);
    EXPECT_NE(object->CreateGraphicObject(1), nullptr);
    object->DetachGraphicObject(drawable);
    EXPECT_EQ(object->GetGfxObjects().size(), 2u);
}

TEST_F(FrameTest, TheOwnerSceneHoldsTheDrawables)
{
    auto gfxScene = std::make_shared<CFakeScene2D>();
    auto scene = Make<CTestScene>(m_Map, "Scene");
    scene->m_GfxScene = gfxScene;
    auto inside = Make<CTest2D>(m_Map, "Inside", scene);
    auto drawable = Image(inside);
    EXPECT_TRUE(gfxScene->Holds(drawable));

    auto outside = Make<CTest2D>(m_Map, "Outside");
    EXPECT_TRUE(m_Map->MoveObject(inside, outside, false));
    EXPECT_TRUE(gfxScene->Holds(drawable)) << "no enclosing scene: the old one stays";

    auto deadScene = Make<CTestScene>(m_Map, "DeadScene");
    EXPECT_TRUE(m_Map->MoveObject(inside, deadScene, false));
    EXPECT_FALSE(gfxScene->Holds(drawable));

    inside->PruneGraphicObjects();
    EXPECT_TRUE(inside->GetGfxObjects().empty());
}

TEST_F(FrameTest, HitTestsAreStrictAndOverlapsHalfOpen)
{
    auto object = Make<CTest2D>(m_Map, "Object");
    object->SetPosition({10, 10});
    EXPECT_FALSE(object->ContainsPoint({10, 50}));
    EXPECT_TRUE(object->ContainsPoint({11, 50}));
    EXPECT_FALSE(object->ContainsPoint({110, 50}));
    EXPECT_EQ(object->TestPointInside({50, 50}), POINT_TEST_INSIDE);
    EXPECT_EQ(object->TestPointInside({5, 50}), POINT_TEST_OUTSIDE);

    auto inner = Make<CTest2D>(m_Map, "Inner");
    inner->SetPosition({10, 10});
    inner->SetWidth(50);
    inner->SetHeight(50);
    EXPECT_TRUE(object->Overlaps(inner, true)) << "a corner at l.x = 0 counts as inside";
    EXPECT_FALSE(inner->Overlaps(object, true));
    EXPECT_TRUE(inner->Overlaps(object, false));
    EXPECT_FALSE(object->Overlaps(nullptr, false));

    auto cross = Make<CTest2D>(m_Map, "Cross");
    cross->SetPosition({40, -100});
    cross->SetWidth(10);
    cross->SetHeight(400);
    EXPECT_FALSE(object->Overlaps(cross, false)) << "crossing without a corner inside is not found";
}

class PickingTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        m_Below = Make<CTestWidget>(m_Map, "Below");
        m_Above = Make<CTestWidget>(m_Map, "Above");
    }

    std::shared_ptr<CTestWidget> m_Below;
    std::shared_ptr<CTestWidget> m_Above;
};

TEST_F(PickingTest, TheLaterSiblingWinsWhateverTheLayers)
{
    m_Below->SetLayer(12);
    EXPECT_EQ(m_Map->FindObjectAt({50, 50}, false), m_Above);
    EXPECT_EQ(m_Map->FindObjectAt({0.5f, 10}, false), nullptr);
    EXPECT_EQ(m_Map->FindObjectAt({0.5f, 10}, true), m_Above);
}

TEST_F(PickingTest, NoInputLetsTheWidgetBelowWin)
{
    m_Above->SetObjectFlags(m_Above->GetObjectFlags() | OBJECT_FLAG_NO_INPUT);
    EXPECT_EQ(m_Map->FindObjectAt({50, 50}, false), m_Below);
    m_Above->Hide();
    EXPECT_EQ(m_Map->FindObjectAt({50, 50}, false), m_Below);
}

TEST_F(PickingTest, AVisibleObjectTakingNoInputHidesWhatLiesBelow)
{
    m_Above->SetObjectFlags(m_Above->GetObjectFlags() & ~OBJECT_FLAG_ENABLED);
    EXPECT_EQ(m_Map->FindObjectAt({50, 50}, false), nullptr);

    auto plain = Make<CTest2D>(m_Map, "Plain");
    EXPECT_EQ(m_Map->FindObjectAt({50, 50}, false), nullptr) << "a plain 2D object is never picked";
    m_Map->RemoveObject(plain);
    m_Map->RemoveObject(m_Above);
    EXPECT_EQ(m_Map->FindObjectAt({50, 50}, false), m_Below);
}

TEST_F(PickingTest, TheInputFilterCanRejectAWidget)
{
    class CFilter : public IHierarchyInputHook
    {
    public:
        bool IsAllowed(const std::shared_ptr<CHierarchyObject>& widget) override { return widget->GetName() != "Above"; }
        void ForgetObject(const std::shared_ptr<CHierarchyObject>&) override {}
    };
    auto filter = std::make_shared<CFilter>();
    SetHierarchyInputHook(filter);
    EXPECT_EQ(m_Map->FindObjectAt({50, 50}, false), m_Below);
    m_Above->SetObjectFlags(m_Above->GetObjectFlags() & ~OBJECT_FLAG_ENABLED);
    EXPECT_EQ(m_Map->FindObjectAt({50, 50}, false), m_Below) << "a rejected blocker does not hide the rest";
    SetHierarchyInputHook({});
}

TEST_F(PickingTest, TheModalStackStartsTheSearch)
{
    m_Map->PushModal(m_Below, 0.0f);
    EXPECT_EQ(m_Map->FindObjectAt({50, 50}, false), m_Below);
    auto doomed = Make<CTestWidget>(m_Map, "Doomed");
    m_Map->PushModal(doomed, 0.0f);
    m_Map->RemoveObject(doomed);
    doomed.reset();
    EXPECT_EQ(m_Map->FindObjectAt({50, 50}, false), nullptr);
}

TEST_F(FrameTest, AFlightMovesAndFinishesOnce)
{
    auto object = Make<CTest2D>(m_Map, "Object");
    EventLog().clear();
    ASSERT_TRUE(object->StartFlight({0, 0}, {100, 0}, 2.0f, false, 0));
    EXPECT_EQ(object->GetFlightDuration(), 2.0f);
    m_Map->Update(0.5f);
    EXPECT_EQ(object->GetPosition(), vec2(25, 0));
    EXPECT_TRUE(object->IsFlying());
    m_Map->Update(1.5f);
    EXPECT_EQ(object->GetPosition(), vec2(100, 0));
    EXPECT_FALSE(object->IsFlying());
    EXPECT_EQ(EventLog(), (Names{"Object:OnFlightFinished", "Object:FlightHook"}));
    m_Map->Update(1.0f);
    EXPECT_EQ(EventLog().size(), 2u);
}

TEST_F(FrameTest, FlightsThatCannotStartLeaveNoFlight)
{
    auto object = Make<CTest2D>(m_Map, "Object");
    EXPECT_FALSE(object->StartFlight({0, 0}, {100, 0}, 0.0f, false, 1));
    EXPECT_FALSE(object->StartFlight({0, 0}, {100, 0}, 1.0f, false, 2));
    EXPECT_FALSE(object->StartFlight({0, 0}, {100, 0}, 0.0f, false, 0));
    EXPECT_FALSE(object->IsFlying());
    EXPECT_EQ(object->GetFlightDuration(), 0.0f);
    EXPECT_TRUE(object->StartFlight({0, 0}, {100, 0}, 50.0f, true, 1));
    EXPECT_EQ(object->GetFlightDuration(), 2.0f);
}

TEST_F(FrameTest, FinishingAnimationsEndsFlightsAtOnce)
{
    auto a = Make<CTest2D>(m_Map, "A");
    auto b = Make<CTest2D>(m_Map, "B");
    a->StartFlight({0, 0}, {10, 0}, 1.0f, false, 0);
    b->StartFlight({0, 0}, {0, 10}, 5.0f, true, 0);
    // A handler may start a new flight: it is finished in a later pass.
    bool again = true;
    a->m_OnFlightFinished = [&](CTest2D& object) {
        if (std::exchange(again, false))
            object.StartFlight({10, 0}, {20, 0}, 1.0f, false, 0);
    };
    EventLog().clear();
    m_Map->FinishAnimations(8);
    EXPECT_EQ(a->GetPosition(), vec2(20, 0));
    EXPECT_EQ(b->GetGlobalPosition(), vec2(0, 10));
    EXPECT_FALSE(a->IsFlying());
    EXPECT_EQ(std::count(EventLog().begin(), EventLog().end(), "A:OnFlightFinished"), 2);
    EXPECT_EQ(m_Map->GetFinishReason(), 0);
    EXPECT_FALSE(m_Map->IsFinishingAnimations());
}

TEST_F(FrameTest, FinishingAnimationsTakesTheSmallestKeysFirstAndStopsWhenIdle)
{
    auto late = Make<CTestBusy>(m_Map, "Late");
    auto early = Make<CTestBusy>(m_Map, "Early");
    late->m_BusyPasses = 1;
    late->m_Key = 2.0f;
    early->m_BusyPasses = 1;
    early->m_Key = 1.0f;
    auto counter = Make<CTestNode>(m_Map, "Counter");
    EventLog().clear();
    m_Map->FinishAnimations(2);
    EXPECT_EQ(EventLog(), (Names{"Early:Finish", "Counter:Update", "Late:Finish", "Counter:Update"}));

    EventLog().clear();
    m_Map->FinishAnimations(2);
    EXPECT_TRUE(EventLog().empty()) << "nothing busy: no update at all";
}

TEST_F(FrameTest, FinishingAnimationsGivesUpOnAnEndlessAnimation)
{
    auto stuck = Make<CTestBusy>(m_Map, "Stuck");
    stuck->m_BusyPasses = 1 << 30;
    std::vector<std::string> lines;
    SetLogSink([&](const std::string& line) { lines.push_back(line); });
    m_Map->FinishAnimations(3);
    SetLogSink({});
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_FALSE(m_Map->IsFinishingAnimations());
}

TEST_F(FrameTest, UpdateAddsTimeExactlyAsFloatsDo)
{
    auto empty = NewMap("Empty");
    for (int i = 0; i < 3; ++i)
        empty->Update(0.05f);
    float expected = 0.0f;
    for (int i = 0; i < 3; ++i)
        expected += 0.05f;
    EXPECT_EQ(empty->GetTime(), expected);
    EXPECT_EQ(empty->GetLastTimeStep(), 0.05f);
    EXPECT_TRUE(empty->HasRoot()) << "an update creates the root";
}

TEST_F(FrameTest, ActivationStartingAndKeyDispatch)
{
    auto node = Make<CTestNode>(m_Map, "Node");
    auto widget = Make<CTestWidget>(m_Map, "Widget");
    EventLog().clear();
    m_Map->Deactivate();
    m_Map->Activate();
    m_Map->Activate();
    EXPECT_EQ(EventLog(), (Names{"Node:Activated"}));

    EventLog().clear();
    m_Map->StartObjects();
    m_Map->StartObjects();
    EXPECT_EQ(EventLog(), (Names{"Node:Show", "Node:Refresh"}));

    EventLog().clear();
    m_Map->DispatchKey(65, true);
    m_Map->DispatchKey(65, false);
    m_Map->DispatchCharacter(97);
    EXPECT_EQ(EventLog(), (Names{"Widget:KeyDown 65", "Widget:KeyUp 65", "Widget:Char 97"}));
}

TEST_F(FrameTest, AWidgetRemovedByAnEarlierHandlerGetsNoKeyOrCharacter)
{
    const std::function<void(CHierarchy&)> dispatches[] = {
        [](CHierarchy& map) { map.DispatchKey(27, true); },
        [](CHierarchy& map) { map.DispatchKey(27, false); },
        [](CHierarchy& map) { map.DispatchCharacter(97); },
    };
    for (const auto& dispatch : dispatches) {
        // The closing widget comes first in the walk; the removed one after it.
        auto closing = Make<CTestWidget>(m_Map, "Closing");
        auto removed = Make<CTestWidget>(m_Map, "Removed");
        closing->m_OnInput = [&](CTestWidget&) { m_Map->RemoveObject(removed); };
        EventLog().clear();
        dispatch(*m_Map);
        ASSERT_EQ(EventLog().size(), 1u);
        EXPECT_EQ(EventLog().front().rfind("Closing:", 0), 0u) << EventLog().front();
        m_Map->RemoveObject(closing);
    }
}

TEST_F(FrameTest, DeactivationClosesOpenDialogsTopFirst)
{
    auto a = Make<CTestWidget>(m_Map, "A");
    auto b = Make<CTestWidget>(m_Map, "B");
    m_Map->Activate();
    m_Map->PushModal(a, 0.0f);
    m_Map->PushModal(b, 0.0f);
    int interrupted = 0;
    SetCommentSoundInterrupter([&](bool force) { interrupted += force ? 1 : 100; });
    EventLog().clear();
    m_Map->Deactivate();
    SetCommentSoundInterrupter({});
    EXPECT_EQ(EventLog(), (Names{"B:FadeOut 0.000000", "B:OnAccept", "B:HandleAccept", "A:FadeOut 0.000000",
                                 "A:OnAccept", "A:HandleAccept"}));
    EXPECT_EQ(interrupted, 1);
    EXPECT_FALSE(m_Map->IsActive());
}

TEST_F(FrameTest, TheVisitedMarkIsOneWayAndOutlivesDeactivation)
{
    auto fresh = CHierarchy::Create(false);
    EXPECT_FALSE(fresh->IsVisited());
    // Activation alone does not visit: the map's logic objects mark it.
    fresh->Activate();
    EXPECT_FALSE(fresh->IsVisited());
    fresh->SetVisited();
    fresh->Deactivate();
    fresh->Activate();
    fresh->Deactivate();
    EXPECT_TRUE(fresh->IsVisited());
    fresh->SetVisited();
    EXPECT_TRUE(fresh->IsVisited());
}

TEST_F(FrameTest, TearDownReachesEveryObjectAndFreesThem)
{
    const uint32_t liveBefore = CTestNode::GetStaticTypeInfo()->GetLiveCount();
    std::vector<MESK_GUID> ids;
    {
        auto map = CHierarchy::Create(false);
        auto top = Make<CTestNode>(map, "Top");
        ids = {top->GetGUID(), Make<CTestNode>(map, "Child", top)->GetGUID()};
        map->Clear();
        EXPECT_FALSE(map->IsOpen());
        EXPECT_EQ(top->GetHierarchy(), nullptr);
        EXPECT_EQ(top->GetChildCount(), 0);
    }
    for (const MESK_GUID& id : ids)
        EXPECT_EQ(m_Core.FindObjectByGuid(id), nullptr);
    EXPECT_EQ(CTestNode::GetStaticTypeInfo()->GetLiveCount(), liveBefore);
}

} // namespace
} // namespace Kelvo::Test
