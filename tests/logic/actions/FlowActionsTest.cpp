#include "tests/logic/actions/ActionTestSupport.h"

#include "core/base/Random.h"
#include "logic/actions/ActionProbe.h"
#include "logic/actions/CustomAction.h"
#include "logic/actions/ListActions.h"

#include <array>

namespace Kelvo::Test {
namespace {

bool FireObject(const std::shared_ptr<CHierarchyObject>& object)
{
    auto* action = dynamic_cast<IActionLogicHook*>(object.get());
    EXPECT_TRUE(action);
    return action && action->Fire();
}

TEST_F(ActionTest, AGroupFiresItsWholeListAndAlwaysSucceeds)
{
    auto group = MakeNamed("CGroupAction", "Group");
    Listed(group, "Actions", "A", false);
    Listed(group, "Actions", "B", false);
    EXPECT_TRUE(FireObject(group));
    EXPECT_EQ(JournalText(), "A:execute B:execute");

    // A probe reaches the listed actions.
    SetActionProbeMode(true);
    Journal().clear();
    EXPECT_TRUE(FireObject(group));
    EXPECT_EQ(JournalText(), "A:probe B:probe");
}

struct SIfElseCase
{
    const char* what;
    std::vector<bool> conditions; // none: no list at all
    bool all;
    const char* branch;
};

TEST_F(ActionTest, AnIfElseTakesTheBranchItsConditionsChoose)
{
    const SIfElseCase cases[] = {
        {"no conditions", {}, true, "Yes"},
        {"all hold", {true, true}, true, "Yes"},
        {"one fails in all mode", {true, false}, true, "No"},
        {"one holds in any mode", {false, true}, false, "Yes"},
        {"none holds in any mode", {false, false}, false, "No"},
    };
    for (const SIfElseCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto branch = MakeNamed("CIfElseAction", "Branch");
        Listed(branch, "On True Actions", "Yes", false);
        Listed(branch, "On False Actions", "No", false);
        for (size_t i = 0; i < c.conditions.size(); ++i)
            Make<CProbeCondition>("Conditions_" + std::to_string(i), branch)->m_Holds = c.conditions[i];
        Property(branch, "All conditions must be true")->SetBool(c.all);
        Journal().clear();
        // Its conditions never stop it, and it succeeds whatever the branch did.
        EXPECT_TRUE(FireObject(branch));
        std::string fired;
        for (const std::string& entry : Journal())
            if (entry.find(":execute") != std::string::npos)
                fired += entry.substr(0, entry.find(':'));
        EXPECT_EQ(fired, c.branch);
        m_Map->RemoveObject(branch);
    }
}

TEST_F(ActionTest, AnEmptyConditionListTakesTheTrueBranch)
{
    auto branch = MakeNamed("CIfElseAction", "Branch");
    Make<CHierarchyObject>("Conditions", branch);
    Listed(branch, "On True Actions", "Yes");
    Listed(branch, "On False Actions", "No");
    Property(branch, "All conditions must be true")->SetBool(false);
    EXPECT_TRUE(FireObject(branch));
    EXPECT_EQ(JournalText(), "Yes:execute");
}

TEST_F(ActionTest, AnIfElseProbesItsChosenBranch)
{
    auto branch = MakeNamed("CIfElseAction", "Branch");
    Listed(branch, "On True Actions", "Yes");
    Listed(branch, "On False Actions", "No");
    auto condition = Make<CProbeCondition>("Conditions_C", branch);
    condition->m_Holds = false;
    condition->m_MatchesProbe = true;
    SetActionProbeMode(true);

    // A matching condition that does not hold is no hit: the false branch is
    // probed, and the if-else answers as it does when run.
    EXPECT_TRUE(FireObject(branch));
    EXPECT_FALSE(GetActionProbeResult());
    EXPECT_EQ(Journal().back(), "No:probe");

    condition->m_Holds = true;
    Journal().clear();
    EXPECT_TRUE(FireObject(branch));
    EXPECT_TRUE(GetActionProbeResult());
    EXPECT_EQ(JournalText(), "Conditions_C:check Conditions_C:match");
}

TEST_F(ActionTest, ARandomActionFiresOneEntryAndAnswersItsResult)
{
    auto random = MakeNamed("CRandomAction", "Random");
    EXPECT_FALSE(FireObject(random)); // empty list

    const std::array<std::shared_ptr<CRecordingAction>, 3> entries = {
        Listed(random, "Actions", "A", true), Listed(random, "Actions", "B", false),
        Listed(random, "Actions", "C", true)};
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SeedRandom(seed);
        const int pick = NextRandom() % 3;
        SeedRandom(seed);
        Journal().clear();
        EXPECT_EQ(FireObject(random), entries[pick]->m_Result) << seed;
        EXPECT_EQ(JournalText(), entries[pick]->GetName() + ":execute") << seed;
    }

    // Each entry is equally likely.
    std::array<int, 3> counts{};
    Journal().clear();
    for (int i = 0; i < 3000; ++i)
        FireObject(random);
    for (const std::string& entry : Journal())
        ++counts[entry[0] - 'A'];
    for (int count : counts)
        EXPECT_NEAR(count, 1000, 150);

