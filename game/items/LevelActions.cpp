#include "game/items/LevelActions.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CLevelActions, 0)

bool CLevelActions::DeclareClass(CClassDeclaration<CLevelActions>& c)
{
    using C = CLevelActions;
    c.Field<&C::m_OnEnterOnlyOnce>("On enter only once").Describe("Call on enter trigger only once");
    c.Field<&C::m_AlreadyInvoked>("OnEnterAlreadyInvoked").Flags(FIELD_FLAG_MARKED);
    c.Trigger("On level enter");
    return true;
}

CLevelActions::CLevelActions() = default;

CLevelActions::~CLevelActions() = default;

void CLevelActions::OnHierarchyActivated()
{
    CHierarchyObject::OnHierarchyActivated();
    if (m_OnEnterOnlyOnce && m_AlreadyInvoked)
        return;
    m_AlreadyInvoked = true;
    FireTrigger("On level enter");
}

} // namespace Kelvo
