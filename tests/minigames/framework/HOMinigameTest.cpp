// The hidden-object minigame without a scene: its pause switch, the play
// messages it posts and closes, its scenarios, its finish and skip, its hint
// screen, its load and its registration.
#include "minigames/framework/HOMinigame.h"

#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/ClassRoundTrip.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Kelvo::test {
namespace {

class HOMinigameBase : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        m_HO = Make<CHOMinigame>("HO", m_Scene);
        ASSERT_TRUE(m_HO);
        ListActions(m_HO, {"OnFinished"});
    }
    void Start()
    {
        m_HO->StartMinigame();
        ASSERT_TRUE(m_HO->IsActive());
    }

    std::shared_ptr<CHOMinigame> m_HO;
};

TEST_F(HOMinigameBase, ShowingTheBoardOrTheSceneTwicePostsEachPairOnce)
{
    Start();
    EXPECT_TRUE(m_HO->IsStartScenarioPlayed()) << "no start scenario: marked played at once";
    m_HO->SetHudVisible(false);
    m_HO->SetHudVisible(false);
    EXPECT_EQ(GameEvents(), (Log{"Enter", "Start"}));
    EXPECT_TRUE(m_HO->IsVisibleFlagSet());
    EXPECT_FALSE(m_HO->QueryHoState());

    m_HO->SetHudVisible(true);
    m_HO->SetHudVisible(true);
    EXPECT_EQ(GameEvents(), (Log{"Enter", "Start", "Finish Cancel", "Leave"}));
    EXPECT_FALSE(m_HO->IsVisibleFlagSet()) << "without both scenarios the board is hidden directly";
    EXPECT_TRUE(m_HO->QueryHoState());
    EXPECT_TRUE(m_HO->IsHudVisible()) << "paused";

    m_HO->SetHudVisible(false);
    EXPECT_EQ(GameEvents().size(), 6u) << "the board again opens a new pair";
}

TEST_F(HOMinigameBase, TheClosingNotificationClosesAnOpenPairOnlyOnce)
{
    m_HO->HoNotifyB();
    EXPECT_TRUE(GameEvents().empty()) << "nothing open yet";
    Start();
    m_HO->HoNotifyB();
    m_HO->HoNotifyB();
    EXPECT_EQ(GameEvents(), (Log{"Enter", "Start", "Finish Cancel", "Leave"}));
}

TEST_F(HOMinigameBase, AWinWithoutScenarioIsHandledAtOnceAndClosesThePairAsSolved)
{
    Start();
    m_HO->HoNotifyA();
    EXPECT_TRUE(m_HO->IsWinHandled());
    EXPECT_TRUE(m_HO->IsHudVisible()) << "the scene finishes itself";
    EXPECT_EQ(GameEvents(), (Log{"Enter", "Start", "Finish", "Leave"}));
    m_Map->Update(0.5f);
    EXPECT_TRUE(m_HO->IsWinPending()) << "the update leaves the scene's finish to the scene";
}

TEST_F(HOMinigameBase, FinishingLeavesFinishedClearAndSkippingFinishesNothing)
{
    Start();
    TakeMinigameLog();
    m_HO->FinishMinigame();
    EXPECT_FALSE(m_HO->IsActive());
    EXPECT_FALSE(m_HO->IsFinished());
        EXPECT_EQ(TakeMinigameLog(), Log{}) << "no OnFinished, no sound, no messages";

    StartOver();
    m_HO = Make<CHOMinigame>("HO", m_Scene);
    Start();
    m_HO->SkipMinigame();
    EXPECT_TRUE(m_HO->IsActive()) << "a skip shows the list only";
    EXPECT_FALSE(m_HO->IsFinished());
    EXPECT_FALSE(m_HO->CanFinish());
    EXPECT_TRUE(m_HO->IsHoMinigame());
}

TEST_F(HOMinigameBase, ThePairOfScenariosStandsInForHidingAndShowing)
{
    auto activate = MakeTimedScenario("Activate", 1.0f);
    auto deactivate = MakeTimedScenario("Deactivate", 1.0f);
    Refer(m_HO, "Activate scenario", activate);
    Refer(m_HO, "Deactivate scenario", deactivate);
    Start();
    m_HO->SetHudVisible(true);
    EXPECT_TRUE(deactivate->IsPlaying());
    EXPECT_TRUE(m_HO->IsVisibleFlagSet()) << "the scenario hides it, not the minigame";
    m_Map->Update(2.0f);
    m_HO->SetHudVisible(false);
    EXPECT_TRUE(activate->IsPlaying()) << "the start scenario counts as played";
    EXPECT_TRUE(m_HO->QueryHoState()) << "a playing scenario holds the scene back";
}

