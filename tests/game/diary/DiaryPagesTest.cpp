#include "tests/game/diary/DiaryTestSupport.h"

#include "tests/support/MapForms.h"

namespace Kelvo::test {
namespace {

class DiaryPagesTest : public DiaryTest
{
protected:
    void SetUp() override
    {
        DiaryTest::SetUp();
        m_Diary = Make<CDiary>("Diary");
        m_Tab = Make<CDiaryTab>("Tab", m_Diary);
        m_Page = MakePage("Page", m_Tab, false);
        m_First = Make<CDiaryPageContent>("First", m_Page);
        m_Second = Make<CDiaryPageContent>("Second", m_Page);
        m_First->OnLoad();
        m_Second->OnLoad();
        m_Tab->OnLoad();
        AddAction(m_Tab, "OnContentChanged", "changed");
    }

    std::shared_ptr<CDiaryTab> m_Tab;
    std::shared_ptr<CDiaryPage> m_Page;
    std::shared_ptr<CDiaryPageContent> m_First;
    std::shared_ptr<CDiaryPageContent> m_Second;
};

TEST_F(DiaryPagesTest, LockedPagesAndContentsStartHiddenInPlay)
{
    EXPECT_FALSE(m_Page->IsVisibleFlagSet());
    EXPECT_FALSE(m_First->IsVisibleFlagSet());
    EXPECT_TRUE(m_Tab->GetPageList().empty());
    EXPECT_EQ(m_Page->GetPageNumber(), -1);
}

TEST_F(DiaryPagesTest, UnlockingAContentShowsItAndItsPageAndTheTabListsThePageOnce)
{
    m_First->Unlock();
    EXPECT_TRUE(m_First->IsUnlocked());
    EXPECT_TRUE(m_First->IsVisibleFlagSet());
    EXPECT_TRUE(m_Page->IsUnlocked());
    EXPECT_TRUE(m_Page->IsVisibleFlagSet());
    ASSERT_EQ(m_Tab->GetPageList().size(), 1u);
    EXPECT_EQ(m_Page->GetPageNumber(), 0);
    EXPECT_EQ(TakeJournal(), "changed");
    EXPECT_TRUE(m_Diary->HasUnreadContent());

    // The second content unlocks the page again, without a second entry.
    m_Second->Unlock();
    EXPECT_TRUE(m_Second->IsVisibleFlagSet());
    EXPECT_EQ(m_Tab->GetPageList().size(), 1u);
    EXPECT_EQ(TakeJournal(), "");
    // Hidden second content, already unlocked: unlocking repeats in full.
    m_Second->SetVisible(false);
    m_Second->Unlock();
    EXPECT_TRUE(m_Second->IsVisibleFlagSet());
}

TEST_F(DiaryPagesTest, TheUnlockedStateTravelsWithTheFieldAndDecidesVisibilityOnLoad)
{
    m_First->Unlock();
    EXPECT_TRUE(BoolField(m_First, "unlocked"));
    EXPECT_TRUE(BoolField(m_Page, "unlocked"));
    // A saved game's load shows what is unlocked and nothing else.
    m_First->SetVisible(false);
    m_Second->SetVisible(true);
    m_First->OnLoad();
    m_Second->OnLoad();
    EXPECT_TRUE(m_First->IsVisibleFlagSet());
    EXPECT_FALSE(m_Second->IsVisibleFlagSet());
}

TEST_F(DiaryPagesTest, AToolsMapShowsLockedPagesAndContentsAsStored)
{
    auto tab = Make<CDiaryTab>("Tab", nullptr, m_ToolsMap);
    auto page = Make<CDiaryPage>("Page", tab, m_ToolsMap);
    auto content = Make<CDiaryPageContent>("Content", page, m_ToolsMap);
    page->OnLoad();
    content->OnLoad();
    EXPECT_TRUE(page->IsVisibleFlagSet());
    EXPECT_TRUE(content->IsVisibleFlagSet());
    EXPECT_FALSE(page->IsUnlocked());
}

TEST_F(DiaryPagesTest, WithoutAPageOrATabTheUnlockStopsAfterItsOwnWork)
{
    auto loose = Make<CDiaryPageContent>("Loose");
    loose->OnLoad();
    loose->Unlock();
    EXPECT_TRUE(loose->IsUnlocked());
    EXPECT_TRUE(loose->IsVisibleFlagSet());

    auto page = MakePage("Lone", nullptr, false);
    page->Unlock(loose);
    EXPECT_TRUE(page->IsUnlocked());
    EXPECT_TRUE(page->IsVisibleFlagSet());
    EXPECT_FALSE(page->FindTab());
    EXPECT_FALSE(m_Diary->HasUnreadContent());
}

TEST_F(DiaryPagesTest, AnUnlockedPageBecomesCurrentAndItsTabShown)
{
    auto other = Make<CDiaryTab>("Other", m_Diary);
    auto later = MakePage("Later", m_Tab, false);
    m_Tab->OnLoad();
    m_First->Unlock();
    later->Unlock(nullptr);
    EXPECT_EQ(m_Tab->GetCurrentPageIndex(), 1);
    EXPECT_TRUE(m_Tab->IsVisibleFlagSet());
    EXPECT_FALSE(other->IsVisibleFlagSet());
    m_Page->ShowInTab();
    EXPECT_EQ(m_Tab->GetCurrentPageIndex(), 0);
}

TEST_F(DiaryPagesTest, AnActionOnContentReadRunsWhenTheDiaryIsShownWithNewContent)
{
    AddAction(m_Diary, "OnContentRead", "read");
    m_Diary->SetVisible(false);
    m_First->Unlock();
    TakeJournal();
    SetField(m_Diary, "Visible", "1");
    EXPECT_EQ(TakeJournal(), "read");
    EXPECT_FALSE(m_Diary->HasUnreadContent());
    // Shown again with nothing new: nothing runs.
    SetField(m_Diary, "Visible", "0");
    SetField(m_Diary, "Visible", "1");
    EXPECT_EQ(TakeJournal(), "");
}

TEST_F(DiaryPagesTest, ASavedGameKeepsWhatWasHiddenUnlockedAndUnread)
{
    m_Diary->OnLoad();
    m_First->Unlock();
    SetField(m_Tab, "current_page", "0");
    ASSERT_FALSE(m_Diary->IsVisibleFlagSet());
    ASSERT_TRUE(m_Diary->HasUnreadContent());
    for (const Kelvo::Test::EMapForm form : {Kelvo::Test::EMapForm::Source, Kelvo::Test::EMapForm::Compiled}) {
        SCOPED_TRACE(form == Kelvo::Test::EMapForm::Source ? "source" : "compiled");
        const std::vector<uint8_t> bytes = Kelvo::Test::WriteMapForm(*m_Map, form);
        ASSERT_FALSE(bytes.empty());
        m_Map->Clear();
        m_Map = Kelvo::Test::ReadMapForm(bytes, form);
        auto diary = std::dynamic_pointer_cast<CDiary>(m_Map->FindObjectByPath("Diary"));
        ASSERT_TRUE(diary);
        auto tab = std::dynamic_pointer_cast<CDiaryTab>(diary->FindChild("Tab"));
        ASSERT_TRUE(tab);
        auto page = std::dynamic_pointer_cast<CDiaryPage>(tab->FindChild("Page"));
        ASSERT_TRUE(page);
        EXPECT_FALSE(diary->IsVisibleFlagSet());
        EXPECT_TRUE(diary->HasUnreadContent());
        EXPECT_TRUE(page->IsVisibleFlagSet());
        auto first = std::dynamic_pointer_cast<CWidget>(page->FindChild("First"));
        auto second = std::dynamic_pointer_cast<CWidget>(page->FindChild("Second"));
        ASSERT_TRUE(first && second);
        EXPECT_TRUE(first->IsVisibleFlagSet());
        EXPECT_FALSE(second->IsVisibleFlagSet());
        ASSERT_EQ(tab->GetPageList().size(), 1u);
        EXPECT_EQ(tab->GetCurrentPageIndex(), 0);
    }
    // Saved while shown, the diary loads shown: the first hiding is done.
    auto diary = std::dynamic_pointer_cast<CDiary>(m_Map->FindObjectByPath("Diary"));
    ASSERT_TRUE(diary);
    diary->SetVisible(true);
    diary->OnLoad();
    EXPECT_TRUE(diary->IsVisibleFlagSet());
}

} // namespace
} // namespace Kelvo::test