    // A probe picks nothing and counts as done.
    SetActionProbeMode(true);
    Journal().clear();
    EXPECT_TRUE(FireObject(random));
    EXPECT_EQ(JournalText(), "");
}

TEST_F(ActionTest, ARandomPickOfNoActionAnswersFalse)
{
    auto random = MakeNamed("CRandomAction", "Random");
    Make<CHierarchyObject>("Note", Make<CHierarchyObject>("Actions", random));
    EXPECT_FALSE(FireObject(random));
}

class CustomActionTest : public ActionTest
{
protected:
    void SetUp() override
    {
        ActionTest::SetUp();
        m_Custom = MakeNamed<CCustomAction>("CCustomAction", "Shared");
        m_Trigger = MakeNamed("CTriggerAction", "Trigger");
        ASSERT_TRUE(m_Custom && m_Trigger);
        Property(m_Trigger, "Custom action")->SetId(m_Custom->GetGUID());
        m_Listed = Listed(m_Custom, "OnTrigger", "Run");
    }

    std::shared_ptr<CCustomAction> m_Custom;
    std::shared_ptr<CHierarchyObject> m_Trigger;
    std::shared_ptr<CRecordingAction> m_Listed;
};

TEST_F(CustomActionTest, ATriggerAnswersTheCustomActionsList)
{
    EXPECT_FALSE(m_Custom->GetObjectFlags() & ACTION_FLAG_ALL_CONDITIONS);
    EXPECT_TRUE(FireObject(m_Trigger));
    m_Listed->m_Result = false;
    EXPECT_FALSE(FireObject(m_Trigger));
    EXPECT_EQ(JournalText(), "Run:execute Run:execute");

    // Not resolving: nothing runs.
    Property(m_Trigger, "Custom action")->SetId(m_Trigger->GetGUID());
    Journal().clear();
    EXPECT_FALSE(FireObject(m_Trigger));
    EXPECT_EQ(JournalText(), "");
}

TEST_F(CustomActionTest, OnlyOnceRunsOnceAndAProbeDoesNotUseItUp)
{
    Property(m_Custom, "Only Once")->SetBool(true);
    SetActionProbeMode(true);
    m_Listed->m_ProbeResult = true;
    EXPECT_TRUE(FireObject(m_Trigger));
    EXPECT_FALSE(m_Custom->GetObjectFlags() & CUSTOM_ACTION_FLAG_WAS_EXECUTED);
    SetActionProbeMode(false);

    EXPECT_TRUE(FireObject(m_Trigger));
    EXPECT_TRUE(m_Custom->GetObjectFlags() & CUSTOM_ACTION_FLAG_WAS_EXECUTED);
    EXPECT_FALSE(FireObject(m_Trigger));
    EXPECT_FALSE(m_Custom->Trigger(true));
    EXPECT_EQ(JournalText(), "Run:probe Run:execute");
}

TEST_F(CustomActionTest, AnOnlyOnceRunThatDidNothingIsUsedUpToo)
{
    Property(m_Custom, "Only Once")->SetBool(true);
    m_Listed->m_Result = false;
    EXPECT_FALSE(m_Custom->Trigger(false));
    m_Listed->m_Result = true;
    EXPECT_FALSE(m_Custom->Trigger(false));
    EXPECT_EQ(JournalText(), "Run:execute");
}

TEST_F(ActionTest, ACallFunctionActionCallsByNameWithoutArguments)
{
    auto target = Make<CActionHolder>("Target");
    auto call = MakeNamed("CCallFunctionAction", "Call");
    Property(call, "Object")->SetId(target->GetGUID());
    // Only a function of no arguments and no result can be called.
    for (const char* name : {"Missing", "Ready", "Take", "ReceiveCustomValue", ""}) {
        Property(call, "Function")->SetString(name);
        EXPECT_FALSE(FireObject(call)) << name;
    }
    EXPECT_EQ(JournalText(), "");

    Property(call, "Function")->SetString("Ping");
    EXPECT_TRUE(FireObject(call));
    EXPECT_EQ(JournalText(), "Target:ping");
    ASSERT_EQ(target->m_Senders.size(), 1u);
    EXPECT_EQ(target->m_Senders[0], call);

    // No object, no call.
    Property(call, "Object")->SetId(MESK_GUID());
    EXPECT_FALSE(FireObject(call));
}

TEST_F(ActionTest, ASendValueActionSucceedsWhetherOrNotTheValueArrives)
{
    auto target = Make<CActionHolder>("Target");
    auto other = Make<CHierarchyObject>("Other");
    auto send = MakeNamed("CSendValueAction", "Send");
    Property(send, "Value")->SetString("3:left");

    EXPECT_TRUE(FireObject(send)); // no target
    Property(send, "Target")->SetId(other->GetGUID());
    EXPECT_TRUE(FireObject(send)); // a target without "ReceiveCustomValue"
    Property(send, "Target")->SetId(target->GetGUID());
    EXPECT_TRUE(FireObject(send));
    EXPECT_EQ(target->m_Received, std::vector<std::string>{"3:left"});
    ASSERT_EQ(target->m_Senders.size(), 1u);
    EXPECT_EQ(target->m_Senders[0], send);
}

TEST_F(ActionTest, ASendValueActionIsNoProbeHitByItsConditions)
{
    auto send = MakeNamed("CSendValueAction", "Send");
    Make<CProbeCondition>("Conditions_C", send)->m_MatchesProbe = true;
    SetActionProbeMode(true);
    EXPECT_TRUE(FireObject(send));
    EXPECT_FALSE(GetActionProbeResult());
}

TEST_F(ActionTest, TheLogActionOnlySucceeds)
{
    auto log = MakeNamed("CLogDebugInfoAction", "Note");
    int32_t level = 0;
    Property(log, "Log level")->GetInt(level);
    EXPECT_EQ(level, 1);
    EXPECT_TRUE(FireObject(log));
}

} // namespace
} // namespace Kelvo::Test
