// The dialogs the project opens and watches: the game side held by the first
// dialog and given back by the last, the in-game menu holding the game, the
// Return, Escape and back keys, the dialog lookups, and a trip to the
// background.
#include "core/engine/interface/IPlatformService.h"
#include "core/reflection/GuidUtils.h"
#include "core/reflection/Property.h"
#include "game/hidden_object/HOInstance.h"
#include "game/hidden_object/HiddenObjectsInstall.h"
#include "minigames/framework/HOMinigame.h"
#include "platform/input/InputEvent.h"
#include "tests/game/project/ProjectDialogTestSupport.h"
#include "tests/game/EventListener.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

using Strings = std::vector<std::string>;

TEST_F(ProjectDialogTest, TheFirstDialogInAGameHoldsTheGameSideAndTheLastOneGivesItBack)
{
    StartAt(m_Kitchen);
    TakeEvents();
    Dialog("Notice")->OpenOver(m_Project->GetCurrentHierarchy(), 0.0f);
    Dialog("Options")->OpenOver(m_Project->GetCurrentHierarchy(), 0.0f);
    EXPECT_EQ(TakeEvents(), Strings{"OnOpenDialog"});
    EXPECT_EQ(m_Sounds->m_Notes, Strings{"pause"});
    EXPECT_EQ(m_Cursor->m_Notes, Strings{"set 17 Default"});
    EXPECT_EQ(m_Widgets->m_Filter.m_Notes, Strings{"filter on"});
    EXPECT_EQ(m_Widgets->m_Resets, 1);

    Dialog("Options")->CloseDialog(true, 0.0f);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(m_Sounds->m_Notes, Strings{"pause"});

    Dialog("Notice")->CloseDialog(false, 0.0f);
    EXPECT_EQ(TakeEvents(), Strings{"OnHideDialog"});
    EXPECT_EQ(m_Sounds->m_Notes, (Strings{"pause", "resume"}));
    EXPECT_EQ(m_Cursor->m_Notes, (Strings{"set 17 Default", "remove 17"}));
    EXPECT_EQ(m_Widgets->m_Filter.m_Notes, (Strings{"filter on", "filter off"}));
}

TEST_F(ProjectDialogTest, ADialogInTheMainMenuOnlyRaisesTheShowAndHideEvents)
{
    StartAt(m_Menu);
    TakeEvents();
    Dialog("Notice")->OpenOver(m_Project->GetCurrentHierarchy(), 0.0f);
    EXPECT_EQ(TakeEvents(), Strings{"OnShowDialog"});
    Dialog("Notice")->CloseDialog(true, 0.0f);
    EXPECT_EQ(TakeEvents(), Strings{"OnHideDialog"});
    EXPECT_TRUE(m_Sounds->m_Notes.empty());
    EXPECT_TRUE(m_Cursor->m_Notes.empty());
    EXPECT_TRUE(m_Widgets->m_Filter.m_Notes.empty());
}

TEST_F(ProjectDialogTest, ASwitchMadeDueBeforeADialogOpensIsDropped)
{
    StartAt(m_Kitchen);
    Activate("ToMovie");
    Dialog("Notice")->OpenOver(m_Project->GetCurrentHierarchy(), 0.0f);
    EXPECT_FALSE(Current("ToMovie")->FindProperty("Active", "")->GetBoolValue());
    Frame();
    EXPECT_EQ(CurrentName(), "Kitchen");
}

TEST_F(ProjectDialogTest, TheInGameMenuAndTheDialogsAboveItRunWhileTheMapStandsStill)
{
    StartAt(m_Kitchen);
    auto clock = std::dynamic_pointer_cast<CAdvancedObjectStandIn>(
        CurrentMap()->CreateObjectEx("Clock", "CAdvancedObjectStandIn", CurrentMap()->GetRoot()));
    ASSERT_TRUE(clock);
    m_Project->ShowInGameMenu(true);
    Dialog("Options")->OpenOver(m_Project->GetCurrentHierarchy(), 0.0f);
    Dialog("Menu")->m_Advances.clear();
    clock->m_Advances.clear();

    Frame(0.5);
    EXPECT_TRUE(m_Project->IsSwitchingMap());
    // Once by the project with the frame's time, once in the map's own update with none.
    EXPECT_EQ(Dialog("Menu")->m_Advances, (std::vector<float>{0.5f}));
    EXPECT_EQ(Dialog("Options")->m_Advances.front(), 0.5f);
    EXPECT_EQ(clock->m_Advances, (std::vector<float>{0.0f}));

    Dialog("Options")->CloseDialog(false, 0.0f);
    Dialog("Menu")->CloseDialog(false, 0.0f);
    Frame(0.5);
    EXPECT_FALSE(m_Project->IsSwitchingMap());
    EXPECT_EQ(clock->m_Advances.back(), 0.5f);
}

