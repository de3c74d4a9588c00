#include "core/engine/interface/MeskServices.h"
#include "core/reflection/Trigger.h"
#include "logic/actions/ActionProbe.h"
#include "logic/actions/CursorAnimationAction.h"
#include "tests/logic/actions/EffectTargetFakes.h"
#include "tests/support/InputServiceDouble.h"
#include "widgets/input/ActiveWidgetsFilter.h"
#include "widgets/input/Cursor.h"
#include "widgets/input/WidgetsInputManager.h"

namespace Kelvo::Test {
namespace {

constexpr int32_t kPriority = 13;

class CursorAnimationActionTest : public EffectActionTest
{
protected:
    void SetUp() override
    {
        EffectActionTest::SetUp();
        m_Input->widgets = m_Widgets;
        m_Input->pointer = {100.0f, 50.0f};
        MeskServices().m_Input = m_Input;
        MeskServices().m_Cursor = m_Cursor;
        m_Scenario = Make<CScenario>("Animation");
        m_Action = Make<CPlayCursorAnimationAction>("Play");
        m_Action->m_Target = Ref<CScenario>(m_Scenario);
        m_Probe = Make<CWidget>("Button");
    }
    void TearDown() override
    {
        MeskServices().m_Input.reset();
        MeskServices().m_Cursor.reset();
        EffectActionTest::TearDown();
    }

    bool CursorHidden() { return !m_Cursor->IsRequestVisible(kPriority); }
    bool WidgetsBlocked() { return !m_Widgets->GetActiveWidgetsFilter().IsObjectAllowed(m_Probe); }
    // Winds the scenario to its end, which raises "OnEnd".
    void WindToEnd() { m_Scenario->SetTime(1000.0f); }
    std::shared_ptr<CWidget> FollowingWidget()
    {
        auto widget = Make<CWidget>("Follower");
        widget->Hide();
        widget->SetGlobalPosition({5.0f, 5.0f});
        m_Action->m_FollowingWidget = Ref<CWidget>(widget);
        return widget;
    }
    int EndConnections()
    {
        std::shared_ptr<CTrigger> trigger = m_Scenario->FindTrigger("OnEnd");
        return trigger ? trigger->GetConnectionCount() : 0;
    }

