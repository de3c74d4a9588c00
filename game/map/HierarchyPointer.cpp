#include "game/map/HierarchyPointer.h"

#include "core/reflection/ClassDeclaration.h"
#include "logic/actions/ActionLogic.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CHierarchyPointer, 0)

bool CHierarchyPointer::DeclareClass(CClassDeclaration<CHierarchyPointer>& c)
{
    using C = CHierarchyPointer;
    c.Field<&C::m_Target>("Target");
    return true;
}

CHierarchyPointer::CHierarchyPointer() = default;
CHierarchyPointer::~CHierarchyPointer() = default;

std::shared_ptr<CHierarchyObject> CHierarchyPointer::GetTarget() const
{
    std::shared_ptr<CHierarchyObject> target = m_Target.Get();
    // The project's node classes live above the maps; they are known here by name.
    if (!target || !IsOfClassNamed(*target, "CProject_Hierarchy"))
        return {};
    return target;
}

} // namespace Kelvo
