#include "core/reflection/GuidUtils.h"
#include "logic/actions/GuideActions.h"
#include "tests/logic/actions/GameTargetFakes.h"

namespace Kelvo::Test {
namespace {

using GuideActionsTest = GameActionTest;

TEST_F(GuideActionsTest, HighlightActionsReachEitherKindOfHighlight)
{
    auto plain = Make<CHighlightStandIn>("Plain");
    auto extended = Make<CHighlightExStandIn>("Extended");
    auto invoke = Make<CInvokeHLAction>("Invoke");
    auto close = Make<CCloseHLAction>("Close");
    EXPECT_FALSE(Fire(invoke));
    EXPECT_FALSE(Fire(close));

    for (const std::shared_ptr<CHierarchyObject>& target : {std::shared_ptr<CHierarchyObject>(plain),
                                                            std::shared_ptr<CHierarchyObject>(extended)}) {
        invoke->m_Highlight = Ref<IHierarchyObject>(target);
        close->m_Highlight = Ref<IHierarchyObject>(target);
        EXPECT_TRUE(Fire(invoke));
        EXPECT_TRUE(Fire(close));
    }
    EXPECT_EQ(JournalText(), "Plain:invoke Plain:close Extended:invoke Extended:close");

    // A running highlight is asked again and decides itself; anything else is ignored.
    Journal().clear();
    invoke->m_Highlight = Ref<IHierarchyObject>(plain);
    EXPECT_TRUE(Fire(invoke));
    EXPECT_TRUE(Fire(invoke));
    invoke->m_Highlight = Ref<IHierarchyObject>(Make<CHierarchyObject>("Other"));
    close->m_Highlight = invoke->m_Highlight;
    EXPECT_TRUE(Fire(invoke));
    EXPECT_TRUE(Fire(close));
    EXPECT_EQ(JournalText(), "Plain:invoke Plain:invoke(running)");
}

TEST_F(GuideActionsTest, ANewTutorialActionHidesAndOneReadFromAMapShows)
{
    auto tutorial = Make<CTutorialStandIn>("Tutorial");
    auto made = Make<CHideTutorialAction>("Made");
    EXPECT_FALSE(made->m_Show);
    auto read = std::dynamic_pointer_cast<CHideTutorialAction>(m_Map->CreateObjectOfClass(
        NewGuid(), "Read", CHideTutorialAction::GetStaticTypeInfo(), nullptr, true));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->m_Show);

    EXPECT_FALSE(Fire(made));
    for (const auto& action : {made, read})
        action->m_Tutorial = Ref<CHierarchyObject>(tutorial);
    EXPECT_TRUE(Fire(made));
    EXPECT_TRUE(Fire(read));
    Property(made, "Finish")->SetBool(false);
    EXPECT_TRUE(Fire(made));
    EXPECT_EQ(JournalText(), "Tutorial:hide(finish) Tutorial:show Tutorial:hide");

    made->m_Tutorial = Ref<CHierarchyObject>(Make<CHierarchyObject>("Other"));
    EXPECT_FALSE(Fire(made));
}

TEST_F(GuideActionsTest, MapElementsGoThroughAGameMapOnly)
{
    auto map = Make<CGameMapStandIn>("Map");
    auto location = Make<CHierarchyObject>("Location", map);
    auto action = Make<CEnableMapElementsAction>("Enable");
    EXPECT_TRUE(Fire(action));
    action->m_Map = Ref<CHierarchyObject>(Make<CHierarchyObject>("NoMap"));
    action->m_MapObjects = Ref<CHierarchyObject>(location);
    EXPECT_TRUE(Fire(action));
    EXPECT_EQ(JournalText(), "");

    action->m_Map = Ref<CHierarchyObject>(map);
    EXPECT_TRUE(Fire(action));
    Property(action, "Enable")->SetBool(false);
    Property(action, "Mark As Visited")->SetBool(true);
    EXPECT_TRUE(Fire(action));
    action->m_MapObjects.Reset();
    EXPECT_TRUE(Fire(action));
    EXPECT_EQ(JournalText(), "Map:enable(Location) Map:disable(Location,visited) Map:disable(nothing,visited)");
}

TEST_F(GuideActionsTest, CollectAchievementNeedsAnEventAchievement)
{
    auto action = Make<CCollectAchievementAction>("Collect");
    EXPECT_FALSE(Fire(action));
    action->m_Achievement = Ref<CHierarchyObject>(Make<CHierarchyObject>("Other"));
    EXPECT_FALSE(Fire(action));
    // Collecting posts the game event that completes the achievement later.
    auto project = std::make_shared<CGameEventJournalProject>();
    m_Map->SetProject(project);
    auto medal = Make<CEventAchievement>("Medal");
    action->m_Achievement = Ref<CHierarchyObject>(medal);
    EXPECT_TRUE(Fire(action));
    EXPECT_EQ(JournalText(), "Medal:collect");
    Journal().clear();
    medal->SetProgress(1.0f);
    EXPECT_TRUE(Fire(action));
    EXPECT_EQ(JournalText(), "");
    m_Map->SetProject(nullptr);
}

} // namespace
} // namespace Kelvo::Test
