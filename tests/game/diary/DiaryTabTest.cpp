#include "tests/game/diary/DiaryTestSupport.h"

#include "game/diary/DiaryPageGenerator.h"
#include "logic/actions/CustomAction.h"
#include "core/reflection/ClassDeclaration.h"

namespace Kelvo::test {
namespace {

// A tab under a diary, its pages under "All" and the current one under "Active".
class DiaryTabTest : public DiaryTest
{
protected:
    void SetUp() override
    {
        DiaryTest::SetUp();
        m_Diary = Make<CDiary>("Diary");
        m_Tab = Make<CDiaryTab>("Tab", m_Diary);
        m_All = Make<CWidget>("All", m_Tab);
        m_Active = Make<CWidget>("Active", m_Tab);
        m_Switch = Make<CDiaryTestScenario>("Switch");
        Refer(m_Tab, "All pages widget", m_All);
        Refer(m_Tab, "Active page widget", m_Active);
        Refer(m_Tab, "Switch page scenario", m_Switch);
        for (const char* event : {"OnFirstPageReached", "OnLastPageReached", "OnFirstPageLeaved", "OnLastPageLeaved",
                                  "OnContentChanged"})
            AddAction(m_Tab, event, event);
    }

    // Unlocked pages numbered as given, under "All", then the tab's load.
    void LoadPages(const std::vector<int32_t>& numbers)
    {
        for (size_t i = 0; i < numbers.size(); ++i)
            m_Pages.push_back(MakePage("Page" + std::to_string(i), m_All, true, numbers[i]));
        m_Tab->OnLoad();
    }

    std::vector<std::string> ListedNames() const
    {
        std::vector<std::string> names;
        for (const reference_ptr<CDiaryPage>& page : m_Tab->GetPageList())
            names.push_back(page.Get() ? page.Get()->GetName() : "-");
        return names;
    }

