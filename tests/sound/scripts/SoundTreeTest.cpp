#include "sound/scripts/RandomContainer.h"
#include "sound/scripts/SequenceContainer.h"
#include "tests/sound/scripts/ScriptRig.h"

namespace Kelvo {
namespace {

using Test::ScriptRig;

class SoundTree : public ScriptRig
{
protected:
    // root -> container -> sample (two files)
    void SetUp() override
    {
        ScriptRig::SetUp();
        m_Root->AddChild(m_Inner);
        m_Inner->AddChild(m_Sample);
        m_Sample->AddFile(MakeFile("a.ogg"));
        m_Sample->AddFile(MakeFile("b.ogg"));
    }
    const std::shared_ptr<CSampleFile>& File(int index) const { return m_Sample->GetFiles()[index]; }

    std::shared_ptr<CSoundContainer> m_Root = std::make_shared<CSoundContainer>();
    std::shared_ptr<CSoundContainer> m_Inner = std::make_shared<CSoundContainer>();
    std::shared_ptr<CSample> m_Sample = std::make_shared<CSample>();
};

TEST_F(SoundTree, VolumesMultiplyDownToTheFiles)
{
    m_Root->SetVolume(0.5f);
    m_Sample->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(m_Sample->GetBaseVolume(), 0.5f);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(File(i)->GetVolumeScale(), 0.25f);
        EXPECT_FLOAT_EQ(SoundOf(File(i)).m_Volume, 0.25f) << "file volume 1, mix volume 1";
    }
    m_Root->SetMixVolume(0.8f);
    m_Root->Play();
    Run(*m_Root, 0.1f);
    EXPECT_FLOAT_EQ(SoundOf(File(0)).m_Volume, 0.2f);

