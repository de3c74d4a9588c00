// The zoom scene around a switch: which scene serves a node, what a switch
// asks of it when the player leaves and enters, the close-up groups that
// come along into the location entered, and the strategy guide's close-ups.
#include "tests/game/project/ZoomGroupTestSupport.h"

#include "game/project/CutSceneNodes.h"
#include "game/zoom/ZoomContent.h"
#include "scenario/Scenario.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

class ProjectZoomScenes : public ZoomGroupFlowTest
{
protected:
    void SetUp() override
    {
        ZoomGroupFlowTest::SetUp();
        WriteObjects("zdrawer.meskmap", {{"Drawer", "CZoomContent"}});
        WriteObjects("zkitchen.meskmap", {{"Shelf"}, {"KitchenScene", "CZoomSceneRecorder"},
                                          {"CommonScene", "CZoomSceneRecorder"}});
        WriteObjects("zhall.meskmap", {{"Cupboard"}, {"HallScene", "CZoomSceneRecorder"}});
        WriteObjects("zmovie.meskmap", {{"Reel"}});
        WriteObjects("zhud.meskmap", {{"TopScene2D"}, {"HUDScene"}, {"Scene", "CZoomSceneRecorder", "HUDScene"}});
        m_Kitchen = Node<CProject_Hierarchy>("Kitchen", "CProject_Location", m_Main, "zkitchen.meskmap");
        m_Hall = Node<CProject_Hierarchy>("Hall", "CProject_Location", m_Main, "zhall.meskmap");
        m_Movie = Node<CProject_Hierarchy>("Movie", "CProject_CutScene", m_Main, "zmovie.meskmap");
        Node<CProject_HUD>("HUD", "CProject_HUD", m_Main, "zhud.meskmap");
        Aim(m_Kitchen, "Zoom Root", m_Ids["Shelf"]);
        Aim(m_Hall, "Zoom Root", m_Ids["Cupboard"]);
        SetStart(m_Kitchen);
    }
    void Jump(const std::shared_ptr<CProject_Hierarchy>& node)
    {
        m_Project->SetPendingTarget(node);
        Frame();
        ASSERT_EQ(CurrentName(), node->GetName());
    }
    std::shared_ptr<CZoomSceneRecorder> Recorder(const std::string& path) const
    {
        return std::dynamic_pointer_cast<CZoomSceneRecorder>(Current(path));
    }

    // The HUD's close-up scene with a pop-up "Letter" below its pop-up node, and
    // scenarios that end the scene's opening and closing after 0.1 s; the letter
    // notes its "OnHiding" to "Ear". "Force One Scene" is set as the editor sets it.
    void WriteHudWithLetter(bool forceOneScene)
    {
        std::shared_ptr<CHierarchyObject> letter;
        std::shared_ptr<CHierarchyObject> ear;
        WriteHudScene(
            [&](const SHudMaker& make, const std::shared_ptr<CHierarchyObject>& scene) {
                auto layer = make("PopUpLayer", "CWidget", scene);
                auto node = make("PopUps", "CWidget", layer);
                letter = make("Letter", "CPopUpContent", node);
                ear = make("Ear", "CLoadListener", scene->GetParent());
                ASSERT_TRUE(node && letter && ear);
                scene->FindProperty("PopUp Node", "")->SetId(node->GetGUID());
                layer->FindProperty("Visible", "")->SetBool(false);
                letter->FindProperty("Visible", "")->SetBool(false);
                if (forceOneScene) {
                    std::shared_ptr<IProperty> force = letter->FindProperty("Force One Scene", "Dynamic");
                    ASSERT_TRUE(force) << "a pop-up has its \"Force One Scene\"";
                    force->SetBool(true);
                }
                ASSERT_TRUE(letter->ConnectTrigger("OnHiding", ear, "Heard"));
            },
            {{"OnShowPopUp", "AfterShow"}, {"OnHidePopUp", "AfterHide"}});
    }

    std::shared_ptr<CProject_Hierarchy> m_Kitchen;
    std::shared_ptr<CProject_Hierarchy> m_Hall;
    std::shared_ptr<CProject_Hierarchy> m_Movie;
};

using Calls = std::vector<std::string>;

