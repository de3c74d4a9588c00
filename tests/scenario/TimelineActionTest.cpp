#include "core/reflection/EventCallInfo.h"
#include "core/reflection/Function.h"
#include "scenario/TimelineValueActions.h"
#include "tests/scenario/ScenarioTestSupport.h"

namespace Kelvo::Test {
namespace {

class TimelineActionTest : public TimelineTest
{
protected:
    template <class A>
    std::shared_ptr<A> MakeAction(const std::string& property, float offset, float duration)
    {
        auto track = MakeTrack(property);
        auto action = Make<A>("Action", track);
        action->SetTimeOffset(offset);
        action->SetDuration(duration);
        return action;
    }
};

TEST_F(TimelineActionTest, ARelativeMoveBecomesAbsoluteAtItsFirstWrite)
{
    auto action = MakeAction<CActionVec2>("Position", 0.0f, 1.0f);
    SetField(action, "Position", vec2(5, 0));
    SetField(action, "Relative Move", true);
    m_Probe->m_Position = {10, 0};
    ASSERT_TRUE(action->Start());
    action->Update(0.5f);
    EXPECT_EQ(m_Probe->m_Position, vec2(12.5f, 0));
    action->Update(0.5f);
    EXPECT_EQ(m_Probe->m_Position, vec2(15, 0));
    EXPECT_EQ(action->FindProperty("Position", "")->GetVec2Value(), vec2(15, 0));
    EXPECT_FALSE(action->IsPlaying());

    // Through the reflected function, with the object at (15, 0).
    Function<void()> reset;
    ASSERT_TRUE(action->BindFunction("ResetInitState", reset));
    SEventCallInfo call{nullptr, nullptr};
    void* arguments[] = {&call};
    reset.Invoke(1, arguments);
    ASSERT_TRUE(action->Start());
    action->Update(1.0f);
    EXPECT_EQ(m_Probe->m_Position, vec2(30, 0));
}

TEST_F(TimelineActionTest, TheInitialValueIsCapturedOnceAcrossRuns)
{
    auto action = MakeAction<CActionColor>("Tint", 0.0f, 2.0f);
    SetField(action, "Color", color(0, 0, 0, 0));
    m_Probe->m_Tint = color(1, 1, 1, 1);
    action->Start();
    action->Update(1.0f);
    EXPECT_EQ(m_Probe->m_Tint, color(0.5f, 0.5f, 0.5f, 0.5f));
    action->Update(1.0f);
    m_Probe->m_Tint = color(0.2f, 0.2f, 0.2f, 0.2f);
    action->Start();
    action->Update(1.0f);
    EXPECT_EQ(m_Probe->m_Tint, color(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST_F(TimelineActionTest, EachClassWritesItsOwnKindOnly)
{
    auto floats = MakeAction<CActionFloat>("Alpha", 0.0f, 1.0f);
    SetField(floats, "Position", 8.0f);
    floats->Start();
    floats->Update(0.25f);
    EXPECT_FLOAT_EQ(m_Probe->m_Alpha, 2.0f);

    auto vectors = MakeAction<CActionVec3>("Offset", 0.0f, 1.0f);
    SetField(vectors, "Position", vec3(2, 4, 6));
    vectors->Start();
    vectors->Update(0.5f);
    EXPECT_EQ(m_Probe->m_Offset, vec3(1, 2, 3));

    // A vec2 action on a float property writes nothing, but still ends.
    auto wrong = MakeAction<CActionVec2>("Alpha", 0.0f, 1.0f);
    SetField(wrong, "Position", vec2(50, 50));
    m_Probe->m_Alpha = 3.0f;
    wrong->Start();
    wrong->Update(2.0f);
    EXPECT_FLOAT_EQ(m_Probe->m_Alpha, 3.0f);
    EXPECT_FALSE(wrong->IsPlaying());
}

TEST_F(TimelineActionTest, TheBoolActionWritesFromHalfWayAndAcceptsInts)
{
    auto flag = MakeAction<CActionBool>("Flag", 0.0f, 2.0f);
    SetField(flag, "State", true);
    flag->Start();
    flag->Update(0.99f);
    EXPECT_FALSE(m_Probe->m_Flag);
    flag->Update(0.01f);
    EXPECT_TRUE(m_Probe->m_Flag);

    auto count = MakeAction<CActionBool>("Count", 0.0f, 2.0f);
    SetField(count, "State", true);
    count->Start();
    count->SeekToTime(1.0f);
    EXPECT_EQ(m_Probe->m_Count, 1);
}

TEST_F(TimelineActionTest, TheSineActionEasesIntoItsTarget)
{
    auto action = MakeAction<CActionVec2Sin>("Position", 0.0f, 1.0f);
    SetField(action, "Position", vec2(10, 0));
    action->Start();
    action->Update(0.5f);
    EXPECT_NEAR(m_Probe->m_Position.x, 10.0f * std::sin(0.5f * 1.5707964f), 1e-5f);
    action->Update(0.5f);
    EXPECT_NEAR(m_Probe->m_Position.x, 10.0f, 1e-5f);
}

TEST_F(TimelineActionTest, TheQuaternionActionTakesTheShortWay)
{
    auto action = MakeAction<CActionQuaternion>("Turn", 0.0f, 1.0f);
    const quaternion q{0.0f, 0.0f, 0.70710677f, 0.70710677f};
    m_Probe->m_Turn = q;
    SetField(action, "Rotation", quaternion{-q.x, -q.y, -q.z, -q.w});
    action->Start();
    action->Update(0.5f);
    EXPECT_NEAR(m_Probe->m_Turn.z, q.z, 1e-5f);
    EXPECT_NEAR(m_Probe->m_Turn.w, q.w, 1e-5f);
}

TEST_F(TimelineActionTest, AZeroDurationWritesTheTargetOnceTheDelayHasPassed)
{
    auto action = MakeAction<CActionFloat>("Alpha", 2.0f, 0.0f);
    SetField(action, "Position", 4.0f);
    action->Start();
    action->Update(1.5f);
    EXPECT_FLOAT_EQ(m_Probe->m_Alpha, 0.0f);
    EXPECT_TRUE(action->IsPlaying());
    action->Update(0.5f);
    EXPECT_FLOAT_EQ(m_Probe->m_Alpha, 4.0f);
    EXPECT_FALSE(action->IsPlaying());
}

TEST_F(TimelineActionTest, SeekingPastTheEndWritesTheTargetButKeepsPlaying)
{
    auto action = MakeAction<CActionFloat>("Alpha", 1.0f, 2.0f);
    SetField(action, "Position", 4.0f);
    action->SeekToTime(5.0f);
    EXPECT_FLOAT_EQ(m_Probe->m_Alpha, 0.0f);
    action->Start();
    m_Probe->m_Alpha = 2.0f;
    action->SeekToTime(1.0f);
    EXPECT_FLOAT_EQ(m_Probe->m_Alpha, 2.0f);
    action->SeekToTime(5.0f);
    EXPECT_FLOAT_EQ(m_Probe->m_Alpha, 4.0f);
    EXPECT_TRUE(action->IsPlaying());
    EXPECT_FLOAT_EQ(action->GetPlayingTime(), 5.0f);
}

TEST_F(TimelineActionTest, StartNeedsATrackThatResolvesItsProperty)
{
    auto loose = Make<CAction>("Loose");
    EXPECT_FALSE(loose->Start());
    EXPECT_FALSE(loose->IsPlaying());
    EXPECT_EQ(loose->GetTargetPropertyName(), "");
    auto missing = MakeAction<CAction>("Missing", 0.0f, 1.0f);
    EXPECT_FALSE(missing->Start());
    auto bound = MakeAction<CAction>("Alpha", 0.0f, 1.0f);
    EXPECT_EQ(bound->GetTargetPropertyName(), "Alpha");
    EXPECT_TRUE(bound->GetOwnerTrack());
    // Unpausing a never-started action runs its clock.
    loose->SetPaused(false);
    EXPECT_TRUE(loose->IsPlaying());
    loose->Update(1.0f);
    EXPECT_FALSE(loose->IsPlaying());
}

TEST_F(TimelineActionTest, APlainActionRaisesOnFinishedAfterItsDelayAndDuration)
{
    auto action = MakeAction<CAction>("Alpha", 1.0f, 3.0f);
    ASSERT_TRUE(action->ConnectTrigger("OnFinished", Make<CFireRecorder>("Listener"), "Note"));
    ASSERT_TRUE(action->Start());
    action->Update(3.9f);
    EXPECT_TRUE(action->IsPlaying());
    EXPECT_TRUE(FireJournal().empty());
    action->Update(0.1f);
    EXPECT_FALSE(action->IsPlaying());
    EXPECT_EQ(FireJournal(), std::vector<std::string>{"Listener:note"});
    // Seeking never raises it.
    action->Start();
    action->SeekToTime(10.0f);
    EXPECT_EQ(FireJournal().size(), 1u);
}

} // namespace
} // namespace Kelvo::Test