    // A change high up reaches the files at once.
    m_Inner->SetVolume(2.0f);
    EXPECT_FLOAT_EQ(File(0)->GetVolumeScale(), 0.5f);
    m_Inner->SetVolume(8.0f);
    EXPECT_FLOAT_EQ(File(0)->GetVolumeScale(), 1.0f) << "the file clamps the product";
    EXPECT_FLOAT_EQ(m_Sample->GetBaseVolume(), 4.0f);
}

TEST_F(SoundTree, PitchesMultiplyAndTheFileClampsThem)
{
    m_Inner->SetPitch(1.5f);
    m_Sample->SetPitch(1.2f);
    EXPECT_FLOAT_EQ(File(0)->GetBasePitch(), 1.8f);
    EXPECT_FLOAT_EQ(SoundOf(File(0)).m_Pitch, 1.8f);

    m_Root->SetPitch(2.0f);
    EXPECT_FLOAT_EQ(m_Sample->GetBasePitch(), 3.0f) << "not clamped in the nodes";
    EXPECT_FLOAT_EQ(File(1)->GetBasePitch(), 2.0f);
    EXPECT_FLOAT_EQ(SoundOf(File(1)).m_Pitch, 2.0f);

    m_Root->SetPitch(0.1f);
    EXPECT_FLOAT_EQ(SoundOf(File(1)).m_Pitch, 0.5f);
}

TEST_F(SoundTree, PansCombineOnTheWayDown)
{
    struct Case { float container, sample, expected; };
    const Case cases[] = {{0.5f, 0.5f, 0.75f}, {-0.5f, 0.5f, 0.0f}, {0.0f, -0.4f, -0.4f}, {1.0f, -1.0f, 0.0f}};
    for (const Case& c : cases) {
        m_Inner->SetPan(c.container);
        m_Sample->SetPan(c.sample);
        EXPECT_NEAR(File(0)->GetBasePan(), c.expected, 1e-6f) << c.container << " and " << c.sample;
        EXPECT_NEAR(SoundOf(File(1)).m_Pan, c.expected, 1e-6f);
    }
}

TEST_F(SoundTree, OwnValuesAreClampedWhereTheyAreStored)
{
    struct Case { float given, volume, pan; };
    const Case cases[] = {{150.0f, 100.0f, 1.0f}, {-3.0f, 0.0f, -1.0f}, {0.4f, 0.4f, 0.4f}};
    for (ISoundInstance* node : {static_cast<ISoundInstance*>(m_Inner.get()), static_cast<ISoundInstance*>(m_Sample.get())}) {
        auto* common = dynamic_cast<CContainerContent*>(node);
        for (const Case& c : cases) {
            node->SetVolume(c.given);
            node->SetPan(c.given);
            node->SetPitch(c.given);
            EXPECT_EQ(common->GetVolume(), c.volume) << node->GetTypeName();
            EXPECT_EQ(common->GetPan(), c.pan) << node->GetTypeName();
            EXPECT_EQ(common->GetPitch(), c.given) << "pitches are clamped only at the files";
        }
    }
    m_Inner->SetBaseVolume(500.0f);
    EXPECT_EQ(m_Inner->GetBaseVolume(), 100.0f);
    m_Inner->SetBasePan(-2.0f);
    EXPECT_EQ(m_Inner->GetBasePan(), -1.0f);
}

TEST_F(SoundTree, GivenFadeTimesStayWhenTheRootSetsItsOwn)
{
    auto sibling = MakeSample({"c.ogg"});
    m_Inner->AddChild(sibling);
    m_Sample->GiveTime(ESoundTime::FadeOut, 0.2f);

    m_Root->SetFadeOutTime(1.5f);
    m_Root->SetFadeInTime(0.3f);
    m_Root->SetForcedEndTime(4.0f);
    EXPECT_EQ(File(0)->GetTimes().Get(ESoundTime::FadeOut), 0.2f);
    EXPECT_EQ(File(1)->GetTimes().Get(ESoundTime::FadeOut), 0.2f);
    EXPECT_EQ(sibling->GetFiles()[0]->GetTimes().Get(ESoundTime::FadeOut), 1.5f);
    EXPECT_EQ(File(0)->GetTimes().Get(ESoundTime::FadeIn), 0.3f);
    EXPECT_EQ(File(0)->GetTimes().Get(ESoundTime::ForcedEnd), 4.0f);

    // A node in the middle with its own time hands that one on instead.
    m_Inner->GiveTime(ESoundTime::ForcedEnd, 0.5f);
    m_Root->SetForcedEndTime(3.0f);
    EXPECT_EQ(m_Root->GetTimes().Get(ESoundTime::ForcedEnd), 3.0f);
    EXPECT_EQ(sibling->GetFiles()[0]->GetTimes().Get(ESoundTime::ForcedEnd), 0.5f);

    // A file's own time beats its sample's.
    sibling->GetFiles()[0]->GiveTime(ESoundTime::FadeIn, 0.05f);
    m_Root->SetFadeInTime(1.0f);
    EXPECT_EQ(sibling->GetFiles()[0]->GetTimes().Get(ESoundTime::FadeIn), 0.05f);
    EXPECT_EQ(File(1)->GetTimes().Get(ESoundTime::FadeIn), 1.0f);
}

TEST_F(SoundTree, SerialDepthMixAndPauseReachEveryFile)
{
    EXPECT_EQ(m_Root->GetSerial(), -1);
    EXPECT_EQ(m_Inner->GetDepth(), 1);
    EXPECT_EQ(m_Sample->GetDepth(), 2);
    EXPECT_EQ(File(1)->GetDepth(), 3);

    m_Root->SetSerial(7);
    EXPECT_EQ(m_Inner->GetSerial(), 7);
    EXPECT_EQ(m_Sample->GetSerial(), 7);
    EXPECT_EQ(File(0)->GetSerial(), 7);
    EXPECT_EQ(File(1)->GetSerial(), 7);

    m_Root->SetMixVolume(0.3f);
    EXPECT_EQ(File(1)->GetMixVolume(), 0.3f);

    m_Root->Play();
    Run(*m_Root, 0.1f);
    ASSERT_TRUE(File(0)->IsPlaying());
    m_Root->SetPaused(true);
    EXPECT_TRUE(File(0)->IsPaused());
    EXPECT_TRUE(SoundOf(File(0)).m_Paused);
    EXPECT_FALSE(File(1)->IsPaused()) << "a file that does not play is not paused";
    m_Root->SetPaused(false);
    EXPECT_TRUE(SoundOf(File(0)).m_Playing);
}

TEST_F(SoundTree, StopLoopingClearsContainersAndFilesButNotSamples)
{
    m_Root->SetLooped(true);
    m_Inner->SetLooped(true);
    m_Sample->SetLooped(true);
    File(0)->SetLooped(true);
    m_Root->StopLooping();
    EXPECT_FALSE(m_Root->IsLooped());
    EXPECT_FALSE(m_Inner->IsLooped());
    EXPECT_TRUE(m_Sample->IsLooped());
    EXPECT_FALSE(File(0)->IsLooped());
    EXPECT_FALSE(SoundOf(File(0)).m_Looped);
}

TEST_F(SoundTree, ChildrenByIndexAndKindNames)
{
    EXPECT_EQ(m_Root->GetChildCount(), 1);
    EXPECT_EQ(m_Root->GetChild(0), m_Inner);
    EXPECT_EQ(m_Root->GetChild(1), nullptr);
    EXPECT_EQ(m_Root->GetChild(-1), nullptr);
    EXPECT_EQ(m_Sample->GetChildCount(), 0);
    EXPECT_EQ(m_Sample->GetChild(0), nullptr);

    EXPECT_STREQ(CSoundContainer().GetTypeName(), "CSoundContainer");
    EXPECT_STREQ(CRandomContainer().GetTypeName(), "CRandomContainer");
    EXPECT_STREQ(CSequenceContainer().GetTypeName(), "CSequenceContainer");
    EXPECT_STREQ(CSample().GetTypeName(), "CSample");
    EXPECT_EQ(CSample().GetWeight(), 1);
    EXPECT_EQ(CSoundContainer().GetSerial(), -1);
}

TEST_F(SoundTree, FileNamesAndLoadedSoundsAreCollectedInOrder)
{
    auto unnamed = std::make_shared<CSampleFile>();
    m_Sample->AddFile(unnamed);
    std::vector<std::string> names;
    m_Root->CollectFileNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"a.ogg", "b.ogg"}));

    std::vector<std::shared_ptr<ISoundLow>> sounds;
    m_Root->CollectLoadedSounds(sounds);
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0], File(0)->GetSound());
    EXPECT_EQ(sounds[1], File(1)->GetSound());

    m_Root->UnloadSamples();
    EXPECT_FALSE(SoundOf(File(0)).m_Open);
    m_Root->LoadSamples();
    EXPECT_TRUE(SoundOf(File(1)).m_Open);
    EXPECT_EQ(SoundOf(File(1)).m_FileName, "b.ogg");
}