TEST_F(HOMinigameBase, OnlyOneOfThePairPlaysNeither)
{
    auto activate = MakeTimedScenario("Activate", 1.0f);
    Refer(m_HO, "Activate scenario", activate);
    Start();
    m_HO->SetHudVisible(true);
    EXPECT_FALSE(m_HO->IsVisibleFlagSet());
    m_HO->SetHudVisible(false);
    EXPECT_TRUE(m_HO->IsVisibleFlagSet());
    EXPECT_FALSE(activate->IsPlaying());
}

TEST_F(HOMinigameBase, TheStartScenarioReplaysAtEachShowingUntilTheMapMarksItPlayed)
{
    auto opening = MakeTimedScenario("Opening", 0.5f);
    Refer(m_HO, "Start game scenario", opening);
    Start();
    EXPECT_FALSE(m_HO->IsStartScenarioPlayed());
    for (int showing = 0; showing < 2; ++showing) {
        m_HO->SetHudVisible(false);
        EXPECT_TRUE(opening->IsPlaying()) << showing;
        m_Map->Update(1.0f);
        EXPECT_FALSE(opening->IsPlaying()) << showing;
        m_HO->SetHudVisible(true);
    }
    SetLibraryField(m_HO, "start_scenario_played", "1");
    m_HO->SetHudVisible(false);
    EXPECT_FALSE(opening->IsPlaying());
}

TEST_F(HOMinigameBase, TheHintTogglesTheHintScreenCountingHiddenAncestors)
{
    m_HO->ShowOwnHint();
    EXPECT_FALSE(m_HO->IsHintScreenVisible()) << "no hint screen: nothing happens";

    auto holder = Make<CWidget>("Holder", m_Scene);
    auto screen = Make<CWidget>("HintScreen", holder);
    Refer(m_HO, "Hint screen", screen);
    ASSERT_TRUE(m_HO->IsHintScreenVisible());
    m_HO->ShowOwnHint();
    EXPECT_FALSE(screen->IsVisibleFlagSet());
    m_HO->ShowOwnHint();
    EXPECT_TRUE(screen->IsVisibleFlagSet());

    holder->SetVisible(false);
    screen->SetVisible(false);
    m_HO->ShowOwnHint();
    EXPECT_TRUE(screen->IsVisibleFlagSet()) << "a hidden parent makes the screen count as hidden";
    EXPECT_FALSE(m_HO->IsHintScreenVisible());
}

TEST_F(HOMinigameBase, TheFirstLoadBeginsPausedAndALaterOneKeepsTheSavedPause)
{
    m_HO->OnLoad();
    EXPECT_TRUE(m_HO->IsLoadedFromSave());
    EXPECT_TRUE(m_HO->IsPausedForScene());
    SetLibraryField(m_HO, "is_paused", "0");
    m_HO->OnLoad();
    EXPECT_FALSE(m_HO->IsPausedForScene());

    m_HO->SetDontTouchHud(false);
    m_HO->PreloadResources(true);
    EXPECT_FALSE(m_HO->IsDontTouchHud());
    m_HO->PreloadResources(false);
    EXPECT_TRUE(m_HO->IsDontTouchHud());
}

TEST(HOMinigameClass, IsAbstractYetMadeByNameAndSurvivesItsStoredForms)
{
    ASSERT_TRUE(CollectTypes());
    std::shared_ptr<CClassTypeInfo> record = FindClassByName("CHOMinigame");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->GetClassFlags(), static_cast<uint32_t>(CLASS_FLAG_ABSTRACT));
    EXPECT_EQ(record->GetBaseType(), CBaseMinigame::GetStaticTypeInfo());
    CMesk core;
    IMesk* previous = GetMeskInstance();
    SetMeskInstance(&core);
    EXPECT_EQ(Kelvo::Test::CheckClassRoundTrips(record), "");
    SetMeskInstance(previous);
}

} // namespace
} // namespace Kelvo::test
