// Small condition classes of the tests' own, one for each answer a condition
// gives when it cannot make its test, over a target object that holds a fact.
#pragma once

#include "core/reflection/Reference.h"
#include "logic/conditions/Condition.h"
#include "tests/logic/actions/ActionTestSupport.h"

#include <string>
#include <vector>

namespace Kelvo::Test {

// The object the test conditions look at.
class CFactHolder : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CFactHolder, CHierarchyObject)

public:
    bool m_Fact = true;
};

// Holds while its target's fact is true; fails both ways without a target.
// Its test journals as "evaluate".
class CFactCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CFactCondition, CCondition)

public:
    reference_ptr<CFactHolder> m_Target;

protected:
    bool Evaluate() override;
    // The journalled fact; empty when the target does not resolve.
    std::shared_ptr<CFactHolder> Journalled();
};

// The same test answering a plain false without a target.
class CPlainFactCondition : public CFactCondition
{
    KELVO_DECLARE_CLASS(CPlainFactCondition, CFactCondition)

protected:
    bool Evaluate() override;
};

// Matches the probe while its target resolves and it is not reversed, as
// the item-picked conditions do (journals "match").
class CMatchingFactCondition : public CFactCondition
{
    KELVO_DECLARE_CLASS(CMatchingFactCondition, CFactCondition)

public:
    bool MatchesProbe() override;
};

class ConditionTest : public ActionTest
{
protected:
    // The condition's reversal, as the editor sets it.
    static void Reverse(const std::shared_ptr<CHierarchyObject>& condition, bool reversed = true);
    // What owners hear from the condition as it is and reversed: "held/not",
    // "not/held", "not/not" (fails both ways) or "held/held". Leaves it as it was.
    static std::string BothWays(const std::shared_ptr<CCondition>& condition);

    // Builds objects under the owner from entries "Path/Name:Code". The code is
    // a class letter, C (CCondition), B (CFactCondition), P
    // (CPlainFactCondition) or M (CMatchingFactCondition), then for the fact
    // conditions the target: T (fact true), F (fact false), N (never set) or
    // D (deleted); a trailing ~ reverses it. An entry without a code is a
    // plain object.
    void Build(const std::shared_ptr<CHierarchyObject>& owner, const std::vector<std::string>& entries);
    // Removes every object of the map, which stays open.
    void RemoveEverything();
    // One condition made by the code under the parent.
    std::shared_ptr<CCondition> MakeCondition(const std::string& name, const std::string& code,
                                              const std::shared_ptr<CHierarchyObject>& parent = nullptr);
};

} // namespace Kelvo::Test
