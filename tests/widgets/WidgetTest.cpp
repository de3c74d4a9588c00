#include "widgets/Widget.h"

#include "core/engine/creation/Mesk.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/RTTISystem.h"
#include "core/reflection/TriggerDef.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

class WidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CollectTypes());
        SetMeskInstance(&m_Core);
        m_Widget = std::dynamic_pointer_cast<CWidget>(m_Map->CreateObjectEx("W", "CWidget", nullptr));
        ASSERT_NE(m_Widget, nullptr);
    }
    void TearDown() override
    {
        m_Map->Clear();
        SetMeskInstance(nullptr);
    }

    CMesk m_Core;
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
    std::shared_ptr<CWidget> m_Widget;
};

TEST_F(WidgetTest, TakesTapsAndInputUntilItsSwitchesSayOtherwise)
{
    GestureKindSet kinds;
    m_Widget->GetExpectedGestures(kinds);
    EXPECT_EQ(kinds, GestureKindSet{GESTURE_TAP});
    EXPECT_TRUE(m_Widget->IsInputEnabled());
    EXPECT_TRUE(m_Widget->BlocksInput());

    m_Widget->SetObjectFlags(m_Widget->GetObjectFlags() | OBJECT_FLAG_NO_INPUT);
    EXPECT_FALSE(m_Widget->BlocksInput());
    m_Widget->SetObjectFlags(m_Widget->GetObjectFlags() & ~OBJECT_FLAG_ENABLED);
    EXPECT_FALSE(m_Widget->IsInputEnabled());
}

TEST_F(WidgetTest, PickingSeesThroughAWidgetWithoutInput)
{
    auto below = std::dynamic_pointer_cast<CWidget>(m_Map->CreateObjectEx("Below", "CWidget", nullptr));
    auto above = std::dynamic_pointer_cast<CWidget>(m_Map->CreateObjectEx("Above", "CWidget", nullptr));
    EXPECT_EQ(m_Map->FindObjectAt({50, 50}, false), above);
    above->SetObjectFlags(above->GetObjectFlags() | OBJECT_FLAG_NO_INPUT);
    EXPECT_EQ(m_Map->FindObjectAt({50, 50}, false), below);
}

TEST_F(WidgetTest, FadesChangeAlphaOverTheirTime)
{
    m_Widget->SetAlpha(0.0f);
    m_Widget->FadeIn(0.5f);
    EXPECT_TRUE(m_Widget->IsFading());
    m_Widget->Update(0.25f);
    EXPECT_FLOAT_EQ(m_Widget->GetColor().a, 0.5f);
    m_Widget->Update(0.5f);
    EXPECT_FLOAT_EQ(m_Widget->GetColor().a, 1.0f);
    EXPECT_FALSE(m_Widget->IsFading());

    m_Widget->FadeOut(0.0f); // no time: the shortest fade, done in one step
    m_Widget->Update(0.01f);
    EXPECT_FLOAT_EQ(m_Widget->GetColor().a, 0.0f);
    EXPECT_FALSE(m_Widget->IsFading());
}

} // namespace
} // namespace Kelvo