TEST_F(ProjectDialogTest, AnOrdinaryDialogAdvancesWithoutHoldingTheGameUnlessItAsks)
{
    StartAt(m_Kitchen);
    Dialog("Notice")->OpenOver(m_Project->GetCurrentHierarchy(), 0.0f);
    Dialog("Notice")->m_Advances.clear();
    Frame(0.25);
    EXPECT_FALSE(m_Project->IsSwitchingMap());
    EXPECT_EQ(Dialog("Notice")->m_Advances.front(), 0.25f);

    Dialog("Notice")->m_UpdatedInBackground = true;
    Frame(0.25);
    EXPECT_TRUE(m_Project->IsSwitchingMap());
}

TEST_F(ProjectDialogTest, EscapeInALocationOpensTheInGameMenuAndItsHideUndoesTheConnection)
{
    StartAt(m_Kitchen);
    m_Project->HandleKey(KEY_ESCAPE, 0);
    EXPECT_EQ(ModalNames(), Strings{"Menu"});
    EXPECT_EQ(Dialog("Menu")->m_Notes, Strings{"open 0.125"});
    EXPECT_EQ(m_Widgets->m_Filter.m_Notes, (Strings{"filter on", "allow CHierarchyObject 11"}));

    Dialog("Menu")->CloseDialog(false, 0.0f);
    EXPECT_EQ(m_Widgets->m_Filter.m_Notes.back(), "clear 11");
    // The connection went with the hide: a second raise changes nothing.
    m_Widgets->m_Filter.m_Notes.clear();
    Dialog("Menu")->FireTrigger("OnHide");
    EXPECT_TRUE(m_Widgets->m_Filter.m_Notes.empty());
}

TEST_F(ProjectDialogTest, AListenerBehindTheInGameMenusHideHearsItToo)
{
    StartAt(m_Kitchen);
    m_Project->HandleKey(KEY_ESCAPE, 0);
    ASSERT_EQ(ModalNames(), Strings{"Menu"});
    auto menu = std::dynamic_pointer_cast<CRttiClass>(Dialog("Menu"));
    const std::shared_ptr<test::CEventListener> listener = test::ListenTo(menu, "OnHide");
    ASSERT_TRUE(listener);
    Dialog("Menu")->CloseDialog(false, 0.0f);
    EXPECT_EQ(m_Widgets->m_Filter.m_Notes.back(), "clear 11");
    EXPECT_EQ(listener->m_Heard, 1);
}

TEST_F(ProjectDialogTest, EscapeInALocationWithoutTheMenuOpensNothing)
{
    m_Kitchen->FindProperty("Disable InGameMenu", "Customize")->SetBool(true);
    StartAt(m_Kitchen);
    m_Project->HandleKey(KEY_ESCAPE, 0);
    m_Project->ShowInGameMenu(true);
    EXPECT_TRUE(ModalNames().empty());
    EXPECT_TRUE(Dialog("Menu")->m_Notes.empty());
}

TEST_F(ProjectDialogTest, EscapeInACutSceneNodeOpensNothing)
{
    StartAt(m_Movie);
    m_Project->HandleKey(KEY_ESCAPE, 0);
    m_Project->HandleKey(KEY_EMULATED_PAGE_UP, 0);
    EXPECT_TRUE(ModalNames().empty());
    EXPECT_TRUE(Dialog("Menu")->m_Notes.empty());
}

TEST_F(ProjectDialogTest, EscapeDuringTheFadeOutOfASwitchOpensNothing)
{
    SFlowFader fader;
    WriteFlowMap("dlgkitchen.meskmap", {{"ToMovie", m_Movie}}, {}, &fader);
    StartAt(m_Kitchen);
    Activate("ToMovie");
    Frame();
    ASSERT_TRUE(m_Project->IsFadeOutRunning());
    m_Project->HandleKey(KEY_ESCAPE, 0);
    EXPECT_TRUE(ModalNames().empty());
}

