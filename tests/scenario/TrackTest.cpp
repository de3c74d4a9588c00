#include "tests/scenario/ScenarioTestSupport.h"

#include "scenario/TimelineAction.h"
#include "tests/support/RefreshListener.h"

#include <algorithm>

namespace Kelvo::Test {
namespace {

class TrackTest : public TimelineTest
{
protected:
    // Keys at 0 s (value 0) and 2 s (value 10) on "Alpha".
    std::shared_ptr<CTrack> TwoKeys(int mode)
    {
        auto track = MakeTrack("Alpha");
        AddKey<CKeyFloat>(track, 0.0f, "Position", 0.0f, mode);
        AddKey<CKeyFloat>(track, 2.0f, "Position", 10.0f, mode);
        return track;
    }
    float At(const std::shared_ptr<CTrack>& track, float t)
    {
        m_Probe->m_Alpha = -100.0f;
        track->ApplyKeyAt(t);
        return m_Probe->m_Alpha;
    }
};

TEST_F(TrackTest, LinearKeysBlendAndTheLastKeyHolds)
{
    auto track = TwoKeys(BLEND_LINEAR);
    EXPECT_FLOAT_EQ(At(track, 0.5f), 2.5f);
    EXPECT_FLOAT_EQ(At(track, 2.0f), 10.0f);
    EXPECT_FLOAT_EQ(At(track, 7.0f), 10.0f);
    // Before the first key the blend is clamped to 0.
    EXPECT_FLOAT_EQ(At(track, -1.0f), 0.0f);
}

TEST_F(TrackTest, EachBlendModeFillsTheStretchItsOwnWay)
{
    struct SCase
    {
        int Mode;
        float Time;
        float Expected;
    };
    const SCase cases[] = {{2, 0.99f, 0.0f},  {2, 1.0f, 10.0f}, {2, 1.5f, 10.0f}, {0, 1.9f, 0.0f},
                           {4, 1.9f, 0.0f},   {0, 2.0f, 10.0f}, {7, 1.0f, -100.0f}, {7, 2.0f, 10.0f},
                           {-1, 0.5f, -100.0f}};
    for (const SCase& c : cases)
        EXPECT_FLOAT_EQ(At(TwoKeys(c.Mode), c.Time), c.Expected) << c.Mode << " at " << c.Time;
}

TEST_F(TrackTest, SplineKeysUseClampedNeighbours)
{
    auto track = MakeTrack("Alpha");
    AddKey<CKeyFloat>(track, 0.0f, "Position", 0.0f, BLEND_SPLINE);
    AddKey<CKeyFloat>(track, 1.0f, "Position", 10.0f, BLEND_SPLINE);
    AddKey<CKeyFloat>(track, 2.0f, "Position", 20.0f, BLEND_SPLINE);
    EXPECT_FLOAT_EQ(At(track, 0.5f), CatmullRom(0, 0, 10, 20, 0.5f));
    EXPECT_FLOAT_EQ(At(track, 1.5f), CatmullRom(0, 10, 20, 20, 0.5f));
}

TEST_F(TrackTest, EveryValueTypeIsInterpolated)
{
    auto positions = MakeTrack("Position");
    AddKey<CKeyVec2>(positions, 0.0f, "Position", vec2(0, 10));
    AddKey<CKeyVec2>(positions, 1.0f, "Position", vec2(4, 20));
    positions->ApplyKeyAt(0.25f);
    EXPECT_EQ(m_Probe->m_Position, vec2(1, 12.5f));

    auto offsets = MakeTrack("Offset");
    AddKey<CKeyVec3>(offsets, 0.0f, "Position", vec3(0, 0, 0));
    AddKey<CKeyVec3>(offsets, 1.0f, "Position", vec3(2, 4, 8));
    offsets->ApplyKeyAt(0.5f);
    EXPECT_EQ(m_Probe->m_Offset, vec3(1, 2, 4));

    auto tints = MakeTrack("Tint");
    AddKey<CKeyColor>(tints, 0.0f, "Color", color(0, 0, 0, 0));
    AddKey<CKeyColor>(tints, 1.0f, "Color", color(1, 0.5f, 0, 1));
    tints->ApplyKeyAt(0.5f);
    EXPECT_EQ(m_Probe->m_Tint, color(0.5f, 0.25f, 0, 0.5f));

    // Stepped types hold the earlier key in mode 1 and switch half way in mode 2.
    auto flags = MakeTrack("Flag");
    AddKey<CKeyBool>(flags, 0.0f, "State", false);
    AddKey<CKeyBool>(flags, 1.0f, "State", true);
    flags->ApplyKeyAt(0.9f);
    EXPECT_FALSE(m_Probe->m_Flag);
    auto texts = MakeTrack("Text");
    AddKey<CKeyString>(texts, 0.0f, "State", std::string("one"), BLEND_SWITCH_HALF_WAY);
    AddKey<CKeyString>(texts, 1.0f, "State", std::string("two"), BLEND_SWITCH_HALF_WAY);
    texts->ApplyKeyAt(0.4f);
    EXPECT_EQ(m_Probe->m_Text, "one");
    texts->ApplyKeyAt(0.5f);
    EXPECT_EQ(m_Probe->m_Text, "two");
}

TEST_F(TrackTest, QuaternionKeysNeverChangeAProperty)
{
    auto track = MakeTrack("Turn");
    AddKey<CKeyQuaternion>(track, 0.0f, "Rotation", quaternion{0, 0, 1, 0});
    AddKey<CKeyQuaternion>(track, 1.0f, "Rotation", quaternion{0, 1, 0, 0});
    EXPECT_FALSE(track->ApplyKeyAt(0.5f));
    EXPECT_EQ(m_Probe->m_Turn, quaternion{});
}

TEST_F(TrackTest, AKeyOfAnotherClassGivesTheZeroValueToItsNeighbours)
{
    auto track = MakeTrack("Position");
    AddKey<CKeyVec2>(track, 0.0f, "Position", vec2(8, 8), BLEND_SPLINE);
    AddKey<CKeyVec2>(track, 1.0f, "Position", vec2(4, 4), BLEND_SPLINE);
    AddKey<CKeyFloat>(track, 2.0f, "Position", 100.0f);
    track->ApplyKeyAt(0.5f);
    EXPECT_FLOAT_EQ(m_Probe->m_Position.x, CatmullRom(8, 8, 4, 0, 0.5f));
    // Applying that key itself changes nothing.
    m_Probe->m_Position = {1, 1};
    EXPECT_FALSE(track->ApplyKey(2, 0.0f));
    EXPECT_EQ(m_Probe->m_Position, vec2(1, 1));
}

TEST_F(TrackTest, FindKeyIndexGivesTheSegment)
{
    auto track = MakeTrack("Alpha");
    EXPECT_EQ(track->FindKeyIndex(1.0f), -1);
    AddKey<CKeyFloat>(track, 1.0f, "Position", 0.0f);
    EXPECT_EQ(track->FindKeyIndex(-5.0f), 0);
    EXPECT_EQ(track->FindKeyIndex(50.0f), 0);
    AddKey<CKeyFloat>(track, 2.0f, "Position", 0.0f);
    AddKey<CKeyFloat>(track, 3.0f, "Position", 0.0f);
    const std::pair<float, int> cases[] = {{0.0f, 0}, {1.0f, 0}, {1.99f, 0}, {2.0f, 1}, {2.5f, 1}, {3.0f, 2}, {9.0f, 2}};
    for (const auto& [t, index] : cases)
        EXPECT_EQ(track->FindKeyIndex(t), index) << t;
}

TEST_F(TrackTest, FindKeyAtGivesTheNearerKeyAndTheEarlierOnATie)
{
    auto track = MakeTrack("Alpha");
    EXPECT_EQ(track->FindKeyAt(0.0f), nullptr);
    auto first = AddKey<CKeyFloat>(track, 1.0f, "Position", 0.0f);
    auto second = AddKey<CKeyFloat>(track, 3.0f, "Position", 0.0f);
    EXPECT_EQ(track->FindKeyAt(2.0f), first);
    EXPECT_EQ(track->FindKeyAt(2.01f), second);
    EXPECT_EQ(track->FindKeyAt(0.0f), first);
    EXPECT_EQ(track->FindKeyAt(8.0f), second);
}

TEST_F(TrackTest, KeysAppendedOutOfOrderLandInTimeOrder)
{
    auto track = MakeTrack("Alpha");
    auto late = AddKey<CKeyFloat>(track, 3.0f, "Position", 3.0f);
    auto early = AddKey<CKeyFloat>(track, 1.0f, "Position", 1.0f);
    auto middle = AddKey<CKeyFloat>(track, 2.0f, "Position", 2.0f);
    EXPECT_EQ(track->GetKey(0), early);
    EXPECT_EQ(track->GetKey(1), middle);
    EXPECT_EQ(track->GetKey(2), late);
    EXPECT_EQ(track->GetKey(3), nullptr);
    EXPECT_EQ(track->GetKey(-1), nullptr);
    // A changed time re-sorts the track through the change notification.
    early->SetTimeOffset(5.0f);
    EXPECT_EQ(track->GetKey(2), early);
    EXPECT_FLOAT_EQ(track->GetDuration(), 5.0f);
    // Removing a child removes the key.
    m_Map->RemoveObjectById(middle->GetGUID());
    EXPECT_EQ(track->GetKeyCount(), 2u);
}

TEST_F(TrackTest, ThePropertyPathNamesAGroupBeforeItsDot)
{
    struct SCase
    {
        const char* Path;
        float* Member;
    };
    const SCase cases[] = {{"Scale", &m_Probe->m_Scale},
                           {"Look.Scale", &m_Probe->m_LookScale},
                           {".Scale", &m_Probe->m_Scale},
                           {"Scale.Look.More", &m_Probe->m_Scale}};
    for (const SCase& c : cases) {
        auto track = MakeTrack(c.Path);
        std::shared_ptr<IProperty> property = track->GetTargetProperty();
        ASSERT_TRUE(property) << c.Path;
        m_Probe->m_Scale = m_Probe->m_LookScale = 0.0f;
        property->SetFloat(4.0f);
        EXPECT_EQ(*c.Member, 4.0f) << c.Path;
    }
    EXPECT_FALSE(MakeTrack("")->GetTargetProperty());
    EXPECT_FALSE(MakeTrack("Missing")->GetTargetProperty());
    EXPECT_FALSE(MakeTrack("Nope.Scale")->GetTargetProperty());
}

TEST_F(TrackTest, SetTargetPropertyStoresGroupDotName)
{
    auto listener = std::make_shared<CRefreshListener>();
    m_Core.AddEditorModeListener(listener);
    auto track = MakeTrack("");
    EXPECT_NE(std::find(listener->m_Refreshed.begin(), listener->m_Refreshed.end(), track->GetName() + ".Property"),
              listener->m_Refreshed.end());
    track->SetTargetProperty("Alpha", "");
    EXPECT_EQ(track->FindProperty("Property", "")->GetText(), ".Alpha");
    EXPECT_TRUE(track->GetTargetProperty());
    track->SetTargetProperty("Scale", "Look");
    EXPECT_EQ(track->FindProperty("Property", "")->GetText(), "Look.Scale");
    const auto& choices = track->GetPropertyChoices();
    EXPECT_NE(std::find(choices.begin(), choices.end(), "Alpha"), choices.end());
    m_Core.RemoveEditorModeListener(listener);
}

TEST_F(TrackTest, PlayingForwardStopsAtTheLastKeyWithItsExactValue)
{
    auto track = TwoKeys(BLEND_LINEAR);
    m_Probe->m_Alpha = -1.0f;
    track->Start(0.5f, true);
    EXPECT_FLOAT_EQ(m_Probe->m_Alpha, 2.5f);
    EXPECT_TRUE(track->IsRunning());
    track->Update(0.5f);
    EXPECT_FLOAT_EQ(m_Probe->m_Alpha, 5.0f);
    track->Update(7.0f);
    EXPECT_FLOAT_EQ(m_Probe->m_Alpha, 10.0f);
    EXPECT_FALSE(track->IsRunning());
    // Paused and unpaused after the end: it re-applies the end key and stops.
    m_Probe->m_Alpha = 3.0f;
    track->SetPaused(true);
    track->SetPaused(false);
    track->Update(0.1f);
    EXPECT_FLOAT_EQ(m_Probe->m_Alpha, 10.0f);
    EXPECT_FALSE(track->IsRunning());
}

TEST_F(TrackTest, BeforeTheFirstKeyAForwardPlayAppliesNothing)
{
    auto track = MakeTrack("Alpha");
    AddKey<CKeyFloat>(track, 2.0f, "Position", 0.0f);
    AddKey<CKeyFloat>(track, 4.0f, "Position", 10.0f);
    track->Start(0.0f, true);
    EXPECT_FLOAT_EQ(m_Probe->m_Alpha, 0.0f);
    m_Probe->m_Alpha = 77.0f;
    track->Update(1.0f);
    EXPECT_FLOAT_EQ(m_Probe->m_Alpha, 77.0f);
    track->Update(2.0f);
    EXPECT_FLOAT_EQ(m_Probe->m_Alpha, 5.0f);
}

TEST_F(TrackTest, PlayingBackwardStopsAtTheFirstKey)
{
    auto track = TwoKeys(BLEND_LINEAR);
    track->Start(2.0f, false);
    EXPECT_FLOAT_EQ(m_Probe->m_Alpha, 10.0f);
    track->Update(0.5f);
    EXPECT_FLOAT_EQ(m_Probe->m_Alpha, 7.5f);
    EXPECT_TRUE(track->IsRunning());
    track->Update(3.0f);
    EXPECT_FLOAT_EQ(m_Probe->m_Alpha, 0.0f);
    EXPECT_FALSE(track->IsRunning());
}

TEST_F(TrackTest, ASingleKeyIsAppliedOnlyWhenEvaluatedAtATime)
{
    auto track = MakeTrack("Alpha");
    AddKey<CKeyFloat>(track, 1.0f, "Position", 6.0f);
    track->Start(0.0f, true);
    track->Update(2.0f);
    track->SkipToEnd(2.0f, 1);
    track->ApplyEndState(2.0f);
    EXPECT_FALSE(track->IsRunning());
    EXPECT_FLOAT_EQ(m_Probe->m_Alpha, 0.0f);
    track->EvaluateKeysAt(-3.0f);
    EXPECT_FLOAT_EQ(m_Probe->m_Alpha, 6.0f);
}

TEST_F(TrackTest, SkippingToTheEndStopsAndAppliesTheChosenKey)
{
    struct SCase
    {
        int Mode;
        float Expected;
    };
    for (const SCase& c : {SCase{0, 0.0f}, SCase{1, 10.0f}, SCase{2, 5.0f}, SCase{3, -1.0f}}) {
        auto track = TwoKeys(BLEND_LINEAR);
        track->Start(0.0f, true);
        m_Probe->m_Alpha = -1.0f;
        track->SkipToEnd(1.0f, c.Mode);
        EXPECT_FALSE(track->IsRunning()) << c.Mode;
        EXPECT_FLOAT_EQ(m_Probe->m_Alpha, c.Expected) << c.Mode;
    }
    auto track = TwoKeys(BLEND_LINEAR);
    track->ApplyEndState(0.0f);
    EXPECT_FLOAT_EQ(m_Probe->m_Alpha, 0.0f);
    track->ApplyEndState(0.5f);
    EXPECT_FLOAT_EQ(m_Probe->m_Alpha, 10.0f);
}

TEST_F(TrackTest, TypedKeySettersNeedPackedKeysExceptVec2)
{
    auto track = MakeTrack("Position");
    auto key = AddKey<CKeyVec2>(track, 0.0f, "Position", vec2(1, 1));
    EXPECT_FALSE(track->SetKeyFloat(0, 1.0f));
    EXPECT_FALSE(track->SetKeyColor(0, color()));
    EXPECT_TRUE(track->SetKeyVec2(0, {3, 4}));
    EXPECT_EQ(key->GetValue(), vec2(3, 4));
    float f = 9.0f;
    EXPECT_FALSE(track->GetKeyFloat(0, f));
    EXPECT_EQ(f, 9.0f);
    vec2 v;
    EXPECT_FALSE(track->GetKeyVec2(1, v));
}

TEST_F(TrackTest, ATrackIsNeverHitAndPacksOnlyUnderAPackingParent)
{
    auto track = TwoKeys(BLEND_LINEAR);
    bool found = true;
    EXPECT_FALSE(track->FindObjectAt({0, 0}, false, found));
    EXPECT_FALSE(found);
    EXPECT_TRUE(track->CanPackKeys());
    m_Scenario->m_CanPack = false;
    EXPECT_FALSE(track->CanPackKeys());
    EXPECT_FALSE(Make<CTrack>("Loose")->CanPackKeys());
}

TEST_F(TrackTest, AnActionTrackDrivesItsActionsAndReportsTheirSpan)
{
    auto track = MakeTrack("Alpha");
    auto action = Make<CAction>("Wait", track);
    action->SetTimeOffset(1.0f);
    action->SetDuration(2.0f);
    EXPECT_EQ(track->GetActionCount(), 1u);
    EXPECT_EQ(track->GetLastAction(), action);
    EXPECT_FLOAT_EQ(track->GetDuration(), 3.0f);
    EXPECT_EQ(track->FindActionIndex(0.5f), -1);
    EXPECT_EQ(track->FindActionIndex(1.5f), 0);
    track->Start(0.0f, true);
    EXPECT_TRUE(action->IsPlaying());
    track->SetPaused(true);
    EXPECT_FALSE(action->IsPlaying());
    track->SetPaused(false);
    track->SetTime(2.5f);
    EXPECT_FLOAT_EQ(action->GetPlayingTime(), 2.5f);
}

} // namespace
} // namespace Kelvo::Test
