#include "game/objects/CommentVoice.h"
#include "game/objects/GameObjectServices.h"
#include "game/objects/GameObjectsInstall.h"
#include "logic/actions/CommentTargets.h"
#include "scenario/CutsceneServices.h"
#include "tests/game/objects/SoundObjectsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

using Names = std::vector<std::string>;
using Kelvo::Test::CFakeSoundCopy;

class CommentVoiceTest : public SoundObjectsFixture
{
protected:
    void SetUp() override
    {
        SoundObjectsFixture::SetUp();
        SetCommentSoundsEnabled(false);
        SetCommentSoundsEnabled(true);
        SetCommentSoundsAllowed(true);
    }
    std::shared_ptr<CFakeSoundCopy> Voice()
    {
        return std::dynamic_pointer_cast<CFakeSoundCopy>(GetCommentSound().lock());
    }
};

TEST_F(CommentVoiceTest, TheVoiceIsTheTextKeysScriptAndALinePlayingIsNotRestarted)
{
    PlayCommentSound("HELLO");
    ASSERT_TRUE(Voice());
    EXPECT_EQ(Voice()->m_Name, "HELLO.snd");
    PlayCommentSound("HELLO");
    EXPECT_EQ(m_Sounds->m_Calls, (Names{"play(HELLO.snd)"}));

    // Once the line has ended it plays again.
    Voice()->m_Playing = false;
    PlayCommentSound("HELLO");
    EXPECT_EQ(m_Sounds->m_Calls, (Names{"play(HELLO.snd)", "play(HELLO.snd)"}));
    EXPECT_TRUE(Voice()->IsPlaying());
}

TEST_F(CommentVoiceTest, ANewLineStopsTheOldOneButALineThatCannotStartLeavesItPlaying)
{
    PlayCommentSound("FIRST");
    std::shared_ptr<CFakeSoundCopy> first = Voice();
    PlayCommentSound("SECOND");
    EXPECT_TRUE(first->m_Stopped);
    EXPECT_EQ(Voice()->m_Name, "SECOND.snd");

    m_Sounds->m_Unknown = {"MISSING.snd"};
    std::shared_ptr<CFakeSoundCopy> second = Voice();
    PlayCommentSound("MISSING");
    PlayCommentSound("");
    EXPECT_EQ(Voice(), second);
    EXPECT_TRUE(second->IsPlaying());
    EXPECT_EQ(m_Sounds->m_Calls, (Names{"play(FIRST.snd)", "play(SECOND.snd)", "play(MISSING.snd)"}));

    // The key was remembered: the same key now counts as a new line.
    PlayCommentSound("SECOND");
    EXPECT_EQ(m_Sounds->m_Calls.size(), 4u);
}

TEST_F(CommentVoiceTest, WithoutASoundManagerNoVoiceStarts)
{
    MeskServices().m_SoundManager.reset();
    PlayCommentSound("HELLO");
    EXPECT_FALSE(Voice());
}

TEST_F(CommentVoiceTest, SwitchingVoicesOffStopsAndForgetsTheLineAndOnAgainDoesNotResumeIt)
{
    void (*const switches[])(bool) = {&SetCommentSoundsAllowed, &SetCommentSoundsEnabled};
    for (auto* setSwitch : switches) {
        PlayCommentSound("HELLO");
        std::shared_ptr<CFakeSoundCopy> line = Voice();
        ASSERT_TRUE(line);
        setSwitch(false);
        EXPECT_TRUE(line->m_Stopped);
        EXPECT_FALSE(Voice());
        PlayCommentSound("OTHER");
        EXPECT_FALSE(Voice()) << "nothing plays while switched off";
        setSwitch(true);
        EXPECT_FALSE(Voice());
        m_Sounds->m_Calls.clear();
        line->m_Stopped = false;
    }
}

TEST_F(CommentVoiceTest, StoppingEndsTheLineForcedOrNot)
{
    PlayCommentSound("HELLO");
    StopCommentSound(false);
    EXPECT_TRUE(Voice()->m_Stopped);
    EXPECT_FALSE(Voice()->m_Fading);
    Voice()->m_Playing = false;
    PlayCommentSound("HELLO");
    StopCommentSound(true);
    EXPECT_TRUE(Voice()->m_Fading);
    EXPECT_FALSE(Voice()->m_Stopped);
}

TEST_F(CommentVoiceTest, TheInstalledServicesReachTheVoice)
{
    InstallGameObjects();
    ASSERT_TRUE(GetCommentVoices());
    ASSERT_TRUE(GetCommentObjects());
    ASSERT_TRUE(GetCommentHider());

    GetCommentObjects()->PlayCommentSound("HELLO");
    EXPECT_EQ(GetCommentObjects()->GetCommentSound().lock(), Voice());
    GetCommentVoices()->StopCurrentCommentSound();
    EXPECT_TRUE(Voice()->m_Stopped);

    Voice()->m_Playing = false;
    PlayCommentSound("HELLO");
    // A map that is left ends the line.
    m_Map->Activate();
    m_Map->Deactivate();
    EXPECT_TRUE(Voice()->m_Fading);

    GetCommentVoices()->SetCommentSoundsEnabled(false);
    EXPECT_FALSE(Voice());
}

} // namespace
} // namespace Kelvo::test
