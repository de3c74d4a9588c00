#include "tests/logic/actions/ActionTestSupport.h"

#include "core/base/Random.h"
#include "core/base/Log.h"
#include "logic/actions/ActionProbe.h"
#include "logic/actions/DelayAction.h"

namespace Kelvo::Test {
namespace {

class DelayActionTest : public ActionTest
{
protected:
    void SetUp() override
    {
        ActionTest::SetUp();
        m_Delay = MakeNamed<CDelayAction>("CDelayAction", "Delay");
        ASSERT_TRUE(m_Delay);
        m_Fired = Listed(m_Delay, "Actions", "Fired");
    }

    void Set(const char* name, float value) { Property(m_Delay, name)->SetFloat(value); }
    void SetReplays(int32_t count)
    {
        Property(m_Delay, "Looped")->SetBool(true);
        Property(m_Delay, "Replay number")->SetInt(count);
    }
    int Firings() const
    {
        int count = 0;
        for (const std::string& entry : Journal())
            count += entry == "Fired:execute";
        return count;
    }
    float TimeLeft()
    {
        float left = -1.0f;
        return m_Delay->IsBusy(left) ? left : -1.0f;
    }

    std::shared_ptr<CDelayAction> m_Delay;
    std::shared_ptr<CRecordingAction> m_Fired;
};

TEST_F(DelayActionTest, NoDelayFiresWithinTheFiring)
{
    EXPECT_TRUE(m_Delay->Fire());
    EXPECT_EQ(Firings(), 1);
    EXPECT_EQ(TimeLeft(), -1.0f);
}

TEST_F(DelayActionTest, ADelayFiresOnTheFrameItsTimeIsReached)
{
    Set("Delay", 0.5f);
    EXPECT_TRUE(m_Delay->Fire());
    EXPECT_EQ(Firings(), 0);
    m_Delay->Update(0.25f);
    EXPECT_EQ(TimeLeft(), 0.25f);
    m_Delay->Update(0.125f);
    EXPECT_EQ(Firings(), 0);
    m_Delay->Update(0.125f);
    EXPECT_EQ(Firings(), 1);
    EXPECT_EQ(TimeLeft(), -1.0f);
    m_Delay->Update(1.0f);
    EXPECT_EQ(Firings(), 1);
}

TEST_F(DelayActionTest, TheMapsUpdateDrivesTheTimerAfterTheChildren)
{
    Set("Delay", 0.25f);
    m_Delay->Fire();
    auto child = Make<CDelayAction>("Child", m_Delay);
    Property(child, "Delay")->SetFloat(0.25f);
    Listed(child, "Actions", "ChildFired");
    child->Fire();
    m_Map->GetRoot()->Update(0.25f);
    EXPECT_EQ(JournalText(), "ChildFired:execute Fired:execute");
}

TEST_F(DelayActionTest, ALoopFiresOnceAndThenItsReplays)
{
    const std::pair<int32_t, int> cases[] = {{2, 3}, {1, 2}, {-1, 9}, {0, 9}};
    for (const auto& [replays, firings] : cases) {
        SCOPED_TRACE(replays);
        Journal().clear();
        Set("Delay", 0.5f);
        Set("Interval const", 0.25f);
        SetReplays(replays);
        m_Delay->Fire();
        for (int frame = 0; frame < 10; ++frame)
            m_Delay->Update(0.25f);
        EXPECT_EQ(Firings(), firings);
        // Only an unlimited loop is still waiting.
        EXPECT_EQ(m_Delay->IsCounting(), replays <= 0);
        m_Delay->FinishAnimations();
    }
}

TEST_F(DelayActionTest, IntervalsDrawTheirRandomPartFromTheEngineGenerator)
{
    SeedRandom(77);
    const int draw = NextRandom();
    SeedRandom(77);
    Set("Interval const", 0.5f);
    Set("Interval var", 2.0f);
    SetReplays(0);
    m_Delay->Fire();
    EXPECT_EQ(Firings(), 1);
    EXPECT_FLOAT_EQ(TimeLeft(), 0.5f + static_cast<float>(draw % 10000) / 10000.0f * 2.0f);
}

TEST_F(DelayActionTest, ANegativeIntervalFiresOnEveryFrameAtMostOnce)
{
    Set("Interval const", -1.0f);
    SetReplays(0);
    m_Delay->Fire();
    m_Delay->Update(0.01f);
    m_Delay->Update(0.01f);
    EXPECT_EQ(Firings(), 3);
}

TEST_F(DelayActionTest, FiringAWaitingDelayFinishesThePendingFiringFirst)
{
    struct SCase
    {
        const char* what;
        bool looped;
        int32_t replays;
        int framesBefore; // of 1 s, with a delay of 1.5 s and intervals of 1 s
        int firedAtRestart;
    };
    const SCase cases[] = {
        {"one shot", false, 0, 0, 1},
        {"limited loop before its first firing", true, 3, 0, 3},
        {"limited loop with two repeats left", true, 3, 2, 2},
        {"limited loop with no repeat left", true, 1, 2, 1},
        {"unlimited loop", true, 0, 3, 1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        Set("Delay", 1.5f);
        Set("Interval const", 1.0f);
        Property(m_Delay, "Looped")->SetBool(c.looped);
        Property(m_Delay, "Replay number")->SetInt(c.replays);
        m_Delay->Fire();
        for (int frame = 0; frame < c.framesBefore; ++frame)
            m_Delay->Update(1.0f);
        ASSERT_TRUE(m_Delay->IsCounting());
        Journal().clear();
        EXPECT_TRUE(m_Delay->Fire());
        EXPECT_EQ(Firings(), c.firedAtRestart);
        // Then it starts anew.
        EXPECT_EQ(TimeLeft(), 1.5f);
        m_Delay->FinishAnimations();
    }
}

TEST_F(DelayActionTest, FinishingAnimationsFiresWhatIsPendingAndStops)
{
    Set("Delay", 2.0f);
    m_Delay->FinishAnimations();
    EXPECT_EQ(Firings(), 0);
    SetReplays(0);
    m_Delay->Fire();
    m_Delay->FinishAnimations();
    EXPECT_EQ(Firings(), 1);
    EXPECT_FALSE(m_Delay->IsCounting());
    m_Delay->Update(5.0f);
    EXPECT_EQ(Firings(), 1);
}

TEST_F(DelayActionTest, ADelayThatFiresItselfStartsAnew)
{
    Set("Delay", 0.5f);
    m_Fired->m_OnExecute = [this] { m_Delay->Fire(); };
    m_Delay->Fire();
    m_Delay->Update(0.5f);
    EXPECT_EQ(Firings(), 1);
    EXPECT_EQ(TimeLeft(), 0.5f);
    m_Delay->Update(0.5f);
    EXPECT_EQ(Firings(), 2);

    // A limited loop restarted by its own list is finished with one firing.
    SetReplays(3);
    Journal().clear();
    m_Delay->FinishAnimations();
    EXPECT_EQ(Firings(), 1);
    EXPECT_FALSE(m_Delay->IsCounting());
}

TEST_F(DelayActionTest, AZeroDelayThatFiresItselfIsCutOff)
{
    SetLogSink([](const std::string&) {});
    m_Fired->m_OnExecute = [this] { m_Delay->Fire(); };
    EXPECT_TRUE(m_Delay->Fire());
    SetLogSink({});
    EXPECT_GT(Firings(), 10);
}

TEST_F(DelayActionTest, AProbeFiresTheListAtOnceElevenTimesAPassAtMost)
{
    Set("Delay", 3.0f);
    m_Fired->m_OnProbe = [this] { m_Delay->Fire(); };
    SetActionProbeMode(true);
    ResetActionProbe();
    EXPECT_TRUE(m_Delay->Fire());
    int probes = 0;
    for (const std::string& entry : Journal())
        probes += entry == "Fired:probe";
    EXPECT_EQ(probes, 11);
    EXPECT_FALSE(m_Delay->IsCounting());
    Journal().clear();
    EXPECT_FALSE(m_Delay->Fire());
    EXPECT_EQ(JournalText(), "");

    ResetActionProbe();
    m_Fired->m_OnProbe = nullptr;
    EXPECT_TRUE(m_Delay->Fire());
    EXPECT_EQ(JournalText(), "Fired:probe");
}

} // namespace
} // namespace Kelvo::Test
