// A cut-scene as a player meets it over the project's own frames: the
// switch from the kitchen fades out, the cut-scene's scenario plays and at
// its end switches back to the kitchen, and the player goes on into the
// hall, which fades in. Run straight and broken off at a drawn frame,
// inside a fade or the cut-scene as often as not, by the player quitting
// (the game saves as it closes) and continuing from the menu, or going to
// the main menu and back.
#include "tests/game/project/ProjectPlaySupport.h"
#include "tests/support/DrawnFramePlay.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

constexpr float kFadeSeconds = 0.5f;
constexpr float kMovieSeconds = 2.0f;
// A fade out and the next map's fade in.
constexpr int kFadeFrames = 70;

class CutScenePlayTest : public ProjectPlayTest<ProjectFlowTest>
{
protected:
    void SetUp() override
    {
        ProjectFlowTest::SetUp();
        m_Kitchen = Node<CProject_Hierarchy>("Kitchen", "CProject_Location", m_Main, "cutkitchen.meskmap");
        m_Hall = Node<CProject_Hierarchy>("Hall", "CProject_Location", m_Main, "cuthall.meskmap");
        m_Movie = Node<CProject_Hierarchy>("Movie", "CProject_CutScene", m_Main, "cutmovie.meskmap");
        // The HUD's scene goes into each location entered, and the save
        // resumes where it was.
        Node<CProject_HUD>("HUD", "CProject_HUD", m_Main, "cuthud.meskmap");
        WriteBuiltMap("cuthud.meskmap", [](CHierarchy& map, const std::shared_ptr<CHierarchyObject>& root) {
            ASSERT_TRUE(map.CreateObjectEx("HUDScene", "CHierarchyObject", root));
        });
        const SFlowFader fadeOut{1, 0, kFadeSeconds};
        WriteFlowMap("cutkitchen.meskmap", {{"ToMovie", m_Movie}, {"ToHall", m_Hall}}, {}, &fadeOut);
        const SFlowFader fadeIn{0, 0, kFadeSeconds};
        WriteFlowMap("cuthall.meskmap", {{"ToKitchen", m_Kitchen}}, {}, &fadeIn);
        // The cut-scene's scenario starts with its map and, at its end,
        // takes the switcher back to the kitchen.
        WriteBuiltMap("cutmovie.meskmap", [&](CHierarchy& map, const std::shared_ptr<CHierarchyObject>& root) {
            std::shared_ptr<CHierarchyObject> back = map.CreateObjectEx("ToKitchen", "CHierarchySwitcher", root);
            ASSERT_TRUE(back);
            Refer(back, "Target", m_Kitchen);
            back->FindProperty("NoFade", "")->SetBool(true);
            std::shared_ptr<CHierarchyObject> show = map.CreateObjectEx("Show", "CScenario", root);
            ASSERT_TRUE(show);
            show->FindProperty("Autostart", "")->SetBool(true);
            auto track = map.CreateObject("Time", CTrack::GetStaticTypeInfo(), show);
            auto end = std::dynamic_pointer_cast<CKeyFloat>(map.CreateObject("End", CKeyFloat::GetStaticTypeInfo(), track));
            ASSERT_TRUE(end);
            end->SetTimeOffset(kMovieSeconds);
            std::shared_ptr<CHierarchyObject> toKitchen = map.CreateObjectEx("OnEnd_ToKitchen", "CSwitchAction", show);
            ASSERT_TRUE(toKitchen);
            Refer(toKitchen, "Target", back);
        });
        WriteMenu(m_Kitchen);
    }

    std::string Probe() const
    {
        return CurrentName() + (m_Project->IsFadeOutRunning() ? ", fading out" : "");
    }

    std::vector<SPlayStep> Steps()
    {
        // Past the fade, the cut-scene and the switch back.
        const int movieFrames =
            kFadeFrames + static_cast<int>((kMovieSeconds + kFadeSeconds) / static_cast<float>(kPlayFrameSeconds));
        SPlayStep movie = Wait(movieFrames, "the fade into the cut-scene, which plays and ends in the kitchen");
        movie.act = [this] {
            ASSERT_EQ(CurrentName(), "Kitchen");
            Activate("ToMovie");
        };
        // A save leaves a switch between two locations that has not yet
        // been made, so a player who quits in the fade out comes back in
        // the kitchen and takes the door again. Twice the fades: once more
        // after a quit in the fade out.
        SPlayStep hall = Wait(2 * kFadeFrames, "the fade into the hall");
        hall.act = [this] {
            ASSERT_EQ(Probe(), "Kitchen");
            Activate("ToHall");
            m_TakenAgain = [this] {
                if (CurrentName() == "Kitchen")
                    Activate("ToHall");
            };
        };
        return {movie, hall};
    }

    std::shared_ptr<CProject_Hierarchy> m_Kitchen;
    std::shared_ptr<CProject_Hierarchy> m_Hall;
    std::shared_ptr<CProject_Hierarchy> m_Movie;
};

TEST_F(CutScenePlayTest, PlayedStraightTheCutSceneEndsInTheKitchenAndThePlayerGoesOnIntoTheHall)
{
    StartAfresh();
    CPlayHost host = Host();
    RunPlaySteps(host, Steps(), EPlayRun::Straight, 1, nullptr);
    EXPECT_EQ(Probe(), "Hall");
    auto fadeIn = std::dynamic_pointer_cast<CScenario>(Current("Fade"));
    ASSERT_TRUE(fadeIn);
    EXPECT_FALSE(fadeIn->IsPlaying());
    EXPECT_FLOAT_EQ(fadeIn->GetTime(), kFadeSeconds) << "the hall faded in";
}

TEST_F(CutScenePlayTest, QuitOrLeftForTheMenuAtADrawnFrameItEndsAsPlayedStraight)
{
    StartAfresh();
    CPlayHost host = Host();
    SDrawnFramePlay play = DrawnFramePlay(
        "a cut-scene between two locations", host, [this] { StartAfresh(); }, [this] { return Steps(); },
        [this] { return Probe(); });
    ExpectPlayBrokenAtDrawnFramesAsPlayedStraight(play);
}

} // namespace
} // namespace Kelvo::Test
