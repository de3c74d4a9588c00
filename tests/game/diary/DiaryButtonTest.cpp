#include "tests/game/diary/DiaryTestSupport.h"

namespace Kelvo::test {
namespace {

class DiaryButtonTest : public DiaryTest
{
protected:
    void SetUp() override
    {
        DiaryTest::SetUp();
        MakeDiaryWithButton();
        m_Diary->OnLoad();
        m_Button->OnLoad();
        TakeJournal();
    }

    // A scenario set in the button's field of that name.
    std::shared_ptr<CDiaryTestScenario> Scenario(const std::string& field, const std::string& name)
    {
        auto scenario = Make<CDiaryTestScenario>(name);
        Refer(m_Button, field, scenario);
        return scenario;
    }
    // One scheduling step.
    void Step() { m_Button->Update(0.05f); }
    // The diary as the open scenario would leave it: visible, above full alpha.
    void ShowDiaryFully()
    {
        m_Diary->SetVisible(true);
        m_Diary->SetAlpha(2.0f);
    }
};

TEST_F(DiaryButtonTest, WithoutScenariosAClickOpensTheLookAtTheNextStepAndOnlyAFullyShownDiaryCloses)
{
    m_Button->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(TakeJournal(), "OnDiaryShow block close hints");
    EXPECT_FALSE(m_Button->IsDiaryShown());
    m_Button->Update(0.03f);
    EXPECT_FALSE(m_Button->IsDiaryShown());
    m_Button->Update(0.03f);
    EXPECT_TRUE(m_Button->IsDiaryShown());

    // The panel itself did not change, so the second click opens again.
    m_Button->OnClick(CLICK_RIGHT, vec2());
    EXPECT_EQ(TakeJournal(), "OnDiaryShow block close hints");

    ShowDiaryFully();
    m_Button->OnClick(CLICK_MIDDLE, vec2());
    EXPECT_EQ(TakeJournal(), "OnDiaryHide unblock");
    Step();
    EXPECT_FALSE(m_Button->IsDiaryShown());
}

TEST_F(DiaryButtonTest, AClickWithAnItemInHandDoesNotToggle)
{
    auto item = Make<CWidget>("Item");
    m_Inventory->m_Held = item;
    HearTrigger(m_Button, "OnMouseLeftClick");
    m_Button->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(TakeJournal(), "Button.OnMouseLeftClick");
}

TEST_F(DiaryButtonTest, BlockClosingKeepsAFullyShownDiaryOpenButTheBackdropStillCloses)
{
    SetField(m_Button, "Block closing with button", "1");
    ShowDiaryFully();
    m_Button->DoToggleAction();
    m_Button->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(TakeJournal(), "");
    m_Diary->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(TakeJournal(), "OnDiaryHide unblock");
}

class DiaryButtonLooks : public DiaryButtonTest
{
protected:
    void SetUp() override
    {
        DiaryButtonTest::SetUp();
        m_Open = Scenario("Open diary scenario", "Open");
        m_Close = Scenario("Close diary scenario", "Close");
        m_HighlightOn = Scenario("Highlight enable scenario", "HighlightOn");
        m_HighlightOff = Scenario("Highlight disable scenario", "HighlightOff");
        m_ContentOn = Scenario("New content enable scenario", "ContentOn");
        m_ContentOff = Scenario("New content disable scenario", "ContentOff");
    }