    std::shared_ptr<CDiaryTab> m_Tab;
    std::shared_ptr<CWidget> m_All;
    std::shared_ptr<CWidget> m_Active;
    std::shared_ptr<CDiaryTestScenario> m_Switch;
    std::vector<std::shared_ptr<CDiaryPage>> m_Pages;
};

TEST_F(DiaryTabTest, UnlockedPagesAreListedInPageOrderAndRenumberedALaterOneComesLast)
{
    LoadPages({7, 2, 5});
    auto locked = MakePage("Locked", m_All, false, 0);
    m_Tab->OnLoad();
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Page1", "Page2", "Page0"}));
    EXPECT_EQ(m_Pages[1]->GetPageNumber(), 0);
    EXPECT_EQ(m_Pages[2]->GetPageNumber(), 1);
    EXPECT_EQ(m_Pages[0]->GetPageNumber(), 2);
    EXPECT_EQ(m_Tab->GetPageCount(), 3);
    EXPECT_EQ(m_Tab->GetCurrentPageIndex(), 0);

    // Unlocked in play, the page with the lowest number comes last.
    locked->Unlock(nullptr);
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Page1", "Page2", "Page0", "Locked"}));
    EXPECT_EQ(locked->GetPageNumber(), 3);
    EXPECT_EQ(m_Tab->GetPageCount(), 4);
}

TEST_F(DiaryTabTest, WithoutPagesTheFirstActivationReachesBothEndsOnce)
{
    m_Tab->OnLoad();
    m_Tab->OnHierarchyActivated();
    EXPECT_EQ(m_Tab->GetCurrentPageIndex(), -1);
    EXPECT_EQ(TakeJournal(), "OnFirstPageReached OnLastPageReached");
    m_Tab->OnHierarchyActivated();
    EXPECT_EQ(TakeJournal(), "");
}

TEST_F(DiaryTabTest, TheFirstActivationAttachesTheSavedPageAndTellsWhereItStands)
{
    LoadPages({0, 1, 2});
    SetField(m_Tab, "current_page", "1");
    m_Tab->OnHierarchyActivated();
    EXPECT_EQ(m_Pages[1]->GetParent(), m_Active);
    EXPECT_EQ(TakeJournal(), "OnFirstPageLeaved OnLastPageLeaved");
}

TEST_F(DiaryTabTest, TurningForwardLeavesTheFirstPageAtOnceAndAttachesOnTheScenariosSwitch)
{
    LoadPages({0, 1, 2});
    m_Tab->SwitchPages();
    EXPECT_EQ(m_Pages[0]->GetParent(), m_Active);
    EXPECT_EQ(TakeJournal(), "OnFirstPageReached");

    m_Tab->ShowNextPage();
    EXPECT_EQ(TakeJournal(), "OnFirstPageLeaved Switch:play");
    EXPECT_EQ(m_Pages[0]->GetParent(), m_Active);
    // A request while the switch plays is ignored.
    m_Tab->ShowNextPage();
    EXPECT_EQ(TakeJournal(), "");
    m_Tab->SwitchPages();
    EXPECT_EQ(m_Pages[1]->GetParent(), m_Active);
    EXPECT_EQ(m_Pages[0]->GetParent(), m_All);
    EXPECT_EQ(TakeJournal(), "");

    m_Switch->End();
    m_Tab->ShowNextPage();
    m_Tab->SwitchPages();
    EXPECT_EQ(TakeJournal(), "Switch:play OnLastPageReached");
    EXPECT_FALSE(m_Tab->HasNextPage());

    // Back from the last page, then to the first.
    m_Switch->End();
    m_Tab->ShowPreviousPage();
    EXPECT_EQ(TakeJournal(), "OnLastPageLeaved Switch:play");
    m_Switch->End();
    m_Tab->ShowPreviousPage();
    m_Tab->SwitchPages();
    EXPECT_EQ(TakeJournal(), "Switch:play OnFirstPageReached");
    EXPECT_FALSE(m_Tab->HasPreviousPage());
}

TEST_F(DiaryTabTest, WithoutASwitchScenarioTheTabDoesNotTurn)
{
    LoadPages({0, 1});
    Refer(m_Tab, "Switch page scenario", m_Tab);
    m_Tab->ShowNextPage();
    EXPECT_EQ(m_Tab->GetCurrentPageIndex(), 0);
    EXPECT_EQ(TakeJournal(), "");
}

TEST_F(DiaryTabTest, ASinglePageIsBothTheFirstAndTheLast)
{
    LoadPages({4});
    m_Tab->SwitchPages();
    EXPECT_EQ(TakeJournal(), "OnFirstPageReached OnLastPageReached");
}

TEST_F(DiaryTabTest, EveryChildOfTheActiveWidgetGoesBackBeforeThePageIsAttached)
{
    LoadPages({0, 1});
    auto stray = Make<CWidget>("Stray", m_Active);
    m_Pages[1]->SetParent(m_Active, false);
    m_Tab->SwitchPages();
    EXPECT_EQ(m_Active->GetChildCount(), 1);
    EXPECT_EQ(m_Active->GetChild(0), m_Pages[0]);
    EXPECT_EQ(stray->GetParent(), m_All);
    EXPECT_EQ(m_Pages[1]->GetParent(), m_All);
}

TEST_F(DiaryTabTest, GoingToAPageSwitchesAtOnceAndAnUnlistedPageIsRefused)
{
    LoadPages({0, 1, 2});
    auto locked = MakePage("Locked", m_All, false);
    EXPECT_FALSE(m_Tab->GoToPage(reference_ptr<CDiaryPage>(locked)));
    EXPECT_EQ(m_Tab->GetCurrentPageIndex(), 0);
    EXPECT_EQ(TakeJournal(), "");

    EXPECT_TRUE(m_Tab->GoToPage(reference_ptr<CDiaryPage>(m_Pages[2])));
    EXPECT_EQ(m_Pages[2]->GetParent(), m_Active);
    EXPECT_EQ(TakeJournal(), "OnLastPageReached OnFirstPageLeaved");
    EXPECT_TRUE(m_Tab->GoToPage(reference_ptr<CDiaryPage>(m_Pages[1])));
    EXPECT_EQ(TakeJournal(), "OnLastPageLeaved");

    EXPECT_FALSE(m_Tab->GoToPageIndex(3));
    EXPECT_FALSE(m_Tab->GoToPageIndex(-1));
    EXPECT_TRUE(m_Tab->GoToPageIndex(0));
    EXPECT_EQ(m_Tab->GetCurrentPageIndex(), 0);
    EXPECT_EQ(TakeJournal(), "Switch:play");
}

TEST_F(DiaryTabTest, OnAToolsMapEveryPageCountsLockedOrNot)
{
    auto tab = Make<CDiaryTab>("Tab", nullptr, m_ToolsMap);
    auto first = MakePage("First", tab, false, 5);
    auto second = MakePage("Second", tab, true, 1);
    EXPECT_TRUE(first->IsVisibleFlagSet());
    tab->OnLoad();
    ASSERT_EQ(tab->GetPageList().size(), 2u);
    EXPECT_EQ(tab->GetPageList()[0].Get(), first);
    EXPECT_EQ(tab->GetCurrentPageIndex(), 0);
    EXPECT_TRUE(tab->HasNextPage());
    // Stored numbers stay as they are.
    EXPECT_EQ(first->GetPageNumber(), 5);
    EXPECT_EQ(tab->GetPageCount(), 0);
}

TEST_F(DiaryTabTest, ATabShownInItsDiaryHidesTheOtherTabsAndShowsItsTemplate)
{
    auto other = Make<CDiaryTab>("Other", m_Diary);
    auto plain = Make<CWidget>("Plain", m_Diary);
    auto templatePage = Make<CWidget>("Template", m_Tab);
    templatePage->SetVisible(false);
    templatePage->SetAlpha(0.0f);
    Refer(m_Tab, "Template page", templatePage);
    m_Tab->SetVisible(false);
    m_Tab->SetAlpha(0.3f);
    m_Tab->ShowInDiary();
    EXPECT_TRUE(m_Tab->IsVisibleFlagSet());
    EXPECT_EQ(m_Tab->GetColor().a, 1.0f);
    EXPECT_TRUE(templatePage->IsVisibleFlagSet());
    EXPECT_EQ(templatePage->GetColor().a, 1.0f);
    EXPECT_FALSE(other->IsVisibleFlagSet());
    EXPECT_TRUE(plain->IsVisibleFlagSet());
}

TEST_F(DiaryTabTest, QuitActionsRunOnceWhenTheTabFinishesShown)
{
    auto quit = Make<CCustomAction>("Quit");
    AddAction(quit, "OnTrigger", "Quitting");
    Refer(m_Tab, "Quit actions", quit);
    float key = 0.0f;
    EXPECT_TRUE(m_Tab->IsBusy(key));
    m_Tab->FinishAnimations();
    EXPECT_EQ(TakeJournal(), "Quitting");
    EXPECT_FALSE(m_Tab->IsBusy(key));
    m_Tab->FinishAnimations();
    EXPECT_EQ(TakeJournal(), "");
}

// A generator that keeps its pages as numbers and notes what it shows.
class CFakePageGenerator : public CWidget, public IDiaryPageGenerator
{
    KELVO_DECLARE_CLASS(CFakePageGenerator, CWidget)

public:
    int32_t GetCurrentPageIndex() override { return m_Current; }
    int32_t GetRequestedPageIndex() override { return m_Requested; }
    void SetRequestedPageIndex(int32_t index) override { m_Requested = index; }
    int32_t GetPageCount() override { return m_Count; }
    void ShowPage(int32_t index) override
    {
        DiaryJournal().push_back("show " + std::to_string(index));
        m_Current = index;
    }

