#include "scenario/FireActionsTrack.h"
#include "scenario/Scenario.h"
#include "tests/scenario/ScenarioTestSupport.h"

namespace Kelvo::Test {
namespace {

class FireActionsTrackTest : public TimelineTest
{
protected:
    // Keys at 1, 2 and 3 s whose "OnFire" lists journal "k1", "k2", "k3".
    void SetUp() override
    {
        TimelineTest::SetUp();
        m_Track = Make<CFireActionsTrack>("Fire", m_Scenario);
        for (int i = 3; i >= 1; --i) {
            auto key = Make<CKeyFireAction>("Key" + std::to_string(i), m_Track);
            key->SetTimeOffset(static_cast<float>(i));
            auto list = Make<CHierarchyObject>("OnFire", key);
            Make<CFireRecorder>("k" + std::to_string(i), list);
        }
    }
    std::string Fired()
    {
        return TakeFireJournal();
    }

    std::shared_ptr<CFireActionsTrack> m_Track;
};

TEST_F(FireActionsTrackTest, AForwardSeekFiresEveryKeyPassedIncludingBothEnds)
{
    m_Track->SetTime(0.0f);
    m_Track->SetTime(2.0f);
    EXPECT_EQ(Fired(), "k1 k2");
    m_Track->SetTime(3.0f);
    EXPECT_EQ(Fired(), "k2 k3");
}

TEST_F(FireActionsTrackTest, ABackwardSeekFiresTheKeysPassedLatestFirst)
{
    m_Track->SetTime(5.0f);
    Fired();
    m_Track->SetTime(1.5f);
    EXPECT_EQ(Fired(), "k3 k2");
    m_Track->SetTime(0.5f);
    EXPECT_EQ(Fired(), "k1");
    EXPECT_FLOAT_EQ(m_Track->GetTime(), 0.5f);
}

// A scenario played backward reaches its beginning by frames or by a seek;
// either way every key it passes fires, the first one included.
TEST_F(FireActionsTrackTest, ABackwardTimelineFiresTheFirstKeyWhetherItStepsOrSeeksToTheStart)
{
    for (const bool seek : {false, true}) {
        SCOPED_TRACE(seek ? "seek" : "frames");
        auto timeline = Make<CScenario>("Timeline");
        auto track = Make<CFireActionsTrack>("Fire", timeline);
        for (int i = 1; i <= 3; ++i) {
            auto key = Make<CKeyFireAction>("Key" + std::to_string(i), track);
            key->SetTimeOffset(static_cast<float>(i));
            Make<CFireRecorder>("t" + std::to_string(i), Make<CHierarchyObject>("OnFire", key));
        }
        timeline->PlayBackward();
        m_Map->Update(0.5f);
        EXPECT_EQ(Fired(), "t3");
        if (seek) {
            timeline->SetTime(0.0f);
        } else {
            for (int frame = 0; frame < 6; ++frame)
                m_Map->Update(0.5f);
        }
        EXPECT_EQ(Fired(), "t2 t1");
        EXPECT_FALSE(timeline->IsPlaying());
        m_Map->RemoveObject(timeline);
    }
}

TEST_F(FireActionsTrackTest, StepsForwardFireEachKeyOnceAndStopAfterTheLast)
{
    m_Track->Start(0.0f, true);
    EXPECT_EQ(Fired(), "");
    m_Track->Update(2.0f);
    EXPECT_EQ(Fired(), "k1 k2");
    EXPECT_TRUE(m_Track->IsRunning());
    m_Track->Update(1.5f);
    EXPECT_EQ(Fired(), "k3");
    EXPECT_FALSE(m_Track->IsRunning());
    m_Track->Update(1.0f);
    EXPECT_EQ(Fired(), "");
}

TEST_F(FireActionsTrackTest, StepsBackwardFireEveryKeyTheFirstIncludedThenStop)
{
    m_Track->Start(3.5f, false);
    m_Track->Update(1.0f);
    EXPECT_EQ(Fired(), "k3");
    m_Track->Update(1.0f);
    EXPECT_EQ(Fired(), "k2");
    EXPECT_TRUE(m_Track->IsRunning());
    m_Track->Update(1.0f);
    EXPECT_EQ(Fired(), "k1");
    EXPECT_FALSE(m_Track->IsRunning());
}

TEST_F(FireActionsTrackTest, PausingAndEndingFollowTheKeys)
{
    EXPECT_FLOAT_EQ(m_Track->GetDuration(), 3.0f);
    m_Track->Start(0.0f, true);
    m_Track->SetPaused(true);
    m_Track->Update(5.0f);
    EXPECT_EQ(Fired(), "");
    m_Track->SetPaused(false);
    m_Track->SkipToEnd(3.0f, 0);
    EXPECT_EQ(Fired(), "k1 k2 k3");
    EXPECT_FALSE(m_Track->IsRunning());
    EXPECT_FLOAT_EQ(m_Track->GetTime(), 3.0f);
}

TEST_F(FireActionsTrackTest, AnEmptyTrackHasNoDurationAndNoRunningState)
{
    auto empty = Make<CFireActionsTrack>("Empty", m_Scenario);
    EXPECT_FLOAT_EQ(empty->GetDuration(), 0.0f);
    empty->SetPaused(false);
    EXPECT_FALSE(empty->IsRunning());
    empty->Start(0.0f, true);
    EXPECT_TRUE(empty->IsRunning());
    empty->Update(1.0f);
    EXPECT_FALSE(empty->IsRunning());
}

} // namespace
} // namespace Kelvo::Test
