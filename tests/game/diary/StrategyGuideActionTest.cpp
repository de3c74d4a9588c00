#include "tests/game/diary/StrategyGuideTestSupport.h"

#include "tests/support/FieldSetters.h"

namespace Kelvo::test {
namespace {

class StrategyGuideActionTest : public StrategyGuideTest
{
protected:
    std::shared_ptr<CShowStrategyGuideChapterAction> MakeAction(const std::shared_ptr<CHierarchyObject>& chapter)
    {
        auto action = Make<CShowStrategyGuideChapterAction>("Show" + chapter->GetName());
        Refer(action, "Target", m_Guide);
        Refer(action, "Chapter", chapter);
        return action;
    }
};

TEST_F(StrategyGuideActionTest, TurnsToTheFirstPageOfTheChapterWithFades)
{
    MakeGuide();
    MakeNavigation();
    MakeContents();
    AddChapter("One", {"a", "b", "c", "d"});
    AddChapter("Two", {"e"});
    auto third = AddChapter("Three", {"f"});
    Activate();
    ASSERT_EQ(m_Guide->GetChapterStarts(), (std::vector<int32_t>{1, 3, 4}));
    EXPECT_FALSE(m_Back->IsVisibleInTree());

    EXPECT_TRUE(MakeAction(third)->Execute());
    EXPECT_EQ(m_Guide->GetCurrentPageIndex(), 4);
    EXPECT_EQ(Counter(), "5 / 5");
    EXPECT_TRUE(m_Contents->IsFading());
    std::shared_ptr<CStrategyGuidePage> shown = m_Guide->GetShownPage();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->IsFading());
    EXPECT_EQ(LabelText(shown, "Title"), "Three");
    m_Map->Update(1.0f);
    EXPECT_TRUE(m_Back->IsVisibleInTree());

    // The chapter already shown turns again, onto the other instance.
    EXPECT_TRUE(MakeAction(third)->Execute());
    EXPECT_NE(m_Guide->GetShownPage(), shown);
    EXPECT_EQ(m_Guide->GetCurrentPageIndex(), 4);
}

TEST_F(StrategyGuideActionTest, IsNeverAProbeMatchAndNeedsBothReferences)
{
    MakeGuide();
    auto chapter = AddChapter("One", {"a"});
    auto action = MakeAction(chapter);
    EXPECT_FALSE(action->ProbeConditions());
    auto noChapter = Make<CShowStrategyGuideChapterAction>("NoChapter");
    Refer(noChapter, "Target", m_Guide);
    EXPECT_FALSE(noChapter->Execute());
    auto noGuide = Make<CShowStrategyGuideChapterAction>("NoGuide");
    Refer(noGuide, "Chapter", chapter);
    EXPECT_FALSE(noGuide->Execute());
}

TEST_F(StrategyGuideActionTest, AChapterWithoutAPageTurnsNothingAndStillAnswersTrue)
{
    MakeGuide();
    MakeNavigation();
    auto first = AddChapter("One", {"a"});
    auto empty = AddChapter("Empty", {""});
    // Before the first build there are no chapter starts.
    EXPECT_TRUE(MakeAction(first)->Execute());
    EXPECT_EQ(m_Guide->GetShownPage(), nullptr);
    EXPECT_EQ(Counter(), "");

    Activate();
    m_Counter->SetText("untouched");
    // The last chapter's start lies past the end.
    EXPECT_TRUE(MakeAction(empty)->Execute());
    EXPECT_EQ(m_Guide->GetCurrentPageIndex(), 0);
    EXPECT_EQ(Counter(), "untouched");
}

} // namespace
} // namespace Kelvo::test
