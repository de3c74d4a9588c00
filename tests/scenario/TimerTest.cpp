#include "core/base/Random.h"
#include "scenario/Timer.h"
#include "tests/scenario/ScenarioTestSupport.h"

namespace Kelvo::Test {
namespace {

class TimerTest : public TimelineTest
{
protected:
    void SetUp() override
    {
        TimelineTest::SetUp();
        m_Timer = MakeTimer(m_Map);
        ASSERT_TRUE(m_Timer);
    }
    // A timer whose events journal "L<event>" (the list) and "T<event>:note" (the trigger).
    std::shared_ptr<CTimer> MakeTimer(const std::shared_ptr<CHierarchy>& map)
    {
        auto timer = std::dynamic_pointer_cast<CTimer>(map->CreateObject("Clock", CTimer::GetStaticTypeInfo(), nullptr));
        for (const std::string event : {"OnStart", "OnStop", "OnTimer"}) {
            auto list = map->CreateObject(event, CHierarchyObject::GetStaticTypeInfo(), timer);
            map->CreateObject("L" + event, CFireRecorder::GetStaticTypeInfo(), list);
            EXPECT_TRUE(timer->ConnectTrigger(
                event, map->CreateObject("T" + event, CFireRecorder::GetStaticTypeInfo(), nullptr), "Note"));
        }
        SetField(timer, "Timer", 2.0f);
        FireJournal().clear();
        return timer;
    }
    std::string Events()
    {
        return TakeFireJournal();
    }
    static void SetInt(const std::shared_ptr<CHierarchyObject>& object, const std::string& field, int value)
    {
        object->FindProperty(field, "")->SetInt(value);
    }

