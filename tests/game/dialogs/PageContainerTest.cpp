// Page containers: one page at a time with cross-fades, the buttons at the
// ends, the page-change events, the common page; the page number label and
// the page actions that find their container.
#include "game/dialogs/PageActions.h"
#include "game/dialogs/PageContainer.h"
#include "game/dialogs/PageNumberLabel.h"
#include "tests/game/dialogs/DialogTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

using Strings = std::vector<std::string>;

class Pages : public DialogTest
{
protected:
    // A container of that many pages (and a common page), its buttons outside it.
    void Build(int pages, bool common = false)
    {
        m_Container = Make<CPageContainer>(m_Game, "Book", "CPageContainer");
        ASSERT_TRUE(m_Container);
        for (int index = 1; index <= pages; ++index) {
            auto page = Make<CPage>(m_Game, "Page" + std::to_string(index), "CPage", m_Container);
            AddAction(page, "OnShow", "Page" + std::to_string(index) + " OnShow");
            m_Pages.push_back(page);
        }
        if (common) {
            m_Common = Make<CWidget>(m_Game, "Common", "CWidget", m_Container);
            m_Common->SetVisible(false);
            SetField(m_Container, "Has Common Page", "1");
        }
        m_Next = Make<CWidget>(m_Game, "Next", "CWidget");
        m_Prev = Make<CWidget>(m_Game, "Prev", "CWidget");
        Aim(m_Container, "Next Page Button", m_Next);
        Aim(m_Container, "Prev Page Button", m_Prev);
        auto ear = Make<CDialogNote>(m_Game, "OnShowNewPage", "CDialogNote");
        ASSERT_TRUE(m_Container->ConnectTrigger("OnShowNewPage", ear, "Hear"));
        m_Container->OnLoad();
        m_Container->OnLoad();
    }
    // Ends every running fade.
    void Settle()
    {
        for (const auto& widget : {m_Next, m_Prev})
            widget->Update(1.0f);
        for (const auto& page : m_Pages)
            page->Update(1.0f);
    }
    Strings Visible() const
    {
        Strings names;
        for (const auto& widget : {m_Pages[0], m_Pages[1], m_Pages.back(), m_Next, m_Prev})
            if (widget->IsVisibleFlagSet())
                names.push_back(widget->GetName());
        return names;
    }

    std::shared_ptr<CPageContainer> m_Container;
    std::vector<std::shared_ptr<CWidget>> m_Pages;
    std::shared_ptr<CWidget> m_Common;
    std::shared_ptr<CWidget> m_Next;
    std::shared_ptr<CWidget> m_Prev;
};

TEST_F(Pages, LoadShowsTheFirstPageAndTheNextButtonOnce)
{
    Build(3);
    EXPECT_EQ(Visible(), (Strings{"Page1", "Next"}));
    EXPECT_EQ(m_Container->GetCurrentPage(), 1);
    EXPECT_EQ(m_Container->GetPageCount(), 3);
}

TEST_F(Pages, TurningCrossFadesAndRaisesTheEventsInOrder)
{
    Build(3);
    Settle();
    TakeJournal();
    m_Container->ShowNextPage();
    EXPECT_TRUE(m_Pages[0]->IsFading());
    EXPECT_TRUE(m_Pages[1]->IsFading());
    EXPECT_TRUE(m_Prev->IsFading());
    EXPECT_FALSE(m_Next->IsFading());
    EXPECT_EQ(m_Container->GetCurrentPage(), 1);

    m_Pages[0]->Update(0.125f);
    EXPECT_EQ(TakeJournal(), Strings{"OnShowNewPage"});
    m_Pages[1]->Update(0.125f);
    EXPECT_EQ(TakeJournal(), (Strings{"OnShowNewPage", "Page2 OnShow"}));
    EXPECT_EQ(m_Container->GetCurrentPage(), 2);

    // Shown again, each page keeps a single connection.
    m_Container->ShowPrevPage();
    Settle();
    m_Container->ShowNextPage();
    Settle();
    EXPECT_EQ(TakeJournal(), (Strings{"OnShowNewPage", "Page1 OnShow", "OnShowNewPage", "OnShowNewPage",
                                      "OnShowNewPage", "Page2 OnShow"}));

    m_Container->ShowNextPage();
    EXPECT_TRUE(m_Next->IsFading());
    Settle();
    EXPECT_EQ(Visible(), (Strings{"Page3", "Prev"}));
}

TEST_F(Pages, MovesPastTheEndsAndRequestsOutsideThePagesDoNothing)
{
    Build(3);
    Settle();
    TakeJournal();
    m_Container->ShowPrevPage();
    for (const int page : {0, 1, 4, -1})
        m_Container->ShowPage(page);
    EXPECT_FALSE(m_Pages[0]->IsFading());
    m_Container->ShowLastPage();
    Settle();
    m_Container->ShowNextPage();
    EXPECT_FALSE(m_Pages[2]->IsFading());
    EXPECT_EQ(m_Container->GetCurrentPage(), 3);
}