TEST_F(ProjectZoomScenes, TheNodesOwnSceneComesFirstThenTheCommonOneThenTheFirstBelowTheHUDScene)
{
    Start();
    ASSERT_EQ(CurrentName(), "Kitchen");
    std::shared_ptr<CHierarchyObject> hudScene = Current("HUDScene.Scene");
    ASSERT_TRUE(hudScene);
    EXPECT_EQ(m_Project->GetZoomSceneFor(m_Kitchen), hudScene);
    EXPECT_EQ(m_Project->GetZoomSceneFor(nullptr), nullptr) << "without a node only the common scene counts";

    Aim(m_Project, "Common ZoomScene", m_Ids["CommonScene"]);
    EXPECT_EQ(m_Project->GetZoomSceneFor(m_Kitchen), Current("CommonScene"));
    EXPECT_EQ(m_Project->GetZoomSceneFor(nullptr), Current("CommonScene"));

    Aim(m_Kitchen, "Custom ZoomScene", m_Ids["KitchenScene"]);
    EXPECT_EQ(m_Project->GetZoomSceneFor(m_Kitchen), Current("KitchenScene"));
    EXPECT_EQ(m_Project->GetZoomSceneFor(m_Hall), Current("CommonScene"));

    // References that no longer resolve fall through.
    std::shared_ptr<IHierarchy> map = m_Project->GetCurrentHierarchy();
    map->RemoveObject(Current("KitchenScene"));
    EXPECT_EQ(m_Project->GetZoomSceneFor(m_Kitchen), Current("CommonScene"));
    map->RemoveObject(Current("CommonScene"));
    EXPECT_EQ(m_Project->GetZoomSceneFor(m_Kitchen), hudScene);
}

TEST_F(ProjectZoomScenes, LeavingHidesTheSceneAndEnteringHandsBackOrShowsItByWasVisible)
{
    Start();
    std::shared_ptr<CZoomSceneRecorder> scene = Recorder("HUDScene.Scene");
    ASSERT_TRUE(scene);
    scene->Take();
    scene->FindProperty("Visible", "")->SetBool(true);

    // Closed in the frame that takes the request and again by the switch;
    // hidden with its contents handed back; the hall's entry restores it.
    Jump(m_Hall);
    EXPECT_EQ(scene->Take(), (Calls{"close", "close", "detach", "detach", "attach"}));
    EXPECT_FALSE(IsShownFlag(scene));

    scene->FindProperty("Was Visible", "")->SetBool(true);
    Jump(m_Kitchen);
    EXPECT_EQ(scene->Take(), (Calls{"close", "close", "detach", "attach"}));
    EXPECT_TRUE(IsShownFlag(scene));

    // A cut-scene keeps the contents where they are and takes no HUD.
    Jump(m_Movie);
    EXPECT_EQ(scene->Take(), (Calls{"close", "close"}));
    EXPECT_FALSE(IsShownFlag(scene));
}

TEST_F(ProjectZoomScenes, ASaveThatPlaysOutASwitchHidesTheSceneAndHandsBackOnlyForALocation)
{
    struct SCase
    {
        std::shared_ptr<CProject_Hierarchy> target;
        bool actionActivated;
        Calls calls;
    };
    Player();
    for (const SCase& c : {SCase{m_Hall, true, {"detach", "detach", "attach"}}, SCase{m_Movie, false, {}}}) {
        Start();
        ASSERT_EQ(CurrentName(), "Kitchen");
        std::shared_ptr<IHierarchy> map = m_Project->GetCurrentHierarchy();
        auto switcher = std::dynamic_pointer_cast<CHierarchySwitcher>(
            map->CreateObjectEx("Due", "CHierarchySwitcher", map->GetRoot()));
        ASSERT_TRUE(switcher);
        switcher->FindProperty("Target", "")->SetString(GuidToString(c.target->GetGUID()));
        m_Project->CollectSwitchers(map);
        std::shared_ptr<CZoomSceneRecorder> scene = Recorder("HUDScene.Scene");
        ASSERT_TRUE(scene);
        scene->FindProperty("Visible", "")->SetBool(true);
        scene->Take();
        Activate("Due");
        if (c.actionActivated)
            switcher->MarkActiveSwitch();
        m_Project->SaveGame(false, false);
        EXPECT_EQ(CurrentName(), c.target->GetName());
        EXPECT_EQ(scene->Take(), c.calls) << c.target->GetName();
        EXPECT_FALSE(IsShownFlag(scene)) << c.target->GetName();
        m_Project->Shutdown(false);
        m_Main->Unload();
    }
}

TEST_F(ProjectZoomScenes, ATargetWithAZoomSceneOfItsOwnClosesOnlyPopUpsAndKeepsTheContents)
{
    Aim(m_Hall, "Custom ZoomScene", m_Ids["HallScene"]);
    Start();
    std::shared_ptr<CZoomSceneRecorder> hud = Recorder("HUDScene.Scene");
    ASSERT_TRUE(hud);
    hud->Take();
    Jump(m_Hall);
    EXPECT_EQ(hud->Take(), (Calls{"close pop-ups", "close pop-ups"}));
    std::shared_ptr<CZoomSceneRecorder> own = Recorder("HallScene");
    ASSERT_TRUE(own);
    EXPECT_EQ(own->Take(), (Calls{"detach", "attach"}));
}

