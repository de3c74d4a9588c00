#include "tests/widgets/CountingAction.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"

namespace Kelvo::test {

KELVO_REGISTER_CLASS(CCountingAction, 0)

bool CCountingAction::DeclareClass(CClassDeclaration<CCountingAction>&)
{
    return true;
}

std::shared_ptr<CCountingAction> AddCountingAction(const std::shared_ptr<CHierarchyObject>& owner,
                                                   const std::string& listName)
{
    std::shared_ptr<IHierarchy> map = owner->GetHierarchy();
    auto list = map->CreateObject(listName, CHierarchyObject::GetStaticTypeInfo(), owner);
    return std::dynamic_pointer_cast<CCountingAction>(
        map->CreateObject("Counted", CCountingAction::GetStaticTypeInfo(), list));
}

} // namespace Kelvo::test
