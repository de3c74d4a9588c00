#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/EventCallInfo.h"
#include "scenario/FireActionsTrack.h"
#include "scenario/Scenario.h"
#include "scenario/TimelineAction.h"
#include "tests/scenario/ScenarioTestSupport.h"
#include "tests/support/MapForms.h"

namespace Kelvo::Test {

// Removes the scenario it was given from its map, fired as an action or
// called through a trigger connection ("Remove").
class CScenarioRemover : public CHierarchyObject, public IActionLogicHook
{
    KELVO_DECLARE_CLASS(CScenarioRemover, CHierarchyObject)

public:
    bool Fire() override
    {
        Remove();
        return true;
    }
    void Remove()
    {
        FireJournal().push_back("removed");
        if (std::shared_ptr<CHierarchyObject> victim = m_Victim.lock())
            if (std::shared_ptr<IHierarchy> map = victim->GetHierarchy())
                map->RemoveObjectById(victim->GetGUID());
    }

    std::weak_ptr<CHierarchyObject> m_Victim;
};

KELVO_REGISTER_CLASS(CScenarioRemover, 0)

bool CScenarioRemover::DeclareClass(CClassDeclaration<CScenarioRemover>& c)
{
    c.Function("Remove", &CScenarioRemover::Remove);
    return true;
}

namespace {

class ScenarioTest : public TimelineTest
{
protected:
    void SetUp() override
    {
        TimelineTest::SetUp();
        m_Timeline = Make<CScenario>("Timeline");
        ASSERT_TRUE(m_Timeline);
    }
    // A track of the timeline that drives the probe's "Alpha" through keys
    // at the given times, each worth ten times its time.
    std::shared_ptr<CTrack> AlphaTrack(std::initializer_list<float> times)
    {
        auto track = Make<CTrack>("Alpha" + std::to_string(m_KeyNumber++), m_Timeline);
        track->SetTargetObject(m_Probe->GetGUID());
        track->FindProperty("Property", "")->SetString("Alpha");
        for (float t : times)
            AddKey<CKeyFloat>(track, t, "Position", 10.0f * t);
        return track;
    }
    // The event's action list journals "L<event>", its trigger "T<event>:note".
    void Watch(const std::string& event)
    {
        auto list = Make<CHierarchyObject>(event, m_Timeline);
        Make<CFireRecorder>("L" + event, list);
        ASSERT_TRUE(m_Timeline->ConnectTrigger(event, Make<CFireRecorder>("T" + event), "Note")) << event;
    }
    void WatchAll()
    {
        Watch("OnEnd");
        Watch("OnLoop");
        for (const char* list : {"OnPlay", "OnPlayBackward"})
            Make<CFireRecorder>(std::string("L") + list, Make<CHierarchyObject>(list, m_Timeline));
    }
    std::string Events()
    {
        return TakeFireJournal();
    }
    void SetFlag(const std::string& field, bool on) { SetField(m_Timeline, field, on); }

