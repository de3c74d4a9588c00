#include "logic/actions/DiaryActions.h"
#include "scenario/Scenario.h"
#include "widgets/Label.h"
#include "tests/logic/actions/GameTargetFakes.h"

namespace Kelvo::Test {
namespace {

using DiaryActionsTest = GameActionTest;

TEST_F(DiaryActionsTest, UnlockEntryUnlocksOnlyAPageContentInAMap)
{
    auto entry = Make<CDiaryPageContent>("Entry");
    auto page = Make<CDiaryPage>("Page");
    auto action = Make<CUnlockDiaryEntryAction>("Unlock");
    EXPECT_FALSE(Fire(action));

    action->m_Target = Ref<IHierarchyObject>(page);
    EXPECT_FALSE(Fire(action));
    EXPECT_FALSE(page->IsUnlocked());
    action->m_Target = Ref<IHierarchyObject>(Make<CHierarchyObject>("Plain"));
    EXPECT_FALSE(Fire(action));

    action->m_Target = Ref<IHierarchyObject>(entry);
    // Still registered, but out of its map.
    entry->SetHierarchy(nullptr);
    EXPECT_FALSE(Fire(action));
    EXPECT_FALSE(entry->IsUnlocked());
    entry->SetHierarchy(m_Map);
    EXPECT_TRUE(Fire(action));
    EXPECT_TRUE(entry->IsUnlocked());
}

TEST_F(DiaryActionsTest, OpenCloseDiaryGoesThroughTheDiaryButton)
{
    auto button = Make<CNotedDiaryButton>("Button");
    auto action = Make<COpenCloseDiaryAction>("OpenClose");
    EXPECT_FALSE(Fire(action));
    action->m_DiaryButton = Ref<CHierarchyObject>(button);
    EXPECT_TRUE(Fire(action));
    Property(action, "Open")->SetBool(true);
    EXPECT_TRUE(Fire(action));
    EXPECT_EQ(JournalText(), "Button:close Button:open");

    action->m_DiaryButton = Ref<CHierarchyObject>(Make<CWidget>("Widget"));
    EXPECT_FALSE(Fire(action));
}

class DiaryObjectiveTest : public DiaryActionsTest
{
protected:
    void SetUp() override
    {
        DiaryActionsTest::SetUp();
        m_Generator = Make<CNotedPageGenerator>("Generator");
        auto group = Make<CHierarchyObject>("Group", m_Generator);
        m_Objective = Make<CTitledObjective>("Objective", group);
        m_Unlock = Make<CUnlockDiaryObjectiveAction>("Unlock");
        m_Unlock->m_Target = Ref<CHierarchyObject>(m_Objective);
        m_Complete = Make<CCompleteDiaryObjectiveAction>("Complete");
        m_Complete->m_Target = Ref<CHierarchyObject>(m_Objective);
    }