TEST_F(ProjectDialogTest, EscapeClosesTheTopDialogOnceItHasFadedInAndNeverFallsThrough)
{
    StartAt(m_Kitchen);
    Dialog("Options")->OpenOver(m_Project->GetCurrentHierarchy(), 1.0f);
    m_Project->HandleKey(KEY_ESCAPE, 0);
    EXPECT_EQ(ModalNames(), Strings{"Options"});
    EXPECT_TRUE(Dialog("Menu")->m_Notes.empty());

    Frame(2.0);
    m_Project->HandleKey(KEY_ESCAPE, 0);
    EXPECT_TRUE(ModalNames().empty());
    EXPECT_EQ(Dialog("Options")->m_Notes.back(), "cancel 0.125");
    EXPECT_TRUE(Dialog("Menu")->m_Notes.empty());
}

TEST_F(ProjectDialogTest, ReturnClosesOnlyATopDialogThatTakesIt)
{
    StartAt(m_Kitchen);
    Dialog("Notice")->m_AcceptKey = false;
    Dialog("Notice")->OpenOver(m_Project->GetCurrentHierarchy(), 0.0f);
    m_Project->HandleKey(KEY_ENTER, 0);
    EXPECT_EQ(ModalNames(), Strings{"Notice"});

    Dialog("Options")->OpenOver(m_Project->GetCurrentHierarchy(), 0.0f);
    m_Project->HandleKey(KEY_ENTER, 0);
    EXPECT_EQ(ModalNames(), Strings{"Notice"});
    EXPECT_EQ(Dialog("Options")->m_Notes.back(), "accept 0.125");

    // A dialog that refuses the cancel key stays; nothing below it is reached.
    Dialog("Notice")->m_CancelKey = false;
    m_Project->HandleKey(KEY_ESCAPE, 0);
    EXPECT_EQ(ModalNames(), Strings{"Notice"});
}

TEST_F(ProjectDialogTest, EscapeInTheMainMenuAsksWhetherToQuit)
{
    StartAt(m_Menu);
    m_Project->HandleKey(KEY_ESCAPE, 0);
    EXPECT_EQ(ModalNames(), Strings{"Quit"});
    EXPECT_EQ(Dialog("Quit")->m_Notes, Strings{"open 0.125"});
}

TEST_F(ProjectDialogTest, EscapeInAStartMapOtherThanTheMainMenuDoesNothing)
{
    StartAt(m_Intro);
    m_Project->HandleKey(KEY_ESCAPE, 0);
    EXPECT_TRUE(ModalNames().empty());
}

class CBackKeyPlatform : public IPlatformService
{
public:
    bool TakesBackKey() override { return m_Takes; }
    void HandleBackKey() override { ++m_Handled; }
    bool m_Takes = true;
    int m_Handled = 0;
};

TEST_F(ProjectDialogTest, TheBackKeyOutsideAGameGoesToThePlatformWhenItTakesIt)
{
    auto platform = std::make_shared<CBackKeyPlatform>();
    m_Core.SetPlatformService(platform);
    StartAt(m_Menu);
    m_Project->HandleKey(KEY_EMULATED_PAGE_UP, 0);
    EXPECT_EQ(platform->m_Handled, 1);
    EXPECT_TRUE(ModalNames().empty());

    platform->m_Takes = false;
    m_Project->HandleKey(KEY_EMULATED_PAGE_UP, 0);
    EXPECT_EQ(ModalNames(), Strings{"Quit"});
    m_Core.SetPlatformService(nullptr);
}

