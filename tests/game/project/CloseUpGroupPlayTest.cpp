// A close-up of a close-up group as a player meets it over the project's own
// frames: the desk's close-up lives in a further map file the kitchen lists,
// which comes into the kitchen's map with it; the HUD's close-up scene
// opens it from the kitchen's switcher and closes it, the player goes into
// the hall and back and opens it again. Run straight and broken off at a
// drawn frame, in the opening or closing as often as not, by the player
// quitting (the game saves as it closes) and continuing from the menu, or
// going to the main menu and back.
#include "game/zoom/ZoomContent.h"
#include "game/zoom/ZoomScene.h"
#include "game/zoom/ZoomSwitcher.h"
#include "tests/game/project/ProjectPlaySupport.h"
#include "tests/game/project/ZoomGroupTestSupport.h"
#include "tests/support/DrawnFramePlay.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

constexpr float kSceneSeconds = 0.3f;
// Past the scene's opening or closing.
constexpr int kSceneFrames = 30;
// Past a switch between rooms, which has no fade.
constexpr int kSwitchFrames = 5;

class CloseUpGroupPlayTest : public ProjectPlayTest<ZoomGroupFlowTest>
{
protected:
    void SetUp() override
    {
        ZoomGroupFlowTest::SetUp();
        WriteObjects("gdesk.meskmap", {{"Desk", "CZoomContent"}, {"Note", "CWidget", "Desk"}});
        m_Kitchen = Node<CProject_Hierarchy>("Kitchen", "CProject_Location", m_Main, "gkitchen.meskmap");
        m_Hall = Node<CProject_Hierarchy>("Hall", "CProject_Location", m_Main, "ghall.meskmap");
        Node<CProject_HUD>("HUD", "CProject_HUD", m_Main, "zhud.meskmap");
        WriteBuiltMap("gkitchen.meskmap", [&](CHierarchy& map, const std::shared_ptr<CHierarchyObject>& root) {
            std::shared_ptr<CHierarchyObject> shelf = map.CreateObjectEx("Shelf", "CWidget", root);
            ASSERT_TRUE(shelf);
            m_Ids["Shelf"] = shelf->GetGUID();
            std::shared_ptr<CHierarchyObject> opener = map.CreateObjectEx("DeskSwitch", "CZoomSwitcher", root);
            ASSERT_TRUE(opener);
            opener->FindProperty("Target", "")->SetId(m_Ids["Desk"]);
            std::shared_ptr<CHierarchyObject> door = map.CreateObjectEx("ToHall", "CHierarchySwitcher", root);
            ASSERT_TRUE(door);
            Refer(door, "Target", m_Hall);
            door->FindProperty("NoFade", "")->SetBool(true);
        });
        WriteFlowMap("ghall.meskmap", {{"ToKitchen", m_Kitchen, true}});
        CloseUp("Desk", m_Kitchen, "gdesk.meskmap");
        Aim(m_Kitchen, "Zoom Root", m_Ids["Shelf"]);
        // The scene's layer opens and closes in a scenario of its own.
        WriteHudScene(
            [&](const SHudMaker& make, const std::shared_ptr<CHierarchyObject>& scene) {
                auto layer = make("ZoomLayer", "CWidget", scene);
                auto contents = make("Contents", "CWidget", layer);
                auto prevLayer = make("PrevLayer", "CWidget", scene);
                auto previous = make("Previous", "CWidget", prevLayer);
                ASSERT_TRUE(layer && contents && prevLayer && previous);
                layer->FindProperty("Visible", "")->SetBool(false);
                prevLayer->FindProperty("Visible", "")->SetBool(false);
                scene->FindProperty("Content Node", "")->SetId(contents->GetGUID());
                scene->FindProperty("Prev Content Node", "")->SetId(previous->GetGUID());
            },
            {{"OnShowFirst", "AfterShow"}, {"OnHideLast", "AfterHide"}}, kSceneSeconds);
        WriteMenu(m_Kitchen);
    }

    std::shared_ptr<CZoomScene> Scene() const
    {
        return std::dynamic_pointer_cast<CZoomScene>(Current("HUDScene.Scene"));
    }
    // The room, the close-up shown and whether the scene is on its way.
    std::string Probe() const
    {
        std::string probe = CurrentName();
        if (std::shared_ptr<CZoomScene> scene = Scene()) {
            if (std::shared_ptr<CZoomContent> shown = scene->GetShownContent())
                probe += ", showing " + shown->GetName();
            if (scene->IsInTransition())
                probe += ", on its way";
        } else {
            probe += ", no close-up scene";
        }
        return probe;
    }

    void OpenTheDesk()
    {
        auto opener = std::dynamic_pointer_cast<CZoomSwitcher>(Current("DeskSwitch"));
        ASSERT_TRUE(opener);
        opener->OpenZoomContent();
    }
    // A switch to the main menu closes every close-up, so a player back
    // from it opens the desk again and waits until it is open. Twice the
    // opening: once more after a trip to the menu in the middle of it.
    SPlayStep Open(const std::string& what)
    {
        SPlayStep open = Wait(2 * kSceneFrames, what);
        open.act = [this] {
            ASSERT_EQ(Probe(), "Kitchen");
            OpenTheDesk();
            m_TakenAgain = [this] {
                if (Probe() != "Kitchen")
                    return;
                OpenTheDesk();
                for (int frame = 0; frame < kSceneFrames && Scene() && Scene()->IsInTransition(); ++frame)
                    Frame(kPlayFrameSeconds);
            };
        };
        return open;
    }
    std::vector<SPlayStep> Steps()
    {
        SPlayStep close = Wait(kSceneFrames, "close the desk");
        close.act = [this] {
            ASSERT_EQ(Probe(), "Kitchen, showing Desk");
            ASSERT_TRUE(Scene());
            Scene()->Hide();
            m_TakenAgain = {};
        };
        SPlayStep hall = Wait(kSwitchFrames, "into the hall");
        hall.act = [this] { Activate("ToHall"); };
        SPlayStep back = Wait(kSwitchFrames, "back into the kitchen");
        back.act = [this] {
            ASSERT_EQ(Probe(), "Hall");
            Activate("ToKitchen");
        };
        return {Open("open the desk"), close, hall, back, Open("open the desk again")};
    }

    std::shared_ptr<CProject_Hierarchy> m_Kitchen;
    std::shared_ptr<CProject_Hierarchy> m_Hall;
};

TEST_F(CloseUpGroupPlayTest, PlayedStraightTheGroupsCloseUpOpensClosesAndOpensAgainAfterTheHall)
{
    StartAfresh();
    CPlayHost host = Host();
    RunPlaySteps(host, Steps(), EPlayRun::Straight, 1, nullptr);
    EXPECT_EQ(Probe(), "Kitchen, showing Desk");
    std::shared_ptr<CZoomContent> desk = Scene()->GetShownContent();
    ASSERT_TRUE(desk);
    EXPECT_EQ(desk->GetHierarchy(), m_Project->GetCurrentHierarchy()) << "the group's desk is in the kitchen's map";
    EXPECT_TRUE(desk->FindChild("Note"));
}

TEST_F(CloseUpGroupPlayTest, QuitOrLeftForTheMenuAtADrawnFrameItEndsAsPlayedStraight)
{
    StartAfresh();
    CPlayHost host = Host();
    SDrawnFramePlay play = DrawnFramePlay(
        "a close-up of a group", host, [this] { StartAfresh(); }, [this] { return Steps(); },
        [this] { return Probe(); });
    ExpectPlayBrokenAtDrawnFramesAsPlayedStraight(play);
}

} // namespace
} // namespace Kelvo::Test
