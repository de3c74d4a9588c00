#include "core/reflection/EventCallInfo.h"
#include "game/map/Subtitle.h"
#include "tests/game/map/GameMapTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

using Played = std::vector<std::string>;

class SubtitleTest : public GameMapFixture
{
protected:
    void SetUp() override
    {
        GameMapFixture::SetUp();
        m_Subtitle = Make<CSubtitle>("Line", "CSubtitle");
        m_Subtitle->Hide();
    }
    std::shared_ptr<CSubtitle> m_Subtitle;
};

TEST_F(SubtitleTest, ShowingDirectlyPlaysTheVoiceNamedByTheTextEachTime)
{
    Set(m_Subtitle, "Caption", "INTRO_LINE_1");
    m_Subtitle->ShowDirect();
    EXPECT_TRUE(m_Subtitle->IsVisibleInTree());
    m_Subtitle->ShowDirect();
    EXPECT_EQ(m_Sounds->m_Played, (Played{"INTRO_LINE_1.snd", "INTRO_LINE_1.snd"}));
}

TEST_F(SubtitleTest, AnEmptyTextShowsAndPlaysNothing)
{
    m_Subtitle->ShowDirect();
    EXPECT_TRUE(m_Subtitle->IsVisibleInTree());
    EXPECT_TRUE(m_Sounds->m_Played.empty());
}

TEST_F(SubtitleTest, TheScriptedShowWithACallRecordShowsWithoutTheVoice)
{
    Set(m_Subtitle, "Caption", "INTRO_LINE_1");
    m_Subtitle->Show(SEventCallInfo{});
    EXPECT_TRUE(m_Subtitle->IsVisibleInTree());
    EXPECT_TRUE(m_Sounds->m_Played.empty());
}

TEST_F(SubtitleTest, WithoutASoundManagerItStillShows)
{
    MeskServices().m_SoundManager.reset();
    Set(m_Subtitle, "Caption", "INTRO_LINE_1");
    m_Subtitle->ShowDirect();
    EXPECT_TRUE(m_Subtitle->IsVisibleInTree());
}

} // namespace
} // namespace Kelvo::test