    std::shared_ptr<CNotedPageGenerator> m_Generator;
    std::shared_ptr<CTitledObjective> m_Objective;
    std::shared_ptr<CUnlockDiaryObjectiveAction> m_Unlock;
    std::shared_ptr<CCompleteDiaryObjectiveAction> m_Complete;
};

TEST_F(DiaryObjectiveTest, CompletingANeverUnlockedObjectiveChangesNothing)
{
    EXPECT_TRUE(Fire(m_Complete));
    EXPECT_TRUE(m_Generator->m_Listed.empty());
    EXPECT_TRUE(m_Generator->m_Completed.empty());

    EXPECT_TRUE(Fire(m_Unlock));
    EXPECT_TRUE(Fire(m_Unlock));
    EXPECT_EQ(m_Generator->m_Listed, std::vector<std::string>{"Objective"});
    EXPECT_TRUE(Fire(m_Complete));
    EXPECT_EQ(JournalText(), "Generator:added(Objective) Generator:completed(Objective)");
}

TEST_F(DiaryObjectiveTest, AnObjectiveOutsideAnyGeneratorIsRefused)
{
    m_Objective->SetParent(m_Map->GetRoot(), false);
    ASSERT_EQ(m_Objective->GetParent(), m_Map->GetRoot());
    EXPECT_FALSE(Fire(m_Unlock));
    EXPECT_FALSE(Fire(m_Complete));

    // So is a target of another class, and none.
    m_Objective->SetParent(m_Generator, false);
    m_Unlock->m_Target = Ref<CHierarchyObject>(Make<CHierarchyObject>("Plain", m_Generator));
    EXPECT_FALSE(Fire(m_Unlock));
    m_Complete->m_Target.Reset();
    EXPECT_FALSE(Fire(m_Complete));
    EXPECT_EQ(JournalText(), "");
}

TEST_F(DiaryObjectiveTest, EachActionKeepsTheGeneratorItFoundWhileItLives)
{
    auto other = Make<CNotedPageGenerator>("Other");
    EXPECT_TRUE(Fire(m_Unlock));
    m_Objective->SetParent(other, false);
    // The completing action looks for the first time: the objective is not listed there.
    EXPECT_TRUE(Fire(m_Complete));
    // The unlocking one keeps the generator it found.
    EXPECT_TRUE(Fire(m_Unlock));
    EXPECT_EQ(JournalText(), "Generator:added(Objective)");

    m_Map->RemoveObject(m_Generator);
    EXPECT_TRUE(Fire(m_Unlock));
    EXPECT_TRUE(Fire(m_Complete));
    EXPECT_EQ(JournalText(), "Generator:added(Objective) Other:added(Objective) Other:completed(Objective)");
}

TEST_F(DiaryObjectiveTest, TheObjectiveTextsCountForTheGeneratorFonts)
{
    FontTextList texts;
    m_Unlock->CollectFontTexts(texts);
    EXPECT_EQ(texts, (FontTextList{{"activeTitle", "Objective title"},
                                   {"inactiveTitle", "Objective title"},
                                   {"added", "Objective title"},
                                   {"activeDesc", "Objective text"},
                                   {"inactiveDesc", "Objective text"}}));
    texts.clear();
    m_Objective->SetParent(m_Map->GetRoot(), false);
    m_Unlock->CollectFontTexts(texts);
    EXPECT_TRUE(texts.empty());
}

TEST_F(DiaryActionsTest, AGeneratorWithoutStylesNamesNoFontsForTheObjectiveTexts)
{
    auto generator = Make<CDiaryPageGenerator>("Generator");
    auto objective = Make<CTitledObjective>("Objective", generator);
    auto banner = Make<CLabel>("Banner");
    banner->SetFontName("BannerFont");
    std::shared_ptr<IProperty> added = generator->FindProperty("Added objective label", "");
    ASSERT_TRUE(added);
    added->SetId(banner->GetGUID());
    auto unlock = Make<CUnlockDiaryObjectiveAction>("Unlock");
    unlock->m_Target = Ref<CHierarchyObject>(objective);
    FontTextList texts;
    unlock->CollectFontTexts(texts);
    EXPECT_EQ(texts, (FontTextList{{"BannerFont", "Objective title"}}));
}

TEST_F(DiaryActionsTest, ShowingATabHidesTheDiarysOtherTabs)
{
    auto diary = Make<CDiary>("Diary");
    auto first = Make<CDiaryTab>("First", diary);
    auto second = Make<CDiaryTab>("Second", diary);
    first->SetVisible(false);
    auto action = Make<CShowDiaryTabAction>("Show");
    EXPECT_FALSE(Fire(action));
    action->m_Target = Ref<CHierarchyObject>(first);
    EXPECT_TRUE(Fire(action));
    EXPECT_TRUE(first->IsVisibleFlagSet());
    EXPECT_FALSE(second->IsVisibleFlagSet());
}

TEST_F(DiaryActionsTest, PageActionsTurnTheTabsPages)
{
    // Three unlocked pages and a switch scenario, stopped after each turn.
    auto tab = Make<CNotedDiaryTab>("Tab");
    for (const char* name : {"First", "Second", "Third"})
        Property(Make<CDiaryPage>(name, tab), "unlocked")->SetBool(true);
    auto flip = Make<CScenario>("Flip");
    Property(tab, "Switch page scenario")->SetId(flip->GetGUID());
    tab->OnLoad();
    auto change = Make<CChangeDiaryPageAction>("Change");
    auto switcher = Make<CSwitchDiaryPageAction>("Switch");
    EXPECT_FALSE(Fire(change));
    EXPECT_FALSE(Fire(switcher));
    change->m_DiaryTab = Ref<CHierarchyObject>(tab);
    switcher->m_DiaryTab = Ref<CHierarchyObject>(tab);

    EXPECT_TRUE(Fire(switcher));
    EXPECT_EQ(JournalText(), "Tab:switch");

    // Past either end nothing turns, and the action still succeeds.
    const struct
    {
        bool next;
        int page;
    } steps[] = {{false, 0}, {true, 1}, {true, 2}, {true, 2}, {false, 1}, {false, 0}, {false, 0}};
    for (const auto& step : steps) {
        Property(change, "Show next page")->SetBool(step.next);
        EXPECT_TRUE(Fire(change));
        EXPECT_EQ(tab->GetCurrentPageIndex(), step.page);
        flip->Stop();
    }
}

TEST_F(DiaryActionsTest, ActivateDiaryButtonNeedsADiaryInItsMap)
{
    auto action = Make<CActivateDiaryButtonAction>("Activate");
    Property(action, "Activate")->SetBool(false);
    EXPECT_FALSE(Fire(action));

    auto diary = Make<CDiary>("Diary", Make<CHierarchyObject>("Deep"));
    EXPECT_FALSE(Fire(action)); // a diary without its button
    auto button = Make<CDiaryButton>("Button");
    diary->SetDiaryButton(Ref<CDiaryButton>(button));
    EXPECT_TRUE(Fire(action));
    EXPECT_TRUE(button->IsNoInput());
    Property(action, "Activate")->SetBool(true);
    EXPECT_TRUE(Fire(action));
    EXPECT_FALSE(button->IsNoInput());
}

} // namespace
} // namespace Kelvo::Test
