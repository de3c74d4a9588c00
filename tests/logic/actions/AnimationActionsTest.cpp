#include "logic/actions/AnimationActions.h"
#include "tests/logic/actions/ActionTestSupport.h"

#include "core/reflection/ClassDeclaration.h"
#include "logic/actions/ActionProbe.h"

namespace Kelvo::Test {

// A scenario that journals what the actions ask of it, then does it.
class CJournalledScenario : public CScenario
{
    KELVO_DECLARE_CLASS(CJournalledScenario, CScenario)

public:
    void Play() override
    {
        Journal().push_back(std::string("play ") + (IsPlaying() ? "playing" : "stopped"));
        CScenario::Play();
    }
    void SetDirection(bool forward) override
    {
        Journal().push_back(forward ? "forward" : "backward");
        CScenario::SetDirection(forward);
    }
    void ScaleDuration(float duration) override { Journal().push_back("scale " + std::to_string(int(duration))); }
    void FireStartAndEndActions() override
    {
        Journal().push_back(IsForwardDirection() ? "lists forward" : "lists backward");
    }
    void Rewind() override { Journal().push_back(IsAutoLoop() ? "rewind looping" : "rewind once"); }
    void Stop() override
    {
        Journal().push_back("stop");
        CScenario::Stop();
    }
    void SetTime(float t) override
    {
        Journal().push_back("time " + std::to_string(int(t)));
        CScenario::SetTime(t);
    }
    float UpdateDuration() override { return 7.0f; }
};

// A panel with a given number of frames that journals play, stop and frames.
class CJournalledPanel : public CPanel
{
    KELVO_DECLARE_CLASS(CJournalledPanel, CPanel)

public:
    void Play() override { Journal().push_back("panel play"); }
    void PlayAnimation() override { Journal().push_back("panel probe"); }
    void Stop() override { Journal().push_back("panel stop"); }
    void SetFrame(uint32_t frame) override { Journal().push_back("frame " + std::to_string(frame)); }
    bool SetFrameAtTime(float seconds) override
    {
        Journal().push_back("at " + std::to_string(int(seconds)));
        return false;
    }
    uint32_t GetFrameCount() override { return m_Frames; }

    uint32_t m_Frames = 0;
};

KELVO_REGISTER_CLASS(CJournalledScenario, 0)
KELVO_REGISTER_CLASS(CJournalledPanel, 0)

bool CJournalledScenario::DeclareClass(CClassDeclaration<CJournalledScenario>&)
{
    return true;
}

bool CJournalledPanel::DeclareClass(CClassDeclaration<CJournalledPanel>&)
{
    return true;
}

namespace {

class FastForwardProject : public CHierarchyObject, public IFastForwardHolder
{
public:
    bool StartFastForward(const std::shared_ptr<CFastForwardAction>& action, bool withResources) override
    {
        m_Action = action;
        m_WithResources = withResources;
        return true;
    }

    std::weak_ptr<CFastForwardAction> m_Action;
    bool m_WithResources = false;
};

class AnimationActionsTest : public ActionTest
{
protected:
    void SetUp() override
    {
        ActionTest::SetUp();
        m_Scenario = Make<CJournalledScenario>("Scenario");
        m_Panel = Make<CJournalledPanel>("Panel");
    }
    std::shared_ptr<CPlayAnimationAction> Play(const std::shared_ptr<CHierarchyObject>& target)
    {
        auto action = Make<CPlayAnimationAction>("Play");
        action->m_Target = reference_ptr<CHierarchyObject>(target);
        return action;
    }

