#include "core/hierarchy/HierarchyRoot.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/FieldDeclaration.h"
#include "core/reflection/TriggerDef.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CHierarchyRoot, CLASS_FLAG_ROOT)

namespace {

struct SRootEvents
{
    std::shared_ptr<CTriggerDef> m_Leave;
    std::shared_ptr<CTriggerDef> m_Enter;
    std::shared_ptr<CTriggerDef> m_FirstEnter;
};

SRootEvents& Events()
{
    static SRootEvents s_Events;
    return s_Events;
}

} // namespace

bool CHierarchyRoot::DeclareClass(const std::shared_ptr<CClassTypeInfo>& type)
{
    SetFieldFlags(DeclareFlagField<&CHierarchyRoot::m_ObjectFlags>(type, "", "FirstEnter", ROOT_FLAG_FIRST_ENTER),
                  FIELD_FLAG_MARKED);
    SetFieldFlags(
        DeclareFlagField<&CHierarchyRoot::m_ObjectFlags>(type, "", "FirstEnterPassed", ROOT_FLAG_FIRST_ENTER_PASSED),
        FIELD_FLAG_MARKED);
    Events().m_Leave = type->AddTriggerDef(CreateTriggerDef("OnLeaveLocation"));
    Events().m_Enter = type->AddTriggerDef(CreateTriggerDef("OnEnterLocation"));
    Events().m_FirstEnter = type->AddTriggerDef(CreateTriggerDef("OnFirstEnterLocation"));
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
    FireTriggerByDef(Events().m_Enter);
    if (IsFirstEnterPassed()) {
        m_ObjectFlags &= ~ROOT_FLAG_FIRST_ENTER;
        return;
    }
    FireTriggerByDef(Events().m_FirstEnter);
    m_ObjectFlags |= ROOT_FLAG_FIRST_ENTER_PASSED;
}

void CHierarchyRoot::OnHierarchyDeactivated()
{
    FireTriggerByDef(Events().m_Leave);
}

} // namespace Kelvo