    int32_t m_Current = 0;
    int32_t m_Requested = 0;
    int32_t m_Count = 3;
};

KELVO_REGISTER_CLASS(CFakePageGenerator, 0)

bool CFakePageGenerator::DeclareClass(CClassDeclaration<CFakePageGenerator>&)
{
    return true;
}

TEST_F(DiaryTabTest, AGeneratorOwnsThePagesAndRequestsAreClampedAtTheSwitch)
{
    auto generator = Make<CFakePageGenerator>("Generator", m_Tab);
    MakePage("Ignored", m_All, true, 0);
    m_Tab->OnLoad();
    EXPECT_TRUE(m_Tab->GetPageList().empty());
    EXPECT_FALSE(m_Tab->GoToPage(reference_ptr<CDiaryPage>()));

    m_Tab->ShowNextPage();
    m_Tab->ShowNextPage();
    m_Tab->ShowNextPage();
    EXPECT_EQ(generator->m_Requested, 3);
    m_Tab->SwitchPages();
    EXPECT_EQ(generator->m_Requested, 2);
    EXPECT_EQ(m_Tab->GetCurrentPageIndex(), 2);
    EXPECT_EQ(TakeJournal(), "Switch:play show 2");
    EXPECT_FALSE(m_Tab->HasNextPage());

    generator->m_Count = 0;
    m_Tab->SwitchPages();
    EXPECT_EQ(generator->m_Requested, -1);
    EXPECT_EQ(TakeJournal(), "show -1");
}

} // namespace
} // namespace Kelvo::test
