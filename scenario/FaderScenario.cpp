#include "scenario/FaderScenario.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "scenario/IFaderScenarioRegistry.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CFaderScenario, 0)

namespace {

IFaderScenarioRegistry* FindRegistry(const CHierarchyObject& object)
{
    return dynamic_cast<IFaderScenarioRegistry*>(object.GetOwnerProject().get());
}

} // namespace

bool CFaderScenario::DeclareClass(CClassDeclaration<CFaderScenario>& c)
{
    using C = CFaderScenario;
    c.Field<&C::m_Direction>("Direction").Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_Type>("Type").Flags(FIELD_FLAG_EDITOR_HINT);
    return true;
}

void CFaderScenario::RegisterWithProject()
{
    if (IFaderScenarioRegistry* registry = FindRegistry(*this))
        registry->RegisterFaderScenario(SelfAs<CFaderScenario>());
}

void CFaderScenario::OnLoad()
{
    CScenario::OnLoad();
    RegisterWithProject();
}

void CFaderScenario::OnHierarchyActivated()
{
    CScenario::OnHierarchyActivated();
    if (m_Type != 0)
        RegisterWithProject();
}

void CFaderScenario::Destroy()
{
    if (IFaderScenarioRegistry* registry = FindRegistry(*this))
        registry->UnregisterFaderScenario(*this);
    CScenario::Destroy();
}

} // namespace Kelvo