    std::shared_ptr<CScenario> m_Timeline;
};

TEST_F(ScenarioTest, ANewScenarioPlaysForwardOnceFromItsFirstActivationWithTenForcedSeconds)
{
    EXPECT_TRUE(m_Timeline->IsForwardDirection());
    EXPECT_FALSE(m_Timeline->IsPlaying());
    EXPECT_FALSE(m_Timeline->IsPaused());
    EXPECT_FALSE(m_Timeline->IsAutoLoop());
    EXPECT_TRUE(m_Timeline->FindProperty("Autostart Once", "")->GetBoolValue());
    EXPECT_FALSE(m_Timeline->FindProperty("Autostart", "")->GetBoolValue());
    EXPECT_FLOAT_EQ(m_Timeline->FindProperty("Forced scenario time", "")->GetFloatValue(), 10.0f);
    EXPECT_FLOAT_EQ(m_Timeline->GetTime(), 0.0f);
    EXPECT_FLOAT_EQ(m_Timeline->GetDuration(), 0.0f);
    EXPECT_TRUE(m_Timeline->CanPackTrackKeys());
    EXPECT_FALSE(Make<CScenarioEx>("Extended")->CanPackTrackKeys());
}

TEST_F(ScenarioTest, TheTrackListFollowsTheTrackChildrenOnly)
{
    auto first = AlphaTrack({0.0f});
    Make<CHierarchyObject>("Note", m_Timeline);
    auto fire = Make<CFireActionsTrack>("Fire", m_Timeline);
    ASSERT_EQ(m_Timeline->GetTrackCount(), 2u);
    EXPECT_EQ(m_Timeline->GetTrack(0), first);
    EXPECT_EQ(m_Timeline->GetTrack(1), fire);
    EXPECT_FALSE(m_Timeline->GetTrack(2));
    m_Timeline->RemoveChildAt(m_Timeline->GetChildIndex(first));
    ASSERT_EQ(m_Timeline->GetTrackCount(), 1u);
    EXPECT_EQ(m_Timeline->GetTrack(0), fire);
    m_Timeline->RemoveChildAt(m_Timeline->GetChildIndex(m_Timeline->FindChild("Note")));
    EXPECT_EQ(m_Timeline->GetTrackCount(), 1u);
}

TEST_F(ScenarioTest, AForwardTimelineEndsInTheUpdateThatPassesItsDuration)
{
    AlphaTrack({0.0f, 2.0f});
    WatchAll();
    m_Timeline->Play();
    EXPECT_EQ(Events(), "LOnPlay");
    EXPECT_FLOAT_EQ(m_Timeline->GetDuration(), 2.0f);
    m_Timeline->Update(1.0f);
    m_Timeline->Update(1.0f);
    EXPECT_TRUE(m_Timeline->IsPlaying());
    EXPECT_EQ(Events(), "");
    m_Timeline->Update(0.5f);
    EXPECT_FALSE(m_Timeline->IsPlaying());
    EXPECT_EQ(Events(), "TOnEnd:note LOnEnd");
    EXPECT_FALSE(m_Timeline->GetTrack(0)->IsRunning());
}

TEST_F(ScenarioTest, ABackwardTimelineEndsWhenItsTimeReachesZero)
{
    AlphaTrack({0.0f, 2.0f});
    WatchAll();
    m_Timeline->PlayBackward();
    EXPECT_EQ(Events(), "LOnPlayBackward");
    EXPECT_FALSE(m_Timeline->IsForwardDirection());
    EXPECT_FLOAT_EQ(m_Timeline->GetTime(), 2.0f);
    m_Timeline->Update(1.5f);
    EXPECT_TRUE(m_Timeline->IsPlaying());
    m_Timeline->Update(0.5f);
    EXPECT_FALSE(m_Timeline->IsPlaying());
    EXPECT_EQ(Events(), "TOnEnd:note LOnEnd");
}

TEST_F(ScenarioTest, ASeekToAnEndEndsTheTimelineAtOnceWithoutPlaying)
{
    struct SCase
    {
        bool Forward;
        bool Loop;
        float Seek;
        float Time;
        const char* Events;
    };
    const SCase cases[] = {
        {true, false, 2.0f, 2.0f, "TOnEnd:note LOnEnd"},   {true, false, 7.0f, 2.0f, "TOnEnd:note LOnEnd"},
        {true, true, 2.0f, 2.0f, "TOnLoop:note LOnLoop"},  {false, false, -3.0f, 0.0f, "TOnEnd:note LOnEnd"},
        {false, false, 0.0f, 0.0f, "TOnEnd:note LOnEnd"},  {true, false, 1.0f, 1.0f, ""},
        {false, false, 1.0f, 1.0f, ""},
    };
    AlphaTrack({0.0f, 2.0f});
    WatchAll();
    for (const SCase& c : cases) {
        m_Timeline->SetForwardFlag(c.Forward);
        m_Timeline->SetAutoLoop(c.Loop);
        m_Timeline->SetTime(c.Seek);
        EXPECT_FLOAT_EQ(m_Timeline->GetTime(), c.Time) << c.Seek;
        // Reaching an end applies the track's end state; a seek inside moves its clock.
        if (*c.Events) {
            EXPECT_FLOAT_EQ(m_Probe->m_Alpha, 10.0f * c.Time) << c.Seek;
        } else {
            EXPECT_FLOAT_EQ(m_Timeline->GetTrack(0)->GetTime(), c.Time) << c.Seek;
        }
        EXPECT_FALSE(m_Timeline->IsPlaying()) << c.Seek;
        EXPECT_EQ(Events(), c.Events) << c.Forward << " " << c.Seek;
    }
}

TEST_F(ScenarioTest, ALoopingTimelineRestartsThenRaisesItsLoopEventsInOneUpdate)
{
    AlphaTrack({0.0f, 2.0f});
    WatchAll();
    SetFlag("Auto loop", true);
    m_Timeline->Play();
    Events();
    m_Timeline->Update(2.5f);
    EXPECT_EQ(Events(), "LOnPlay TOnLoop:note LOnLoop");
    EXPECT_TRUE(m_Timeline->IsPlaying());
    EXPECT_FLOAT_EQ(m_Timeline->GetTime(), 0.0f);
    EXPECT_TRUE(m_Timeline->GetTrack(0)->IsRunning());
    EXPECT_FLOAT_EQ(m_Timeline->GetTrack(0)->GetTime(), 0.0f);
}

TEST_F(ScenarioTest, AutoDeleteEndsAndRemovesTheScenarioEvenWhenLooped)
{
    AlphaTrack({0.0f, 1.0f});
    WatchAll();
    SetFlag("Auto loop", true);
    m_Timeline->SetAutoDelete(true);
    m_Timeline->Play();
    Events();
    std::weak_ptr<CScenario> watched = m_Timeline;
    m_Timeline.reset();
    // The map's own update walk meets the removal.
    m_Map->Update(1.5f);
    EXPECT_EQ(Events(), "TOnEnd:note LOnEnd");
    EXPECT_FALSE(m_Map->GetRoot()->FindChild("Timeline"));
    EXPECT_TRUE(watched.expired());
}

TEST_F(ScenarioTest, AForcedTimeCutsTheTimelineShortAndLeavesTheTracksWhereTheyStand)
{
    auto track = AlphaTrack({0.0f, 3.0f});
    WatchAll();
    SetFlag("Force scenario time", true);
    SetField(m_Timeline, "Forced scenario time", 1.0f);
    m_Timeline->Play();
    m_Timeline->Update(0.6f);
    EXPECT_TRUE(m_Timeline->IsPlaying());
    Events();
    m_Timeline->Update(0.6f);
    EXPECT_FALSE(m_Timeline->IsPlaying());
    EXPECT_EQ(Events(), "TOnEnd:note LOnEnd");
    EXPECT_FALSE(track->IsRunning());
    EXPECT_NEAR(m_Probe->m_Alpha, 12.0f, 1e-4f);
    m_Timeline->Update(1.0f);
    EXPECT_NEAR(m_Probe->m_Alpha, 12.0f, 1e-4f);
}

TEST_F(ScenarioTest, AScenarioWithoutTracksEndsInItsFirstUpdate)
{
    WatchAll();
    m_Timeline->Play();
    m_Timeline->Update(0.0f);
    EXPECT_TRUE(m_Timeline->IsPlaying());
    m_Timeline->Update(0.01f);
    EXPECT_FALSE(m_Timeline->IsPlaying());
    EXPECT_EQ(Events(), "LOnPlay TOnEnd:note LOnEnd");
}

TEST_F(ScenarioTest, CallsThatDoNotFitTheStateChangeNothing)
{
    AlphaTrack({0.0f, 2.0f});
    WatchAll();
    m_Timeline->Pause();
    EXPECT_FALSE(m_Timeline->IsPaused());
    m_Timeline->Replay();
    EXPECT_FALSE(m_Timeline->IsPlaying());
    m_Timeline->Play();
    m_Timeline->Update(1.0f);
    m_Timeline->Play();
    m_Timeline->SetForwardFlag(false);
    m_Timeline->PlayForward();
    EXPECT_FALSE(m_Timeline->IsForwardDirection());
    EXPECT_FLOAT_EQ(m_Timeline->GetTime(), 1.0f);
    EXPECT_EQ(Events(), "LOnPlay");
    m_Timeline->Pause();
    EXPECT_TRUE(m_Timeline->IsPaused());
    m_Timeline->Update(1.0f);
    EXPECT_FLOAT_EQ(m_Timeline->GetTime(), 1.0f);
    m_Timeline->Stop();
    EXPECT_TRUE(m_Timeline->IsPaused());
    m_Timeline->Unpause();
    EXPECT_TRUE(m_Timeline->IsPaused());
    EXPECT_EQ(Events(), "");
    m_Timeline->Play();
    EXPECT_FALSE(m_Timeline->IsPaused());
}

TEST_F(ScenarioTest, ReplayRestartsAPlayingTimelineFromItsBeginning)
{
    AlphaTrack({0.0f, 2.0f});
    WatchAll();
    m_Timeline->Play();
    m_Timeline->Update(1.5f);
    m_Timeline->Replay();
    EXPECT_TRUE(m_Timeline->IsPlaying());
    EXPECT_FLOAT_EQ(m_Timeline->GetTime(), 0.0f);
    EXPECT_EQ(Events(), "LOnPlay LOnPlay");
}

TEST_F(ScenarioTest, ChangingDirectionWhilePlayingTurnsTheTracksAround)
{
    auto track = AlphaTrack({0.0f, 2.0f});
    m_Timeline->Play();
    m_Timeline->Update(1.5f);
    m_Timeline->SetDirection(false);
    EXPECT_FALSE(m_Timeline->IsForwardDirection());
    m_Timeline->Update(1.0f);
    EXPECT_FLOAT_EQ(m_Timeline->GetTime(), 0.5f);
    EXPECT_NEAR(m_Probe->m_Alpha, 5.0f, 1e-4f);
    m_Timeline->SetDirection(false);
    EXPECT_FALSE(m_Timeline->IsForwardDirection());
}

TEST_F(ScenarioTest, TheRemainingTimeMakesAPlayingOneShotBusy)
{
    AlphaTrack({0.0f, 2.0f});
    float remaining = 0.0f;
    EXPECT_FALSE(m_Timeline->IsBusy(remaining));
    m_Timeline->Play();
    m_Timeline->Update(0.5f);
    ASSERT_TRUE(m_Timeline->IsBusy(remaining));
    EXPECT_FLOAT_EQ(remaining, 1.5f);
    m_Timeline->ChangeDirection();
    ASSERT_TRUE(m_Timeline->IsBusy(remaining));
    EXPECT_FLOAT_EQ(remaining, 0.5f);
    m_Timeline->SetCheckSkipAllowed(true);
    EXPECT_FALSE(m_Timeline->IsBusy(remaining));
}

TEST_F(ScenarioTest, ALoopedTimelineIsNeverBusyAndRewindLeavesItPlaying)
{
    AlphaTrack({0.0f, 2.0f});
    WatchAll();
    SetFlag("Auto loop", true);
    m_Timeline->Play();
    Events();
    float remaining = 0.0f;
    EXPECT_FALSE(m_Timeline->IsBusy(remaining));
    m_Timeline->Rewind();
    EXPECT_TRUE(m_Timeline->IsPlaying());
    EXPECT_EQ(Events(), "");
    EXPECT_TRUE(m_Timeline->SetAutoLoop(false));
    m_Timeline->Rewind();
    EXPECT_FALSE(m_Timeline->IsPlaying());
    EXPECT_FLOAT_EQ(m_Probe->m_Alpha, 20.0f);
    EXPECT_EQ(Events(), "TOnEnd:note LOnEnd");
}

TEST_F(ScenarioTest, RewindingABackwardTimelineJumpsKeysToTheFirstAndFiresTheKeysUpToTheDuration)
{
    AlphaTrack({0.0f, 2.0f});
    auto fire = Make<CFireActionsTrack>("Fire", m_Timeline);
    for (int i = 1; i <= 2; ++i) {
        auto key = Make<CKeyFireAction>("Key" + std::to_string(i), fire);
        key->SetTimeOffset(static_cast<float>(i));
        Make<CFireRecorder>("k" + std::to_string(i), Make<CHierarchyObject>("OnFire", key));
    }
    WatchAll();
    m_Timeline->PlayBackward();
    m_Timeline->Update(0.5f);
    Events();
    m_Timeline->Rewind();
    EXPECT_FLOAT_EQ(m_Probe->m_Alpha, 0.0f);
    EXPECT_FLOAT_EQ(fire->GetTime(), 2.0f);
    EXPECT_EQ(Events(), "k2 TOnEnd:note LOnEnd");
    EXPECT_FALSE(m_Timeline->IsPlaying());
}

TEST_F(ScenarioTest, TheMapsFinishingWindsAPlayingScenarioToItsEnd)
{
    AlphaTrack({0.0f, 2.0f});
    WatchAll();
    m_Timeline->Play();
    Events();
    m_Map->FinishAnimations(0);
    EXPECT_FALSE(m_Timeline->IsPlaying());
    EXPECT_FLOAT_EQ(m_Probe->m_Alpha, 20.0f);
    EXPECT_EQ(Events(), "TOnEnd:note LOnEnd");
}

TEST_F(ScenarioTest, TheSkipCheckLetsOnlyAStartUpWithBitZeroWindTheTimeline)
{
    AlphaTrack({0.0f, 2.0f});
    m_Timeline->SetCheckSkipAllowed(true);
    m_Timeline->Play();
    m_Map->FinishAnimations(2);
    EXPECT_TRUE(m_Timeline->IsPlaying());
    m_Map->FinishAnimations(1);
    EXPECT_FALSE(m_Timeline->IsPlaying());
}

TEST_F(ScenarioTest, AutostartPlaysOnActivationAndOnlyOnceWhenAskedTo)
{
    AlphaTrack({0.0f, 2.0f});
    for (const bool once : {true, false}) {
        SetFlag("Autostart Once", once);
        SetFlag("Autostart", true);
        for (int activation = 0; activation < 2; ++activation) {
            m_Timeline->OnHierarchyActivated();
            EXPECT_EQ(m_Timeline->IsPlaying(), activation == 0 || !once) << once << activation;
            m_Timeline->Stop();
        }
    }
}

TEST_F(ScenarioTest, AScenarioLoadedWhilePlayingStartsAgainFromItsBeginning)
{
    AlphaTrack({0.0f, 2.0f});
    WatchAll();
    m_Timeline->Play();
    m_Timeline->Update(1.5f);
    Events();
    m_Timeline->OnLoad();
    EXPECT_TRUE(m_Timeline->IsPlaying());
    EXPECT_FLOAT_EQ(m_Timeline->GetTime(), 0.0f);
    EXPECT_EQ(Events(), "LOnPlay");
    m_Timeline->Stop();
    m_Timeline->OnLoad();
    EXPECT_FALSE(m_Timeline->IsPlaying());
}

TEST_F(ScenarioTest, TheOldMisspelledLoopFieldLoadsAsAutoLoop)
{
    bool whole = false;
    EXPECT_EQ(m_Timeline->GetLegacyField("Auo loop", "", whole), m_Timeline->GetTypeInfo()->FindField("Auto loop"));
    EXPECT_FALSE(m_Timeline->GetLegacyField("Auo loop", "Events", whole));
    EXPECT_FALSE(m_Timeline->GetLegacyField("Auo loops", "", whole));
}

TEST_F(ScenarioTest, ScalingMultipliesEveryKeyTimeAndLeavesAnEmptyTimelineAlone)
{
    auto track = AlphaTrack({0.0f, 1.0f, 2.0f});
    m_Timeline->ScaleDuration(4.0f);
    EXPECT_FLOAT_EQ(m_Timeline->GetDuration(), 4.0f);
    float t = 0.0f;
    ASSERT_TRUE(track->GetKeyTime(1, t));
    EXPECT_FLOAT_EQ(t, 2.0f);

    auto flat = Make<CScenario>("Flat");
    auto still = Make<CTrack>("Still", flat);
    AddKey<CKeyFloat>(still, 0.0f, "Position", 1.0f);
    flat->ScaleDuration(3.0f);
    ASSERT_TRUE(still->GetKeyTime(0, t));
    EXPECT_FLOAT_EQ(t, 0.0f);
    EXPECT_FLOAT_EQ(flat->GetDuration(), 0.0f);
}

TEST_F(ScenarioTest, ShiftingMovesOnlyTheLaterKeysAndNeverBelowZero)
{
    auto track = AlphaTrack({0.0f, 1.0f, 2.0f, 3.0f});
    m_Timeline->ShiftKeysAfter(1.5f, 1.0f);
    // 1.5 lies in the segment of the key at 1 s: the keys after it move.
    const float expected[] = {0.0f, 1.0f, 3.0f, 4.0f};
    for (int i = 0; i < 4; ++i) {
        float t = -1.0f;
        ASSERT_TRUE(track->GetKeyTime(i, t));
        EXPECT_FLOAT_EQ(t, expected[i]) << i;
    }
    EXPECT_FLOAT_EQ(m_Timeline->GetDuration(), 4.0f);
    m_Timeline->ShiftKeysAfter(0.5f, -5.0f);
    float t = -1.0f;
    ASSERT_TRUE(track->GetKeyTime(3, t));
    EXPECT_FLOAT_EQ(t, 0.0f);
}

TEST_F(ScenarioTest, ACloneForATargetAimsEveryTrackOfTheCopyAtIt)
{
    AlphaTrack({0.0f, 2.0f});
    auto other = Make<CTimelineProbe>("Other");
    auto holder = Make<CHierarchyObject>("Holder");
    std::shared_ptr<CScenario> copy = m_Timeline->CloneForTarget(holder, other);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetParent(), holder);
    ASSERT_EQ(copy->GetTrackCount(), 1u);
    EXPECT_EQ(copy->GetTrack(0)->GetTargetObject(), other);
    EXPECT_EQ(m_Timeline->GetTrack(0)->GetTargetObject(), m_Probe);
    copy->Play();
    copy->Update(1.0f);
    EXPECT_FLOAT_EQ(other->m_Alpha, 10.0f);
    EXPECT_FALSE(m_Timeline->CloneForTarget(nullptr, other));
    EXPECT_TRUE(CloneScenario(m_Timeline, holder));
}

// A game save writes the compiled form, which packs the tracks' keys into
// blocks; a copy made afterwards must still run as long as the original.
TEST_F(ScenarioTest, ACopyMadeAfterTheMapWasWrittenCompiledRunsItsKeys)
{
    AlphaTrack({0.0f, 2.0f});
    auto holder = Make<CHierarchyObject>("Holder");
    ASSERT_FALSE(Kelvo::Test::WriteMapForm(*m_Map, Kelvo::Test::EMapForm::Compiled).empty());
    std::shared_ptr<CScenario> copy = CloneScenario(m_Timeline, holder);
    ASSERT_TRUE(copy);
    copy->Play();
    copy->Update(1.0f);
    EXPECT_TRUE(copy->IsPlaying());
    EXPECT_FLOAT_EQ(m_Probe->m_Alpha, 10.0f);
}

TEST_F(ScenarioTest, OtherObjectsStartTheTimelineThroughItsReflectedFunctions)
{
    AlphaTrack({0.0f, 1.0f});
    auto starter = Make<CScenario>("Starter");
    ASSERT_TRUE(starter->ConnectTrigger("OnEnd", m_Timeline, "Play"));
    ASSERT_TRUE(starter->ConnectTrigger("OnEnd", m_Timeline, "Pause"));
    starter->Play();
    starter->Update(0.1f);
    EXPECT_TRUE(m_Timeline->IsPlaying());
    EXPECT_TRUE(m_Timeline->IsPaused());
    for (const char* name : {"Play", "PlayBackward", "PlayForward", "ChangeDirection", "Pause", "Unpause", "Rewind",
                             "Stop", "Replay"})
        EXPECT_TRUE(m_Timeline->FindFunction(name)) << name;
}

TEST_F(ScenarioTest, EvaluatingAndTheStartAndEndListsLeaveTheClockAndTheStateAlone)
{
    AlphaTrack({0.0f, 2.0f});
    WatchAll();
    m_Timeline->EvaluateAtTime(1.5f);
    EXPECT_FLOAT_EQ(m_Probe->m_Alpha, 15.0f);
    EXPECT_FLOAT_EQ(m_Timeline->GetTime(), 0.0f);
    EXPECT_FALSE(m_Timeline->IsPlaying());
    struct SCase
    {
        bool Forward;
        bool Loop;
        const char* Lists;
    };
    const SCase cases[] = {{true, false, "LOnPlay LOnEnd"},
                           {false, false, "LOnPlayBackward LOnEnd"},
                           {true, true, "LOnPlay LOnLoop"}};
    for (const SCase& c : cases) {
        m_Timeline->SetForwardFlag(c.Forward);
        m_Timeline->SetAutoLoop(c.Loop);
        m_Timeline->FireStartAndEndActions();
        EXPECT_EQ(Events(), c.Lists);
        EXPECT_FALSE(m_Timeline->IsPlaying());
    }
    m_Timeline->SetForwardFlag(true);
    m_Timeline->PlayFromEvent(SEventCallInfo{});
    EXPECT_TRUE(m_Timeline->IsPlaying());
}

TEST_F(ScenarioTest, AHandlerThatRemovesItsScenarioWhileItEndsLeavesNothingDangling)
{
    struct SCase
    {
        // A fire-actions key fires the removal, else an action's "OnFinished" handler.
        bool FireKey;
        // Wound to the end by "Rewind", else by a seek to the end.
        bool Rewind;
    };
    const SCase cases[] = {{true, false}, {true, true}, {false, false}, {false, true}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.FireKey ? "fire key" : "OnFinished") + (c.Rewind ? ", Rewind" : ", seek"));
        auto doomed = Make<CScenario>("Doomed");
        auto remover = Make<CScenarioRemover>("Remover");
        remover->m_Victim = doomed;
        if (c.FireKey) {
            auto fire = Make<CFireActionsTrack>("Fire", doomed);
            auto key = Make<CKeyFireAction>("Key", fire);
            key->SetTimeOffset(1.0f);
            // The action lives inside the scenario it removes.
            Make<CScenarioRemover>("Inner", Make<CHierarchyObject>("OnFire", key))->m_Victim = doomed;
        } else {
            auto track = Make<CTrack>("Actions", doomed);
            track->SetTargetObject(m_Probe->GetGUID());
            track->FindProperty("Property", "")->SetString("Alpha");
            auto action = Make<CAction>("Delay", track);
            action->SetDuration(1.0f);
            ASSERT_TRUE(action->ConnectTrigger("OnFinished", remover, "Remove"));
            // The track's walk goes on after the removal.
            Make<CAction>("Later", track)->SetDuration(1.0f);
        }
        doomed->Play();
        std::weak_ptr<CScenario> watched = doomed;
        doomed.reset();
        if (c.Rewind)
            watched.lock()->Rewind();
        else
            watched.lock()->SetTime(1.0f);
        EXPECT_EQ(Events(), "removed");
        EXPECT_TRUE(watched.expired());
        EXPECT_FALSE(m_Map->GetRoot()->FindChild("Doomed"));
        m_Map->RemoveObject(remover);
    }
}

} // namespace
} // namespace Kelvo::Test
