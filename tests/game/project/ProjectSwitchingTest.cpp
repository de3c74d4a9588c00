// Map switching: which request is taken, fades, game contents entered and
// left with their saves, back switchers, reloaded working-thread maps, the
// main-menu flags, the exit switcher and the switches a save plays out.
#include "core/reflection/ClassDeclaration.h"
#include "game/hidden_object/HOInstance.h"
#include "game/items/Item.h"
#include "game/items/NewObjectPanel.h"
#include "logic/actions/ActionLogic.h"
#include "tests/game/project/ProjectFlowTestSupport.h"
#include "tests/game/EventListener.h"
#include "tests/support/HOTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace Kelvo::Test {

// A back switcher: the project gives it the node left as its target.
class CFlowBackSwitcher : public CHierarchySwitcher
{
    KELVO_DECLARE_CLASS(CFlowBackSwitcher, CHierarchySwitcher)

public:
    CFlowBackSwitcher() { SetBack(true); }
};

KELVO_REGISTER_CLASS(CFlowBackSwitcher, 0)

bool CFlowBackSwitcher::DeclareClass(CClassDeclaration<CFlowBackSwitcher>&)
{
    return true;
}

class CFlowExitSwitcher : public CHierarchySwitcher
{
    KELVO_DECLARE_CLASS(CFlowExitSwitcher, CHierarchySwitcher)

public:
    CFlowExitSwitcher() { SetExitGame(true); }
};

KELVO_REGISTER_CLASS(CFlowExitSwitcher, 0)

bool CFlowExitSwitcher::DeclareClass(CClassDeclaration<CFlowExitSwitcher>&)
{
    return true;
}

namespace {

// A main menu outside the contents, and the main content's kitchen, hall
// and cut-scene, whose maps lead to one another.
class ProjectSwitching : public ProjectFlowTest
{
protected:
    void SetUp() override
    {
        ProjectFlowTest::SetUp();
        m_Menu = Node<CProject_Hierarchy>("Menu", "CProject_Hierarchy", m_Project, "flowmenu.meskmap");
        SetBool(m_Menu, "Is Main Menu", true);
        m_Kitchen = Node<CProject_Hierarchy>("Kitchen", "CProject_Location", m_Main, "flowkitchen.meskmap");
        m_Hall = Node<CProject_Hierarchy>("Hall", "CProject_Location", m_Main, "flowhall.meskmap");
        m_Movie = Node<CProject_Hierarchy>("Movie", "CProject_CutScene", m_Main, "flowmovie.meskmap");
        Node<CProject_HUD>("HUD", "CProject_HUD", m_Main, "hud.meskmap");
        WriteFlowMap("flowmenu.meskmap", {{"Play", m_Hall}, {"Quit", nullptr, false, "CFlowExitSwitcher"}});
        WriteFlowMap("flowkitchen.meskmap", {{"ToHall", m_Hall}, {"ToMovie", m_Movie}, {"ToMenu", m_Menu}});
        WriteFlowMap("flowhall.meskmap", {{"Back", nullptr, false, "CFlowBackSwitcher"}, {"ToMenu", m_Menu}});
        WriteFlowMap("flowmovie.meskmap", {{"ToKitchen", m_Kitchen}});
    }
    // A jump to the node, carried out in one frame (no fader is registered).
    void Jump(const std::shared_ptr<CProject_Hierarchy>& node)
    {
        m_Project->SetPendingTarget(node);
        Frame();
    }

