#include "tests/game/diary/StrategyGuideTestSupport.h"

#include "tests/support/FieldSetters.h"

namespace Kelvo::test {
namespace {

// "P N B" for the navigation widgets visible in the tree, "-" for hidden ones.
class StrategyGuideNavigationTest : public StrategyGuideTest
{
protected:
    // Contents, then a first chapter of two pages and a second of one.
    void MakeBook()
    {
        MakeGuide();
        MakeNavigation();
        MakeContents();
        AddChapter("One", {"s1", "s2", "s3", "s4"});
        AddChapter("Two", {"t1"});
    }
    std::string Buttons() const
    {
        return std::string(m_Prev->IsVisibleInTree() ? "P" : "-") + (m_Next->IsVisibleInTree() ? "N" : "-") +
               (m_Back->IsVisibleInTree() ? "B" : "-");
    }
    // Lets every fade run out.
    void Settle() { m_Map->Update(1.0f); }
};

TEST_F(StrategyGuideNavigationTest, OpensOnTheContentsAndNextFadesToTheFirstPageOnTheClone)
{
    MakeBook();
    Activate();
    EXPECT_EQ(m_Guide->GetCurrentPageIndex(), 0);
    EXPECT_EQ(m_Guide->GetShownPage(), m_Contents);
    EXPECT_TRUE(m_Contents->IsVisibleFlagSet());
    EXPECT_FALSE(m_Template->IsVisibleFlagSet());
    EXPECT_EQ(Buttons(), "-N-");
    EXPECT_EQ(Counter(), "1 / 4");

    m_Guide->OnNextWidgetClick();
    std::shared_ptr<CStrategyGuidePage> clone = m_Guide->GetPageInstance(1);
    ASSERT_TRUE(clone);
    EXPECT_NE(clone, m_Template);
    EXPECT_EQ(m_Guide->GetShownPage(), clone);
    EXPECT_EQ(LabelText(clone, "Title"), "One");
    EXPECT_EQ(LabelText(clone, "Content"), "s1\\ns2\\ns3");
    EXPECT_TRUE(m_Contents->IsFading());
    EXPECT_TRUE(clone->IsFading());
    EXPECT_EQ(Counter(), "2 / 4");
    // The contents fade out over 0.125 s.
    m_Map->Update(0.1f);
    EXPECT_TRUE(m_Contents->IsVisibleFlagSet());
    m_Map->Update(0.05f);
    EXPECT_FALSE(m_Contents->IsVisibleFlagSet());
    Settle();
    EXPECT_EQ(Buttons(), "PNB");
}

TEST_F(StrategyGuideNavigationTest, TheTwoPageInstancesShowDifferentPages)
{
    MakeBook();
    Activate();
    m_Guide->OnNextWidgetClick();
    m_Guide->OnNextWidgetClick();
    std::shared_ptr<CStrategyGuidePage> clone = m_Guide->GetPageInstance(1);
    ASSERT_TRUE(clone);
    EXPECT_EQ(m_Guide->GetShownPage(), m_Template);
    EXPECT_EQ(LabelText(m_Template, "Content"), "s4");
    EXPECT_EQ(LabelText(clone, "Content"), "s1\\ns2\\ns3");
    Settle();
    EXPECT_TRUE(m_Template->IsVisibleFlagSet());
    EXPECT_FALSE(clone->IsVisibleFlagSet());
    EXPECT_EQ(Buttons(), "PNB");
}

TEST_F(StrategyGuideNavigationTest, NoPageTurnsBeyondEitherEnd)
{
    MakeBook();
    Activate();
    m_Counter->SetText("untouched");
    m_Guide->OnPrevWidgetClick();
    EXPECT_EQ(m_Guide->GetCurrentPageIndex(), 0);
    EXPECT_EQ(Counter(), "untouched");
    EXPECT_FALSE(m_Guide->ShowPage(4, false));
    for (int k = 0; k < 3; ++k)
        m_Guide->OnNextWidgetClick();
    Settle();
    EXPECT_EQ(Counter(), "4 / 4");
    EXPECT_EQ(Buttons(), "P-B");
    m_Counter->SetText("untouched");
    m_Guide->OnNextWidgetClick();
    EXPECT_EQ(m_Guide->GetCurrentPageIndex(), 3);
    EXPECT_EQ(Counter(), "untouched");
}

TEST_F(StrategyGuideNavigationTest, BackToTheContentsOnlyWhenThereAreContents)
{
    MakeBook();
    Activate();
    m_Guide->OnNextWidgetClick();
    m_Guide->OnNextWidgetClick();
    m_Guide->OnBackToTableWidgetClick();
    EXPECT_EQ(m_Guide->GetCurrentPageIndex(), 0);
    EXPECT_EQ(m_Guide->GetShownPage(), m_Contents);
    Settle();
    EXPECT_EQ(Buttons(), "-N-");

    FreshMap();
    MakeGuide();
    MakeNavigation();
    AddChapter("One", {"s1", "s2", "s3", "s4"});
    Activate();
    EXPECT_EQ(Buttons(), "-N-");
    m_Guide->OnNextWidgetClick();
    m_Guide->OnBackToTableWidgetClick();
    EXPECT_EQ(m_Guide->GetCurrentPageIndex(), 1);
}

TEST_F(StrategyGuideNavigationTest, TheCounterShowsTheTotalWithItsDividerOrNot)
{
    struct SCounterCase
    {
        const char* display;
        const char* divider;
        const char* text;
    };
    const SCounterCase cases[] = {{"1", "-", "2-5"}, {"1", " / ", "2 / 5"}, {"0", "-", "2"}};
    for (const SCounterCase& c : cases) {
        SCOPED_TRACE(c.text);
        FreshMap();
        MakeGuide();
        MakeNavigation();
        SetLibraryField(m_Content, "Vertical Align", "0");
        SetLibraryField(m_Guide, "Display Total Page Count", c.display);
        SetLibraryField(m_Guide, "Page Count Divider", c.divider);
        AddChapter("One", {"a", "b", "c", "d", "e"});
        Activate();
        m_Guide->OnNextWidgetClick();
        EXPECT_EQ(Counter(), c.text);
    }
}

TEST_F(StrategyGuideNavigationTest, LoadingConnectsEachWidgetsClickOnce)
{
    MakeBook();
    // The map already holds one of the connections.
    ASSERT_TRUE(m_Next->ConnectTrigger("OnClick", m_Guide, "OnNextWidgetClick"));
    Activate();
    m_Guide->OnLoad();
    m_Next->OnClick(0, {});
    EXPECT_EQ(m_Guide->GetCurrentPageIndex(), 1);
    m_Prev->FireTrigger("OnClick");
    EXPECT_EQ(m_Guide->GetCurrentPageIndex(), 0);
    m_Next->FireTrigger("OnClick");
    m_Next->FireTrigger("OnClick");
    m_Back->FireTrigger("OnClick");
    EXPECT_EQ(m_Guide->GetCurrentPageIndex(), 0);
}

TEST_F(StrategyGuideNavigationTest, ReactivationRebuildsAndKeepsTheCurrentPage)
{
    MakeBook();
    Activate();
    m_Guide->OnNextWidgetClick();
    m_Guide->OnNextWidgetClick();
    std::shared_ptr<CStrategyGuidePage> clone = m_Guide->GetPageInstance(1);
    m_Map->Deactivate();
    m_Dictionary->m_Texts["s4"] = "new language";
    m_Map->Activate();
    EXPECT_EQ(m_Guide->GetCurrentPageIndex(), 2);
    // The clone survives; shown at once, without fades.
    EXPECT_EQ(m_Guide->GetPageInstance(1), clone);
    std::shared_ptr<CStrategyGuidePage> shown = m_Guide->GetShownPage();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown, m_Guide->GetPageInstance(0)) << "on the page object it was on";
    EXPECT_EQ(LabelText(shown, "Content"), "new language");
    // The turn's fades, left running when the map was left, do not hide it.
    m_Map->Update(1.0f);
    EXPECT_TRUE(shown->IsVisibleFlagSet());
    EXPECT_FALSE(clone->IsVisibleFlagSet());
    EXPECT_EQ(m_Guide->GetChapterStarts(), (std::vector<int32_t>{1, 3}));
}

TEST_F(StrategyGuideNavigationTest, APageThatNoLongerExistsIsLeftOutAndOnlyTheOldPageGoes)
{
    MakeBook();
    Activate();
    ASSERT_TRUE(m_Guide->GetPageInstance(1));
    m_Map->RemoveObject(m_Guide->GetPageInstance(1));
    m_Guide->OnNextWidgetClick();
    EXPECT_EQ(m_Guide->GetCurrentPageIndex(), 1);
    EXPECT_EQ(m_Guide->GetShownPage(), nullptr);
    EXPECT_EQ(Counter(), "2 / 4");
    Settle();
    EXPECT_FALSE(m_Contents->IsVisibleFlagSet());
    EXPECT_FALSE(m_Template->IsVisibleFlagSet());
}

TEST_F(StrategyGuideNavigationTest, ACurrentPageGoneAfterReactivationShowsNothingNewAndKeepsTheButtons)
{
    MakeBook();
    auto extra = AddChapter("Three", {"x"});
    Activate();
    m_Guide->ShowPage(4, true);
    EXPECT_EQ(Counter(), "5 / 5");
    m_Map->Deactivate();
    m_Map->RemoveObject(extra);
    m_Map->Activate();
    EXPECT_EQ(m_Guide->GetPages().size(), 4u);
    EXPECT_EQ(m_Guide->GetCurrentPageIndex(), 4);
    EXPECT_EQ(Counter(), "5 / 5");
    EXPECT_EQ(Buttons(), "P-B");
}

TEST_F(StrategyGuideNavigationTest, WhileTheGuideIsHiddenWidgetsToShowAreShownAndOthersLeftAlone)
{
    MakeBook();
    Activate();
    m_Guide->ShowPage(2, true);
    m_Guide->SetVisible(false);
    m_Next->SetVisible(false);
    // Page 0 wants only the next widget: it is shown, the others keep their flags.
    m_Guide->ShowPage(0, true);
    EXPECT_TRUE(m_Next->IsVisibleFlagSet());
    EXPECT_TRUE(m_Prev->IsVisibleFlagSet());
    EXPECT_TRUE(m_Back->IsVisibleFlagSet());
}

// ---- flicks ----

SFlickGestureEventInfo GuideFlick(const vec2& movement)
{
    SFlickGestureEventInfo flick;
    flick.kind = GESTURE_FLICK;
    flick.position = {50.0f, 50.0f};
    flick.velocity = movement;
    return flick;
}

TEST_F(StrategyGuideNavigationTest, AFlickTowardsPositiveXTurnsBackAndTowardsNegativeXOn)
{
    struct SFlickCase
    {
        vec2 movement;
        int32_t page;
    };
    const SFlickCase cases[] = {
        {{120.0f, -100.0f}, 1}, {{-120.0f, 100.0f}, 3}, {{0.0f, 300.0f}, 2}, {{100.0f, 100.0f}, 2}, {{0.0f, 0.0f}, 2}};
    MakeBook();
    Activate();
    for (const SFlickCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.movement.x) + ", " + std::to_string(c.movement.y));
        m_Guide->ShowPage(2, true);
        SFlickGestureEventInfo flick = GuideFlick(c.movement);
        m_Guide->OnGesture(nullptr, &flick);
        EXPECT_EQ(m_Guide->GetCurrentPageIndex(), c.page);
    }
}

