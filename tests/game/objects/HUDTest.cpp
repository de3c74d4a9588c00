#include "game/objects/HUD.h"

#include "core/engine/creation/MeskEngine.h"
#include "core/engine/interface/MeskServices.h"
#include "core/reflection/Trigger.h"
#include "logic/actions/CutsceneAction.h"
#include "tests/game/objects/GameObjectsTestSupport.h"
#include "tests/game/objects/HudTestSupport.h"
#include "tests/game/objects/SwitcherTestSupport.h"
#include "tests/support/DemoEngine.h"
#include "widgets/Button.h"
#include "widgets/LabelWithBackground.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {
namespace {

using Log = std::vector<std::string>;

bool HasConnections(const CRttiClass& object, const std::string& event)
{
    std::shared_ptr<CTrigger> trigger = object.FindTrigger(event);
    return trigger && trigger->GetConnectionCount() > 0;
}

// ---- modes ----

class HudModes : public test::HudTest
{
};

TEST_F(HudModes, TheCurrentModeRunsNeitherLeaveNorEnterAndAnUnknownTypeChangesNothing)
{
    struct SCase
    {
        int32_t m_Type;
        bool m_Answer;
        int32_t m_ModeAfter;
        Log m_Told;
    };
    const SCase cases[] = {
        {0, true, 0, {}},
        {4, false, 0, {}},
        {-1, false, 0, {}},
        {2, true, 2, {"FullHide"}},
        {2, true, 2, {}},
        {7, false, 2, {}},
        {0, true, 0, {"FullShow"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.m_Type);
        EXPECT_EQ(m_Hud->SetHudMode(c.m_Type, false), c.m_Answer);
        EXPECT_EQ(m_Hud->GetHudMode(), c.m_ModeAfter);
        EXPECT_EQ(TakeLog(), c.m_Told);
    }
}

TEST_F(HudModes, TheInventoryBarIsHiddenWholeForAMinigameAndShownWholeAfter)
{
    EXPECT_TRUE(m_Hud->SetHudMode(CHUD::HUD_MODE_MINIGAME, false));
    EXPECT_TRUE(m_Hud->SetHudMode(CHUD::HUD_MODE_INVENTORY, false));
    EXPECT_EQ(TakeLog(), (Log{"FullHide", "hint button hidden", "hint button shown", "FullShow"}));

    // Without an inventory the inventory mode does nothing.
    SetPlayerInventory(nullptr);
    EXPECT_TRUE(m_Hud->SetHudMode(CHUD::HUD_MODE_HIDDEN_OBJECT, false));
    EXPECT_TRUE(m_Hud->SetHudMode(CHUD::HUD_MODE_INVENTORY, false));
    EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(HudModes, LoadingKeepsTheInventoryModeWithoutTellingTheBar)
{
    m_Hud->OnLoad();
    EXPECT_EQ(m_Hud->GetHudMode(), CHUD::HUD_MODE_INVENTORY);
    EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(HudModes, LeavingTheInventoryHiddenObjectModeHidesTheFirstListOfTheHudsMap)
{
    auto first = Make<CWidget>("Items", "CIHOSInventory");
    auto second = Make<CWidget>("MoreItems", "CIHOSInventory");
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(m_Hud->SetHudMode(CHUD::HUD_MODE_INVENTORY_HIDDEN_OBJECT, false));
    EXPECT_TRUE(first->IsVisibleFlagSet());
    EXPECT_TRUE(m_Hud->SetHudMode(CHUD::HUD_MODE_INVENTORY, false));
    EXPECT_FALSE(first->IsVisibleFlagSet());
    EXPECT_TRUE(second->IsVisibleFlagSet());
}

TEST_F(HudModes, SetActiveFalseThenActivateLeavesTheHudTakingInput)
{
    m_Hud->SetActive(false);
    EXPECT_FALSE(m_Hud->IsActive());
    EXPECT_TRUE(m_Hud->IsNoInput());
    m_Hud->Activate();
    EXPECT_TRUE(m_Hud->IsActive());
    EXPECT_TRUE(m_Hud->IsInputEnabled());
    EXPECT_FALSE(m_Hud->IsNoInput());
}

// ---- minigame mode ----

class HudMinigame : public test::HudTest
{
protected:
    void SetUp() override
    {
        test::HudTest::SetUp();
        m_SkipParent = Make<CWidget>("SkipParent", "CWidget");
        m_Skip = Make<CButton>("Skip", "CButton", m_SkipParent);
        m_Guidelines = Make<CButton>("Guidelines", "CButton");
        m_Bar = MakeScenario("ProgressBar", 1.0f);
        m_ShowSkip = MakeScenario("ShowSkip", 1.0f);
        m_Game = Make<CHierarchyObject>("Game", "CHudTestMinigame");
        ASSERT_TRUE(m_SkipParent && m_Skip && m_Guidelines && m_Bar && m_ShowSkip && m_Game);
        m_SkipParent->Hide();
        m_Guidelines->Hide();
        Refer("MG Skip parent", m_SkipParent);
        Refer("MG Skip button", m_Skip);
        Refer("MG guidelines button", m_Guidelines);
        Refer("MG Progress Bar Scenario", m_Bar);
        Refer("Show Skip Scenario", m_ShowSkip);
        m_Hud->OnLoad();
        TakeLog();
    }
    void SetRestore(bool on) { m_Hud->FindProperty("Restore Skip Time", "")->SetBool(on); }
    bool ButtonsShown() const { return m_SkipParent->IsVisibleFlagSet(); }

    std::shared_ptr<CWidget> m_SkipParent;
    std::shared_ptr<CButton> m_Skip;
    std::shared_ptr<CButton> m_Guidelines;
    std::shared_ptr<CScenario> m_Bar;
    std::shared_ptr<CScenario> m_ShowSkip;
    std::shared_ptr<CHierarchyObject> m_Game;
};

TEST_F(HudMinigame, EnteringShowsTheButtonsAndFreesTheSkipButtonWhenTheBarHasRunTheSkipDelay)
{
    m_Hud->SetMinigame(3.0f, m_Game, 0.0f);
    EXPECT_EQ(m_Hud->GetHudMode(), CHUD::HUD_MODE_MINIGAME);
    EXPECT_EQ(m_Hud->GetMinigame(), m_Game);
    EXPECT_TRUE(ButtonsShown());
    EXPECT_TRUE(m_Guidelines->IsVisibleFlagSet());
    EXPECT_TRUE(m_Guidelines->IsFading());
    EXPECT_EQ(TakeLog(), (Log{"FullHide", "hint button hidden"}));
    EXPECT_TRUE(m_Skip->IsNoInput());
    EXPECT_TRUE(m_Bar->IsPlaying());
    EXPECT_FLOAT_EQ(m_Bar->GetDuration(), 3.0f);
    EXPECT_TRUE(m_ShowSkip->IsPlaying());
    EXPECT_TRUE(m_ShowSkip->IsForwardDirection());

    m_Bar->Update(2.9f);
    EXPECT_FLOAT_EQ(m_Hud->GetMgProgressTime(), 2.9f);
    EXPECT_TRUE(m_Skip->IsNoInput());
    m_Bar->Update(0.2f);
    EXPECT_FALSE(m_Skip->IsNoInput());
}

TEST_F(HudMinigame, ARestoredBarStartsWhereItStoodAtMostHalfASecondBeforeItsEnd)
{
    struct SCase
    {
        bool m_Restore;
        float m_Saved;
        float m_Delay;
        float m_Start;
        bool m_SkipUsable;
    };
    const SCase cases[] = {
        {true, 7.0f, 5.0f, 4.5f, false},
        {true, 0.0f, 5.0f, 0.0f, false},
        {true, 2.0f, 5.0f, 2.0f, false},
        {false, 7.0f, 5.0f, 0.0f, false},
        // A bar restored onto its end frees the skip button at once.
        {true, 1.0f, 0.0f, 0.0f, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.m_Saved);
        SetRestore(c.m_Restore);
        m_Hud->SetMinigame(c.m_Delay, m_Game, c.m_Saved);
        EXPECT_FLOAT_EQ(m_Hud->GetMgProgressTime(), c.m_Start);
        EXPECT_EQ(!m_Skip->IsNoInput(), c.m_SkipUsable);
        m_Hud->SetHudMode(CHUD::HUD_MODE_INVENTORY, true);
    }
}

TEST_F(HudMinigame, WithoutAProgressBarTheSkipButtonNeverTakesInput)
{
    Refer("MG Progress Bar Scenario", m_Game);
    m_Hud->SetMinigame(1.0f, m_Game, 0.0f);
    RunOut(m_Bar, 5.0f);
    EXPECT_TRUE(m_Skip->IsNoInput());
    EXPECT_FLOAT_EQ(m_Hud->GetMgProgressTime(), 0.0f);
}

TEST_F(HudMinigame, LeavingWithTheArgumentHidesTheButtonsWithinTheCallWithoutWhenTheBackwardRunEnds)
{
    for (bool argument : {true, false}) {
        SCOPED_TRACE(argument);
        m_Hud->SetMinigame(1.0f, m_Game, 0.0f);
        RunOut(m_ShowSkip, 2.0f);
        TakeLog();
        m_Hud->SetHudMode(CHUD::HUD_MODE_INVENTORY, argument);
        EXPECT_TRUE(m_Skip->IsNoInput());
        EXPECT_FALSE(m_Bar->IsPlaying());
        EXPECT_EQ(m_Hud->GetMinigame(), nullptr);
        EXPECT_EQ(ButtonsShown(), !argument);
        RunOut(m_ShowSkip, 2.0f);
        EXPECT_FALSE(ButtonsShown());
        EXPECT_EQ(TakeLog(), argument ? (Log{"hint button shown", "FullShow"}) : (Log{"FullShow", "hint button shown"}));
    }
}

TEST_F(HudMinigame, LeavingWindsAShowSkipScenarioStillPlayingForwardToItsEndFirst)
{
    m_Hud->SetMinigame(1.0f, m_Game, 0.0f);
    m_ShowSkip->Update(0.2f);
    m_Hud->SetHudMode(CHUD::HUD_MODE_INVENTORY, false);
    EXPECT_TRUE(m_ShowSkip->IsPlaying());
    EXPECT_FALSE(m_ShowSkip->IsForwardDirection());
    EXPECT_FLOAT_EQ(m_ShowSkip->GetTime(), 1.0f);
    EXPECT_TRUE(ButtonsShown());
}

TEST_F(HudMinigame, EnteringAgainBeforeTheBackwardRunEndsKeepsTheButtons)
{
    m_Hud->SetMinigame(1.0f, m_Game, 0.0f);
    RunOut(m_ShowSkip, 2.0f);
    m_Hud->SetHudMode(CHUD::HUD_MODE_INVENTORY, false);
    m_ShowSkip->Update(0.5f);
    m_Hud->SetMinigame(1.0f, m_Game, 0.0f);
    RunOut(m_ShowSkip, 2.0f);
    EXPECT_TRUE(ButtonsShown());
    EXPECT_FALSE(HasConnections(*m_ShowSkip, "OnEnd"));
}

TEST_F(HudMinigame, WithoutAShowSkipScenarioLeavingHidesTheButtonsAtOnce)
{
    Refer("Show Skip Scenario", m_Game);
    m_Hud->SetMinigame(1.0f, m_Game, 0.0f);
    EXPECT_TRUE(ButtonsShown());
    m_Hud->SetHudMode(CHUD::HUD_MODE_INVENTORY, false);
    EXPECT_FALSE(ButtonsShown());
    EXPECT_TRUE(m_Guidelines->IsFading());
    m_Guidelines->Update(CHUD::kMgButtonFadeTime);
    EXPECT_FALSE(m_Guidelines->IsVisibleFlagSet());
}

TEST_F(HudMinigame, TheButtonsReachTheMinigameOnlyWhileItHasTheHud)
{
    auto popup = Make<CHierarchyObject>("Popup", "CPopupSwitcher");
    auto other = Make<CHierarchyObject>("Other", "CHierarchyObject");
    ASSERT_TRUE(popup && other);
    Refer("MG guidelines popup switcher", popup);
    m_Skip->OnClick(CLICK_LEFT, {});
    // Loading again does not connect the buttons twice.
    m_Hud->OnLoad();
    m_Hud->SetMinigame(1.0f, m_Game, 0.0f);
    TakeLog();
    m_Skip->OnClick(CLICK_LEFT, {});
    m_Guidelines->OnClick(CLICK_LEFT, {});
    // A reference to an object of another class counts as none.
    Refer("MG guidelines popup switcher", other);
    m_Guidelines->OnClick(CLICK_LEFT, {});
    EXPECT_EQ(TakeLog(), (Log{"skip Game", "guidelines Game Popup", "guidelines Game -"}));

    m_Hud->SetHudMode(CHUD::HUD_MODE_INVENTORY, true);
    TakeLog();
    m_Skip->OnClick(CLICK_LEFT, {});
    m_Guidelines->OnClick(CLICK_LEFT, {});
    EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(HudMinigame, AnObjectThatIsNoMinigameIsNotKept)
{
    m_Hud->SetMinigame(1.0f, m_SkipParent, 0.0f);
    EXPECT_EQ(m_Hud->GetHudMode(), CHUD::HUD_MODE_MINIGAME);
    EXPECT_EQ(m_Hud->GetMinigame(), nullptr);
    m_Skip->OnClick(CLICK_LEFT, {});
    EXPECT_EQ(TakeLog(), (Log{"FullHide", "hint button hidden"}));
}

TEST_F(HudMinigame, LeavingTakesTheHelpAway)
{
    auto help = MakeScenario("ShowHelp", 1.0f);
    auto label = Make<CLabel>("Help", "CLabel");
    Refer("Show Help Scenario", help);
    Refer("Help Label", label);
    m_Hud->SetMinigame(1.0f, m_Game, 0.0f);
    m_Hud->ShowHelpText("HELP_GEARS");
    EXPECT_EQ(label->GetText(), "HELP_GEARS");
    EXPECT_TRUE(help->IsForwardDirection());
    m_Hud->SetHudMode(CHUD::HUD_MODE_INVENTORY, true);
    EXPECT_TRUE(help->IsPlaying());
    EXPECT_FALSE(help->IsForwardDirection());
}

// ---- help ----

TEST_F(HudModes, HelpPlaysItsScenarioForwardToShowAndBackwardToHide)
{
    struct SCase
    {
        bool m_Scenario;
        bool m_Label;
        bool m_Show;
        bool m_Answer;
        std::string m_Text;
    };
    const SCase cases[] = {
        {false, true, true, false, "OLD"},
        {true, false, true, false, "OLD"},
        {true, true, true, true, "HELP_KEY"},
        {true, true, false, true, "OLD"},
        {true, false, false, true, "OLD"},
    };
    int number = 0;
    for (const SCase& c : cases) {
        SCOPED_TRACE(number);
        auto scenario = MakeScenario("Help" + std::to_string(number), 1.0f);
        auto label = Make<CLabel>("HelpLabel" + std::to_string(number), "CLabel");
        ++number;
        if (c.m_Scenario)
            Refer("Show Help Scenario", scenario);
        if (c.m_Label)
            Refer("Help Label", label);
        label->SetTextKey("OLD");
        EXPECT_EQ(m_Hud->ShowHelp(c.m_Show, "HELP_KEY"), c.m_Answer);
        EXPECT_EQ(label->GetText(), c.m_Text);
        EXPECT_EQ(scenario->IsPlaying(), c.m_Scenario);
        if (c.m_Scenario) {
            EXPECT_EQ(scenario->IsForwardDirection(), c.m_Show);
        }
        m_Hud->FindProperty("Show Help Scenario", "")->SetId({});
        m_Hud->FindProperty("Help Label", "")->SetId({});
    }
}

TEST_F(HudModes, TheFontQueriesNameTheLabelsFontsAndLeaveTheStringWithoutThem)
{
    std::string font = "untouched";
    EXPECT_FALSE(m_Hud->GetCursorContextFont(font));
    EXPECT_FALSE(m_Hud->GetHelpLabelFont(font));
    EXPECT_EQ(font, "untouched");
    EXPECT_EQ(m_Hud->GetCursorContextFont(), "");

    auto context = Make<CLabel>("Context", "CLabel");
    auto help = Make<CLabel>("Help", "CLabel");
    context->SetFontName("ContextFont");
    help->SetFontName("HelpFont");
    Refer("Cursor context label", context);
    Refer("Help Label", help);
    EXPECT_TRUE(m_Hud->GetCursorContextFont(font));
    EXPECT_EQ(font, "ContextFont");
    EXPECT_TRUE(m_Hud->GetHelpLabelFont(font));
    EXPECT_EQ(font, "HelpFont");
    EXPECT_EQ(m_Hud->GetCursorContextFont(), "ContextFont");
}

// ---- cursor context ----

class HudCursorContext : public test::HudTest
{
protected:
    void SetUp() override
    {
        test::HudTest::SetUp();
        m_Label = Make<CLabelWithBackground>("Context", "CLabelWithBackground");
        m_Owner = Make<CWidget>("Owner", "CWidget");
        ASSERT_TRUE(m_Label && m_Owner);
        // A fixed size: no font lays the text out here.
        m_Label->SetVerticalAlign(VALIGN_TOP);
        m_Label->SetWidth(100.0f);
        m_Label->SetHeight(20.0f);
        m_Owner->SetWidth(80.0f);
        m_Owner->SetHeight(40.0f);
        m_Cursor->m_Request.m_HotSpot = {0.0f, 0.0f};
        Refer("Cursor context label", m_Label);
        m_Hud->OnLoad();
    }

    std::shared_ptr<CLabelWithBackground> m_Label;
    std::shared_ptr<CWidget> m_Owner;
};

TEST_F(HudCursorContext, TheTextStandsBesideItsOwnerAndGoesToTheOtherSideAtAScreenEdge)
{
    struct SCase
    {
        const char* m_What;
        bool m_Profile;
        bool m_LeftHanded;
        vec2 m_Owner;
        vec2 m_Expected;
    };
    const SCase cases[] = {
        {"right-handed: left of the owner", true, false, {300.0f, 300.0f}, {200.0f, 330.0f}},
        {"no profile: left of the owner", false, false, {300.0f, 300.0f}, {200.0f, 330.0f}},
        {"left-handed: right of the owner", true, true, {300.0f, 300.0f}, {380.0f, 330.0f}},
        {"past the left edge: right with a gap", true, false, {50.0f, 300.0f}, {140.0f, 330.0f}},
        {"past the right edge: left with a gap", true, true, {900.0f, 300.0f}, {790.0f, 330.0f}},
        {"past the bottom: on it", true, false, {300.0f, 740.0f}, {200.0f, 748.0f}},
        {"no test at the top", true, false, {300.0f, -50.0f}, {200.0f, -20.0f}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.m_What);
        m_Profiles->m_Active.reset();
        if (c.m_Profile) {
            m_Profiles->m_Active = std::make_shared<test::CHudProfile>();
            m_Profiles->m_Active->m_LeftHanded = c.m_LeftHanded;
        }
        m_Owner->SetPosition(c.m_Owner);
        m_Hud->SetCursorContextOwner(m_Owner);
        m_Hud->ShowCursorContext("DOOR", {1.0f, 1.0f, 1.0f, 1.0f}, "");
        EXPECT_EQ(m_Label->GetGlobalPosition(), c.m_Expected);
        EXPECT_TRUE(m_Label->IsVisibleFlagSet());
    }
}

TEST_F(HudCursorContext, WithoutAnOwnerTheTextStandsBesideThePointer)
{
    struct SCase
    {
        const char* m_What;
        bool m_Cursor;
        vec2 m_Pointer;
        vec2 m_Expected;
    };
    m_Cursor->m_Request.m_HotSpot = {4.0f, 6.0f};
    m_Cursor->m_Request.m_HintContextOffset = {2.0f, 3.0f};
    m_Cursor->m_Size = {32.0f, 32.0f};
    const SCase cases[] = {
        {"left of the cursor, above its middle", true, {500.0f, 400.0f}, {382.0f, 393.0f}},
        {"past the left edge", true, {50.0f, 400.0f}, {74.0f, 393.0f}},
        {"without a cursor service", false, {500.0f, 400.0f}, {400.0f, 380.0f}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.m_What);
        MeskServices().m_Cursor = c.m_Cursor ? m_Cursor : nullptr;
        m_Input->pointer = c.m_Pointer;
        m_Hud->ShowCursorContext("DOOR", {1.0f, 1.0f, 1.0f, 1.0f}, "");
        EXPECT_EQ(m_Label->GetGlobalPosition(), c.m_Expected);
    }
}

TEST_F(HudCursorContext, TheScreenIsTheProjectsSceneSize)
{
    auto projectMap = CHierarchy::Create(false);
    auto project = std::dynamic_pointer_cast<test::CSwitcherProject>(
        projectMap->CreateObject("Game", test::CSwitcherProject::GetStaticTypeInfo(), nullptr));
    ASSERT_TRUE(project);
    project->m_SceneSize = {1366.0f, 768.0f};
    m_Map->SetProject(project);
    m_Profiles->m_Active = std::make_shared<test::CHudProfile>();
    m_Profiles->m_Active->m_LeftHanded = true;
    m_Owner->SetPosition({1100.0f, 300.0f});
    m_Hud->SetCursorContextOwner(m_Owner);
    m_Hud->ShowCursorContext("DOOR", {1.0f, 1.0f, 1.0f, 1.0f}, "");
    EXPECT_EQ(m_Label->GetGlobalPosition(), (vec2{1180.0f, 330.0f}));
    // A size not known yet counts as none.
    project->m_SceneSize = {0.0f, 0.0f};
    m_Hud->UpdateCursorContextPosition();
    EXPECT_EQ(m_Label->GetGlobalPosition(), (vec2{990.0f, 330.0f}));
    m_Map->Clear();
    projectMap->Clear();
}

TEST_F(HudCursorContext, AnEmptyTextChangesNothingAlsoNotAShownText)
{
    m_Hud->ShowCursorContext("", {1.0f, 0.0f, 0.0f, 1.0f}, "red.png");
    EXPECT_FALSE(m_Hud->IsCursorContextShown());
    EXPECT_FALSE(m_Label->IsVisibleFlagSet());
    m_Hud->ShowCursorContext("DOOR", {1.0f, 1.0f, 1.0f, 1.0f}, "");
    const vec2 placed = m_Label->GetGlobalPosition();
    m_Input->pointer = {10.0f, 10.0f};
    m_Hud->ShowCursorContext("", {1.0f, 0.0f, 0.0f, 1.0f}, "red.png");
    EXPECT_EQ(m_Label->GetText(), "DOOR");
    EXPECT_EQ(m_Label->GetColor(), (color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(m_Label->GetBackgroundTexture(), "");
    EXPECT_EQ(m_Label->GetGlobalPosition(), placed);
    EXPECT_TRUE(m_Label->IsVisibleFlagSet());
}

TEST_F(HudCursorContext, TheLabelShowsTheTextInTheColourTakesNoInputAndHidesEmpty)
{
    EXPECT_FALSE(m_Label->IsVisibleFlagSet()) << "hidden when the HUD loads";
    m_Hud->ShowCursorContext("OPEN_DOOR", {0.5f, 0.25f, 1.0f, 1.0f}, "");
    EXPECT_TRUE(m_Hud->IsCursorContextShown());
    EXPECT_EQ(m_Label->GetText(), "OPEN_DOOR");
    EXPECT_TRUE(m_Label->IsTranslated());
    EXPECT_EQ(m_Label->GetColor(), (color{0.5f, 0.25f, 1.0f, 1.0f}));
    EXPECT_TRUE(m_Label->IsNoInput());
    m_Hud->HideCursorContext();
    EXPECT_FALSE(m_Hud->IsCursorContextShown());
    EXPECT_FALSE(m_Label->IsVisibleFlagSet());
    EXPECT_EQ(m_Label->GetText(), "");
}

TEST_F(HudCursorContext, AGivenBackgroundLastsUntilTheTextHidesAndTheLabelsOwnComesBack)
{
    struct SCase
    {
        const char* m_Own;
        Log m_Given;
        std::string m_WhileShown;
    };
    const SCase cases[] = {
        {"own.png", {"a.png"}, "a.png"},
        {"own.png", {"a.png", "b.png"}, "b.png"},
        {"own.png", {""}, "own.png"},
        {"", {"a.png", "b.png"}, "b.png"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.m_Given.back());
        m_Label->SetBackgroundTexture(c.m_Own);
        for (const std::string& background : c.m_Given)
            m_Hud->ShowCursorContext("DOOR", {1.0f, 1.0f, 1.0f, 1.0f}, background);
        EXPECT_EQ(m_Label->GetBackgroundTexture(), c.m_WhileShown);
        m_Hud->HideCursorContext();
        EXPECT_EQ(m_Label->GetBackgroundTexture(), c.m_Own);
    }
}

TEST_F(HudCursorContext, OutsideTheWindowTheTextHidesUntilThePointerComesBack)
{
    m_Hud->ShowCursorContext("DOOR", {1.0f, 1.0f, 1.0f, 1.0f}, "");
    m_Input->m_OverWindow = false;
    m_Hud->Update(0.1f);
    EXPECT_FALSE(m_Label->IsVisibleFlagSet());
    EXPECT_TRUE(m_Hud->IsCursorContextShown());
    m_Input->m_OverWindow = true;
    m_Input->pointer = {600.0f, 500.0f};
    m_Hud->Update(0.1f);
    EXPECT_TRUE(m_Label->IsVisibleFlagSet());
    EXPECT_EQ(m_Label->GetGlobalPosition(), (vec2{500.0f, 480.0f}));
}

TEST_F(HudCursorContext, AHoveredButtonShowsItsTextThroughTheHud)
{
    auto button = Make<CButton>("Door", "CButton");
    ASSERT_TRUE(button);
    button->FindProperty("Cursor Context Text", "Graphics")->SetString("DOOR_TEXT");
    button->OnMouseEnter(button, {});
    EXPECT_TRUE(m_Label->IsVisibleFlagSet());
    EXPECT_EQ(m_Label->GetText(), "DOOR_TEXT");
    button->OnMouseLeave(button, {});
    EXPECT_FALSE(m_Label->IsVisibleFlagSet());
}

TEST_F(HudCursorContext, EachFrameRefreshesTheHiddenObjectScenesOutsideTheToolsMapsOnly)
{
    m_Hud->Update(0.1f);
    EXPECT_EQ(TakeLog(), (Log{"hidden-object update"}));

    auto toolsMap = CHierarchy::Create(true);
    auto label = std::dynamic_pointer_cast<CLabel>(toolsMap->CreateObjectEx("Context", "CLabel", nullptr));
    auto hud = std::dynamic_pointer_cast<CHUD>(toolsMap->CreateObjectEx("HUD", "CHUD", nullptr));
    ASSERT_TRUE(label && hud);
    hud->FindProperty("Cursor context label", "")->SetId(label->GetGUID());
    hud->OnLoad();
    EXPECT_TRUE(label->IsVisibleFlagSet()) << "not hidden by a HUD the tools load";
    hud->ShowCursorContext("DOOR", {1.0f, 1.0f, 1.0f, 1.0f}, "");
    label->SetPosition({1.0f, 2.0f});
    hud->Update(0.1f);
    EXPECT_EQ(label->GetGlobalPosition(), (vec2{1.0f, 2.0f}));
    EXPECT_EQ(TakeLog(), Log{});
    toolsMap->Clear();
}

// ---- black bars ----

class HudBlackbars : public test::HudTest
{
protected:
    void SetUp() override
    {
        test::HudTest::SetUp();
        m_Bars = Make<CWidget>("Bars", "CWidget");
        m_Subtitle = Make<CLabel>("Subtitle", "CLabel", m_Bars);
        auto strip = Make<CWidget>("Strip", "CWidget", m_Bars);
        m_Nested = Make<CLabelWithBackground>("Nested", "CLabelWithBackground", strip);
        m_Invoker = Make<test::CObjectsJournalAction>("Invoker", test::CObjectsJournalAction::GetStaticTypeInfo());
        ASSERT_TRUE(m_Bars && m_Subtitle && m_Nested && m_Invoker);
        m_Subtitle->SetText("subtitle");
        m_Nested->SetTextKey("SUBTITLE_KEY");
        Refer("Blackbars widget", m_Bars);
        m_Hud->OnLoad();
        test::ObjectsJournal().clear();
    }

    std::shared_ptr<CWidget> m_Bars;
    std::shared_ptr<CLabel> m_Subtitle;
    std::shared_ptr<CLabelWithBackground> m_Nested;
    std::shared_ptr<test::CObjectsJournalAction> m_Invoker;
};

TEST_F(HudBlackbars, HidingPlaysTheHideScenarioThenCallsBackOnceAndDropsItsEndConnections)
{
    auto hide = MakeScenario("HideScenario", 1.0f, m_Bars);
    m_Hud->Deactivate();
    EXPECT_TRUE(m_Hud->HideBlackbarsThen(m_Invoker, "Note"));
    EXPECT_TRUE(m_Hud->IsActive());
    EXPECT_TRUE(hide->IsPlaying());
    EXPECT_TRUE(m_Bars->IsVisibleFlagSet());
    EXPECT_EQ(m_Subtitle->GetText(), "");
    EXPECT_FALSE(m_Subtitle->IsTranslated());
    EXPECT_EQ(m_Nested->GetText(), "");
    std::shared_ptr<CTrigger> end = hide->FindTrigger("OnEnd");
    ASSERT_TRUE(end);
    EXPECT_TRUE(end->HasConnection(m_Invoker, "Note"));
    EXPECT_TRUE(end->HasConnection(m_Hud, "OnBlackbarsHidden"));
    EXPECT_EQ(test::ObjectsJournal(), Log{});

    RunOut(hide, 2.0f);
    EXPECT_EQ(test::ObjectsJournal(), Log{"note:Invoker"});
    EXPECT_FALSE(HasConnections(*hide, "OnEnd"));
    // A later run calls back nobody.
    hide->Play();
    RunOut(hide, 2.0f);
    EXPECT_EQ(test::ObjectsJournal(), Log{"note:Invoker"});
}

TEST_F(HudBlackbars, WithoutAHideScenarioTheBarsHideAndTheCallBackComesAtOnce)
{
    EXPECT_TRUE(m_Hud->HideBlackbarsThen(m_Invoker, "Note"));
    EXPECT_FALSE(m_Bars->IsVisibleFlagSet());
    EXPECT_EQ(test::ObjectsJournal(), Log{"note:Invoker"});
    EXPECT_EQ(m_Subtitle->GetText(), "");
    // The reflected form calls back nobody.
    m_Bars->ShowDirect();
    m_Hud->HideBlackbars();
    EXPECT_FALSE(m_Bars->IsVisibleFlagSet());
    EXPECT_EQ(test::ObjectsJournal(), Log{"note:Invoker"});
}

TEST_F(HudBlackbars, WithoutTheBarsWidgetNothingHappens)
{
    m_Hud->FindProperty("Blackbars widget", "")->SetId({});
    m_Hud->Deactivate();
    EXPECT_FALSE(m_Hud->HideBlackbarsThen(m_Invoker, "Note"));
    EXPECT_FALSE(m_Hud->IsActive());
    EXPECT_EQ(m_Subtitle->GetText(), "subtitle");
    EXPECT_EQ(test::ObjectsJournal(), Log{});
    m_Hud->Activate();
    m_Hud->ShowBlackbars();
    EXPECT_TRUE(m_Hud->IsActive());
}

// A cut-scene action aimed at a scenario reaches the game's own HUD: the bars
// show while it plays and hide once at its end, however often it was fired.
TEST_F(HudBlackbars, ACutsceneActionOnAScenarioShowsTheBarsUntilTheScenarioEnds)
{
    m_Bars->Hide();
    auto scene = MakeScenario("Cut", 1.0f);
    auto action = Make<CInvokeCutsceneAction>("Invoke", "CInvokeCutsceneAction");
    ASSERT_TRUE(scene && action);
    action->FindProperty("Target", "")->SetId(scene->GetGUID());
    EXPECT_TRUE(action->Fire());
    EXPECT_TRUE(action->Fire());
    EXPECT_TRUE(scene->IsPlaying());
    EXPECT_TRUE(m_Bars->IsVisibleFlagSet());
    std::shared_ptr<CTrigger> end = scene->FindTrigger("OnEnd");
    ASSERT_TRUE(end);
    EXPECT_TRUE(end->HasConnection(m_Hud, "HideBlackbars"));

    RunOut(scene, 2.0f);
    EXPECT_FALSE(scene->IsPlaying());
    EXPECT_FALSE(m_Bars->IsVisibleFlagSet());
}

TEST_F(HudBlackbars, ShowingPlaysTheShowScenarioFromItsStartOrShowsTheWidget)
{
    m_Bars->Hide();
    m_Hud->ShowBlackbars();
    EXPECT_FALSE(m_Hud->IsActive());
    EXPECT_TRUE(m_Bars->IsVisibleFlagSet());

    auto show = MakeScenario("ShowScenario", 1.0f, m_Bars);
    m_Bars->Hide();
    m_Hud->ShowBlackbars();
    EXPECT_TRUE(show->IsPlaying());
    EXPECT_FALSE(m_Bars->IsVisibleFlagSet()) << "the scenario shows them";
    show->Update(0.6f);
    m_Hud->ShowBlackbars();
    EXPECT_TRUE(show->IsPlaying());
    EXPECT_FLOAT_EQ(show->GetTime(), 0.0f);
}

TEST_F(HudBlackbars, TheCutscenesReachTheBarsThroughTheHudsServices)
{
    auto parent = Make<CWidget>("CutsceneParent", "CWidget");
    auto skip = Make<CButton>("CutsceneSkip", "CButton");
    Refer("Cutscene parent", parent);
    Refer("Cutscene Skip button", skip);
    std::shared_ptr<ICutsceneHud> hud = GetCutsceneHud();
    ASSERT_EQ(hud.get(), static_cast<ICutsceneHud*>(m_Hud.get()));
    EXPECT_EQ(hud->GetCutsceneParent(), parent);
    EXPECT_EQ(hud->GetCutsceneSkipButton(), skip);
    EXPECT_EQ(hud->GetBlackbarsObject(), m_Hud);
    // The cut-scene action hides the bars through the reflected function.
    auto cutscene = MakeScenario("Cutscene", 1.0f);
    EXPECT_TRUE(cutscene->ConnectTriggerOnce("OnEnd", hud->GetBlackbarsObject(), "HideBlackbars"));
    cutscene->Play();
    RunOut(cutscene, 2.0f);
    EXPECT_FALSE(m_Bars->IsVisibleFlagSet());
}

// ---- the instance and its references ----

TEST_F(HudModes, LoadingMakesTheHudTheInstanceAndTheServicesItGives)
{
    EXPECT_EQ(CHUD::GetInstance(), nullptr);
    EXPECT_EQ(GetCursorContextDisplay(), nullptr);
    auto touchHint = MakeScenario("TouchHint", 1.0f);
    Refer("Touch Device switcher scenario", touchHint);
    m_Hud->OnLoad();
    EXPECT_EQ(CHUD::GetInstance(), m_Hud);
    EXPECT_EQ(GetCursorContextDisplay().get(), static_cast<ICursorContextDisplay*>(m_Hud.get()));
    EXPECT_EQ(GetCutsceneHud().get(), static_cast<ICutsceneHud*>(m_Hud.get()));
    ASSERT_TRUE(GetHintTemplateSource());
    EXPECT_EQ(GetHintTemplateSource()->GetHintScenarioTemplate(), touchHint);
    m_Map->Clear();
    m_Hud.reset();
    EXPECT_EQ(CHUD::GetInstance(), nullptr);
    EXPECT_EQ(GetCutsceneHud(), nullptr);
}

TEST_F(HudModes, TheHighlightParentIsTheHudUntilOneIsSet)
{
    EXPECT_EQ(m_Hud->GetHighlightParent(), m_Hud);
    auto parent = Make<CWidget>("Highlights", "CWidget");
    Refer("Highlight parent", parent);
    EXPECT_EQ(m_Hud->GetHighlightParent(), parent);
    m_Map->RemoveObject(parent);
    EXPECT_EQ(m_Hud->GetHighlightParent(), m_Hud);
}

TEST_F(HudModes, TheReferenceGettersAnswerTheirObjectsAndNothingForAnotherClass)
{
    auto action = Make<CHierarchyObject>("BadUse", "CCustomAction");
    auto menu = Make<CButton>("Menu", "CButton");
    auto plain = Make<CHierarchyObject>("Plain", "CHierarchyObject");
    ASSERT_TRUE(action && menu && plain);
    Refer("Bad Use Item Action", action);
    Refer("Menu button", menu);
    EXPECT_EQ(m_Hud->GetBadUseItemAction(), action);
    EXPECT_EQ(m_Hud->GetMenuButton(), menu);
    Refer("Bad Use Item Action", plain);
    Refer("Menu button", plain);
    EXPECT_EQ(m_Hud->GetBadUseItemAction(), nullptr);
    EXPECT_EQ(m_Hud->GetMenuButton(), nullptr);
}

// The engine started on the demo, as the program starts it.
class HudInEngine : public Kelvo::Test::CDemoEngineTest
{
};

TEST_F(HudInEngine, TheEnginesTeardownForgetsTheHudInEveryRunHoweverOftenItLoaded)
{
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_NE(CreateDemoEngine(), nullptr) << GetStartupFailureText();
        auto map = CHierarchy::Create(false);
        auto hud = std::dynamic_pointer_cast<CHUD>(map->CreateObjectEx("HUD", "CHUD", nullptr));
        ASSERT_TRUE(hud);
        hud->OnLoad();
        hud->OnLoad();
        map->Clear();
        // Still held here: only the teardown can make it unreachable.
        ASSERT_EQ(CHUD::GetInstance(), hud);
        DestroyMeskEngine();
        EXPECT_EQ(CHUD::GetInstance(), nullptr);
        EXPECT_EQ(GetCursorContextDisplay(), nullptr);
        EXPECT_EQ(GetCutsceneHud(), nullptr);
        EXPECT_EQ(GetHintTemplateSource(), nullptr);
    }
}

} // namespace
} // namespace Kelvo