// In the hidden-object game the back key closes the board the scene has
// open and goes no further; with the board closed the scene leaves the key
// to the in-game menu.
TEST_F(ProjectDialogTest, TheBackKeyInAHiddenObjectGameClosesTheScenesOpenBoardFirst)
{
    // The map holds the list, the scene "Hunt" with a cup to find, waiting
    // to start when its map is entered, and the scene's board: a hidden-
    // object minigame laid in the scene's target widget.
    auto boardMap = Node<CProject_Hierarchy>("BoardMap", "CProject_CustomMap", m_Main);
    std::shared_ptr<CHierarchy> source = CHierarchy::Create(false);
    std::shared_ptr<CHierarchyObject> root = source->GetRoot();
    ASSERT_TRUE(source->CreateObjectEx("List", "CHOInventory", root));
    std::shared_ptr<CHierarchyObject> hunt = source->CreateObjectEx("Hunt", "CHOInstance", root);
    std::shared_ptr<CHierarchyObject> board = source->CreateObjectEx("Board", "CWidget", root);
    ASSERT_TRUE(hunt && board && boardMap);
    ASSERT_TRUE(source->CreateObjectEx("Cup", "CHOItem", hunt));
    ASSERT_TRUE(source->CreateObjectEx("Game", "CHOMinigame", board));
    hunt->FindProperty("HO Required Items count", "")->SetInt(1);
    hunt->FindProperty("LaunchOnEnter", "Launch on enter location")->SetBool(true);
    hunt->FindProperty("Minigame hierarchy", "")->SetString(GuidToString(boardMap->GetGUID()));
    hunt->FindProperty("Minigame target node", "")->SetString(GuidToString(board->GetGUID()));
    const std::vector<uint8_t> bytes = WriteMapForm(*source, EMapForm::Source);
    source->Clear();
    Data("dlgsearch.meskmap", std::string(bytes.begin(), bytes.end()));
    m_FileSystem->RebuildFileMap(nullptr);

    // As the game installs it at start: the running scene answers the back key.
    InstallHiddenObjects();
    StartAt(m_Search);
    auto scene = std::dynamic_pointer_cast<CHOInstance>(CurrentMap()->FindObjectByPath("Hunt"));
    auto game = std::dynamic_pointer_cast<CHOMinigame>(CurrentMap()->FindObjectByPath("Board.Game"));
    ASSERT_TRUE(scene && game);
    ASSERT_TRUE(scene->IsActive()) << "the scene starts with its map";
    // As the scene's launch button opens it.
    scene->ShowLinkedMinigame(true);
    ASSERT_TRUE(scene->IsLinkedMinigameRunning());

    m_Widgets->OnKeyDown(KEY_EMULATED_PAGE_UP, 0);
    EXPECT_FALSE(scene->IsLinkedMinigameRunning()) << "the back key closes the board";
    EXPECT_TRUE(game->IsPausedForScene());
    EXPECT_TRUE(scene->IsActive()) << "the scene goes on";
    EXPECT_TRUE(ModalNames().empty()) << "the key went no further";

    m_Widgets->OnKeyDown(KEY_EMULATED_PAGE_UP, 0);
    EXPECT_EQ(ModalNames(), Strings{"Menu"}) << "with the board closed the key opens the in-game menu";
}

TEST_F(ProjectDialogTest, OtherKeysAreIgnored)
{
    StartAt(m_Menu);
    for (int32_t key : {0, 12, 13, 14, 20, 22, 24, 131, 133})
        m_Project->HandleKey(key, 0);
    EXPECT_TRUE(ModalNames().empty());
}

TEST_F(ProjectDialogTest, TheDialogOfTheCurrentContentsTypeIsFoundFirstAndTheMainMenuSearchesTypeZero)
{
    AddDialogMap(2, {{"Quit2", "CQuestionQuitDialog"}});
    SetInt(m_Main, "Content Type", 2);
    StartAt(m_Kitchen);
    ASSERT_TRUE(m_Project->GetCurrentGameContent());
    EXPECT_EQ(std::dynamic_pointer_cast<IDialogStandIn>(m_Project->FindDialog("CQuestionQuitDialog")),
              Dialog("Quit2", 2));
    // Type 1 has no map: the search goes on down to 0.
    EXPECT_EQ(std::dynamic_pointer_cast<IDialogStandIn>(m_Project->FindDialog("CInfoBadScreenSizeDialog")),
              Dialog("BadSize"));
    // Derived classes count.
    EXPECT_EQ(m_Project->FindDialog("CDialog")->GetName(), "Quit2");
    EXPECT_EQ(m_Project->FindDialog("CNoSuchDialog"), nullptr);
}

TEST_F(ProjectDialogTest, TheMainMenuSearchesOnlyTheDialogsOfTypeZero)
{
    AddDialogMap(2, {{"Quit2", "CQuestionQuitDialog"}, {"Extra", "CDialog"}});
    StartAt(m_Menu);
    EXPECT_EQ(std::dynamic_pointer_cast<IDialogStandIn>(m_Project->FindDialog("CQuestionQuitDialog")),
              Dialog("Quit"));
    EXPECT_EQ(m_Project->FindDialog("CDialog")->GetName(), "Menu");
}

