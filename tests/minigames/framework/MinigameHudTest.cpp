#include "minigames/framework/BaseMinigame.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "scenario/Scenario.h"
#include "core/engine/interface/MeskServices.h"
#include "game/zoom/ZoomContent.h"
#include "game/zoom/ZoomScene.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "widgets/Button.h"
#include "widgets/Label.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

class MinigameHud : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        m_Hud = MakeHud(m_Map);
        m_Game->FindProperty("Help Text", "")->SetString("HELP_GEARS");
        TakeMinigameLog();
    }
    std::shared_ptr<CLabel> HelpLabel() const { return std::dynamic_pointer_cast<CLabel>(m_Hud->FindChild("Help")); }
    std::shared_ptr<CScenario> Bar() const { return std::dynamic_pointer_cast<CScenario>(m_Hud->FindChild("Bar")); }
    void SetDifficulty(int difficulty)
    {
        auto profile = std::make_shared<CDifficultyProfile>();
        profile->m_Difficulty = difficulty;
        m_Profiles->m_Active = profile;
    }

    std::shared_ptr<CHUD> m_Hud;
};

// ---- skip delay and the HUD's minigame mode ----

TEST_F(MinigameHud, TheSkipDelayFollowsTheActiveProfilesDifficulty)
{
    struct SCase
    {
        const char* name;
        bool profile;
        int difficulty;
        float delay;
    };
    const SCase cases[] = {
        {"no profile", false, 0, 60.0f}, {"easy", true, 0, 60.0f},    {"advanced", true, 1, 90.0f},
        {"expert", true, 2, 120.0f},     {"expert too", true, 3, 120.0f}, {"unknown", true, 4, 60.0f},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartOver();
        if (c.profile)
            SetDifficulty(c.difficulty);
        EXPECT_FLOAT_EQ(m_Game->GetMinigameTime(), c.delay);
        m_Game->StartMinigame();
        EXPECT_FLOAT_EQ(m_Hud->GetSkipDelay(), c.delay);
        EXPECT_FLOAT_EQ(Bar()->GetDuration(), c.delay);
    }
    // Without a profile manager at all.
    MeskServices().m_ProfileManager.reset();
    EXPECT_FLOAT_EQ(m_Game->GetMinigameTime(), 60.0f);
}

TEST_F(MinigameHud, APlayingMinigameHoldsTheHudWithItsHelpUntilItFinishes)
{
    m_Game->StartMinigame();
    EXPECT_EQ(m_Hud->GetHudMode(), CHUD::HUD_MODE_MINIGAME);
    EXPECT_EQ(m_Hud->GetMinigame(), m_Game);
    EXPECT_TRUE(m_Game->IsHudMinigame());
    EXPECT_EQ(HelpLabel()->GetText(), "HELP_GEARS");

    m_Game->FinishMinigame();
    EXPECT_EQ(m_Hud->GetHudMode(), CHUD::HUD_MODE_INVENTORY);
    EXPECT_EQ(m_Hud->GetMinigame(), nullptr);
    EXPECT_FALSE(m_Game->IsHudMinigame());
}

TEST_F(MinigameHud, AStopGivesTheHudBack)
{
    m_Game->StartMinigame();
    m_Game->StopMinigame();
    EXPECT_EQ(m_Hud->GetHudMode(), CHUD::HUD_MODE_INVENTORY);
    EXPECT_EQ(m_Hud->GetMinigame(), nullptr);
}

TEST_F(MinigameHud, LeavingKeepsTheSkipProgressForTheReturn)
{
    m_Map->Activate();
    m_Game->StartMinigame();
    Bar()->Update(0.4f);
    m_Map->Deactivate();
    EXPECT_EQ(m_Hud->GetHudMode(), CHUD::HUD_MODE_INVENTORY);
    EXPECT_FLOAT_EQ(m_Game->GetKeptSkipProgressTime(), 0.4f);
    m_Map->Activate();
    EXPECT_EQ(m_Hud->GetMinigame(), m_Game);
    EXPECT_FLOAT_EQ(m_Hud->GetSavedSkipProgress(), 0.4f);
}

