#include "widgets/Widget.h"

#include "core/reflection/ClassField.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/TriggerDef.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CWidget, 0)

namespace {

// A fade of no time would divide by zero.
constexpr float kShortestFade = 0.0001f;

} // namespace

bool CWidget::DeclareClass(CClassDeclaration<CWidget>& c)
{
    using C = CWidget;
    c.Flag<&C::m_ObjectFlags, OBJECT_FLAG_NO_INPUT>("No Input").Describe(
        "When true, the object is transparent to input, regardless of other properties. Read the documentation for "
        "more information.");
    c.Flag<&C::m_ObjectFlags, OBJECT_FLAG_ENABLED>("Enabled").Describe(
        "When true, the object will receive input events. Read the documentation for more information.");
    c.Trigger("OnMouseLeave");
    c.Trigger("OnFadeInFinished");
    return true;
}

CWidget::CWidget()
{
    m_ObjectFlags |= OBJECT_FLAG_ENABLED;
}

bool CWidget::IsInputEnabled()
{
    return (m_ObjectFlags & OBJECT_FLAG_ENABLED) != 0;
}

bool CWidget::BlocksInput()
{
    return (m_ObjectFlags & OBJECT_FLAG_NO_INPUT) == 0;
}

void CWidget::GetExpectedGestures(GestureKindSet& kinds)
{
    kinds.insert(GESTURE_TAP);
}

void CWidget::OnMouseEnter(const std::shared_ptr<CHierarchyObject>&, const vec2&) {}

void CWidget::OnMouseLeave(const std::shared_ptr<CHierarchyObject>&, const vec2&)
{
    FireTrigger("OnMouseLeave");
}

void CWidget::OnMouseMoveOver(const vec2&) {}
void CWidget::OnMouseButtonDown(int32_t) {}
void CWidget::OnMouseButtonUp(int32_t) {}
void CWidget::OnClick(int32_t, const vec2&) {}
void CWidget::HandleMouseWheel(float, uint32_t) {}

void CWidget::OnDragStart(SDragGestureEventInfo&) {}
void CWidget::OnDragUpdate(SDragGestureEventInfo&) {}
void CWidget::OnDragEnd(SDragGestureEventInfo&) {}
void CWidget::OnDragCancel(SDragGestureEventInfo&) {}
void CWidget::OnGrabStart(SGrabGestureEventInfo&) {}
void CWidget::OnGrabUpdate(SGrabGestureEventInfo&) {}
void CWidget::OnGrabEnd(SGrabGestureEventInfo&) {}
void CWidget::OnGrabCancel(SGrabGestureEventInfo&) {}
void CWidget::OnRotateStart(SRotationGestureEventInfo&) {}
void CWidget::OnRotateUpdate(SRotationGestureEventInfo&) {}
void CWidget::OnRotateEnd(SRotationGestureEventInfo&) {}
void CWidget::OnRotateCancel(SRotationGestureEventInfo&) {}
void CWidget::OnZoomStart(SPinchGestureEventInfo&) {}
void CWidget::OnZoomUpdate(SPinchGestureEventInfo&) {}
void CWidget::OnZoomEnd(SPinchGestureEventInfo&) {}
void CWidget::OnZoomCancel(SPinchGestureEventInfo&) {}
void CWidget::ProcessGestureStart(SGestureEventInfo&) {}
void CWidget::ProcessGestureUpdate(SGestureEventInfo&) {}
void CWidget::ProcessGestureEnd(SGestureEventInfo&) {}
void CWidget::ProcessGestureCancel(SGestureEventInfo&) {}
void CWidget::ProcessGesture(SGestureEventInfo&) {}

bool CWidget::DragOverEnter(const std::shared_ptr<CWidget>&, SDragGestureEventInfo&) { return false; }
bool CWidget::DragOverMove(const std::shared_ptr<CWidget>&, SDragGestureEventInfo&) { return false; }
bool CWidget::DragOverLeave(const std::shared_ptr<CWidget>&, SDragGestureEventInfo&) { return false; }
bool CWidget::DragOverEnd(const std::shared_ptr<CWidget>&, SDragGestureEventInfo&) { return false; }
bool CWidget::GrabOverEnter(const std::shared_ptr<CWidget>&, SGrabGestureEventInfo&) { return false; }
bool CWidget::GrabOverMove(const std::shared_ptr<CWidget>&, SGrabGestureEventInfo&) { return false; }
bool CWidget::GrabOverLeave(const std::shared_ptr<CWidget>&, SGrabGestureEventInfo&) { return false; }
bool CWidget::GrabOverEnd(const std::shared_ptr<CWidget>&, SGrabGestureEventInfo&) { return false; }

void CWidget::HandleKeyDown(int32_t) {}
void CWidget::HandleKeyUp(int32_t) {}
void CWidget::HandleCharInput(int32_t) {}

void CWidget::FadeIn(float seconds)
{
    StartFade(1.0f / std::max(seconds, kShortestFade));
}

void CWidget::FadeOut(float seconds)
{
    StartFade(-1.0f / std::max(seconds, kShortestFade));
}

bool CWidget::IsFading()
{
    return m_Fading;
}

void CWidget::StartFade(float rate)
{
    m_FadeRate = rate;
    m_Fading = true;
}

void CWidget::Update(float seconds)
{
    CHierarchyObject2D::Update(seconds);
    if (!m_Fading)
        return;
    const float alpha = std::clamp(GetColor().a + m_FadeRate * seconds, 0.0f, 1.0f);
    SetAlpha(alpha);
    const bool fadingIn = m_FadeRate > 0.0f;
    if (fadingIn ? alpha < 1.0f : alpha > 0.0f)
        return;
    m_Fading = false;
    if (fadingIn)
        FireTrigger("OnFadeInFinished");
}

} // namespace Kelvo
