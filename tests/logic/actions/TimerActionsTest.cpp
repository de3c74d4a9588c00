#include "tests/logic/actions/ActionTestSupport.h"

#include "logic/actions/ActionProbe.h"
#include "logic/actions/TimerActions.h"

namespace Kelvo::Test {
namespace {

class TimerActionsTest : public ActionTest
{
protected:
    void SetUp() override
    {
        ActionTest::SetUp();
        m_Timer = Make<CTimer>("Clock");
        ASSERT_TRUE(m_Timer);
        Property(m_Timer, "Timer")->SetFloat(2.0f);
        m_Start = MakeNamed<CStartTimerAction>("CStartTimerAction", "Start");
        m_Stop = MakeNamed<CStopTimerAction>("CStopTimerAction", "Stop");
        m_Pause = MakeNamed<CPauseTimerAction>("CPauseTimerAction", "Pause");
        ASSERT_TRUE(m_Start && m_Stop && m_Pause);
        for (const std::shared_ptr<CHierarchyObject>& action : Actions())
            Property(action, "Target Timer")->SetId(m_Timer->GetGUID());
    }
    std::vector<std::shared_ptr<CHierarchyObject>> Actions() const { return {m_Start, m_Stop, m_Pause}; }
    void SetForceReset(bool on) { Property(m_Start, "Force Reset Timer")->SetBool(on); }

    std::shared_ptr<CTimer> m_Timer;
    std::shared_ptr<CStartTimerAction> m_Start;
    std::shared_ptr<CStopTimerAction> m_Stop;
    std::shared_ptr<CPauseTimerAction> m_Pause;
};

TEST_F(TimerActionsTest, TheActionsStartPauseResumeAndStopTheirTimer)
{
    EXPECT_TRUE(Property(m_Start, "Force Reset Timer")->GetBoolValue());
    EXPECT_FALSE(m_Pause->Fire());
    EXPECT_TRUE(m_Start->Fire());
    EXPECT_TRUE(m_Timer->IsActive());
    m_Timer->Update(0.5f);
    EXPECT_TRUE(m_Pause->Fire());
    EXPECT_TRUE(m_Timer->IsTimerPaused());
    EXPECT_FALSE(m_Pause->Fire());
    m_Timer->Update(1.0f);
    EXPECT_FLOAT_EQ(m_Timer->GetTimeLeft(), 1.5f);
    SetForceReset(false);
    EXPECT_TRUE(m_Start->Fire());
    EXPECT_FALSE(m_Timer->IsTimerPaused());
    EXPECT_FLOAT_EQ(m_Timer->GetTimeLeft(), 1.5f);
    EXPECT_TRUE(m_Stop->Fire());
    EXPECT_FALSE(m_Timer->IsActive());
    EXPECT_TRUE(m_Stop->Fire());
}

TEST_F(TimerActionsTest, StartingWithoutResetDoesNothingToAStoppedTimer)
{
    SetForceReset(false);
    EXPECT_FALSE(m_Start->Fire());
    EXPECT_FALSE(m_Timer->IsActive());
    SetForceReset(true);
    EXPECT_TRUE(m_Start->Fire());
    m_Timer->Update(1.0f);
    EXPECT_TRUE(m_Start->Fire());
    EXPECT_FLOAT_EQ(m_Timer->GetTimeLeft(), 2.0f);
}

TEST_F(TimerActionsTest, ATargetThatIsNoTimerMakesEveryActionAnswerFalse)
{
    auto other = Make<CHierarchyObject>("Other");
    for (const MESK_GUID& id : {MESK_GUID{}, other->GetGUID()}) {
        for (const std::shared_ptr<CHierarchyObject>& action : Actions()) {
            Property(action, "Target Timer")->SetId(id);
            EXPECT_FALSE(dynamic_cast<CActionLogic&>(*action).Fire()) << action->GetName();
        }
    }
    // A timer removed from its map no longer resolves.
    Property(m_Stop, "Target Timer")->SetId(m_Timer->GetGUID());
    m_Map->RemoveObject(m_Timer);
    m_Timer.reset();
    EXPECT_FALSE(m_Stop->Fire());
}

TEST_F(TimerActionsTest, ProbingNeverCountsAsAHitAndChangesNothing)
{
    SetActionProbeMode(true);
    ResetActionProbe();
    for (const std::shared_ptr<CHierarchyObject>& action : Actions())
        EXPECT_FALSE(dynamic_cast<CActionLogic&>(*action).Fire()) << action->GetName();
    EXPECT_FALSE(GetActionProbeResult());
    SetActionProbeMode(false);
    ResetActionProbe();
    EXPECT_FALSE(m_Timer->IsActive());
}

} // namespace
} // namespace Kelvo::Test
