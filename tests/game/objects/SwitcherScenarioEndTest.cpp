// A switcher waiting for its switch scenario leaves the scenario's "OnEnd"
// when it ends; a listener connected behind it still hears the end.
#include "game/objects/HierarchySwitcher.h"
#include "scenario/Scenario.h"
#include "tests/game/objects/GameObjectsTestSupport.h"
#include "tests/game/objects/SwitcherTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::test {
namespace {

class SwitcherScenarioEndTest : public SwitcherTest
{
};

TEST_F(SwitcherScenarioEndTest, AListenerBehindTheWaitingSwitcherHearsTheEnd)
{
    auto scenario = MakeScenario("Open", 2.0f);
    m_Switcher->FindProperty("On Switch Target Scenario", "")->SetId(scenario->GetGUID());
    m_Map->Activate();
    m_Switcher->SwitchToTarget();
    ASSERT_TRUE(scenario->IsPlaying());
    auto listener = Make<CObjectsJournalAction>(m_Map, "Listener", CObjectsJournalAction::GetStaticTypeInfo(), nullptr);
    ASSERT_TRUE(listener);
    ASSERT_TRUE(scenario->ConnectTrigger("OnEnd", listener, "Note"));
    ObjectsJournal().clear();
    scenario->Update(3.0f);
    EXPECT_FALSE(scenario->IsPlaying());
    EXPECT_TRUE(m_Switcher->IsSwitchActive());
    EXPECT_EQ(ObjectsJournal(), std::vector<std::string>{"note:Listener"});
    ObjectsJournal().clear();
}

} // namespace
} // namespace Kelvo::test
