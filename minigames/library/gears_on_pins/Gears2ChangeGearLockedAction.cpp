#include "minigames/library/gears_on_pins/Gears2ChangeGearLockedAction.h"

#include "core/reflection/ClassDeclaration.h"
#include "minigames/library/gears_on_pins/Gear2Object.h"
#include "minigames/library/gears_on_pins/Gear2PinAndArea.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CGears2MGChangeGearLockedAction, 0)

bool CGears2MGChangeGearLockedAction::DeclareClass(CClassDeclaration<CGears2MGChangeGearLockedAction>& c)
{
    using C = CGears2MGChangeGearLockedAction;
    c.Field<&C::m_Value>("Value").Describe("Value of 'Gear locked' field to be set by this action");
    c.Field<&C::m_Target>("Target");
    return true;
}

bool CGears2MGChangeGearLockedAction::Execute()
{
    std::shared_ptr<CGear2Object> gear = m_Target.Get();
    if (!gear)
        return false;
    gear->SetLocked(m_Value);
    return true;
}

} // namespace Kelvo