// A dialogs node named for the main menu is loaded with the main menu, at
// start, not by the start-up job; its dialogs are found all the same.
TEST_F(ProjectDialogTest, TheMainMenusOwnDialogsLoadedAtStartAreFound)
{
    std::shared_ptr<CHierarchyObject> node = m_ProjectMap->FindObjectByPath("Game.Dialogs0");
    ASSERT_TRUE(node);
    node->SetName("MainMenuDialogs");
    StartAt(m_Menu);
    ASSERT_TRUE(Dialog("Quit"));
    m_Project->HandleKey(KEY_ESCAPE, 0);
    EXPECT_EQ(ModalNames(), Strings{"Quit"});
}

TEST_F(ProjectDialogTest, TheBadScreenSizeNoticeOpensWithAFade)
{
    StartAt(m_Menu);
    m_Project->ShowBadScreenSizeDialog();
    EXPECT_EQ(ModalNames(), Strings{"BadSize"});
    EXPECT_EQ(Dialog("BadSize")->m_Notes, Strings{"open 0.125"});
}

TEST_F(ProjectDialogTest, ATripToTheBackgroundShowsTheMenuAtOnceAndTheReturnAddsNothing)
{
    StartAt(m_Kitchen);
    m_Project->EnterBackground(true);
    EXPECT_EQ(ModalNames(), Strings{"Menu"});
    EXPECT_EQ(Dialog("Menu")->m_Notes, Strings{"open 0.000"});
    m_Project->LeaveBackground(true);
    EXPECT_EQ(ModalNames(), Strings{"Menu"});
    EXPECT_EQ(Dialog("Menu")->m_Notes.size(), 1u);
}

TEST_F(ProjectDialogTest, APermanentDialogIsOpenedAgainAfterTheBackgroundWithoutTheOnesAboveIt)
{
    StartAt(m_Kitchen);
    Dialog("Notice")->m_Permanent = true;
    Dialog("Notice")->OpenOver(m_Project->GetCurrentHierarchy(), 0.0f);
    Dialog("Options")->OpenOver(m_Project->GetCurrentHierarchy(), 0.0f);
    m_Project->EnterBackground(true);
    // The save closed them; remembered, so no menu is shown.
    EXPECT_TRUE(ModalNames().empty());
    EXPECT_TRUE(Dialog("Menu")->m_Notes.empty());
    m_Project->LeaveBackground(true);
    EXPECT_EQ(ModalNames(), Strings{"Notice"});
    EXPECT_EQ(Dialog("Notice")->m_Notes.back(), "open 0.000");
}

TEST_F(ProjectDialogTest, LeavingToTheMainMenuOutsideAGameAsksForNothing)
{
    StartAt(m_Menu);
    m_Project->LeaveToMainMenu();
    EXPECT_FALSE(m_Project->IsMainMenuRequested());
}

TEST_F(ProjectDialogTest, LeavingToTheMainMenuClosesTheOpenDialogsAtOnce)
{
    StartAt(m_Kitchen);
    Dialog("Notice")->OpenOver(m_Project->GetCurrentHierarchy(), 0.0f);
    m_Project->LeaveToMainMenu();
    EXPECT_TRUE(m_Project->IsMainMenuRequested());
    EXPECT_EQ(Dialog("Notice")->m_Notes.back(), "map cancel");
    EXPECT_TRUE(ModalNames().empty());
}

TEST_F(ProjectDialogTest, TheNodeKindsFollowTheClassOfTheCurrentNode)
{
    const std::vector<std::pair<std::shared_ptr<CProject_Hierarchy>, int32_t>> cases = {
        {m_Kitchen, 0}, {m_Search, 1}, {m_Movie, 2}, {m_Menu, 6}, {m_Intro, 8}};
    StartAt(m_Intro);
    for (const auto& [node, kind] : cases) {
        SCOPED_TRACE(node->GetName());
        m_Project->SetPendingTarget(node);
        Frame();
        ASSERT_EQ(CurrentName(), node->GetName());
        EXPECT_EQ(m_Project->GetCurrentNodeKind(), kind);
        EXPECT_EQ(m_Project->GetCurrentMapKind(), kind);
        EXPECT_EQ(m_Project->IsCurrentNodeHOGame(), kind == 1);
    }
}

} // namespace
} // namespace Kelvo::Test
