#include "game/items/InventorySlideArea.h"

#include "core/reflection/ClassDeclaration.h"
#include "game/items/InventoryBase.h"
#include "logic/actions/ItemTargets.h"
#include "platform/input/IInput.h"
#include "platform/input/IWidgetsInputManager.h"
#include "platform/input/InputServiceAccess.h"

#include <cmath>

namespace Kelvo {

KELVO_REGISTER_CLASS(CInventorySlideArea, 0)

namespace {

// The game's inventory bar; empty until the inventory exists.
std::shared_ptr<CInventoryBase> PlayerInventoryBar()
{
    return std::dynamic_pointer_cast<CInventoryBase>(GetPlayerInventory());
}

} // namespace

bool CInventorySlideArea::DeclareClass(CClassDeclaration<CInventorySlideArea>& c)
{
    c.EventField("OnMouseEnter");
    c.EventField("OnMouseLeave");
    return true;
}

CInventorySlideArea::CInventorySlideArea() = default;

CInventorySlideArea::~CInventorySlideArea() = default;

bool CInventorySlideArea::IsHovered(const vec2& pointer, bool inWindow)
{
    // Down to the screen's edge and beyond the window: the bar sits at the bottom.
    const vec2 local = GlobalToLocal(pointer, true);
    const bool inBand = local.x >= 0.0f && local.x <= GetWidth() && local.y >= 0.0f;
    return inBand || CNoInputButton::IsHovered(pointer, inWindow);
}

void CInventorySlideArea::OnPointerEnter(const vec2& pointer)
{
    CNoInputButton::OnPointerEnter(pointer);
    FireActionList("OnMouseEnter");
}

void CInventorySlideArea::OnPointerLeave(const vec2& pointer)
{
    CNoInputButton::OnPointerLeave(pointer);
    FireActionList("OnMouseLeave");
}

void CInventorySlideArea::OnHierarchyActivated()
{
    CNoInputButton::OnHierarchyActivated();
    m_Active = true;
    ListenWhileTouch();
}

void CInventorySlideArea::Update(float seconds)
{
    CNoInputButton::Update(seconds);
    if (m_Active)
        ListenWhileTouch();
}

void CInventorySlideArea::ListenWhileTouch()
{
    std::shared_ptr<IInput> input = GetCurrentInput();
    const bool touch = input && input->HasTouch();
    if (touch == m_Listening)
        return;
    if (!touch) {
        StopListening();
        return;
    }
    if (std::shared_ptr<IWidgetsInputManager> widgets = GetCurrentWidgetsInputManager()) {
        widgets->AddListener(GetSelf(), {GESTURE_TAP, GESTURE_FLICK});
        m_Listening = true;
    }
}

void CInventorySlideArea::StopListening()
{
    m_Listening = false;
    if (std::shared_ptr<IWidgetsInputManager> widgets = GetCurrentWidgetsInputManager())
        widgets->RemoveListener(GetSelf());
}

void CInventorySlideArea::OnHierarchyDeactivated()
{
    CNoInputButton::OnHierarchyDeactivated();
    m_Active = false;
    StopListening();
}

void CInventorySlideArea::Destroy()
{
    m_Active = false;
    StopListening();
    CNoInputButton::Destroy();
}

void CInventorySlideArea::OnTap(const std::shared_ptr<CHierarchyObject>&, const vec2& position)
{
    if (!HitTest(position.x, position.y))
        return;
    if (std::shared_ptr<CInventoryBase> bar = PlayerInventoryBar())
        bar->TimedOpen();
}

void CInventorySlideArea::OnGesture(const std::shared_ptr<CHierarchyObject>&, SGestureEventInfo* info)
{
    if (!info || info->kind != GESTURE_FLICK || !HitTest(info->position.x, info->position.y))
        return;
    const vec2 velocity = static_cast<const SFlickGestureEventInfo*>(info)->velocity;
    std::shared_ptr<CInventoryBase> bar = PlayerInventoryBar();
    if (!bar)
        return;
    // Only flicks more up or down than sideways count.
    if (velocity.y < 0.0f && -velocity.y > std::fabs(velocity.x))
        bar->TimedOpen();
    else if (velocity.y > 0.0f && velocity.y > std::fabs(velocity.x))
        bar->Close();
}

} // namespace Kelvo
