#include "tests/game/hidden_object/HintTestSupport.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo::test {

std::vector<std::string>& HintJournal()
{
    static std::vector<std::string> s_Journal;
    return s_Journal;
}

std::string TakeHintJournal()
{
    std::string text;
    for (const std::string& entry : HintJournal())
        text += (text.empty() ? "" : " ") + entry;
    HintJournal().clear();
    return text;
}

std::vector<std::shared_ptr<CScenario>> HintEffectCopies(CHintSystem& hints)
{
    std::vector<std::shared_ptr<CScenario>> copies;
    std::shared_ptr<CHierarchyObject> parent = hints.GetPresenter().GetTempObjectsParent();
    for (int i = 0; parent && i < parent->GetChildCount(); ++i)
        if (auto copy = std::dynamic_pointer_cast<CScenario>(parent->GetChild(i)))
            copies.push_back(copy);
    return copies;
}

KELVO_REGISTER_CLASS(CHintTestObject, 0)
KELVO_REGISTER_CLASS(CHintTestHOSwitcher, 0)
KELVO_REGISTER_CLASS(CHintTestLocationSwitcher, 0)

bool CHintTestObject::DeclareClass(CClassDeclaration<CHintTestObject>&)
{
    return true;
}

bool CHintTestHOSwitcher::DeclareClass(CClassDeclaration<CHintTestHOSwitcher>&)
{
    return true;
}

bool CHintTestLocationSwitcher::DeclareClass(CClassDeclaration<CHintTestLocationSwitcher>&)
{
    return true;
}

} // namespace Kelvo::test
