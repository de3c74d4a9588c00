#include "game/objects/FlickListener.h"

#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"

#include <cmath>

namespace Kelvo {

KELVO_REGISTER_CLASS(CFlickListener, 0)

int32_t GetFlickDirection(const vec2& movement)
{
    const float x = movement.x;
    const float y = movement.y;
    if (x == 0.0f && y == 0.0f)
        return FLICK_ANY;
    if (y > 0.0f && y > std::fabs(x))
        return FLICK_POSITIVE_Y;
    if (y < 0.0f && -y > std::fabs(x))
        return FLICK_NEGATIVE_Y;
    if (x > 0.0f && x > std::fabs(y))
        return FLICK_POSITIVE_X;
    if (x < 0.0f && -x > std::fabs(y))
        return FLICK_NEGATIVE_X;
    return FLICK_ANY;
}

bool CFlickListener::DeclareClass(CClassDeclaration<CFlickListener>& c)
{
    using C = CFlickListener;
    c.Field<&C::m_Direction>("Direction").Tag(0).Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_InputActive>("Input Active")
        .Describe("When this option is enabled, object gets input and can be activated or deactivated by changing "
                  "NoInput flag. Otherwise object should have NoInput flag selected.");
    c.Field<&C::m_BlockedByDialogs>("Blocked By Dialogs");
    c.EventField("OnFlick");
    return true;
}

CFlickListener::CFlickListener() = default;

CFlickListener::~CFlickListener() = default;

void CFlickListener::RequestListening(bool deferred)
{
    m_Listening.Request(GetSelf(), deferred, IsInToolsMap());
}

void CFlickListener::StopListening()
{
    m_Listening.Stop(GetSelf());
}

void CFlickListener::Update(float seconds)
{
    CWidget::Update(seconds);
    if (!IsInToolsMap() && m_Listening.IsPending())
        RequestListening(false);
}

void CFlickListener::OnHierarchyActivated()
{
    CWidget::OnHierarchyActivated();
    if (IsVisibleInTree())
        RequestListening(true);
}

void CFlickListener::OnHierarchyDeactivated()
{
    CWidget::OnHierarchyDeactivated();
    StopListening();
}

void CFlickListener::Destroy()
{
    CWidget::Destroy();
    StopListening();
}

void CFlickListener::OnGesture(const std::shared_ptr<CHierarchyObject>& widget, SGestureEventInfo* gesture)
{
    if (!gesture)
        return;
    if (m_BlockedByDialogs) {
        auto* map = dynamic_cast<CHierarchy*>(GetHierarchy().get());
        if (map && map->GetTopModal())
            return;
    }
    if (m_InputActive && IsNoInput())
        return;
    if (!IsVisibleInTree() || !IsInputEnabled() || widget || gesture->kind != GESTURE_FLICK ||
        !HitTest(gesture->position.x, gesture->position.y))
        return;
    // Flick records carry their movement.
    const vec2 movement = static_cast<SFlickGestureEventInfo*>(gesture)->velocity;
    if (m_Direction == FLICK_ANY || GetFlickDirection(movement) == m_Direction)
        FireActionList("OnFlick");
}

void CFlickListener::OnVisibilityChanged()
{
    CWidget::OnVisibilityChanged();
    if (IsVisibleInTree() && IsInputEnabled())
        RequestListening(true);
    else
        StopListening();
}

void CFlickListener::Show(const SEventCallInfo& info)
{
    CWidget::Show(info);
    RequestListening(true);
}

void CFlickListener::ShowDirect()
{
    CWidget::ShowDirect();
    RequestListening(true);
}

void CFlickListener::Hide()
{
    CWidget::Hide();
    StopListening();
}

} // namespace Kelvo