    std::shared_ptr<CJournalledScenario> m_Scenario;
    std::shared_ptr<CJournalledPanel> m_Panel;
};

TEST_F(AnimationActionsTest, PlaySetsTheDirectionOnlyWhenAskedAndNeverRestartsAPlayingScenario)
{
    const struct
    {
        const char* setDirection;
        const char* backward;
        const char* setTime;
        const char* journal;
    } cases[] = {
        {"false", "false", "false", "play stopped"},
        {"false", "true", "false", "play stopped"},
        {"true", "false", "false", "forward play stopped"},
        {"true", "true", "true", "backward scale 4 play stopped"},
    };
    for (const auto& c : cases) {
        auto action = Play(m_Scenario);
        Property(action, "Set direction")->SetString(c.setDirection);
        Property(action, "Backward")->SetString(c.backward);
        Property(action, "Set time")->SetString(c.setTime);
        action->m_Time = 4.0f;
        m_Scenario->Stop();
        Journal().clear();
        EXPECT_TRUE(action->Fire());
        EXPECT_EQ(JournalText(), c.journal) << c.setDirection << c.backward << c.setTime;
        m_Map->RemoveObject(action);
    }

    // Backward and playing: turned forward, and it keeps playing.
    auto forward = Play(m_Scenario);
    Property(forward, "Set direction")->SetString("true");
    m_Scenario->SetDirection(false);
    m_Scenario->CScenario::Play();
    ASSERT_TRUE(m_Scenario->IsPlaying());
    Journal().clear();
    EXPECT_TRUE(forward->Fire());
    EXPECT_EQ(JournalText(), "forward play playing");
    EXPECT_TRUE(m_Scenario->IsForwardDirection());
    EXPECT_TRUE(m_Scenario->IsPlaying());
}

TEST_F(AnimationActionsTest, PlayStartsPanelsAndAnswersFalseForOtherTargets)
{
    EXPECT_TRUE(Play(m_Panel)->Fire());
    EXPECT_FALSE(Play(Make<CWidget>("Plain"))->Fire());
    EXPECT_FALSE(Play(nullptr)->Fire());
    EXPECT_EQ(JournalText(), "panel play");
}

TEST_F(AnimationActionsTest, ProbingPlayReachesTheScenarioListsWithoutPlaying)
{
    auto action = Play(m_Scenario);
    Property(action, "Set direction")->SetString("true");
    Property(action, "Backward")->SetString("true");
    SetActionProbeMode(true);
    EXPECT_TRUE(action->Fire());
    EXPECT_EQ(JournalText(), "backward lists backward");
    EXPECT_FALSE(m_Scenario->IsPlaying());
    Journal().clear();
    ResetActionProbe();
    EXPECT_TRUE(Play(m_Panel)->Fire());
    EXPECT_EQ(JournalText(), "panel probe");
}

TEST_F(AnimationActionsTest, ChangingTheTargetOrSetTimeCopiesTheScenarioDuration)
{
    auto action = Play(m_Scenario);
    Property(action, "Time")->SetString("1");
    Property(action, "Set time")->SetString("true");
    EXPECT_EQ(action->m_Time, 7.0f);
    Property(action, "Time")->SetString("2");
    EXPECT_EQ(action->m_Time, 2.0f);
    action->m_Target = reference_ptr<CHierarchyObject>(m_Panel);
    Property(action, "Set time")->SetString("false");
    EXPECT_EQ(action->m_Time, 2.0f);
}

TEST_F(AnimationActionsTest, StopJumpsToTheEndOnceWithoutLoopingAndKeepsAutoLoop)
{
    auto action = Make<CStopAnimAction>("Stop");
    action->m_Scenario = reference_ptr<CHierarchyObject>(m_Scenario);
    m_Scenario->SetAutoLoop(true);
    EXPECT_TRUE(action->Fire());
    EXPECT_EQ(JournalText(), "stop");
    Journal().clear();
    Property(action, "Jump To End")->SetString("true");
    EXPECT_TRUE(action->Fire());
    EXPECT_EQ(JournalText(), "rewind once stop");
    EXPECT_TRUE(m_Scenario->IsAutoLoop());

    action->m_Scenario.Reset();
    EXPECT_FALSE(action->Fire());
    action->m_Scenario = reference_ptr<CHierarchyObject>(Make<CWidget>("Plain"));
    EXPECT_FALSE(action->Fire());
}

TEST_F(AnimationActionsTest, StopOnAPanelShowsItsLastFrameAndRaisesItsEndEvents)
{
    ASSERT_TRUE(m_Panel->ConnectTrigger("OnEnd", Make<CActionHolder>("Ended"), "Ping"));
    auto action = Make<CStopAnimAction>("Stop");
    action->m_Scenario = reference_ptr<CHierarchyObject>(m_Panel);
    const struct
    {
        uint32_t frames;
        const char* journal;
    } cases[] = {{0, "panel stop frame 0 Ended:ping"},
                 {1, "panel stop frame 0 Ended:ping"},
                 {5, "panel stop frame 4 Ended:ping"}};
    Property(action, "Jump To End")->SetString("true");
    for (const auto& c : cases) {
        m_Panel->m_Frames = c.frames;
        Journal().clear();
        EXPECT_TRUE(action->Fire());
        EXPECT_EQ(JournalText(), c.journal) << c.frames;
    }
    Property(action, "Jump To End")->SetString("false");
    Journal().clear();
    EXPECT_TRUE(action->Fire());
    EXPECT_EQ(JournalText(), "panel stop");
}

TEST_F(AnimationActionsTest, TimeActionsResolveOnlyTheirOwnTargetClass)
{
    auto time = Make<CSetScenarioTimeAction>("Time");
    EXPECT_FALSE(time->Fire());
    time->m_Target = reference_ptr<CScenario>(m_Scenario);
    Property(time, "Time")->SetString("-1");
    EXPECT_TRUE(time->Fire());
    EXPECT_EQ(m_Scenario->GetTime(), 0.0f);

    auto jump = Make<CJumpToAnimationTimeAction>("Jump");
    EXPECT_FALSE(jump->Fire());
    jump->m_Target = reference_ptr<CPanel>(m_Panel);
    Property(jump, "Time to set")->SetString("9");
    // The panel has no frame there; the action still answers true.
    EXPECT_TRUE(jump->Fire());
    EXPECT_EQ(JournalText(), "time -1 at 9");
}

TEST_F(AnimationActionsTest, FastForwardHandsItselfToTheProjectAndStopsOnItsConditions)
{
    auto action = Make<CFastForwardAction>("Forward");
    EXPECT_FALSE(action->Fire());
    auto project = std::make_shared<FastForwardProject>();
    m_Map->SetProject(project);
    Property(action, "With Resources")->SetString("true");
    EXPECT_TRUE(action->Fire());
    EXPECT_EQ(project->m_Action.lock(), action);
    EXPECT_TRUE(project->m_WithResources);

    EXPECT_TRUE(action->AreStopConditionsMet());
    auto list = Make<CHierarchyObject>("Stop Conditions", action);
    // Objects that are not conditions are passed over.
    Make<CRecordingAction>("NotACondition", list);
    EXPECT_TRUE(action->AreStopConditionsMet());
    auto condition = Make<CProbeCondition>("Condition", list);
    condition->m_Holds = false;
    EXPECT_FALSE(action->AreStopConditionsMet());
    condition->m_Holds = true;
    EXPECT_TRUE(action->AreStopConditionsMet());
    // The action's "all conditions" setting plays no part.
    Property(action, "All conditions must be true")->SetString("false");
    auto second = Make<CProbeCondition>("Second", list);
    second->m_Holds = false;
    EXPECT_FALSE(action->AreStopConditionsMet());
}

} // namespace
} // namespace Kelvo::Test