    std::shared_ptr<CTimer> m_Timer;
};

TEST_F(TimerTest, AOneShotTimerRaisesItsEventInTheUpdateThatRunsItOut)
{
    m_Timer->StartTimer();
    EXPECT_EQ(Events(), "TOnStart:note LOnStart");
    for (int step = 1; step <= 3; ++step) {
        m_Timer->Update(0.5f);
        EXPECT_EQ(Events(), "") << step;
        EXPECT_TRUE(m_Timer->IsActive());
    }
    m_Timer->Update(0.5f);
    EXPECT_EQ(Events(), "TOnTimer:note LOnTimer");
    EXPECT_FALSE(m_Timer->IsActive());
    EXPECT_FLOAT_EQ(m_Timer->GetTimeLeft(), 0.0f);
    m_Timer->Update(5.0f);
    EXPECT_EQ(Events(), "");
}

TEST_F(TimerTest, ALoopedTimerRepeatsItsCountAndThenStops)
{
    SetField(m_Timer, "Looped", true);
    SetInt(m_Timer, "Repeat Count", 2);
    m_Timer->StartTimer();
    Events();
    int raised = 0;
    for (int step = 0; step < 20; ++step) {
        m_Timer->Update(1.0f);
        raised += Events() == "TOnTimer:note LOnTimer";
    }
    EXPECT_EQ(raised, 3);
    EXPECT_FALSE(m_Timer->IsActive());
    EXPECT_EQ(m_Timer->GetRepeatLeft(), 0);
}

TEST_F(TimerTest, AnEndlessLoopRunsUntilStoppedAndDropsTheOvershoot)
{
    SetField(m_Timer, "Looped", true);
    m_Timer->StartTimer();
    Events();
    for (int step = 0; step < 5; ++step) {
        m_Timer->Update(7.0f);
        EXPECT_EQ(Events(), "TOnTimer:note LOnTimer") << step;
        EXPECT_FLOAT_EQ(m_Timer->GetTimeLeft(), 2.0f) << step;
    }
    EXPECT_TRUE(m_Timer->StopTimer());
    EXPECT_EQ(Events(), "TOnStop:note LOnStop");
    EXPECT_TRUE(m_Timer->StopTimer());
    EXPECT_EQ(Events(), "TOnStop:note LOnStop");
    m_Timer->Update(7.0f);
    EXPECT_EQ(Events(), "");
}

TEST_F(TimerTest, StartingWithoutResetOnlyResumesAPausedTimer)
{
    EXPECT_FALSE(m_Timer->Start(false));
    EXPECT_FALSE(m_Timer->IsActive());
    m_Timer->StartTimer();
    m_Timer->Update(0.5f);
    m_Timer->PauseTimer();
    m_Timer->Update(1.0f);
    EXPECT_FLOAT_EQ(m_Timer->GetTimeLeft(), 1.5f);
    m_Timer->StopTimer();
    Events();
    EXPECT_TRUE(m_Timer->Start(false));
    EXPECT_EQ(Events(), "");
    EXPECT_TRUE(m_Timer->IsActive());
    EXPECT_FALSE(m_Timer->IsTimerPaused());
    m_Timer->Update(1.0f);
    EXPECT_FLOAT_EQ(m_Timer->GetTimeLeft(), 0.5f);
}

TEST_F(TimerTest, RestartingFromItsOwnEventIsUndoneForAOneShot)
{
    ASSERT_TRUE(m_Timer->ConnectTrigger("OnTimer", m_Timer, "StartTimer"));
    m_Timer->StartTimer();
    m_Timer->Update(3.0f);
    EXPECT_FALSE(m_Timer->IsActive());
    EXPECT_FLOAT_EQ(m_Timer->GetTimeLeft(), 2.0f);
}

TEST_F(TimerTest, SettingTheFieldsStartsStopsAndResetsTheTimer)
{
    SetField(m_Timer, "Interval Var", 3.0f);
    SetField(m_Timer, "Active", true);
    EXPECT_EQ(Events(), "TOnStart:note LOnStart");
    EXPECT_TRUE(m_Timer->IsActive());
    SetField(m_Timer, "Timer", 5.0f);
    EXPECT_FLOAT_EQ(m_Timer->GetTimeLeft(), 5.0f);
    SetField(m_Timer, "Active", false);
    EXPECT_EQ(Events(), "TOnStop:note LOnStop");
    EXPECT_FALSE(m_Timer->IsActive());
}

TEST_F(TimerTest, OnlyARunningOneShotWithFastForwardIsBusy)
{
    struct SCase
    {
        bool Looped;
        bool FastForward;
        bool Pause;
        bool Busy;
    };
    const SCase cases[] = {{false, true, false, true},
                           {true, true, false, false},
                           {false, false, false, false},
                           {false, true, true, false}};
    for (const SCase& c : cases) {
        SetField(m_Timer, "Looped", c.Looped);
        SetField(m_Timer, "Use Fast Forward", c.FastForward);
        m_Timer->StartTimer();
        if (c.Pause)
            m_Timer->PauseTimer();
        Events();
        float remaining = 0.0f;
        EXPECT_EQ(m_Timer->IsBusy(remaining), c.Busy) << c.Looped << c.FastForward << c.Pause;
        EXPECT_FLOAT_EQ(remaining, 0.0f);
        m_Timer->FinishAnimations();
        EXPECT_EQ(Events(), c.Busy ? "TOnTimer:note LOnTimer" : "");
        EXPECT_EQ(m_Timer->IsActive(), !c.Busy);
        m_Timer->StopTimer();
    }
}

TEST_F(TimerTest, FinishingARepeatingTimerLeavesOneLastPeriodRunning)
{
    SetInt(m_Timer, "Repeat Count", 3);
    m_Timer->StartTimer();
    m_Timer->Update(0.5f);
    Events();
    m_Timer->FinishAnimations();
    EXPECT_EQ(Events(), "TOnTimer:note LOnTimer");
    EXPECT_TRUE(m_Timer->IsActive());
    EXPECT_EQ(m_Timer->GetRepeatLeft(), 0);
    EXPECT_FLOAT_EQ(m_Timer->GetTimeLeft(), 1.5f);
    m_Timer->Update(1.5f);
    EXPECT_EQ(Events(), "TOnTimer:note LOnTimer");
    EXPECT_FALSE(m_Timer->IsActive());

    // The map finishes busy objects until none is left: the last period too.
    m_Timer->StartTimer();
    Events();
    m_Map->FinishAnimations(0);
    EXPECT_EQ(Events(), "TOnTimer:note LOnTimer TOnTimer:note LOnTimer");
    EXPECT_FALSE(m_Timer->IsActive());
}

TEST_F(TimerTest, TimersOfAMapLoadedByTheToolsNeitherCountNorRaiseEvents)
{
    auto tools = CHierarchy::Create(true);
    auto timer = MakeTimer(tools);
    ASSERT_TRUE(timer);
    timer->StartTimer();
    EXPECT_TRUE(timer->IsActive());
    timer->Update(5.0f);
    EXPECT_TRUE(timer->IsActive());
    EXPECT_FLOAT_EQ(timer->GetTimeLeft(), 2.0f);
    timer->StopTimer();
    EXPECT_FALSE(timer->IsActive());
    EXPECT_EQ(Events(), "");
    timer.reset();
    tools->Clear();
}

TEST_F(TimerTest, PeriodsAreDrawnAboveTheTimerWithinTheSpread)
{
    SeedRandom(7);
    const int r = NextRandom();
    SeedRandom(7);
    EXPECT_FLOAT_EQ(RandomRange(2.0f, 4.0f), 2.0f + static_cast<float>(r % 10000) / 10000.0f * 2.0f);
    SeedRandom(7);
    SetField(m_Timer, "Interval Var", 2.0f);
    m_Timer->StartTimer();
    EXPECT_FLOAT_EQ(m_Timer->GetTimeLeft(), 2.0f + static_cast<float>(r % 10000) / 10000.0f * 2.0f);
    EXPECT_FLOAT_EQ(RandomRange(3.0f, 3.0f), 3.0f);
}

} // namespace
} // namespace Kelvo::Test