TEST_F(StrategyGuideNavigationTest, FlicksTakenByAWidgetOrOutsideTheGuideTurnNothing)
{
    MakeBook();
    Activate();
    m_Guide->ShowPage(2, true);
    SFlickGestureEventInfo flick = GuideFlick({120.0f, 0.0f});
    m_Guide->OnGesture(m_Next, &flick);
    flick.position = {900.0f, 50.0f};
    m_Guide->OnGesture(nullptr, &flick);
    flick.position = {50.0f, 50.0f};
    flick.kind = GESTURE_DRAG;
    m_Guide->OnGesture(nullptr, &flick);
    flick.kind = GESTURE_FLICK;
    SetLibraryField(m_Guide, "No Input", "1");
    m_Guide->OnGesture(nullptr, &flick);
    EXPECT_EQ(m_Guide->GetCurrentPageIndex(), 2);
}

TEST_F(StrategyGuideNavigationTest, ListensForFlicksFromTheFrameAfterItIsShownUntilHidden)
{
    MakeBook();
    Activate();
    EXPECT_EQ(TakeNotes(), "");
    EXPECT_TRUE(m_Guide->WantsFlicks());
    m_Map->Update(0.0f);
    EXPECT_EQ(TakeNotes(), "listen Guide 6");
    EXPECT_TRUE(m_Guide->IsFlickRegistered());
    m_Guide->Hide();
    EXPECT_EQ(TakeNotes(), "unlisten Guide");

    // Shown and hidden within one frame: never registered.
    m_Guide->ShowDirect();
    m_Guide->Hide();
    m_Map->Update(0.0f);
    EXPECT_EQ(TakeNotes(), "");

    m_Guide->ShowDirect();
    m_Map->Update(0.0f);
    m_Map->Deactivate();
    EXPECT_EQ(TakeNotes(), "listen Guide 6, unlisten Guide");
}

TEST_F(StrategyGuideNavigationTest, WithoutFlickGesturesOrInAToolsMapItNeverListens)
{
    MakeBook();
    SetLibraryField(m_Guide, "Use Flick Gesture", "0");
    Activate();
    m_Guide->ShowDirect();
    m_Map->Update(0.0f);
    EXPECT_FALSE(m_Guide->IsFlickRegistered());
    EXPECT_EQ(TakeNotes(), "");

    auto tools = Make<CStrategyGuide>("Tools", nullptr, m_ToolsMap);
    auto next = Make<CWidget>("Next", tools, m_ToolsMap);
    Refer(tools, "Next Page Widget", next);
    tools->OnLoad();
    tools->ShowDirect();
    tools->Update(0.0f);
    EXPECT_EQ(TakeNotes(), "");
    // Nor are its widgets wired.
    EXPECT_FALSE(next->DisconnectTrigger("OnClick", tools, "OnNextWidgetClick"));
}

} // namespace
} // namespace Kelvo::test
