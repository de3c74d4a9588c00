#include "game/objects/ObjectFlightAction.h"
#include "tests/game/objects/GameObjectsTestSupport.h"
#include "tests/support/ReflectedCalls.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Kelvo {
namespace {

using Names = std::vector<std::string>;
using Kelvo::Test::CallByName;

class ObjectFlightActionTest : public test::GameObjectsFixture
{
protected:
    void SetUp() override
    {
        GameObjectsFixture::SetUp();
        m_Target = Make<CHierarchyObject2D>("Target", "CHierarchyObject2D");
        m_Flight = Make<CObjectFlightAction>("Flight", "CObjectFlightAction");
        ASSERT_NE(m_Target, nullptr);
        ASSERT_NE(m_Flight, nullptr);
        auto note = m_Map->CreateObject("Finished", test::CObjectsJournalAction::GetStaticTypeInfo(), nullptr);
        ASSERT_TRUE(m_Flight->ConnectTrigger("OnFinished", note, "Note"));
        m_Target->SetGlobalPosition({0.0f, 0.0f});
        m_Flight->SetTargetObject(reference_ptr<CHierarchyObject2D>(m_Target));
        m_Flight->SetDestinationPos({250.0f, 0.0f});
    }
    void Set(const std::string& name, const std::string& value)
    {
        auto property = m_Flight->FindProperty(name, "");
        ASSERT_NE(property, nullptr) << name;
        property->SetString(value);
    }
    float X() { return m_Target->GetGlobalPosition().x; }