TEST_F(SoundTree, AClonePlaysNothingYetAndKeepsTheSettings)
{
    auto random = std::make_shared<CRandomContainer>();
    auto sequence = std::make_shared<CSequenceContainer>();
    m_Root->AddChild(random);
    m_Root->AddChild(sequence);
    m_Inner->SetDelay(1.0f, 3.0f);
    m_Inner->SetWaitAfter(0.5f, 0.25f);
    m_Inner->SetWeight(4);
    m_Inner->SetLooped(true);
    m_Sample->SetPan(0.5f);
    m_Sample->SetVolume(0.5f);
    m_Sample->GiveTime(ESoundTime::FadeOut, 0.2f);
    m_Root->SetSerial(5);
    m_Root->Play();
    Run(*m_Root, 0.1f);
    ASSERT_TRUE(m_Root->IsPlaying());

    auto copy = std::dynamic_pointer_cast<CSoundContainer>(m_Root->Clone(false));
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->IsPlaying());
    EXPECT_TRUE(copy->GetActions().empty());
    EXPECT_EQ(copy->GetSerial(), -1);
    ASSERT_EQ(copy->GetChildCount(), 3);
    EXPECT_STREQ(copy->GetChild(1)->GetTypeName(), "CRandomContainer");
    EXPECT_STREQ(copy->GetChild(2)->GetTypeName(), "CSequenceContainer");

    auto inner = std::dynamic_pointer_cast<CSoundContainer>(copy->GetChild(0));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->GetDelayMin(), 1.0f);
    EXPECT_EQ(inner->GetDelayMax(), 3.0f);
    EXPECT_EQ(inner->GetWaitAfterMin(), 0.5f);
    EXPECT_EQ(inner->GetWaitAfterMax(), 0.5f) << "the longest wait is raised to the shortest";
    EXPECT_EQ(inner->GetWeight(), 4);
    EXPECT_TRUE(inner->IsLooped());
    EXPECT_EQ(inner->GetDepth(), 1);
    EXPECT_EQ(inner->GetSerial(), -1);

    auto sample = std::dynamic_pointer_cast<CSample>(inner->GetChild(0));
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->GetPan(), 0.5f);
    EXPECT_EQ(sample->GetVolume(), 0.5f);
    EXPECT_TRUE(sample->GetTimes().IsGiven(ESoundTime::FadeOut));
    EXPECT_FALSE(sample->IsPlaying());
    ASSERT_EQ(sample->GetFiles().size(), 2u);
    const auto& file = sample->GetFiles()[0];
    EXPECT_EQ(file->GetFileName(), "a.ogg");
    EXPECT_EQ(file->GetVolumeScale(), 0.5f);
    EXPECT_EQ(file->GetBasePan(), 0.5f);
    EXPECT_EQ(file->GetSerial(), 5) << "files keep the serial they had";
    EXPECT_FALSE(file->IsPlaying());

    // Without sharing, the copy's sounds are new and must be loaded first.
    ASSERT_NE(file->GetSound(), File(0)->GetSound());
    EXPECT_FALSE(SoundOf(file).m_Open);
    EXPECT_EQ(SoundOf(file).m_DataOf, nullptr);
    copy->LoadSamples();
    EXPECT_TRUE(SoundOf(file).m_Open);
}

TEST_F(SoundTree, ASharingClonePlaysTheSourceData)
{
    auto copy = m_Root->Clone(true);
    auto sample = std::dynamic_pointer_cast<CSample>(copy->GetChild(0)->GetChild(0));
    ASSERT_NE(sample, nullptr);
    for (int i = 0; i < 2; ++i) {
        const auto& file = sample->GetFiles()[i];
        EXPECT_NE(file->GetSound(), File(i)->GetSound());
        EXPECT_EQ(SoundOf(file).m_DataOf, &SoundOf(File(i)));
    }
    copy->Play();
    Run(*copy, 0.1f);
    EXPECT_TRUE(SoundOf(sample->GetFiles()[0]).m_Playing);
    EXPECT_FALSE(SoundOf(File(0)).m_Playing) << "the source does not play";

    // A closed source shares nothing.
    m_Root->UnloadSamples();
    auto closed = m_Root->Clone(true);
    auto closedSample = std::dynamic_pointer_cast<CSample>(closed->GetChild(0)->GetChild(0));
    EXPECT_EQ(closedSample->GetFiles()[0]->GetSound(), nullptr);
}

} // namespace
} // namespace Kelvo