    // The extras' gallery, whose switcher leads to the attic's hidden-object
    // game; the attic's list holds a back switcher to the gallery.
    void WriteGalleryAndAttic(
        const std::function<void(CHierarchy&, const std::shared_ptr<CHierarchyObject>&)>& moreOfTheAttic = {})
    {
        m_Gallery = Node<CProject_Hierarchy>("Gallery", "CProject_Location", m_Main, "flowgallery.meskmap");
        auto attic = Node<CProject_Hierarchy>("Attic", "CProject_HOGame", m_Main, "flowattic.meskmap");
        WriteFlowMap("flowgallery.meskmap", {{"ToAttic", attic}});
        WriteBuiltMap("flowattic.meskmap", [&](CHierarchy& map, const std::shared_ptr<CHierarchyObject>& root) {
            std::shared_ptr<CHierarchyObject> list = map.CreateObjectEx("List", "CHOInventory", root);
            ASSERT_TRUE(list);
            Refer(map.CreateObjectEx("Back", "CBackSwitcher", list), "Target", m_Gallery);
            if (moreOfTheAttic)
                moreOfTheAttic(map, root);
        });
    }
    void StartInTheGallery()
    {
        SetStart(m_Gallery);
        Start();
        ASSERT_EQ(CurrentName(), "Gallery");
    }
    // From the gallery, a save while the switch into the attic is due, as a
    // switch action that lets a save follow it.
    void SaveDuringTheSwitchToTheAttic()
    {
        Activate("ToAttic");
        std::dynamic_pointer_cast<CHierarchySwitcher>(Current("ToAttic"))->MarkActiveSwitch();
        m_Project->SaveGame(false, false);
    }

