#include "core/reflection/ClassField.h"
#include "core/reflection/ClassTypeInfo.h"
#include "logic/actions/ActionProbe.h"
#include "logic/actions/SoundActions.h"
#include "tests/logic/actions/SoundTestDoubles.h"

#include <string>
#include <vector>

namespace Kelvo::Test {
namespace {

// The class's own fields as "name=default", in declaration order.
std::vector<std::string> OwnFields(const std::shared_ptr<CClassTypeInfo>& type,
                                   const std::shared_ptr<CHierarchyObject>& object)
{
    std::vector<std::string> fields;
    for (int i = 0; i < type->GetOwnFieldCount(); ++i) {
        std::shared_ptr<CClassField> field = type->GetOwnFieldAt(i);
        std::string value;
        field->GetValueText(object.get(), value);
        fields.push_back(field->GetName() + "=" + value);
    }
    return fields;
}

class SoundActionsTest : public SoundActionTest
{
protected:
    std::shared_ptr<CPlaySoundAction> MakePlay(const std::string& name, const std::string& sound)
    {
        auto action = Make<CPlaySoundAction>(name);
        action->m_Sound = sound;
        return action;
    }
    std::shared_ptr<CPlayUniqueSoundAction> MakeUnique(const std::string& name, const std::string& sound,
                                                       int32_t group)
    {
        auto action = Make<CPlayUniqueSoundAction>(name);
        action->m_Sound = sound;
        action->m_GroupId = group;
        return action;
    }
};

TEST_F(SoundActionsTest, FieldsInTheEditorsOrderWithTheirDefaults)
{
    EXPECT_EQ(OwnFields(CPlaySoundAction::GetStaticTypeInfo(), Make<CPlaySoundAction>("Play")),
              (std::vector<std::string>{"Sound=", "Pan=0", "Pitch=1", "Volume=1"}));
    EXPECT_EQ(OwnFields(CPlayUniqueSoundAction::GetStaticTypeInfo(), Make<CPlayUniqueSoundAction>("Unique")),
              (std::vector<std::string>{"Group ID=0"}));
    EXPECT_EQ(OwnFields(CStopSoundAction::GetStaticTypeInfo(), Make<CStopSoundAction>("Stop")),
              (std::vector<std::string>{"Sound=", "Use Fade=0"}));
    EXPECT_EQ(OwnFields(CSetAmbientVolumeAction::GetStaticTypeInfo(), Make<CSetAmbientVolumeAction>("Ambient")),
              (std::vector<std::string>{"Volume=1", "Fade Time=0"}));
    for (const auto& type : {CPlaySoundAction::GetStaticTypeInfo(), CStopSoundAction::GetStaticTypeInfo()}) {
        const std::shared_ptr<CClassField>& sound = type->FindOwnField("Sound");
        ASSERT_TRUE(sound);
        EXPECT_TRUE(sound->GetFlags() & FIELD_FLAG_FILE_NAME);
        EXPECT_EQ(sound->GetFileFilter(), "Sounds (*.snd *.wav);; Sound script (*.snd);; WAV (*.wav)");
    }
}

TEST_F(SoundActionsTest, PlayStartsANewCopyWithTheActionsVolumePitchAndPan)
{
    auto action = MakePlay("Play", "door.snd");
    action->m_Volume = 0.25f;
    action->m_Pitch = 1.5f;
    action->m_Pan = -0.5f;
    EXPECT_TRUE(Fire(action));
    ASSERT_EQ(m_Sounds->Held(), "door.snd");
    auto first = m_Sounds->Copy(0);
    EXPECT_EQ(first->m_Volume, 0.25f);
    EXPECT_EQ(first->m_Pitch, 1.5f);
    EXPECT_EQ(first->m_Pan, -0.5f);
    EXPECT_EQ(action->GetLastInstance(), first);

    // A second firing starts a second copy and leaves the first playing.
    EXPECT_TRUE(Fire(action));
    EXPECT_EQ(m_Sounds->Held(), "door.snd door.snd");
    EXPECT_EQ(action->GetLastInstance(), m_Sounds->Copy(1));
    EXPECT_TRUE(first->m_Playing);
    EXPECT_FALSE(first->m_Fading);
}

TEST_F(SoundActionsTest, AnUnknownScriptStartsNothingButSucceeds)
{
    m_Sounds->m_Unknown = {"missing.snd"};
    auto action = MakePlay("Play", "door.snd");
    EXPECT_TRUE(Fire(action));
    action->m_Sound = "missing.snd";
    EXPECT_TRUE(Fire(action));
    EXPECT_EQ(m_Sounds->Held(), "door.snd");
    EXPECT_EQ(action->GetLastInstance(), nullptr);
}

TEST_F(SoundActionsTest, EverySoundManagerActionFailsWithoutTheManager)
{
    MeskServices().m_SoundManager.reset();
    EXPECT_FALSE(Fire(MakePlay("Play", "door.snd")));
    EXPECT_FALSE(Fire(MakeUnique("Unique", "door.snd", 1)));
    EXPECT_FALSE(Fire(Make<CStopSoundAction>("Stop")));
    EXPECT_FALSE(Fire(Make<CSetAmbientVolumeAction>("Ambient")));
    EXPECT_TRUE(m_Sounds->m_Calls.empty());
}

TEST_F(SoundActionsTest, APausedGameOrTheStartUpPassPlaysNothingAndKeepsTheEarlierCopy)
{
    auto action = MakePlay("Play", "door.snd");
    ASSERT_TRUE(Fire(action));
    const std::shared_ptr<ISoundInstance> earlier = action->GetLastInstance();

    auto project = Make<CPausingProject>("Project");
    m_Map->SetProject(project);
    project->m_Paused = true;
    EXPECT_TRUE(Fire(action));
    EXPECT_EQ(m_Sounds->Held(), "door.snd");
    EXPECT_EQ(action->GetLastInstance(), earlier);

    project->m_Paused = false;
    auto busy = Make<CBusyObject>("Busy");
    bool fired = false;
    busy->m_OnFinish = [&] { fired = Fire(action); };
    m_Map->FinishAnimations(0);
    EXPECT_TRUE(fired);
    EXPECT_EQ(m_Sounds->Held(), "door.snd");
    EXPECT_EQ(action->GetLastInstance(), earlier);

    // Running again once the pass is over.
    EXPECT_TRUE(Fire(action));
    EXPECT_EQ(m_Sounds->Held(), "door.snd door.snd");
}

TEST_F(SoundActionsTest, EditedVolumePitchAndPanAreKeptInsideTheirRanges)
{
    struct SCase
    {
        const char* field;
        float entered;
        float stored;
    };
    const SCase cases[] = {
        {"Pan", 1.5f, 1.0f},    {"Pan", -3.0f, -1.0f},  {"Pan", 0.3f, 0.3f},       {"Pitch", 0.25f, 0.5f},
        {"Pitch", 2.5f, 2.0f},  {"Pitch", 1.25f, 1.25f}, {"Volume", -0.1f, 0.0f}, {"Volume", 1.2f, 1.0f},
        {"Volume", 0.6f, 0.6f},
    };
    auto plain = Make<CPlaySoundAction>("Play");
    auto unique = Make<CPlayUniqueSoundAction>("Unique");
    for (const auto& action : std::vector<std::shared_ptr<CHierarchyObject>>{plain, unique}) {
        for (const SCase& c : cases) {
            Property(action, c.field)->SetFloat(c.entered);
            EXPECT_EQ(Property(action, c.field)->GetFloatValue(), c.stored)
                << action->GetName() << " " << c.field << " " << c.entered;
        }
    }
    // Only the changed field is clamped.
    plain->m_Volume = 5.0f;
    Property(plain, "Pan")->SetFloat(0.5f);
    EXPECT_EQ(plain->m_Volume, 5.0f);
}

TEST_F(SoundActionsTest, PlayUniqueStopsItsGroupsSoundAtOnce)
{
    auto first = MakeUnique("First", "a.snd", 7);
    auto second = MakeUnique("Second", "b.snd", 7);
    auto other = MakeUnique("Other", "c.snd", 8);
    ASSERT_TRUE(Fire(first));
    auto a = m_Sounds->Copy(0);
    ASSERT_TRUE(Fire(other));
    auto c = m_Sounds->Copy(1);
    ASSERT_TRUE(Fire(second));
    auto b = m_Sounds->Copy(2);
    EXPECT_TRUE(a->m_Stopped);
    EXPECT_FALSE(a->m_Fading);
    EXPECT_FALSE(c->m_Stopped);
    EXPECT_FALSE(b->m_Stopped);

    // The same action again: its own earlier sound is the group's.
    ASSERT_TRUE(Fire(second));
    EXPECT_TRUE(b->m_Stopped);
    EXPECT_FALSE(c->m_Stopped);
}

TEST_F(SoundActionsTest, PlayUniqueWhilePausedStopsTheGroupAndLeavesItsOwnEarlierSound)
{
    auto first = MakeUnique("First", "a.snd", 3);
    auto second = MakeUnique("Second", "b.snd", 3);
    ASSERT_TRUE(Fire(first));
    auto a = m_Sounds->Copy(0);

    auto project = Make<CPausingProject>("Project");
    m_Map->SetProject(project);
    project->m_Paused = true;
    EXPECT_TRUE(Fire(second));
    EXPECT_TRUE(a->m_Stopped);
    EXPECT_EQ(m_Sounds->Held(), "a.snd");

    // The group now holds what "Second" kept from before: nothing.
    project->m_Paused = false;
    ASSERT_TRUE(Fire(first));
    auto a2 = m_Sounds->Copy(1);
    ASSERT_TRUE(Fire(second));
    EXPECT_TRUE(a2->m_Stopped);
    auto b = m_Sounds->Copy(2);

    project->m_Paused = true;
    ASSERT_TRUE(Fire(first));
    // "First" kept a2 from its last run: that is the group's sound now.
    EXPECT_TRUE(b->m_Stopped);
    project->m_Paused = false;
    ASSERT_TRUE(Fire(second));
    EXPECT_FALSE(m_Sounds->Copy(3)->m_Stopped);
}

TEST_F(SoundActionsTest, LeavingTheMapOrTearingDownEndsTheLastCopySoftly)
{
    auto action = MakePlay("Play", "loop.snd");
    ASSERT_TRUE(Fire(action));
    ASSERT_TRUE(Fire(action));
    auto older = m_Sounds->Copy(0);
    auto last = m_Sounds->Copy(1);
    action->OnHierarchyDeactivated();
    EXPECT_TRUE(last->m_Fading);
    EXPECT_FALSE(older->m_Fading);
    EXPECT_EQ(action->GetLastInstance(), nullptr);

    ASSERT_TRUE(Fire(action));
    auto torn = m_Sounds->Copy(2);
    m_Map->RemoveObject(action);
    EXPECT_TRUE(torn->m_Fading);
    EXPECT_FALSE(torn->m_Stopped);
}

TEST_F(SoundActionsTest, StopEndsEveryCopyOfTheScriptAtOnceOrAfterItsFade)
{
    auto play = MakePlay("Play", "rain.snd");
    auto other = MakePlay("Other", "wind.snd");
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(Fire(play));
    ASSERT_TRUE(Fire(other));
    auto stop = Make<CStopSoundAction>("Stop");
    stop->m_Sound = "rain.snd";
    EXPECT_TRUE(Fire(stop));
    EXPECT_EQ(m_Sounds->Held(), "wind.snd");

    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(Fire(play));
    stop->m_UseFade = true;
    EXPECT_TRUE(Fire(stop));
    EXPECT_EQ(m_Sounds->Held(), "wind.snd rain.snd rain.snd");
    EXPECT_TRUE(m_Sounds->Copy(1)->m_Fading);
    EXPECT_FALSE(m_Sounds->Copy(0)->m_Fading);
    m_Sounds->FinishFades();
    EXPECT_EQ(m_Sounds->Held(), "wind.snd");

    // Nothing of that script runs: still a success.
    EXPECT_TRUE(Fire(stop));
}

TEST_F(SoundActionsTest, AmbientVolumeMovesOverTheFadeTime)
{
    auto action = Make<CSetAmbientVolumeAction>("Ambient");
    Property(action, "Volume")->SetFloat(0.5f);
    Property(action, "Fade Time")->SetFloat(2.0f);
    EXPECT_TRUE(Fire(action));
    EXPECT_EQ(m_Sounds->m_Calls, (std::vector<std::string>{"ambient(0.500000,2.000000)"}));
}

TEST_F(SoundActionsTest, AProbePassChangesNoSound)
{
    auto play = MakePlay("Play", "a.snd");
    auto unique = MakeUnique("Unique", "b.snd", 1);
    auto stop = Make<CStopSoundAction>("Stop");
    auto ambient = Make<CSetAmbientVolumeAction>("Ambient");
    SetActionProbeMode(true);
    for (const auto& action : std::vector<std::shared_ptr<CHierarchyObject>>{play, unique, stop, ambient})
        EXPECT_TRUE(Fire(action)) << action->GetName();
    SetActionProbeMode(false);
    EXPECT_TRUE(m_Sounds->m_Calls.empty());
}

} // namespace
} // namespace Kelvo::Test
