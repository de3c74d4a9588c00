#include "widgets/input/WidgetInputFactories.h"

#include "core/engine/interface/EngineHooks.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "platform/input/InputHooks.h"
#include "widgets/input/Cursor.h"
#include "widgets/input/WidgetsInputManager.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

// Starts from empty slots and puts back what the process had.
class WidgetInputFactoriesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EngineHooks() = SEngineHooks();
        InputHooks() = SInputHooks();
        SetHierarchyInputHook({});
    }
    void TearDown() override
    {
        SetHierarchyInputHook({});
        EngineHooks() = m_Engine;
        InputHooks() = m_Input;
    }

    const SEngineHooks m_Engine = EngineHooks();
    const SInputHooks m_Input = InputHooks();
};

TEST_F(WidgetInputFactoriesTest, FillsTheRoutingAndCursorMakersButNotTheInputServices)
{
    InstallWidgetInputFactories();
    EXPECT_FALSE(EngineHooks().m_CreateInput);
    ASSERT_TRUE(EngineHooks().m_CreateCursor);
    EXPECT_NE(std::dynamic_pointer_cast<CCursor>(EngineHooks().m_CreateCursor()), nullptr);
    ASSERT_TRUE(InputHooks().m_CreateWidgetsInputManager);
    EXPECT_NE(std::dynamic_pointer_cast<CWidgetsInputManager>(InputHooks().m_CreateWidgetsInputManager()), nullptr);
}

TEST_F(WidgetInputFactoriesTest, TheMapsAskTheManagerMadeLast)
{
    InstallWidgetInputFactories();
    auto first = std::dynamic_pointer_cast<CWidgetsInputManager>(InputHooks().m_CreateWidgetsInputManager());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetHierarchyInputHook(), first->GetHierarchyHook());
    auto second = std::dynamic_pointer_cast<CWidgetsInputManager>(InputHooks().m_CreateWidgetsInputManager());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetHierarchyInputHook(), second->GetHierarchyHook());
}

} // namespace
} // namespace Kelvo
