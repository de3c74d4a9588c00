#include "game/objects/ObjectFlightAction.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CObjectFlightAction, 0)

bool CObjectFlightAction::DeclareClass(CClassDeclaration<CObjectFlightAction>& c)
{
    using C = CObjectFlightAction;
    c.Field<&C::m_TargetObject>("Target Object");
    c.Field<&C::m_DestinationObject>("Destination Object");
    c.Field<&C::m_DestinationPos>("Destination Pos");
    c.Field<&C::m_DestinationShift>("Destination Shift");
    c.Field<&C::m_DestroyOnFinish>("Destroy on finish");
    c.Field<&C::m_FlightSpeed>("Flight Speed");
    c.Field<&C::m_Delay>("Delay");
    c.Field<&C::m_AbsoluteMode>("Absolute mode");
    // Run-time state, stored with the object like any field.
    c.Field<&C::m_Flying>("m_Flying").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_SavedPos>("m_SavedPos").Flags(FIELD_FLAG_MARKED);
    c.Trigger("OnFinished");
    c.Function("Stop", &C::Stop);
    c.Function("KillSelf", &C::KillSelf);
    c.Function("Finish", &C::Finish);
    return true;
}

CObjectFlightAction::CObjectFlightAction() = default;

CObjectFlightAction::~CObjectFlightAction() = default;

bool CObjectFlightAction::IsBusy(float& key)
{
    return m_Flying || CHierarchyObject::IsBusy(key);
}

void CObjectFlightAction::FinishAnimations()
{
    CHierarchyObject::FinishAnimations();
    if (m_Flying)
        Finish();
}

vec2 CObjectFlightAction::PositionOf(CHierarchyObject2D& object) const
{
    return m_AbsoluteMode ? object.GetGlobalPosition() : object.GetPosition();
}

void CObjectFlightAction::Place(CHierarchyObject2D& target, const vec2& position) const
{
    if (m_AbsoluteMode)
        target.SetGlobalPosition(position);
    else
        target.SetPosition(position);
}

void CObjectFlightAction::Update(float seconds)
{
    CHierarchyObject::Update(seconds);
    if (!m_Flying)
        return;
    m_RemainingDelay -= seconds;
    if (m_RemainingDelay > 0.0f)
        return;
    // The frame that ends the delay moves by its whole time.
    const float step = seconds * m_FlightSpeed;
    auto target = m_TargetObject.Get();
    if (!target) {
        Finish();
        return;
    }
    ResolveDestination();
    const vec2 delta = m_DestinationPos + m_DestinationShift - m_SavedPos;
    const float distance = delta.Length();
    if (step > distance) {
        Finish();
        return;
    }
    const vec2 direction = distance > 0.0f ? delta * (1.0f / distance) : vec2{0.0f, 0.0f};
    m_SavedPos = m_SavedPos + direction * step;
    Place(*target, m_SavedPos);
}

void CObjectFlightAction::Stop()
{
    m_Flying = false;
}

void CObjectFlightAction::KillSelf()
{
    if (auto map = GetHierarchy())
        map->RemoveObjectById(GetGUID());
}

void CObjectFlightAction::StartFlight(bool start)
{
    if (!start)
        return;
    auto target = m_TargetObject.Get();
    if (!target)
        return;
    m_SavedPos = PositionOf(*target);
    m_Flying = true;
    m_RemainingDelay = m_Delay;
}

void CObjectFlightAction::Start()
{
    StartFlight(true);
}

void CObjectFlightAction::SetTargetObject(const base_reference_ptr& target)
{
    m_TargetObject = target;
}

void CObjectFlightAction::SetDestinationObject(const std::shared_ptr<CHierarchyObject2D>& destination)
{
    m_DestinationObject = reference_ptr<CHierarchyObject2D>(destination);
}

void CObjectFlightAction::SetDestinationPos(const vec2& position)
{
    m_DestinationPos = position;
}

void CObjectFlightAction::SetDestroyOnFinish(bool destroy)
{
    m_DestroyOnFinish = destroy;
}

void CObjectFlightAction::SetDestinationShift(const vec2& shift)
{
    m_DestinationShift = shift;
}

void CObjectFlightAction::SetFlightSpeed(float speed)
{
    m_FlightSpeed = speed;
}

void CObjectFlightAction::SetAbsoluteMode(bool absolute)
{
    m_AbsoluteMode = absolute;
}

void CObjectFlightAction::ResolveDestination()
{
    if (auto destination = m_DestinationObject.Get())
        m_DestinationPos = PositionOf(*destination);
}

void CObjectFlightAction::Finish()
{
    if (!m_Flying)
        return;
    // The event's handlers and the removal may drop the last owner.
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    if (auto target = m_TargetObject.Get()) {
        ResolveDestination();
        Place(*target, m_DestinationPos + m_DestinationShift);
    }
    m_Flying = false;
    FireTrigger("OnFinished");
    if (m_DestroyOnFinish)
        KillSelf();
}

} // namespace Kelvo
