// A scene scroller as a player meets it: its map loaded as the game loads
// it, the player dragging the wide scene left and right, letting go and
// watching it glide back to where the first drag began, through the input
// queue over real frames; run straight, saved and loaded on every step,
// left and entered again on every step, and broken off at a drawn frame.
#include "game/chat/scroller/SceneScroller.h"
#include "scenario/BaseScene2D.h"
#include "tests/game/chat/MapPlay.h"
#include "tests/game/map/GameMapTestSupport.h"
#include "tests/support/DrawnFramePlay.h"
#include "tests/support/MapForms.h"
#include "tests/support/PlayScript.h"
#include "widgets/input/WidgetInputFactories.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

using Kelvo::Test::EPlayRun;
using Kelvo::Test::SPlayStep;
using Kelvo::Test::SPlayTrace;

// Frames after a drag is let go: the glide back is over within two seconds.
constexpr int kGlideFrames = 150;

class SceneScrollerPlayThroughTest : public GameMapFixture, public ::testing::WithParamInterface<EPlayRun>
{
protected:
    static void SetUpTestSuite() { InstallWidgetInputFactories(); }
    void SetUp() override
    {
        GameMapFixture::SetUp();
        m_Play.m_Map = m_Map;
        ASSERT_TRUE(m_Play.Install());
        // A scene of 1024 x 768 and a scroller twice as wide under it, shown
        // from 200 in.
        auto scene = Make<CBaseScene2D>("Scene", "CNonWideScene2D");
        auto scroller = Make<CSceneScroller>("Scroller", "CSceneScroller", scene);
        ASSERT_TRUE(scene && scroller);
        Set(scroller, "Width", "2048");
        Set(scroller, "Height", "768");
        scroller->SetGlobalPosition({-200.0f, 0.0f});
        m_Authored = Kelvo::Test::WriteMapForm(*m_Map, Kelvo::Test::EMapForm::Compiled);
    }
    void TearDown() override
    {
        m_Play.Uninstall();
        m_Map = m_Play.m_Map;
        m_Map->Deactivate();
        GameMapFixture::TearDown();
    }

    void Enter(const std::vector<uint8_t>& bytes)
    {
        ASSERT_FALSE(bytes.empty());
        m_Play.m_Map->Clear();
        m_Map = Kelvo::Test::ReadMapForm(bytes, Kelvo::Test::EMapForm::Compiled);
        m_Play.m_Map = m_Map;
        m_Map->Activate();
        m_Play.Frame();
    }
    void SaveAndLoad()
    {
        const std::vector<uint8_t> saved = m_Play.LeaveAndWrite();
        ASSERT_TRUE(m_Play.Install());
        Enter(saved);
    }

    std::shared_ptr<CSceneScroller> Scroller() const
    {
        return std::dynamic_pointer_cast<CSceneScroller>(m_Map->FindObjectByPath("Scene.Scroller"));
    }
    std::string Seen() const
    {
        auto scroller = Scroller();
        if (!scroller)
            return "no scroller";
        const vec2 at = scroller->GetGlobalPosition();
        return "at " + std::to_string(at.x) + ", " + std::to_string(at.y);
    }
    // A drag of the pointer by the offset: while the button is held the
    // scene follows it as far as it may go; then it is let go.
    SPlayStep Drag(const std::string& what, float by, float reached)
    {
        return {what, [this, by, reached] {
                    const std::vector<vec2> line =
                        CQueuedPointer::Line({500.0f, 300.0f}, {500.0f + by, 320.0f}, 10);
                    CQueuedPointer& pointer = m_Play.Pointer();
                    pointer.Move(line.front());
                    pointer.Down(line.front());
                    for (const vec2& at : line)
                        pointer.Move(at);
                    auto scroller = Scroller();
                    ASSERT_TRUE(scroller);
                    EXPECT_NEAR(scroller->GetGlobalPosition().x, reached, 40.0f) << "as far as the pointer went";
                    pointer.Up(line.back());
                }};
    }
    SPlayStep GlideBack()
    {
        return {"the scene glides back", [this] {
                    m_Play.Play(kGlideFrames * CMapPlay::kFrameSeconds);
                    EXPECT_EQ(Seen(), "at -200.000000, 0.000000") << "where the first drag began";
                }};
    }
    std::vector<SPlayStep> Steps()
    {
        return {Drag("drag the scene left", -300.0f, -500.0f), GlideBack(),
                Drag("drag the scene right, past its edge", 400.0f, 0.0f), GlideBack()};
    }
    Kelvo::Test::CPlayHost Host()
    {
        return m_Play.Host([this] { SaveAndLoad(); });
    }
    SPlayTrace Run(EPlayRun run)
    {
        SCOPED_TRACE(Kelvo::Test::PlayRunName(run));
        Enter(m_Authored);
        if (HasFatalFailure())
            return {};
        Kelvo::Test::CPlayHost host = Host();
        SPlayTrace trace;
        Kelvo::Test::RunPlaySteps(host, Steps(), run, 1, &trace);
        EXPECT_EQ(Seen(), "at -200.000000, 0.000000");
        trace.Add("at the end", Kelvo::Test::TakeWholeState(*m_Map));
        return trace;
    }

    CMapPlay m_Play;
    std::vector<uint8_t> m_Authored;
};

TEST_P(SceneScrollerPlayThroughTest, EndsAsTheStraightPlayDoes)
{
    Kelvo::Test::ExpectSameTraceAsStraight(GetParam(), [this](EPlayRun run) { return Run(run); });
}

// Saved a few frames into the glide back, the game loads with the scene
// where the glide ends: the glide is not saved, so it ends before the save.
TEST_F(SceneScrollerPlayThroughTest, SavedWhileItGlidesBackItLoadsWhereTheGlideEnds)
{
    Enter(m_Authored);
    std::vector<SPlayStep> steps = Steps();
    steps.front().act();
    m_Play.Play(5 * CMapPlay::kFrameSeconds);
    ASSERT_TRUE(Scroller()->IsCentring());
    ASSERT_NE(Seen(), "at -200.000000, 0.000000") << "still gliding";
    SaveAndLoad();
    EXPECT_EQ(Seen(), "at -200.000000, 0.000000");
    m_Play.Play(kGlideFrames * CMapPlay::kFrameSeconds);
    EXPECT_EQ(Seen(), "at -200.000000, 0.000000");
}

class SceneScrollerDrawnFrameTest : public SceneScrollerPlayThroughTest
{
};

TEST_F(SceneScrollerDrawnFrameTest, BrokenOffAtADrawnFrameItEndsAsPlayedStraight)
{
    Kelvo::Test::CPlayHost host = Host();
    Kelvo::Test::SDrawnFramePlay play = Kelvo::Test::DrawnFramePlay(
        "the scene scroller", host, [this] { Enter(m_Authored); }, [this] { return Steps(); },
        [this] { return Seen(); });
    Kelvo::Test::ExpectPlayBrokenAtDrawnFramesAsPlayedStraight(play);
}

INSTANTIATE_TEST_SUITE_P(Runs, SceneScrollerPlayThroughTest,
                         ::testing::Values(EPlayRun::Straight, EPlayRun::Saved, EPlayRun::Reentered),
                         Kelvo::Test::SPlayRunTestName());

} // namespace
} // namespace Kelvo::test
