#include "core/hierarchy/HierarchyRoot.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/TriggerDef.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CHierarchyRoot, CLASS_FLAG_ROOT)

bool CHierarchyRoot::DeclareClass(CClassDeclaration<CHierarchyRoot>& c)
{
    using C = CHierarchyRoot;
    c.Flag<&C::m_ObjectFlags, ROOT_FLAG_FIRST_ENTER>("FirstEnter").Flags(FIELD_FLAG_MARKED);
    c.Flag<&C::m_ObjectFlags, ROOT_FLAG_FIRST_ENTER_PASSED>("FirstEnterPassed").Flags(FIELD_FLAG_MARKED);
    c.Trigger("OnLeaveLocation");
    c.Trigger("OnEnterLocation");
    c.Trigger("OnFirstEnterLocation");
    return true;
}

CHierarchyRoot::CHierarchyRoot()
{
    m_ObjectFlags = (m_ObjectFlags | ROOT_FLAG_FIRST_ENTER) & ~ROOT_FLAG_FIRST_ENTER_PASSED;
}

const std::string& CHierarchyRoot::GetName() const
{
    if (m_Hierarchy && !m_Hierarchy->GetName().empty())
        return m_Hierarchy->GetName();
    return m_Name;
}

void CHierarchyRoot::OnHierarchyActivated()
{
    FireTrigger("OnEnterLocation");
    if (IsFirstEnterPassed()) {
        m_ObjectFlags &= ~ROOT_FLAG_FIRST_ENTER;
        return;
    }
    FireTrigger("OnFirstEnterLocation");
    m_ObjectFlags |= ROOT_FLAG_FIRST_ENTER_PASSED;
}

void CHierarchyRoot::OnHierarchyDeactivated()
{
    FireTrigger("OnLeaveLocation");
}

} // namespace Kelvo
