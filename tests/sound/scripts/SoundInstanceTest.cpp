#include "sound/scripts/Sample.h"
#include "sound/scripts/SoundInstance.h"
#include "tests/sound/scripts/ScriptRig.h"

namespace Kelvo {
namespace {

using Test::ScriptRig;

class SoundInstance : public ScriptRig
{
protected:
    void SetUp() override
    {
        ScriptRig::SetUp();
        m_Root->AddChild(m_Sample);
        m_Sample->AddFile(MakeFile("a.ogg"));
    }
    CSampleFile& File() const { return *m_Sample->GetFiles()[0]; }

    std::shared_ptr<CSoundInstance> m_Root = std::make_shared<CSoundInstance>();
    std::shared_ptr<CSample> m_Sample = std::make_shared<CSample>();
};

TEST_F(SoundInstance, TheManagersVolumesReachTheFiles)
{
    m_Root->SetBaseVolume(0.5f);
    m_Root->SetMixVolume(0.7f);
    EXPECT_FLOAT_EQ(File().GetVolumeScale(), 0.5f);
    EXPECT_FLOAT_EQ(File().GetMixVolume(), 0.7f);
    m_Root->SetAmbientVolume(0.2f);
    EXPECT_FLOAT_EQ(File().GetMixVolume(), 0.7f) << "not an ambient script";
    EXPECT_FLOAT_EQ(m_Root->GetAmbientVolume(), 1.0f);
}

TEST_F(SoundInstance, ManualPauseWinsOverTheApplicationPause)
{
    m_Root->Play();
    Run(*m_Root, 0.1f);
    ASSERT_TRUE(SoundOf(File()).m_Playing);
    m_Root->SetManualPause(true);
    m_Root->SetPaused(true);
    m_Root->SetPaused(false);
    EXPECT_TRUE(SoundOf(File()).m_Paused);
    const float position = SoundOf(File()).m_Position;
    Run(*m_Root, 0.5f, 4);
    EXPECT_TRUE(m_Root->IsPlaying());
    EXPECT_FLOAT_EQ(SoundOf(File()).m_Position, position) << "paused sounds do not move";
    m_Root->SetPaused(true);
    m_Root->SetManualPause(false);
    EXPECT_FALSE(SoundOf(File()).m_Paused) << "clearing it resumes even while the application is inactive";
}

TEST_F(SoundInstance, ALoopedRootStartsAgainWhenItsPassEnds)
{
    m_Root->SetLooped(true);
    SoundOf(File()).m_Length = 0.3f;
    m_Root->Play();
    Run(*m_Root, 0.2f, 4);
    EXPECT_TRUE(m_Root->IsPlaying());
    EXPECT_GE(SoundOf(File()).m_Starts, 2);
}

TEST_F(SoundInstance, CopiesShareTheCounterAndTheRootState)
{
    m_Root->SetName("door.snd");
    m_Root->SetVoiceOver(true);
    m_Root->SetMixVolume(0.4f);
    EXPECT_EQ(m_Root->GetCopyCount(), 1);
    auto first = std::dynamic_pointer_cast<CSoundInstance>(m_Root->Clone(false));
    auto second = std::dynamic_pointer_cast<CSoundInstance>(m_Root->Clone(true));
    ASSERT_TRUE(first && second);
    auto third = std::dynamic_pointer_cast<CSoundInstance>(first->Clone(false));
    ASSERT_TRUE(third);
    for (const auto& root : {m_Root, first, second, third})
        EXPECT_EQ(root->GetCopyCount(), 4);
    EXPECT_EQ(third->GetName(), "door.snd");
    EXPECT_TRUE(third->IsVoiceOver());
    EXPECT_FLOAT_EQ(third->GetMixVolume(), 0.4f);
    EXPECT_EQ(third->GetChildCount(), 1);
    second.reset();
    EXPECT_EQ(m_Root->GetCopyCount(), 3);
}

TEST_F(SoundInstance, PlayWritesTheRootLine)
{
    m_Root->SetName("100%.snd");
    m_Root->SetSerial(3);
    m_Root->Play();
    const std::vector<std::string> lines = LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "W:[3,0]  CSoundInstance::Play() file = '100%.snd'");
    EXPECT_EQ(lines[1], "I:[3,0]  CSoundInstance::Play()");
}

} // namespace
} // namespace Kelvo