TEST_F(MinigameHud, AHudOfAnotherMapIsNeitherTakenNorGivenBack)
{
    auto other = CHierarchy::Create(false);
    m_OtherMaps.push_back(other);
    m_Map->RemoveObject(m_Hud);
    m_Hud = MakeHud(other);
    m_Game->StartMinigame();
    EXPECT_EQ(m_Hud->GetHudMode(), CHUD::HUD_MODE_INVENTORY);
    m_Game->RequestSkip();
    EXPECT_FALSE(m_Game->IsFinished());

    m_Hud->SetMinigame(1.0f, m_Game, 0.0f);
    m_Game->StopMinigame();
    EXPECT_EQ(m_Hud->GetHudMode(), CHUD::HUD_MODE_MINIGAME);
}

TEST_F(MinigameHud, AMinigameInAHiddenCloseUpTakesTheHudOnlyWhenItsContentIsShown)
{
    auto content = Make<CTestZoomContent>("Content", m_Scene);
    auto game = Make<CTestMinigame>("Inner", content);
    content->Hide();
    game->StartMinigame();
    EXPECT_EQ(m_Hud->GetMinigame(), nullptr);

    content->ShowDirect();
    game->OnContentShown();
    EXPECT_EQ(m_Hud->GetMinigame(), game);
}

TEST_F(MinigameHud, ADontTouchHudMinigameNeverServesTheHud)
{
    m_Game->SetDontTouchHud(true);
    m_Inventory->m_Held = Make<CHierarchyObject>("Key");
    m_Game->StartMinigame();
    EXPECT_EQ(m_Hud->GetHudMode(), CHUD::HUD_MODE_INVENTORY);
    EXPECT_EQ(m_Game->GetHud(), nullptr);
    EXPECT_EQ(m_Game->GetInventory(), nullptr);
    EXPECT_FALSE(m_Game->CanFinish());
    // The held item is not asked.
    m_Game->RequestSkip();
    EXPECT_TRUE(m_Game->IsFinished());
}

// ---- skip requests ----