    std::shared_ptr<CDiaryTestScenario> m_Open, m_Close, m_HighlightOn, m_HighlightOff, m_ContentOn, m_ContentOff;
};

TEST_F(DiaryButtonLooks, NewContentShowsOnlyWithoutTheHighlightAndGivesWayToIt)
{
    m_Diary->OpenPage(nullptr, nullptr);
    m_Button->OnLoad();
    Step();
    EXPECT_EQ(TakeJournal(), "ContentOn:play");
    EXPECT_FALSE(m_Button->IsNewContentShown());
    m_ContentOn->End();
    Step();
    EXPECT_TRUE(m_Button->IsNewContentShown());

    // Hovering: the notice goes first, then the highlight comes.
    m_Button->OnMouseEnter(m_Button, vec2());
    Step();
    EXPECT_EQ(TakeJournal(), "ContentOff:play");
    m_ContentOff->End();
    Step();
    EXPECT_EQ(TakeJournal(), "HighlightOn:play");
    m_HighlightOn->End();
    Step();
    Step();
    EXPECT_TRUE(m_Button->IsHighlightShown());
    EXPECT_FALSE(m_Button->IsNewContentShown());
    EXPECT_EQ(TakeJournal(), "");

    // Leaving: the highlight goes, then the notice returns.
    m_Button->OnMouseLeave(m_Button, vec2());
    Step();
    m_HighlightOff->End();
    Step();
    EXPECT_EQ(TakeJournal(), "HighlightOff:play ContentOn:play");
}

TEST_F(DiaryButtonLooks, OpeningTurnsTheNoticeOffFirstThenPlaysTheOpenScenarioAfterIt)
{
    m_Diary->OpenPage(nullptr, nullptr);
    m_Button->OnLoad();
    Step();
    m_ContentOn->End();
    Step();
    ASSERT_TRUE(m_Button->IsNewContentShown());
    TakeJournal();

    m_Button->OpenDiary();
    TakeJournal();
    Step();
    EXPECT_EQ(TakeJournal(), "ContentOff:play");
    Step();
    EXPECT_EQ(TakeJournal(), "");
    m_ContentOff->End();
    Step();
    EXPECT_EQ(TakeJournal(), "Open:play");
    EXPECT_TRUE(m_Button->IsOpenOrClosePlaying());
}

TEST_F(DiaryButtonLooks, OpeningTurnsTheHighlightOffFirstAndHoveringWaitsForTheClosedDiary)
{
    m_Button->RequestHighlight();
    Step();
    m_HighlightOn->End();
    Step();
    ASSERT_TRUE(m_Button->IsHighlightShown());
    TakeJournal();

    m_Button->OpenDiary();
    TakeJournal();
    Step();
    EXPECT_EQ(TakeJournal(), "HighlightOff:play");
    m_HighlightOff->End();
    Step();
    EXPECT_EQ(TakeJournal(), "Open:play");
    m_Open->End();
    Step();
    EXPECT_TRUE(m_Button->IsDiaryShown());
    // The pointer over the button while the diary look is shown: no highlight.
    m_Button->RequestHighlight();
    Step();
    Step();
    EXPECT_EQ(TakeJournal(), "");

    m_Button->CloseDiary();
    TakeJournal();
    Step();
    EXPECT_EQ(TakeJournal(), "Close:play");
    EXPECT_TRUE(m_Button->IsOpenOrClosePlaying());
    m_Close->End();
    Step();
    EXPECT_FALSE(m_Button->IsDiaryShown());
    EXPECT_EQ(TakeJournal(), "HighlightOn:play");
}

TEST_F(DiaryButtonTest, ClosingWhileTheOpenScenarioPlaysRunsTheCloseScenarioAfterIt)
{
    auto open = Scenario("Open diary scenario", "Open");
    Scenario("Close diary scenario", "Close");
    m_Button->OpenDiary();
    Step();
    m_Button->CloseDiary();
    TakeJournal();
    Step();
    EXPECT_EQ(TakeJournal(), "");
    open->End();
    Step();
    EXPECT_EQ(TakeJournal(), "Close:play");
}

TEST_F(DiaryButtonTest, NewContentTwiceBeforeClosingQueuesOneTabScenario)
{
    auto tab = Make<CDiaryTab>("Tab", m_Diary);
    auto changed = Make<CDiaryTestScenario>("Changed");
    Refer(tab, "Content changed scenario", changed);
    auto first = MakePage("First", tab, false);
    auto second = MakePage("Second", tab, false);
    tab->OnLoad();
    m_Diary->SetVisible(false);
    TakeJournal();
    first->Unlock(nullptr);
    second->Unlock(nullptr);
    Step();
    EXPECT_EQ(TakeJournal(), "Changed:play");
    changed->End();
    Step();
    Step();
    EXPECT_EQ(TakeJournal(), "");
    EXPECT_TRUE(m_Button->IsNewContentShown());
}

TEST_F(DiaryButtonTest, FinishingAnimationsStartsClosingTheDiaryAndTheHighlight)
{
    auto close = Scenario("Close diary scenario", "Close");
    float key = 0.0f;
    EXPECT_FALSE(m_Button->IsBusy(key));
    m_Button->OpenDiary();
    m_Button->RequestHighlight();
    Step();
    Step();
    ASSERT_TRUE(m_Button->IsDiaryShown());
    EXPECT_TRUE(m_Button->IsBusy(key));
    TakeJournal();
    m_Button->FinishAnimations();
    EXPECT_EQ(TakeJournal(), "Close:play");
    // Busy now only through the scenario.
    EXPECT_FALSE(m_Button->HasStateToReset());
    close->End();
    Step();
    EXPECT_FALSE(m_Button->IsDiaryShown());
}

// A save finishes the map's animations right after the open scenario ended
// and before the button's next step took it in, the close asked for
// meanwhile: the diary still closes, or the save keeps it open under a
// button that can no longer close it.
TEST_F(DiaryButtonTest, FinishingAnimationsRightAfterTheOpeningEndedStillClosesTheDiary)
{
    auto open = Scenario("Open diary scenario", "Open");
    auto close = Scenario("Close diary scenario", "Close");
    m_Button->OpenDiary();
    Step();
    m_Button->CloseDiary();
    open->End();
    TakeJournal();
    float key = 0.0f;
    EXPECT_TRUE(m_Button->IsBusy(key)) << "the ended opening is still to be taken in";
    m_Button->FinishAnimations();
    EXPECT_EQ(TakeJournal(), "Close:play");
    close->End();
    EXPECT_TRUE(m_Button->IsBusy(key)) << "the ended closing is still to be taken in";
    m_Button->FinishAnimations();
    EXPECT_FALSE(m_Button->IsDiaryShown());
    EXPECT_FALSE(m_Button->IsBusy(key));
}

TEST_F(DiaryButtonTest, ADiaryIsFoundInTheButtonsMapWhenNoneWasSet)
{
    auto button = Make<CDiaryButton>("Loose");
    EXPECT_EQ(button->GetDiary(), m_Diary);
    auto elsewhere = Make<CDiaryButton>("Elsewhere", nullptr, m_ToolsMap);
    EXPECT_FALSE(elsewhere->GetDiary());
    elsewhere->DoToggleAction();
    EXPECT_FALSE(elsewhere->HasUnreadContent());
    EXPECT_EQ(TakeJournal(), "");
}

} // namespace
} // namespace Kelvo::test