    std::shared_ptr<CHierarchyObject2D> m_Target;
    std::shared_ptr<CObjectFlightAction> m_Flight;
};

TEST_F(ObjectFlightActionTest, StepsAtItsSpeedThenSnapsOntoTheDestination)
{
    m_Flight->Start();
    float key = 0.0f;
    EXPECT_TRUE(m_Flight->IsBusy(key));
    for (float expected : {100.0f, 200.0f}) {
        m_Flight->Update(1.0f);
        EXPECT_FLOAT_EQ(X(), expected);
        EXPECT_TRUE(TakeJournal().empty());
    }
    m_Flight->Update(1.0f);
    EXPECT_FLOAT_EQ(X(), 250.0f);
    EXPECT_EQ(TakeJournal(), (Names{"note:Finished"}));
    EXPECT_FALSE(m_Flight->IsFlying());
    EXPECT_FALSE(m_Flight->IsBusy(key));
    m_Flight->Update(1.0f);
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(ObjectFlightActionTest, AStepEqualToTheDistanceArrivesButFinishesOnTheNextFrame)
{
    m_Flight->SetDestinationPos({200.0f, 0.0f});
    m_Flight->Start();
    m_Flight->Update(1.0f);
    m_Flight->Update(1.0f);
    EXPECT_FLOAT_EQ(X(), 200.0f);
    EXPECT_TRUE(m_Flight->IsFlying());
    m_Flight->Update(1.0f);
    EXPECT_FALSE(m_Flight->IsFlying());
    EXPECT_EQ(TakeJournal(), (Names{"note:Finished"}));
}

TEST_F(ObjectFlightActionTest, TheFrameThatEndsTheDelayMovesAFullStep)
{
    Set("Delay", "0.5");
    m_Flight->Start();
    m_Flight->Update(0.2f);
    m_Flight->Update(0.2f);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    m_Flight->Update(0.2f);
    EXPECT_NEAR(X(), 20.0f, 1e-4f);
}

TEST_F(ObjectFlightActionTest, DestroyOnFinishRemovesTheActionAfterItsEvent)
{
    m_Flight->SetDestroyOnFinish(true);
    const MESK_GUID id = m_Flight->GetGUID();
    m_Flight->Start();
    for (int frame = 0; frame < 3; ++frame)
        m_Flight->Update(1.0f);
    EXPECT_EQ(TakeJournal(), (Names{"note:Finished"}));
    EXPECT_EQ(m_Map->FindObjectById(id), nullptr);
    EXPECT_EQ(m_Map->FindObjectByPath("Flight"), nullptr);
}

TEST_F(ObjectFlightActionTest, SpeedZeroNeverArrivesUntilTheMapFinishesAnimations)
{
    m_Flight->SetFlightSpeed(0.0f);
    m_Flight->Start();
    for (int frame = 0; frame < 5; ++frame)
        m_Flight->Update(1.0f);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_TRUE(TakeJournal().empty());
    m_Map->FinishAnimations(0);
    EXPECT_FLOAT_EQ(X(), 250.0f);
    EXPECT_EQ(TakeJournal(), (Names{"note:Finished"}));
}

TEST_F(ObjectFlightActionTest, StopLeavesTheTargetAndRaisesNothing)
{
    Set("Delay", "1");
    m_Flight->Start();
    ASSERT_TRUE(CallByName(m_Flight, "Stop"));
    m_Flight->Update(2.0f);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    m_Flight->Start();
    m_Flight->Update(1.5f);
    m_Flight->Stop();
    const float stopped = X();
    m_Flight->Finish();
    m_Flight->Update(1.0f);
    EXPECT_FLOAT_EQ(X(), stopped);
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(ObjectFlightActionTest, FollowsAMovingDestinationObjectPlusTheShift)
{
    auto destination = Make<CHierarchyObject2D>("Destination", "CHierarchyObject2D");
    destination->SetGlobalPosition({0.0f, 300.0f});
    m_Flight->SetDestinationObject(destination);
    m_Flight->SetDestinationShift({10.0f, 0.0f});
    m_Flight->Start();
    m_Flight->Update(1.0f);
    // One step of 100 towards (10, 300).
    const float length = std::sqrt(10.0f * 10.0f + 300.0f * 300.0f);
    EXPECT_NEAR(m_Target->GetGlobalPosition().x, 100.0f * 10.0f / length, 1e-3f);
    EXPECT_NEAR(m_Target->GetGlobalPosition().y, 100.0f * 300.0f / length, 1e-3f);
    destination->SetGlobalPosition({-40.0f, 120.0f});
    // Less than a step away now: this frame finishes on it.
    m_Flight->Update(1.0f);
    EXPECT_FALSE(m_Flight->IsFlying());
    EXPECT_FLOAT_EQ(m_Target->GetGlobalPosition().x, -30.0f);
    EXPECT_FLOAT_EQ(m_Target->GetGlobalPosition().y, 120.0f);
    EXPECT_FLOAT_EQ(m_Flight->GetDestinationPos().x, -40.0f);
}

TEST_F(ObjectFlightActionTest, ParentModeMovesInTheParentsCoordinates)
{
    auto parent = Make<CHierarchyObject2D>("Parent", "CHierarchyObject2D");
    parent->SetGlobalPosition({1000.0f, 0.0f});
    auto child = Make<CHierarchyObject2D>("Child", "CHierarchyObject2D", parent);
    child->SetPosition({0.0f, 0.0f});
    m_Flight->SetTargetObject(reference_ptr<CHierarchyObject2D>(child));
    m_Flight->SetAbsoluteMode(false);
    m_Flight->Start();
    m_Flight->Update(1.0f);
    EXPECT_FLOAT_EQ(child->GetPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(child->GetGlobalPosition().x, 1100.0f);
}

TEST_F(ObjectFlightActionTest, ALostTargetPreventsTheStartAndEndsARunningFlight)
{
    m_Flight->SetTargetObject(base_reference_ptr());
    m_Flight->Start();
    EXPECT_FALSE(m_Flight->IsFlying());

    m_Flight->SetTargetObject(reference_ptr<CHierarchyObject2D>(m_Target));
    m_Flight->Start();
    m_Flight->StartFlight(false); // does not stop it
    EXPECT_TRUE(m_Flight->IsFlying());
    m_Map->RemoveObject(m_Target);
    m_Target.reset();
    m_Flight->Update(1.0f);
    EXPECT_FALSE(m_Flight->IsFlying());
    EXPECT_EQ(TakeJournal(), (Names{"note:Finished"}));
}

TEST_F(ObjectFlightActionTest, ScriptsReachStopFinishAndKillSelfByName)
{
    m_Flight->Start();
    m_Flight->Update(1.0f);
    ASSERT_TRUE(CallByName(m_Flight, "Finish"));
    EXPECT_FLOAT_EQ(X(), 250.0f);
    EXPECT_EQ(TakeJournal(), (Names{"note:Finished"}));
    ASSERT_TRUE(CallByName(m_Flight, "KillSelf"));
    EXPECT_EQ(m_Map->FindObjectByPath("Flight"), nullptr);
}

} // namespace
} // namespace Kelvo