TEST_F(MinigameHud, ASkipRequestIsRefusedWhileACustomCursorIsShownOrAnItemIsHeld)
{
    struct SCase
    {
        const char* name;
        bool start;
        bool cursor;
        bool held;
        bool skipped;
    };
    const SCase cases[] = {
        {"waiting", false, false, false, false},
        {"playing", true, false, false, true},
        {"custom cursor", true, true, false, false},
        {"item held", true, false, true, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartOver();
        if (c.start)
            m_Game->StartMinigame();
        if (c.cursor)
            m_Game->SetCustomCursorAtOrigin("Token");
        if (c.held)
            m_Inventory->m_Held = Make<CHierarchyObject>("Key");
        m_Hud->PlayerPushedSkipButton();
        EXPECT_EQ(m_Game->IsFinished(), c.skipped);
        EXPECT_EQ(MinigameLogOf("perform").size(), c.skipped ? 1u : 0u);
    }
}

TEST_F(MinigameHud, WithoutAHudASkipRequestGoesOn)
{
    m_Map->RemoveObject(m_Hud);
    m_Hud.reset();
    ASSERT_EQ(CHUD::GetInstance(), nullptr);
    m_Game->StartMinigame();
    m_Game->RequestSkip();
    EXPECT_TRUE(m_Game->IsFinished());
}

TEST_F(MinigameHud, ASkipTakesTheSkipButtonAwayAtOnce)
{
    auto skip = std::dynamic_pointer_cast<CWidget>(m_Hud->FindChild("Skip"));
    m_Game->m_SlowSkip = true;
    m_Game->StartMinigame();
    Bar()->Update(70.0f);
    ASSERT_FALSE(skip->IsNoInput());
    m_Game->RequestSkip();
    EXPECT_TRUE(skip->IsNoInput());
    EXPECT_TRUE(m_Game->IsActive()) << "the solution is still being shown";
}

// The developer keys and the right button reach only the HUD's minigame.
TEST_F(MinigameHud, TheDeveloperSkipKeysNeedCheatModeAndTheRightButtonDropsThePiece)
{
    struct SCase
    {
        const char* name;
        uint32_t key;
        bool cheat;
        bool hudMinigame;
        Log log;
    };
    const SCase cases[] = {
        {"F1", CBaseMinigame::kSkipKeyF1, true, true, {"sound Minigame_Skipping", "perform skip"}},
        {"S", CBaseMinigame::kSkipKeyS, true, true, {"sound Minigame_Skipping", "perform skip"}},
        {"F1 without cheat mode", CBaseMinigame::kSkipKeyF1, false, true, {}},
        {"right button", CBaseMinigame::kRightButtonKey, false, true, {"drop"}},
        {"right button, HUD elsewhere", CBaseMinigame::kRightButtonKey, false, false, {}},
        {"S, HUD elsewhere", CBaseMinigame::kSkipKeyS, true, false, {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartOver();
        m_Profiles->m_CheatMode = c.cheat;
        m_Game->m_SlowSkip = true;
        m_Game->StartMinigame();
        if (!c.hudMinigame)
            m_Hud->SetHudMode(CHUD::HUD_MODE_INVENTORY, true);
        m_Input->m_Released = {c.key};
        TakeMinigameLog();
        m_Game->Update(0.1f);
        EXPECT_EQ(TakeMinigameLog(), c.log);
        m_Input->m_Released.clear();
    }
}

// ---- custom cursor and the input filter ----

TEST_F(MinigameHud, NamingACustomCursorTwiceBlocksTheNavigationOnceAndClearingItOnce)
{
    // Buttons ask for their sounds when made: made before the log is read.
    auto button = Make<CButton>("Button");
    auto other = Make<CButton>("Other");
    TakeMinigameLog();
    m_Game->SetCustomCursor("Token", {4.0f, 5.0f});
    m_Game->SetCustomCursorAtOrigin("Token");
    EXPECT_TRUE(m_Game->IsCustomCursorShown());
    EXPECT_EQ(TakeMinigameLog(), (Log{"cursor 8 Token 1:1 4:5 0", "block CHierarchySwitcher 1", "block CButton 1",
                                      "block CImageButton 1", "cursor 8 Token 1:1 0:0 0"}));
    auto& filter = m_Input->m_Manager->m_Filter;
    EXPECT_FALSE(filter.IsObjectAllowed(button));
    EXPECT_TRUE(filter.IsObjectAllowed(m_Game));

    m_Game->SetCustomCursorAtOrigin("");
    m_Game->SetCustomCursorAtOrigin("");
    EXPECT_FALSE(m_Game->IsCustomCursorShown());
    EXPECT_EQ(TakeMinigameLog(), (Log{"cursor 8  1:1 0:0 0", "clear 1", "cursor 8  1:1 0:0 0"}));
    EXPECT_TRUE(filter.IsObjectAllowed(other));
}

TEST_F(MinigameHud, ExclusiveInputLetsOnlyPiecesAndMinigamesThroughAndClearsTheNavigationBlock)
{
    m_Game->SetCustomCursorAtOrigin("Token");
    TakeMinigameLog();
    m_Game->SetExclusiveMinigameInput(true);
    EXPECT_EQ(TakeMinigameLog(),
              (Log{"clear 1", "block CWidget 1", "allow CMinigameObject 1", "allow CBaseMinigame 1"}));
    auto& filter = m_Input->m_Manager->m_Filter;
    EXPECT_TRUE(filter.IsObjectAllowed(m_Game));
    EXPECT_TRUE(filter.IsObjectAllowed(Make<CTestMinigame>("Derived")));
    EXPECT_FALSE(filter.IsObjectAllowed(Make<CLabel>("Label")));

    m_Game->SetExclusiveMinigameInput(false);
    EXPECT_EQ(TakeMinigameLog(), Log{"clear 1"});
    EXPECT_TRUE(filter.IsObjectAllowed(Make<CLabel>("Free")));
}

// ---- guidelines ----

// The guidelines are a real pop-up in a close-up scene whose opening and
// closing end at once, as scenarios of no length would end them.
class MinigameGuidelines : public MinigameHud
{
protected:
    void SetUp() override
    {
        MinigameHud::SetUp();
        auto scene = std::dynamic_pointer_cast<CZoomScene>(MakeNamed("CZoomScene", "CloseUps"));
        ASSERT_TRUE(scene);
        auto node = MakeNamed("CWidget", "PopUps", scene);
        scene->FindProperty("PopUp Node", "")->SetId(node->GetGUID());
        for (const char* opened : {"OnShowFirst", "OnShowPopUp"})
            scene->ConnectTrigger(opened, scene, "AfterShow");
        scene->ConnectTrigger("OnHidePopUp", scene, "AfterHide");
        m_Popup = std::dynamic_pointer_cast<CZoomContent>(MakeNamed("CPopUpContent", "Guidelines", node));
        ASSERT_TRUE(m_Popup);
        m_Popup->SetVisible(false);
        Refer(m_Game, "Guidelines popup", m_Popup);
        m_Switcher = Make<CWidget>("Switcher");
    }

    std::shared_ptr<CZoomContent> m_Popup;
    std::shared_ptr<CWidget> m_Switcher;
};

TEST_F(MinigameGuidelines, TheHudsButtonTogglesThePopUpWithItsSwitcherAsSender)
{
    m_Game->StartMinigame();
    m_Hud->PlayerPushedMgGuidelines();
    EXPECT_TRUE(m_Popup->IsVisibleFlagSet());
    m_Hud->PlayerPushedMgGuidelines();
    EXPECT_FALSE(m_Popup->IsVisibleFlagSet());

    m_Game->ShowGuidelines(m_Switcher);
    EXPECT_TRUE(m_Popup->IsVisibleFlagSet());
    EXPECT_EQ(m_Popup->GetOpenParams().Opener.lock(), m_Switcher);
}

TEST_F(MinigameGuidelines, GivingTheHudBackClosesThePopUpAndASkippedMinigameNeverOpensIt)
{
    m_Game->m_SlowSkip = true;
    m_Game->StartMinigame();
    m_Game->ToggleGuidelines(SEventCallInfo{});
    ASSERT_TRUE(m_Popup->IsVisibleFlagSet());
    m_Game->StopMinigame();
    EXPECT_FALSE(m_Popup->IsVisibleFlagSet());

    m_Game->StartMinigame();
    m_Game->RequestSkip();
    m_Game->ToggleGuidelines(SEventCallInfo{});
    m_Game->ShowGuidelines(true, SEventCallInfo{});
    EXPECT_FALSE(m_Popup->IsVisibleFlagSet());
}

TEST_F(MinigameGuidelines, APopUpOfAnotherClassCountsAsNone)
{
    Refer(m_Game, "Guidelines popup", m_Switcher);
    m_Game->ToggleGuidelines(SEventCallInfo{});
    m_Game->ShowGuidelines(true, SEventCallInfo{});
    EXPECT_FALSE(m_Popup->IsVisibleFlagSet());
}

// ---- what the hint system asks ----

TEST_F(MinigameHud, OnlyAPlayingMinigameInAnOpenPlaceCanBeFinished)
{
    EXPECT_FALSE(m_Game->CanFinish()) << "waiting";
    m_Game->StartMinigame();
    EXPECT_TRUE(m_Game->CanFinish());
    m_Game->FinishMinigame();
    EXPECT_FALSE(m_Game->CanFinish()) << "finished";

    auto content = Make<CTestZoomContent>("Content", m_Scene);
    auto game = Make<CTestMinigame>("Inner", content);
    game->StartMinigame();
    EXPECT_TRUE(game->CanFinish());
    content->m_Open = false;
    EXPECT_FALSE(game->CanFinish()) << "closed close-up";
}

TEST_F(MinigameHud, TheHelpTextIsBuiltIntoTheHelpLabelsFont)
{
    HelpLabel()->FindProperty("Font Name", "")->SetString("HelpFont");
    FontTextList texts;
    m_Game->CollectFontTexts(texts);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), (std::pair<std::string, std::string>{"HelpFont", "HELP_GEARS"}));

    m_Map->RemoveObject(m_Hud);
    m_Hud.reset();
    FontTextList without;
    m_Game->CollectFontTexts(without);
    EXPECT_EQ(without.size(), texts.size() - 1);
}

} // namespace
} // namespace Kelvo::test