TEST_F(ProjectZoomScenes, EnteringALocationBringsTheCloseUpGroupsItListsIntoItsMap)
{
    CloseUp("Drawer", m_Kitchen, "zdrawer.meskmap");
    CloseUp("Drawer", m_Hall, "zdrawer.meskmap");
    Start();
    std::shared_ptr<CHierarchyObject> group = m_Main->FindZoomGroup("zdrawer.meskmap");
    ASSERT_TRUE(group);
    for (const auto& node : {m_Hall, m_Kitchen, m_Hall}) {
        Jump(node);
        EXPECT_EQ(group->GetHierarchy(), m_Project->GetCurrentHierarchy()) << node->GetName();
    }
    Jump(m_Movie);
    EXPECT_EQ(group->GetHierarchy(), m_Main->GetMapFor(m_Hall)) << "a cut-scene takes no close-ups";
}

TEST_F(ProjectZoomScenes, TheStrategyGuideLoadsItsCloseUpsOnceAndHidesTheFirstPopUpDownTheFirstChildren)
{
    WriteObjects("zguide.meskmap", {{"Pages"}, {"GuideScene", "CZoomSceneRecorder"}});
    WriteObjects("zpage.meskmap", {{"Frame", "CWidget"}, {"Tip", "CPopUpContent", "Frame"}, {"Note", "CPopUpContent"}});
    WriteObjects("zplain.meskmap", {{"Panel", "CWidget"}, {"Label", "CWidget", "Panel"},
                                    {"Aside", "CPopUpContent", "Panel"}});
    auto guide = Node<CProject_StrategyGuide>("Guide", "CProject_StrategyGuide", m_Project, "zguide.meskmap");
    ASSERT_TRUE(guide);
    CloseUp("Page", guide, "zpage.meskmap");
    CloseUp("Plain", guide, "zplain.meskmap");
    CloseUp("Empty", guide, "");
    Start();
    std::shared_ptr<IHierarchy> map = m_Project->GetHierarchyInstance(guide);
    ASSERT_TRUE(map);

    for (int use = 0; use < 2; ++use)
        guide->Activate(nullptr);
    EXPECT_TRUE(guide->IsPrepared());
    EXPECT_EQ(RootChildren(map), (std::vector<std::string>{"Pages", "GuideScene", "zpage.meskmap", "zplain.meskmap"}));
    std::shared_ptr<CHierarchyObject> root = map->GetRoot();
    ASSERT_TRUE(Below(root, {"zpage.meskmap"}));
    EXPECT_EQ(Below(root, {"zpage.meskmap"})->GetClassName(), "CZoomGroup");
    auto scene = std::dynamic_pointer_cast<CZoomSceneRecorder>(map->FindObjectByPath("GuideScene"));
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->Take(), Calls{"attach"});
    // The pop-up down the first children is hidden; one beside them, and a
    // chain without any, keep what they were loaded with.
    EXPECT_FALSE(IsShownFlag(Below(root, {"zpage.meskmap", "Frame", "Tip"})));
    EXPECT_TRUE(IsShownFlag(Below(root, {"zpage.meskmap", "Note"})));
    EXPECT_TRUE(IsShownFlag(Below(root, {"zplain.meskmap", "Panel", "Aside"})));
    EXPECT_TRUE(IsShownFlag(Below(root, {"zplain.meskmap", "Panel", "Label"})));
}

TEST_F(ProjectZoomScenes, APopUpForcedToOneSceneStaysOpenWhenThePlayerGoesWhereAnotherSceneServes)
{
    Aim(m_Hall, "Custom ZoomScene", m_Ids["HallScene"]);
    for (const bool forced : {false, true}) {
        SCOPED_TRACE(forced ? "forced to one scene" : "a plain pop-up");
        WriteHudWithLetter(forced);
        Start();
        auto scene = std::dynamic_pointer_cast<CZoomScene>(Current("HUDScene.Scene"));
        auto letter = std::dynamic_pointer_cast<CZoomContent>(Current("HUDScene.Scene.PopUpLayer.PopUps.Letter"));
        auto ear = std::dynamic_pointer_cast<CLoadListener>(Current("HUDScene.Ear"));
        ASSERT_TRUE(scene);
        ASSERT_TRUE(letter);
        ASSERT_TRUE(ear);
        letter->ShowDirect();
        for (int frame = 0; frame < 10; ++frame)
            Frame();
        ASSERT_EQ(scene->GetShownContent(), letter);
        ASSERT_FALSE(scene->IsInTransition());

        Jump(m_Hall);
        for (int frame = 0; frame < 10; ++frame)
            Frame();
        if (forced) {
            EXPECT_EQ(ear->m_Heard, 0) << "never asked to close";
            EXPECT_EQ(scene->GetShownContent(), letter);
            EXPECT_TRUE(letter->IsVisibleFlagSet());
        } else {
            EXPECT_EQ(ear->m_Heard, 1);
            EXPECT_EQ(scene->GetShownContent(), nullptr);
            EXPECT_FALSE(letter->IsVisibleFlagSet());
        }
        m_Project->Shutdown(false);
        m_Main->Unload();
    }
}

} // namespace
} // namespace Kelvo::Test
