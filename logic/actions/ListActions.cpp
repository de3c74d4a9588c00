#include "logic/actions/ListActions.h"

#include "core/base/Random.h"
#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CGroupAction, 0)
KELVO_REGISTER_CLASS(CIfElseAction, 0)
KELVO_REGISTER_CLASS(CRandomAction, 0)

bool CGroupAction::DeclareClass(CClassDeclaration<CGroupAction>& c)
{
    c.EventField("Actions");
    return true;
}

bool CGroupAction::Execute()
{
    FireActionList("Actions");
    return true;
}

bool CGroupAction::ExecuteProbe()
{
    return CGroupAction::Execute();
}

bool CIfElseAction::DeclareClass(CClassDeclaration<CIfElseAction>& c)
{
    c.EventField("On True Actions");
    c.EventField("On False Actions");
    return true;
}

bool CIfElseAction::CheckConditions()
{
    return true;
}

bool CIfElseAction::Execute()
{
    FireActionList(CActionLogic::CheckConditions() ? "On True Actions" : "On False Actions");
    return true;
}

bool CIfElseAction::ProbeConditions()
{
    return CActionLogic::CheckConditions() && CActionLogic::ProbeConditions();
}

bool CIfElseAction::ExecuteProbe()
{
    return Execute();
}

bool CRandomAction::DeclareClass(CClassDeclaration<CRandomAction>& c)
{
    c.EventField("Actions");
    return true;
}

bool CRandomAction::Execute()
{
    const std::vector<std::shared_ptr<CHierarchyObject>> listed = ListedObjects("Actions", "Events");
    if (listed.empty())
        return false;
    const size_t index = static_cast<size_t>(NextRandom()) % listed.size();
    auto* action = dynamic_cast<IActionLogicHook*>(listed[index].get());
    return action && action->Fire();
}

} // namespace Kelvo