    std::shared_ptr<CProject_Hierarchy> m_Menu;
    std::shared_ptr<CProject_Hierarchy> m_Kitchen;
    std::shared_ptr<CProject_Hierarchy> m_Hall;
    std::shared_ptr<CProject_Hierarchy> m_Movie;
    std::shared_ptr<CProject_Hierarchy> m_Gallery;
};

TEST_F(ProjectSwitching, OfTwoSwitchersDueInOneFrameTheEarlierSwitchesAndTheOtherNever)
{
    SetStart(m_Kitchen);
    Start();
    Activate("ToMovie");
    Activate("ToHall");
    Frame();
    EXPECT_EQ(CurrentName(), "Hall") << "tree order decides";
    Jump(m_Kitchen);
    ASSERT_EQ(CurrentName(), "Kitchen");
    EXPECT_FALSE(Current("ToMovie")->FindProperty("Active", "")->GetBoolValue());
    for (int frame = 0; frame < 3; ++frame)
        Frame();
    EXPECT_EQ(CurrentName(), "Kitchen");
}

TEST_F(ProjectSwitching, AFadeOutDelaysTheSwitchAndNoFadeSwitchesInTheFrameOfTheRequest)
{
    const SFlowFader fadeOut{1, 0, 1.0f};
    WriteFlowMap("flowkitchen.meskmap", {{"ToHall", m_Hall}, {"Quick", m_Movie, true}}, {}, &fadeOut);
    SetStart(m_Kitchen);
    Start();
    ASSERT_TRUE(m_Project->GetFaderScenario(1, 0));

    Activate("ToHall");
    Frame(0.25);
    Frame(0.25);
    EXPECT_EQ(CurrentName(), "Kitchen");
    EXPECT_TRUE(m_Project->IsFadeOutRunning());
    for (int frame = 0; frame < 10 && CurrentName() == "Kitchen"; ++frame)
        Frame(0.25);
    EXPECT_EQ(CurrentName(), "Hall");
    EXPECT_FALSE(m_Project->IsFadeOutRunning());

    Jump(m_Kitchen);
    ASSERT_EQ(CurrentName(), "Kitchen");
    Activate("Quick");
    Frame(0.0);
    EXPECT_EQ(CurrentName(), "Movie");
}

TEST_F(ProjectSwitching, AListenerBehindTheFadeOutsEndHearsItToo)
{
    const SFlowFader fadeOut{1, 0, 1.0f};
    WriteFlowMap("flowkitchen.meskmap", {{"ToHall", m_Hall}}, {}, &fadeOut);
    SetStart(m_Kitchen);
    Start();
    std::shared_ptr<CFaderScenario> fader = m_Project->GetFaderScenario(1, 0);
    ASSERT_TRUE(fader);
    Activate("ToHall");
    Frame(0.25);
    ASSERT_TRUE(m_Project->IsFadeOutRunning());
    const std::shared_ptr<test::CEventListener> listener = test::ListenTo(fader, "OnEnd");
    ASSERT_TRUE(listener);
    for (int frame = 0; frame < 10 && CurrentName() == "Kitchen"; ++frame)
        Frame(0.25);
    EXPECT_EQ(CurrentName(), "Hall");
    EXPECT_EQ(listener->m_Heard, 1);
}

TEST_F(ProjectSwitching, AFadeOutThatNeverEndsKeepsTheSwitchPendingAndStartsNoSecond)
{
    const SFlowFader fadeOut{1, 0, 1000.0f};
    WriteFlowMap("flowkitchen.meskmap", {{"ToHall", m_Hall}, {"ToMovie", m_Movie}}, {}, &fadeOut);
    SetStart(m_Kitchen);
    Start();
    std::shared_ptr<CFaderScenario> fader = m_Project->GetFaderScenario(1, 0);
    ASSERT_TRUE(fader);
    Activate("ToHall");
    Frame(0.1);
    Activate("ToMovie");
    for (int frame = 0; frame < 20; ++frame)
        Frame(0.1);
    EXPECT_EQ(CurrentName(), "Kitchen");
    EXPECT_TRUE(m_Project->IsFadeOutRunning());
    EXPECT_EQ(fader->FindTrigger("OnEnd")->GetConnectionCount(), 1);
    EXPECT_TRUE(Current("ToMovie")->FindProperty("Active", "")->GetBoolValue())
        << "not taken while the first switcher's request lasts";
    // Its end carries out the request recorded.
    fader->FireTrigger("OnEnd");
    Frame(0.0);
    EXPECT_EQ(CurrentName(), "Hall");
}

TEST_F(ProjectSwitching, LeavingAContentSavesItAndEnteringItAgainResumesWhereTheSaveLeftOff)
{
    SetStart(m_Menu);
    Start();
    Player();
    EXPECT_EQ(m_Project->GetCurrentMapKind(), MAP_KIND_MAIN_MENU);
    Jump(m_Kitchen);
    ASSERT_EQ(CurrentName(), "Kitchen");
    EXPECT_TRUE(m_Project->IsOpenedFromMainMenu());
    EXPECT_EQ(m_Project->GetCurrentGameContent(), m_Main);
    // The HUD came along into the kitchen.
    ASSERT_TRUE(m_Main->GetHUDScene());
    EXPECT_EQ(m_Main->GetHUDScene()->GetHierarchy(), m_Project->GetCurrentHierarchy());

    Activate("ToMenu");
    Frame();
    ASSERT_EQ(CurrentName(), "Menu");
    EXPECT_TRUE(std::filesystem::exists(SaveFile("Save_01")));
    EXPECT_FALSE(m_Main->IsLoaded()) << "released on leaving";
    EXPECT_FALSE(m_Project->IsOpenedFromMainMenu());

    // The menu leads to the hall; the save holds the HUD in the kitchen's map.
    Activate("Play");
    Frame();
    EXPECT_EQ(CurrentName(), "Kitchen");
}

// A switcher of the main content leads straight into the bonus content: the
// main content is saved and let go as when the player leaves it for the menu,
// and entering it again resumes in the kitchen left.
TEST_F(ProjectSwitching, LeavingAContentForAnotherSavesItAndLetsItGo)
{
    auto bonus = Node<CProject_GameContent>("Bonus", "CProject_GameContent", m_Project);
    SetInt(bonus, "Content Type", 1);
    auto garden = Node<CProject_Hierarchy>("Garden", "CProject_Location", bonus, "flowgarden.meskmap");
    WriteFlowMap("flowkitchen.meskmap", {{"ToGarden", garden}, {"ToMenu", m_Menu}});
    WriteFlowMap("flowgarden.meskmap", {{"ToMenu", m_Menu}});
    SetStart(m_Menu);
    Start();
    Player();
    Jump(m_Kitchen);
    ASSERT_EQ(CurrentName(), "Kitchen");
    ASSERT_FALSE(std::filesystem::exists(SaveFile("Save_01")));

    Activate("ToGarden");
    Frame();
    ASSERT_EQ(CurrentName(), "Garden");
    EXPECT_EQ(m_Project->GetCurrentGameContent(), bonus);
    EXPECT_TRUE(bonus->IsLoaded());
    EXPECT_TRUE(std::filesystem::exists(SaveFile("Save_01"))) << "the main content is saved as it is left";
    EXPECT_FALSE(m_Main->IsLoaded()) << "and let go";

    Activate("ToMenu");
    Frame();
    ASSERT_EQ(CurrentName(), "Menu");
    // The menu leads to the hall; the main content's save holds the kitchen.
    Activate("Play");
    Frame();
    EXPECT_EQ(CurrentName(), "Kitchen");
    EXPECT_FALSE(bonus->IsLoaded());
}

// The project draws the cursor through an object it makes in the map on
// screen; a save made while the player is in the kitchen holds it. Each
// return to the saved kitchen still shows one drawn cursor.
TEST_F(ProjectSwitching, AGameSavedInAMapComesBackWithOneDrawnCursor)
{
    WriteBuiltMap("flowkitchen.meskmap", [&](CHierarchy& map, const std::shared_ptr<CHierarchyObject>& root) {
        Refer(map.CreateObjectEx("ToMenu", "CHierarchySwitcher", root), "Target", m_Menu);
        ASSERT_TRUE(map.CreateObjectEx("Scene", "CNonWideScene2D", root));
    });
    SetStart(m_Menu);
    Start();
    Player();
    const auto cursors = [this] {
        return ObjectsOfClassInMap(m_Project->GetCurrentHierarchy(), "CCursorObject").size();
    };
    for (int visit = 1; visit <= 3; ++visit) {
        // As a finished cut-scene asks: the map entered next is saved.
        m_Project->RequestSaveAtNextSwitch();
        Jump(m_Kitchen);
        ASSERT_EQ(CurrentName(), "Kitchen");
        EXPECT_EQ(cursors(), 1u) << "visit " << visit;
        ASSERT_TRUE(std::filesystem::exists(SaveFile("Save_01")));
        m_Project->LeaveToMainMenu();
        Frame();
        ASSERT_EQ(CurrentName(), "Menu");
    }
}

TEST_F(ProjectSwitching, TheMainMenuRequestLeavesTheContentUnsaved)
{
    SetStart(m_Kitchen);
    Start();
    Player();
    m_Project->LeaveToMainMenu();
    Frame();
    EXPECT_EQ(CurrentName(), "Menu");
    EXPECT_TRUE(m_Project->IsMainMenuActive());
    EXPECT_FALSE(m_Project->IsMainMenuRequested());
    EXPECT_FALSE(std::filesystem::exists(SaveFile("Save_01")));
    EXPECT_FALSE(m_Main->IsLoaded());
}

TEST_F(ProjectSwitching, BackSwitchersLeadToTheNodeLeftUnlessItForbidsIt)
{
    SetBool(m_Kitchen, "Force No Back", true);
    SetStart(m_Kitchen);
    Start();
    Activate("ToHall");
    Frame();
    ASSERT_EQ(CurrentName(), "Hall");
    auto back = std::dynamic_pointer_cast<CHierarchySwitcher>(Current("Back"));
    ASSERT_TRUE(back);
    EXPECT_EQ(m_Project->GetBackTarget(), nullptr);
    EXPECT_EQ(back->GetTargetReference(), nullptr);

    SetBool(m_Kitchen, "Force No Back", false);
    Jump(m_Kitchen);
    EXPECT_EQ(m_Project->GetBackTarget(), m_Hall);
    Activate("ToHall");
    Frame();
    ASSERT_EQ(CurrentName(), "Hall");
    EXPECT_EQ(m_Project->GetBackTarget(), m_Kitchen);
    EXPECT_EQ(std::dynamic_pointer_cast<CHierarchySwitcher>(Current("Back"))->GetTargetReference(), m_Kitchen);
}

TEST_F(ProjectSwitching, AWorkingThreadNodeEnteredTwiceShowsItsMapAsAuthored)
{
    auto waiting = Node<CProject_Hierarchy>("Waiting", "CProject_CutSceneWorkingThread", m_Project, "menu.meskmap");
    SetStart(m_Menu);
    Start();
    Jump(waiting);
    ASSERT_EQ(CurrentName(), "Waiting");
    std::shared_ptr<IHierarchy> first = m_Project->GetCurrentHierarchy();
    first->CreateObjectEx("Scribble", "CHierarchyObject", first->GetRoot());
    Jump(m_Menu);
    Jump(waiting);
    ASSERT_EQ(CurrentName(), "Waiting");
    EXPECT_EQ(RootChildren(m_Project->GetCurrentHierarchy()), std::vector<std::string>{"Buttons"});
}

TEST_F(ProjectSwitching, AnExitSwitcherAsksTheApplicationToClose)
{
    SetStart(m_Menu);
    Start();
    Activate("Quit");
    Frame();
    EXPECT_EQ(m_App.m_CloseRequests, 1);
    EXPECT_EQ(CurrentName(), "Menu");
}

TEST_F(ProjectSwitching, ASaveFromALocationFollowsDueSwitchesToCutScenesAndActionActivatedOnes)
{
    struct SCase
    {
        const char* switcher;
        bool actionActivated;
        const char* settledAt;
    };
    Player();
    for (const SCase& c : {SCase{"ToMovie", false, "Movie"}, SCase{"ToHall", false, "Kitchen"},
                           SCase{"ToHall", true, "Hall"}}) {
        SetStart(m_Kitchen);
        Start();
        ASSERT_EQ(CurrentName(), "Kitchen");
        Activate(c.switcher);
        if (c.actionActivated)
            std::dynamic_pointer_cast<CHierarchySwitcher>(Current(c.switcher))->MarkActiveSwitch();
        m_Project->SaveGame(false, false);
        EXPECT_EQ(CurrentName(), c.settledAt) << c.switcher << c.actionActivated;
        m_Project->Shutdown(false);
        m_Main->Unload();
    }
}

// The gallery of the extras replays the attic's hidden-object scene. A save
// that plays out the gallery's due switch into the attic finds the replay and
// leaves it again through the list's back switcher, so that the save keeps
// the player in the gallery; outside the extras the save stays in the attic.
TEST_F(ProjectSwitching, ASaveThatPlaysOutASwitchIntoAnExtrasReplayBacksOutOfIt)
{
    WriteGalleryAndAttic();
    Player();
    for (const auto& [type, settledAt] : {std::pair{2, "Gallery"}, std::pair{0, "Attic"}}) {
        SetInt(m_Main, "Content Type", type);
        ASSERT_NO_FATAL_FAILURE(StartInTheGallery());
        ASSERT_NO_FATAL_FAILURE(SaveDuringTheSwitchToTheAttic());
        EXPECT_EQ(CurrentName(), settledAt) << "content type " << type;
        m_Project->Shutdown(false);
        m_Main->Unload();
    }
}

// The replay's scene waits to start when the attic is entered. A save that
// plays out the switch into it and backs out again leaves the scene as it
// was and raises none of its events: the player's own entry afterwards is
// its first start, or its resume when the player had been in before.
TEST_F(ProjectSwitching, ASaveThatBacksOutOfAReplayLeavesTheScenesStartToThePlayer)
{
    WriteGalleryAndAttic([](CHierarchy& map, const std::shared_ptr<CHierarchyObject>& root) {
        std::shared_ptr<CHierarchyObject> hunt = map.CreateObjectEx("Hunt", "CHOInstance", root);
        ASSERT_TRUE(hunt);
        hunt->FindProperty("HO Required Items count", "")->SetInt(1);
        hunt->FindProperty("Extras Instance", "")->SetBool(true);
        hunt->FindProperty("LaunchOnEnter", "Launch on enter location")->SetBool(true);
        std::shared_ptr<CHierarchyObject> cup = map.CreateObjectEx("Cup", "CHOItem", hunt);
        ASSERT_TRUE(cup);
        cup->FindProperty("HO Item name", "")->SetString("Cup");
        for (const auto& [list, note] : {std::pair{"OnHOStart", "first start"}, std::pair{"OnHOResume", "resume"}})
            ASSERT_TRUE(map.CreateObjectEx(note, "CHONote", map.CreateObjectEx(list, "CHierarchyObject", hunt)));
    });
    Player();
    SetInt(m_Main, "Content Type", 2);
    for (const auto& [enteredBefore, entry] : {std::pair{false, "first start"}, std::pair{true, "resume"}}) {
        ASSERT_NO_FATAL_FAILURE(StartInTheGallery());
        if (enteredBefore) {
            Activate("ToAttic");
            Frame();
            ASSERT_EQ(CurrentName(), "Attic");
            Activate("List.Back");
            Frame();
            ASSERT_EQ(CurrentName(), "Gallery");
        }
        test::HOJournal().clear();
        ASSERT_NO_FATAL_FAILURE(SaveDuringTheSwitchToTheAttic());
        ASSERT_EQ(CurrentName(), "Gallery");
        EXPECT_EQ(test::HOJournal(), std::vector<std::string>{}) << "entered before " << enteredBefore;

        Activate("ToAttic");
        Frame();
        ASSERT_EQ(CurrentName(), "Attic");
        auto hunt = std::dynamic_pointer_cast<CHOInstance>(Current("Hunt"));
        ASSERT_TRUE(hunt);
        EXPECT_TRUE(hunt->IsActive());
        EXPECT_EQ(test::HOJournal(), std::vector<std::string>{entry}) << "entered before " << enteredBefore;
        m_Project->Shutdown(false);
        m_Main->Unload();
    }
}

// The shop's keeper gives the player a coin as he leaves. The new-object
// window that shows it keeps it waiting through the rest of the leave: it
// does not hand it to the inventory of the map being left.
TEST_F(ProjectSwitching, AnItemShownAsThePlayerLeavesWaitsInTheNewObjectWindow)
{
    auto shop = Node<CProject_Hierarchy>("Shop", "CProject_Location", m_Main, "flowshop.meskmap");
    WriteBuiltMap("flowshop.meskmap", [&](CHierarchy& map, const std::shared_ptr<CHierarchyObject>& root) {
        Refer(map.CreateObjectEx("ToHall", "CHierarchySwitcher", root), "Target", m_Hall);
        std::shared_ptr<CHierarchyObject> pack = map.CreateObjectEx("Pack", "CInventory", root);
        std::shared_ptr<CHierarchyObject> window = map.CreateObjectEx("Window", "CNewObjectPanel", root);
        ASSERT_TRUE(pack && window);
        ASSERT_TRUE(map.CreateObjectEx("Slot", "CInventorySlot", pack));
        Refer(window, "Item slot", map.CreateObjectEx("Stage", "CSlotBase", window));
        Refer(pack, "Item panel", window);
        std::shared_ptr<CHierarchyObject> keeper = map.CreateObjectEx("Keeper", "CLogicObject", root);
        ASSERT_TRUE(keeper);
        std::shared_ptr<CHierarchyObject> onLeave = map.CreateObjectEx("OnLeave", "CHierarchyObject", keeper);
        Refer(map.CreateObjectEx("Give", "CAddItemAction", onLeave), "Target",
              map.CreateObjectEx("Coin", "CItem", root));
    });
    SetStart(shop);
    Start();
    ASSERT_EQ(CurrentName(), "Shop");
    auto window = std::dynamic_pointer_cast<CNewObjectPanel>(Current("Window"));
    auto coin = std::dynamic_pointer_cast<CItem>(Current("Coin"));
    ASSERT_TRUE(window && coin);
    ASSERT_FALSE(window->HasPendingItems());

    Activate("ToHall");
    Frame();
    ASSERT_EQ(CurrentName(), "Hall");
    EXPECT_TRUE(window->IsShown()) << "the keeper gave the coin as the player left";
    EXPECT_TRUE(window->HasPendingItems()) << "the coin waits in the window";
    EXPECT_EQ(window->GetUncollected().size(), 1u);
    EXPECT_FALSE(coin->IsInInventory());
}

} // namespace
} // namespace Kelvo::Test
