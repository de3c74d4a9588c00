// A cut-scene as a player meets it over the project's own frames: the
// switch from the kitchen fades out, the cut-scene's scenario plays and at
// its end switches back to the kitchen, and the player goes on into the
// hall. Run straight and broken off at a drawn frame, inside the fade or the
// cut-scene as often as not, by the player quitting (the game saves as it
// closes) and coming back to continue.
#include "tests/game/project/ProjectFlowTestSupport.h"
#include "tests/support/DrawnFramePlay.h"
#include "tests/support/FrameBreaks.h"
#include "tests/support/PlayScript.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Kelvo::Test {
namespace {

constexpr double kFrameSeconds = 0.02;
constexpr float kFadeSeconds = 0.5f;
constexpr float kMovieSeconds = 2.0f;
constexpr int kFadeFrames = 40;

class CutScenePlayTest : public ProjectFlowTest
{
protected:
    void SetUp() override
    {
        ProjectFlowTest::SetUp();
        m_Kitchen = Node<CProject_Hierarchy>("Kitchen", "CProject_Location", m_Main, "cutkitchen.meskmap");
        m_Hall = Node<CProject_Hierarchy>("Hall", "CProject_Location", m_Main, "cuthall.meskmap");
        m_Movie = Node<CProject_Hierarchy>("Movie", "CProject_CutScene", m_Main, "cutmovie.meskmap");
        const SFlowFader fadeOut{1, 0, kFadeSeconds};
        WriteFlowMap("cutkitchen.meskmap", {{"ToMovie", m_Movie}, {"ToHall", m_Hall}}, {}, &fadeOut);
        WriteFlowMap("cuthall.meskmap", {{"ToKitchen", m_Kitchen}});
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
        Player();
        SetStart(m_Kitchen);
    }

    void PlayFrame()
    {
        Frame(kFrameSeconds);
        m_Frames.Played();
    }
    // The player quits, which saves the game, and starts the program again
    // to continue.
    void QuitAndContinue()
    {
        m_Project->Shutdown(false);
        m_Main->Unload();
        Start();
    }
    // A new game: the program started with no save.
    void StartAfresh()
    {
        m_Project->Shutdown(false);
        m_Main->Unload();
        for (const char* name : {"Save_01", "Save_01_bak"})
            std::filesystem::remove(SaveFile(name));
        Start();
        ASSERT_EQ(CurrentName(), "Kitchen");
    }
    CHierarchy& PlayMap()
    {
        auto map = std::dynamic_pointer_cast<CHierarchy>(m_Project->GetCurrentHierarchy());
        return map ? *map : *m_Empty;
    }
    std::string Probe() const
    {
        return CurrentName() + (m_Project->IsFadeOutRunning() ? ", fading out" : "");
    }

    std::vector<SPlayStep> Steps()
    {
        // Past the fade, the cut-scene and the switch back.
        const int movieFrames =
            kFadeFrames + static_cast<int>((kMovieSeconds + kFadeSeconds) / static_cast<float>(kFrameSeconds));
        SPlayStep movie = Wait(movieFrames, "the fade into the cut-scene, which plays and ends in the kitchen");
        movie.act = [this] {
            ASSERT_EQ(CurrentName(), "Kitchen");
            Activate("ToMovie");
        };
        SPlayStep hall = Wait(kFadeFrames, "the fade into the hall");
        hall.act = [this] {
            ASSERT_EQ(Probe(), "Kitchen");
            Activate("ToHall");
        };
        return {movie, hall};
    }
    CPlayHost Host()
    {
        CPlayHost host([this] { PlayFrame(); }, [this] { QuitAndContinue(); },
                       [this]() -> CHierarchy& { return PlayMap(); });
        host.CountFrames(m_Frames);
        return host;
    }

    std::shared_ptr<CProject_Hierarchy> m_Kitchen;
    std::shared_ptr<CProject_Hierarchy> m_Hall;
    std::shared_ptr<CProject_Hierarchy> m_Movie;
    CPlayedFrames m_Frames;
    std::shared_ptr<CHierarchy> m_Empty = CHierarchy::Create(false);
};

TEST_F(CutScenePlayTest, PlayedStraightTheCutSceneEndsInTheKitchenAndThePlayerGoesOnIntoTheHall)
{
    Start();
    CPlayHost host = Host();
    RunPlaySteps(host, Steps(), EPlayRun::Straight, 1, nullptr);
    EXPECT_EQ(Probe(), "Hall");
}

TEST_F(CutScenePlayTest, QuitAndContinuedAtADrawnFrameItEndsAsPlayedStraight)
{
    Start();
    CPlayHost host = Host();
    SDrawnFramePlay play = DrawnFramePlay(
        "a cut-scene between two locations", host, [this] { StartAfresh(); }, [this] { return Steps(); },
        [this] { return Probe(); });
    ExpectPlayBrokenAtDrawnFramesAsPlayedStraight(play);
}

} // namespace
} // namespace Kelvo::Test
