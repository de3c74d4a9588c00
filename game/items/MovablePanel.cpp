#include "game/items/MovablePanel.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "game/objects/ObjectFlightAction.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CMovablePanel, 0)

bool CMovablePanel::DeclareClass(CClassDeclaration<CMovablePanel>& c)
{
    using C = CMovablePanel;
    c.Field<&C::m_FinalPos>("m_FinalPos").Flags(FIELD_FLAG_MARKED);
    return true;
}

CMovablePanel::CMovablePanel() = default;

CMovablePanel::~CMovablePanel() = default;

std::shared_ptr<CObjectFlightAction> CMovablePanel::LiveMover() const
{
    std::shared_ptr<CObjectFlightAction> mover = m_Mover.lock();
    // A flight action that removed itself is torn down even while someone still holds it.
    return mover && mover->GetHierarchy() ? mover : nullptr;
}

void CMovablePanel::OnLoad()
{
    CPanel::OnLoad();
    // A game saved during a slide brings the flight back as a child: it is
    // the mover again, so the panel still counts as moving to its saved target.
    if (LiveMover())
        return;
    auto saved = std::dynamic_pointer_cast<CObjectFlightAction>(FindChild(kMoverName));
    if (saved && saved->IsFlying())
        m_Mover = saved;
}

std::shared_ptr<CObjectFlightAction> CMovablePanel::GetMover()
{
    if (std::shared_ptr<CObjectFlightAction> mover = LiveMover())
        return mover;
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map)
        return {};
    auto mover = std::dynamic_pointer_cast<CObjectFlightAction>(
        map->CreateObjectEx(kMoverName, "CObjectFlightAction", GetSelf()));
    m_Mover = mover;
    return mover;
}

vec2 CMovablePanel::GetTargetPosition() const
{
    return IsMoving() ? m_FinalPos : GetPosition();
}

bool CMovablePanel::IsMoving() const
{
    return LiveMover() != nullptr;
}

std::shared_ptr<CObjectFlightAction> CMovablePanel::MoveTo(const vec2& target, float speed, bool relative)
{
    const vec2 destination = relative ? GetTargetPosition() + target : target;
    std::shared_ptr<CObjectFlightAction> mover = GetMover();
    if (!mover)
        return {};
    m_FinalPos = destination;
    mover->SetAbsoluteMode(false);
    mover->SetDestinationPos(destination);
    mover->SetDestroyOnFinish(true);
    mover->SetTargetObject(reference_ptr<CHierarchyObject2D>(SelfAs<CHierarchyObject2D>()));
    mover->SetFlightSpeed(speed);
    mover->Start();
    return mover;
}

} // namespace Kelvo
