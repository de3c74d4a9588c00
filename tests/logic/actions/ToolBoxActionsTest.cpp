#include "logic/actions/ToolBoxActions.h"

#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/Property.h"
#include "tests/logic/actions/ActionTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace Kelvo::Test {
namespace {

class ToolBoxActionsTest : public ActionTest
{
protected:
    void SetUp() override
    {
        ActionTest::SetUp();
        m_Box = Make<CToolBox>("Box");
        ASSERT_NE(m_Box, nullptr);
        m_Box->SetHeight(100.0f);
        Listed(m_Box, "OnToolBoxShow", "Shown");
        Listed(m_Box, "OnToolBoxHide", "Hidden");
        m_Box->OnLoad();
        Journal().clear();
    }
    template <class T>
    std::shared_ptr<T> MakeAction(bool instant, bool targeted = true)
    {
        auto action = Make<T>("Action");
        EXPECT_NE(action, nullptr);
        if (targeted)
            Property(action, "Target ToolBox")->SetId(m_Box->GetGUID());
        Property(action, "Instant")->SetBool(instant);
        return action;
    }

    std::shared_ptr<CToolBox> m_Box;
};

TEST_F(ToolBoxActionsTest, BothShareTheirFieldsAndDefaults)
{
    for (const auto& type : {CShowToolBoxAction::GetStaticTypeInfo(), CHideToolBoxAction::GetStaticTypeInfo()}) {
        ASSERT_TRUE(type->GetBaseType());
        EXPECT_EQ(type->GetBaseType()->GetName(), "CActionLogic");
        EXPECT_TRUE(type->FindField("Target ToolBox"));
        EXPECT_TRUE(type->FindField("Instant"));
    }
    auto show = Make<CShowToolBoxAction>("Show");
    ASSERT_TRUE(show);
    EXPECT_FALSE(show->m_Instant);
}

TEST_F(ToolBoxActionsTest, AnInstantShowRaisesTheShowEventsDuringTheAction)
{
    auto show = MakeAction<CShowToolBoxAction>(true);
    EXPECT_TRUE(show->Execute());
    EXPECT_EQ(JournalText(), "Shown:execute");
    EXPECT_EQ(m_Box->GetShowRatio(), 1.0f);
    EXPECT_EQ(m_Box->GetPosition(), (vec2{0.0f, 0.0f}));

    auto hide = MakeAction<CHideToolBoxAction>(true);
    Journal().clear();
    EXPECT_TRUE(hide->Execute());
    EXPECT_EQ(JournalText(), "Hidden:execute");
    EXPECT_EQ(m_Box->GetShowRatio(), 0.0f);
}

TEST_F(ToolBoxActionsTest, WithoutInstantTheBoxSlidesAndTheEventsComeAtTheEnd)
{
    auto show = MakeAction<CShowToolBoxAction>(false);
    EXPECT_TRUE(show->Execute());
    EXPECT_EQ(JournalText(), "");
    EXPECT_EQ(m_Box->GetSlideState(), TOOLBOX_SHOWING);
    m_Box->Update(0.6f);
    EXPECT_EQ(JournalText(), "Shown:execute");

    auto hide = MakeAction<CHideToolBoxAction>(false);
    EXPECT_TRUE(hide->Execute());
    EXPECT_EQ(m_Box->GetSlideState(), TOOLBOX_HIDING);
    EXPECT_FLOAT_EQ(m_Box->GetSlideDuration(), 1.5f);
}

TEST_F(ToolBoxActionsTest, AnUnresolvedTargetDoesNothingAndAnswersFalse)
{
    auto show = MakeAction<CShowToolBoxAction>(true, false);
    auto hide = MakeAction<CHideToolBoxAction>(true, false);
    EXPECT_FALSE(show->Execute());
    EXPECT_FALSE(hide->Execute());
    // A reference to something that is not a tool box does not resolve either.
    auto other = Make<CWidget>("Other");
    Property(show, "Target ToolBox")->SetId(other->GetGUID());
    EXPECT_FALSE(show->Execute());
    EXPECT_EQ(JournalText(), "");
    EXPECT_EQ(m_Box->GetShowRatio(), 0.0f);
}

} // namespace
} // namespace Kelvo::Test
