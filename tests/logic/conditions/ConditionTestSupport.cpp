#include "tests/logic/conditions/ConditionTestSupport.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo::Test {

KELVO_REGISTER_CLASS(CFactHolder, 0)
KELVO_REGISTER_CLASS(CFactCondition, 0)
KELVO_REGISTER_CLASS(CPlainFactCondition, 0)
KELVO_REGISTER_CLASS(CMatchingFactCondition, 0)

bool CFactHolder::DeclareClass(CClassDeclaration<CFactHolder>&)
{
    return true;
}

bool CFactCondition::DeclareClass(CClassDeclaration<CFactCondition>& c)
{
    c.Field<&CFactCondition::m_Target>("Target");
    return true;
}

std::shared_ptr<CFactHolder> CFactCondition::Journalled()
{
    Journal().push_back(GetName() + ":evaluate");
    return m_Target.Get();
}

bool CFactCondition::Evaluate()
{
    std::shared_ptr<CFactHolder> target = Journalled();
    return target ? target->m_Fact : FailsBothWays();
}

bool CPlainFactCondition::DeclareClass(CClassDeclaration<CPlainFactCondition>&)
{
    return true;
}

bool CPlainFactCondition::Evaluate()
{
    std::shared_ptr<CFactHolder> target = Journalled();
    return target && target->m_Fact;
}

bool CMatchingFactCondition::DeclareClass(CClassDeclaration<CMatchingFactCondition>&)
{
    return true;
}

bool CMatchingFactCondition::MatchesProbe()
{
    Journal().push_back(GetName() + ":match");
    return m_Target.Get() && !IsReversed();
}

void ConditionTest::Reverse(const std::shared_ptr<CHierarchyObject>& condition, bool reversed)
{
    std::shared_ptr<IProperty> property = Property(condition, "Reverse");
    if (property)
        property->SetBool(reversed);
}

std::string ConditionTest::BothWays(const std::shared_ptr<CCondition>& condition)
{
    if (!condition)
        return "no condition";
    const bool reversed = condition->IsReversed();
    auto word = [](bool holds) { return holds ? std::string("held") : std::string("not"); };
    Reverse(condition, false);
    std::string answers = word(condition->Check());
    Reverse(condition, true);
    answers += "/" + word(condition->Check());
    Reverse(condition, reversed);
    return answers;
}

void ConditionTest::RemoveEverything()
{
    const std::shared_ptr<CHierarchyObject> root = m_Map->GetRoot();
    while (root->GetChildCount() > 0)
        m_Map->RemoveObject(root->GetChild(0));
}

void ConditionTest::Build(const std::shared_ptr<CHierarchyObject>& owner, const std::vector<std::string>& entries)
{
    for (const std::string& entry : entries) {
        std::string rest = entry;
        const std::shared_ptr<CHierarchyObject> parent = PlaceOfEntry(*m_Map, owner, rest);
        const size_t colon = rest.find(':');
        if (colon == std::string::npos)
            Make<CHierarchyObject>(rest, parent);
        else
            EXPECT_TRUE(MakeCondition(rest.substr(0, colon), rest.substr(colon + 1), parent)) << entry;
    }
}

std::shared_ptr<CCondition> ConditionTest::MakeCondition(const std::string& name, const std::string& code,
                                                         const std::shared_ptr<CHierarchyObject>& parent)
{
    std::string rest = code;
    const bool reversed = !rest.empty() && rest.back() == '~';
    if (reversed)
        rest.pop_back();
    if (rest.empty())
        return nullptr;

    std::shared_ptr<CCondition> condition;
    switch (rest[0]) {
    case 'C':
        condition = Make<CCondition>(name, parent);
        break;
    case 'B':
        condition = Make<CFactCondition>(name, parent);
        break;
    case 'P':
        condition = Make<CPlainFactCondition>(name, parent);
        break;
    case 'M':
        condition = Make<CMatchingFactCondition>(name, parent);
        break;
    default:
        return nullptr;
    }
    if (auto fact = std::dynamic_pointer_cast<CFactCondition>(condition)) {
        if (rest.size() != 2)
            return nullptr;
        const char target = rest[1];
        if (std::string("TFND").find(target) == std::string::npos)
            return nullptr;
        if (target != 'N') {
            auto holder = Make<CFactHolder>(name + "Target");
            holder->m_Fact = target != 'F';
            fact->m_Target = reference_ptr<CFactHolder>(holder);
            if (target == 'D')
                m_Map->RemoveObject(holder);
        }
    } else if (rest.size() != 1) {
        return nullptr;
    }
    if (condition && reversed)
        Reverse(condition);
    return condition;
}

} // namespace Kelvo::Test