    std::shared_ptr<Kelvo::test::FakeInput> m_Input = std::make_shared<Kelvo::test::FakeInput>();
    std::shared_ptr<CWidgetsInputManager> m_Widgets = std::make_shared<CWidgetsInputManager>();
    std::shared_ptr<CCursor> m_Cursor = std::make_shared<CCursor>();
    std::shared_ptr<CScenario> m_Scenario;
    std::shared_ptr<CPlayCursorAnimationAction> m_Action;
    std::shared_ptr<CWidget> m_Probe;
};

TEST_F(CursorAnimationActionTest, PlayingHidesBlocksAndLiftsUntilTheScenarioEnds)
{
    auto widget = FollowingWidget();
    auto low = Make<CHierarchyObject2D>("Low");
    low->SetLayer(3);
    auto high = Make<CHierarchyObject2D>("High");
    high->SetLayer(9);
    auto gone = Make<CHierarchyObject2D>("Gone");
    m_Action->m_AffectedObjects = {Ref<CHierarchyObject2D>(low), Ref<CHierarchyObject2D>(gone),
                                   Ref<CHierarchyObject2D>(high)};
    m_Map->RemoveObject(gone);
    Property(m_Action, "Block Item Drop")->SetBool(true);
    ASSERT_FALSE(WidgetsBlocked());

    EXPECT_TRUE(Fire(m_Action));
    EXPECT_TRUE(CursorHidden());
    EXPECT_TRUE(m_Scenario->IsPlaying());
    EXPECT_TRUE(m_Scenario->IsForwardDirection());
    EXPECT_TRUE(m_Action->IsPlaying());
    EXPECT_TRUE(widget->IsVisibleFlagSet());
    EXPECT_EQ(widget->GetGlobalPosition().x, 100.0f);
    EXPECT_EQ(widget->GetGlobalPosition().y, 50.0f);
    EXPECT_FALSE(m_Exchange->m_DropAllowed);
    EXPECT_TRUE(WidgetsBlocked());
    EXPECT_EQ(low->GetLayer(), 12);
    EXPECT_EQ(high->GetLayer(), 12);

    WindToEnd();
    EXPECT_FALSE(CursorHidden());
    EXPECT_FALSE(m_Action->IsPlaying());
    EXPECT_FALSE(widget->IsVisibleFlagSet());
    EXPECT_TRUE(m_Exchange->m_DropAllowed);
    EXPECT_FALSE(WidgetsBlocked());
    EXPECT_EQ(low->GetLayer(), 3);
    EXPECT_EQ(high->GetLayer(), 9);
}

TEST_F(CursorAnimationActionTest, WithoutATargetNothingHappens)
{
    auto widget = FollowingWidget();
    Property(m_Action, "Block Item Drop")->SetBool(true);
    for (const reference_ptr<CScenario>& target : {reference_ptr<CScenario>(), Ref<CScenario>(m_Probe)}) {
        m_Action->m_Target = target;
        EXPECT_FALSE(Fire(m_Action));
        EXPECT_FALSE(CursorHidden());
        EXPECT_FALSE(WidgetsBlocked());
        EXPECT_FALSE(widget->IsVisibleFlagSet());
        EXPECT_TRUE(m_Exchange->m_DropAllowed);
        EXPECT_FALSE(m_Action->IsPlaying());
    }
}

TEST_F(CursorAnimationActionTest, StoppingWithoutTheEndKeepsEverythingUntilShowCursorIsCalled)
{
    Property(m_Action, "Block Item Drop")->SetBool(true);
    EXPECT_TRUE(Fire(m_Action));
    m_Scenario->Stop();
    EXPECT_TRUE(CursorHidden());
    EXPECT_TRUE(WidgetsBlocked());
    EXPECT_FALSE(m_Exchange->m_DropAllowed);

    // Called by name through another object's event.
    auto other = Make<CScenario>("Other");
    ASSERT_TRUE(other->ConnectTrigger("OnLoop", m_Action, "ShowCursor"));
    other->FireTrigger("OnLoop");
    EXPECT_FALSE(CursorHidden());
    EXPECT_FALSE(WidgetsBlocked());
    EXPECT_TRUE(m_Exchange->m_DropAllowed);
}

TEST_F(CursorAnimationActionTest, TheSwitchesChooseWhatIsBlockedAndTheDirection)
{
    Property(m_Action, "Block screen")->SetBool(false);
    Property(m_Action, "Reverse Animation")->SetBool(true);
    EXPECT_TRUE(Fire(m_Action));
    EXPECT_FALSE(m_Scenario->IsForwardDirection());
    EXPECT_TRUE(m_Scenario->IsPlaying());
    EXPECT_TRUE(CursorHidden());
    EXPECT_FALSE(WidgetsBlocked());
    EXPECT_TRUE(m_Exchange->m_DropAllowed);

    // With "Block screen" clear, the end leaves the filter entry alone.
    m_Widgets->GetActiveWidgetsFilter().AddBlockedClass("CWidget", 7);
    m_Scenario->SetTime(0.0f);
    EXPECT_FALSE(CursorHidden());
    EXPECT_TRUE(WidgetsBlocked());
}

TEST_F(CursorAnimationActionTest, FiringAgainConnectsOnceAndLosesTheEarlierLayers)
{
    auto object = Make<CHierarchyObject2D>("Object");
    object->SetLayer(4);
    m_Action->m_AffectedObjects = {Ref<CHierarchyObject2D>(object)};
    EXPECT_TRUE(Fire(m_Action));
    EXPECT_TRUE(Fire(m_Action));
    EXPECT_EQ(EndConnections(), 1);
    WindToEnd();
    EXPECT_EQ(object->GetLayer(), 12);

    // The connection stays for the next cycle.
    object->SetLayer(4);
    EXPECT_TRUE(Fire(m_Action));
    EXPECT_EQ(EndConnections(), 1);
    WindToEnd();
    EXPECT_EQ(object->GetLayer(), 4);
    EXPECT_FALSE(CursorHidden());
}

TEST_F(CursorAnimationActionTest, TheWidgetFollowsThePointerWhileNoHeldItemKeepsIt)
{
    auto widget = FollowingWidget();
    auto item = Make<CItem>("Key");
    auto where = [&] { return widget->GetGlobalPosition(); };

    // Placed once, but not kept at the pointer without "Follow the cursor".
    EXPECT_TRUE(Fire(m_Action));
    m_Input->pointer = {200.0f, 120.0f};
    m_Action->Update(0.1f);
    EXPECT_EQ(where().x, 100.0f);

    Property(m_Action, "Follow the cursor")->SetBool(true);
    m_Action->Update(0.1f);
    EXPECT_EQ(where().x, 200.0f);
    EXPECT_EQ(where().y, 120.0f);

    // A held item in another inventory state keeps the widget in place.
    m_Exchange->m_Held = item;
    m_Exchange->m_State = 0;
    m_Input->pointer = {300.0f, 10.0f};
    m_Action->Update(0.1f);
    EXPECT_EQ(where().x, 200.0f);
    m_Exchange->m_State = 1;
    m_Action->Update(0.1f);
    EXPECT_EQ(where().x, 300.0f);
    // Released: it follows again.
    m_Exchange->m_State = 0;
    m_Exchange->m_Held.reset();
    m_Input->pointer = {40.0f, 30.0f};
    m_Action->Update(0.1f);
    EXPECT_EQ(where().x, 40.0f);

    // Placing at the start is held back the same way.
    WindToEnd();
    m_Exchange->m_Held = item;
    m_Input->pointer = {70.0f, 70.0f};
    EXPECT_TRUE(Fire(m_Action));
    EXPECT_TRUE(widget->IsVisibleFlagSet());
    EXPECT_EQ(where().x, 40.0f);

    // After the end nothing follows.
    m_Exchange->m_Held.reset();
    WindToEnd();
    m_Action->Update(0.1f);
    EXPECT_EQ(where().x, 40.0f);
}

TEST_F(CursorAnimationActionTest, ProbingReachesTheScenarioListsWithoutPlaying)
{
    Listed(m_Scenario, "OnPlay", "Started");
    Listed(m_Scenario, "OnEnd", "Ended");
    SetActionProbeMode(true);
    EXPECT_TRUE(Fire(m_Action));
    EXPECT_EQ(JournalText(), "Started:probe Ended:probe");
    EXPECT_FALSE(m_Scenario->IsPlaying());
    EXPECT_FALSE(CursorHidden());
    EXPECT_FALSE(m_Action->IsPlaying());

    m_Action->m_Target = reference_ptr<CScenario>();
    EXPECT_FALSE(Fire(m_Action));
}

} // namespace
} // namespace Kelvo::Test