TEST_F(Pages, FromNoVisiblePageTheFirstComesWithoutAFadeOut)
{
    Build(2);
    Settle();
    m_Pages[0]->SetVisible(false);
    TakeJournal();
    m_Container->ShowNextPage();
    Settle();
    EXPECT_EQ(TakeJournal(), (Strings{"OnShowNewPage", "Page1 OnShow"}));
    EXPECT_EQ(m_Container->GetCurrentPage(), 1);
}

TEST_F(Pages, ASinglePageHidesNextAndShowsPrevious)
{
    Build(1);
    Settle();
    m_Pages[0]->SetVisible(false);
    m_Container->ShowFirstPage();
    Settle();
    EXPECT_FALSE(m_Next->IsVisibleFlagSet());
    EXPECT_TRUE(m_Prev->IsVisibleFlagSet());
}

TEST_F(Pages, TheCommonPageStaysVisibleAndUncounted)
{
    Build(2, true);
    EXPECT_TRUE(m_Common->IsVisibleFlagSet());
    EXPECT_EQ(m_Container->GetPageCount(), 2);
    m_Container->ShowNextPage();
    Settle();
    m_Container->ShowNextPage();
    EXPECT_TRUE(m_Common->IsVisibleFlagSet());
    EXPECT_FALSE(m_Common->IsFading());
    EXPECT_EQ(m_Container->GetCurrentPage(), 2);
}

TEST_F(Pages, TheLabelShowsPageAndCountAndFollowsTheChanges)
{
    Build(7, true);
    auto inside = Make<CPageNumberLabel>(m_Game, "Inside", "CPageNumberLabel", m_Pages[0]);
    auto aimed = Make<CPageNumberLabel>(m_Game, "Aimed", "CPageNumberLabel");
    Aim(aimed, "Page Container", m_Container);
    SetField(aimed, "Display Page Count", "1");
    inside->OnLoad();
    aimed->OnLoad();
    EXPECT_EQ(inside->GetText(), "1");
    EXPECT_EQ(aimed->GetText(), "1 / 7");
    m_Container->ShowPage(3);
    Settle();
    EXPECT_EQ(inside->GetText(), "3");
    EXPECT_EQ(aimed->GetText(), "3 / 7");
    SetField(aimed, "Divider string", " of ");
    aimed->UpdatePageNumber();
    EXPECT_EQ(aimed->GetText(), "3 of 7");

    FontTextList texts;
    aimed->CollectFontTexts(texts);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2].second, "0123456789 /");
    EXPECT_EQ(texts.back().second, " of ");
}

TEST_F(Pages, ALabelNamingAGoneContainerKeepsItsTextAndSearchesNoFurther)
{
    Build(2);
    auto label = Make<CPageNumberLabel>(m_Game, "Label", "CPageNumberLabel", m_Pages[0]);
    auto gone = Make<CPageContainer>(m_Game, "Gone", "CPageContainer");
    Aim(label, "Page Container", gone);
    m_Game->RemoveObject(gone);
    label->SetTextKey("authored");
    label->OnLoad();
    EXPECT_EQ(label->GetPageContainer(), nullptr);
    EXPECT_EQ(label->GetText(), "authored");
}

TEST_F(Pages, TheActionsTurnTheirContainerAndAnswerWhetherTheyFoundOne)
{
    Build(3);
    Settle();
    auto next = Make<CActionLogic>(m_Game, "NextAction", "CShowNextPageAction", m_Pages[0]);
    auto prev = Make<CActionLogic>(m_Game, "PrevAction", "CShowPrevPageAction");
    auto show = Make<CActionLogic>(m_Game, "ShowAction", "CShowPageAction");
    auto lost = Make<CActionLogic>(m_Game, "Lost", "CShowNextPageAction");
    Aim(prev, "Page Container", m_Container);
    Aim(show, "Page Container", m_Container);
    TakeJournal();

    // Already on page 1: nothing changes, no event.
    EXPECT_TRUE(show->Fire());
    Settle();
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_TRUE(next->Fire());
    Settle();
    EXPECT_EQ(m_Container->GetCurrentPage(), 2);
    SetField(show, "Page Numebr", "3");
    EXPECT_TRUE(show->Fire());
    Settle();
    EXPECT_EQ(m_Container->GetCurrentPage(), 3);
    EXPECT_TRUE(prev->Fire());
    Settle();
    EXPECT_EQ(m_Container->GetCurrentPage(), 2);
    EXPECT_FALSE(lost->Fire());
}

} // namespace
} // namespace Kelvo::Test
