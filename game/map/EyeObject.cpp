#include "game/map/EyeObject.h"

#include "core/reflection/ClassDeclaration.h"
#include "platform/input/IInput.h"
#include "platform/input/InputServiceAccess.h"

#include <cmath>

namespace Kelvo {

KELVO_REGISTER_CLASS(CEyeObject, 0)

bool CEyeObject::DeclareClass(CClassDeclaration<CEyeObject>& c)
{
    using C = CEyeObject;
    c.Field<&C::m_EyePanel>("Eye Panel");
    c.Field<&C::m_MoveRadius>("Move Radius");
    return true;
}

CEyeObject::CEyeObject() = default;
CEyeObject::~CEyeObject() = default;

void CEyeObject::Update(float seconds)
{
    CPanel::Update(seconds);
    std::shared_ptr<CPanel> pupil = m_EyePanel.Get();
    if (!pupil || !GetCurrentInput())
        return;
    vec2 point = GetInputPointerPosition();
    const vec2 centre = GetGlobalPosition();
    const vec2 towards = point - centre;
    const float distance = std::hypot(towards.x, towards.y);
    if (distance > m_MoveRadius)
        point = centre + towards * (m_MoveRadius / distance);
    pupil->SetGlobalPosition(point);
}

} // namespace Kelvo
