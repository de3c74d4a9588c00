#include "widgets/DragWidget.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CDragWidget, 0)

bool CDragWidget::DeclareClass(CClassDeclaration<CDragWidget>& c)
{
    c.EventField("OnLightUp");
    c.EventField("OnTurnOff");
    return true;
}

CDragWidget::CDragWidget() = default;

CDragWidget::~CDragWidget() = default;

void CDragWidget::Update(float seconds)
{
    CWidget::Update(seconds);
    const bool active = m_Hovered || m_Dragged || m_Pressed;
    if (active && !m_Lit) {
        m_Lit = true;
        LightUp();
    } else if (!active && m_Lit) {
        m_Lit = false;
        TurnOff();
    }
}

void CDragWidget::LightUp()
{
    FireActionList("OnLightUp");
}

void CDragWidget::TurnOff()
{
    FireActionList("OnTurnOff");
}

void CDragWidget::HandleDragStart(SDragGestureEventInfo&)
{
    m_Dragged = true;
}

void CDragWidget::HandleDragEnd(SDragGestureEventInfo& info)
{
    SetGlobalPosition(info.position + info.grabOffset);
    m_Dragged = false;
}

void CDragWidget::HandleDragCancel(SDragGestureEventInfo&)
{
    m_Dragged = false;
}

void CDragWidget::HandleGestureStart(SGestureEventInfo& info)
{
    if (info.kind == GESTURE_PRESS)
        m_Pressed = true;
}

void CDragWidget::HandleGestureEnd(SGestureEventInfo& info)
{
    if (info.kind == GESTURE_PRESS)
        m_Pressed = false;
}

void CDragWidget::HandleGestureCancel(SGestureEventInfo& info)
{
    HandleGestureEnd(info);
}

void CDragWidget::OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CWidget::OnMouseEnter(sender, position);
    m_Hovered = true;
}

void CDragWidget::OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CWidget::OnMouseLeave(sender, position);
    m_Hovered = false;
}

void CDragWidget::GetExpectedGestures(GestureKindSet& kinds)
{
    kinds.insert(GESTURE_TAP);
    kinds.insert(GESTURE_PRESS);
    kinds.insert(GESTURE_DRAG);
}

} // namespace Kelvo
