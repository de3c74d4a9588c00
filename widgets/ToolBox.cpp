#include "widgets/ToolBox.h"

#include "core/base/MathTypes.h"
#include "core/base/MatrixMath.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "platform/input/InputServiceAccess.h"
#include "platform/input/IWidgetsInputManager.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CToolBox, 0)

namespace {

float Dot(const vec2& a, const vec2& b)
{
    return a.x * b.x + a.y * b.y;
}

} // namespace

bool CToolBox::DeclareClass(CClassDeclaration<CToolBox>& c)
{
    using C = CToolBox;
    c.Field<&C::m_DragWidget>("Drag Widget");
    c.Field<&C::m_ShowAnimTime>("Show Anim Time");
    c.Field<&C::m_HideAnimTime>("Hide Anim Time");
    c.Field<&C::m_ShowRatio>("ShowRatio").Flags(FIELD_FLAG_MARKED);
    c.EventField("OnToolBoxShow");
    c.EventField("OnToolBoxHide");
    c.Trigger("OnToolBoxShow");
    c.Trigger("OnToolBoxHide");
    c.Function("OnWidgetDragStart", &C::OnWidgetDragStart);
    c.Function("OnWidgetDragUpdate", &C::OnWidgetDragUpdate);
    c.Function("OnWidgetDragEnd", &C::OnWidgetDragEnd);
    c.Function("OnWidgetDragCancel", &C::OnWidgetDragCancel);
    c.Function("OnWidgetClick", &C::OnWidgetClick);
    return true;
}

CToolBox::CToolBox() = default;

CToolBox::~CToolBox() = default;

// ---- the track ----

void CToolBox::ComputeTrack()
{
    const float height = GetHeight();
    const matrix4 turn = MatrixRotationZ(GetGlobalRotation());
    // (0, height) as a row vector times the rotation.
    const vec2 along{height * turn.m[1][0], height * turn.m[1][1]};
    if (m_ShowRatio > 0.5f) {
        m_ShownPosition = GetPosition();
        m_HiddenPosition = m_ShownPosition - along;
    } else {
        m_HiddenPosition = GetPosition();
        m_ShownPosition = m_HiddenPosition + along;
    }
    if (std::shared_ptr<CDragWidget> handle = m_DragWidget.Get())
        m_HandleAnchor = GlobalToLocal(handle->GetGlobalPosition(), true);
}

void CToolBox::SetTrackPosition(const vec2& point)
{
    const vec2 track = m_ShownPosition - m_HiddenPosition;
    const float length2 = Dot(track, track);
    // A track of length 0 keeps the ratio it has.
    if (length2 > 0.0f) {
        const float ratio = Dot(point - m_HiddenPosition, track) / length2;
        m_ShowRatio = ratio < 0.0f ? 0.0f : (ratio > 1.0f ? 1.0f : ratio);
    }
    SetPosition(m_HiddenPosition + track * m_ShowRatio);
    if (std::shared_ptr<CDragWidget> handle = m_DragWidget.Get())
        handle->SetGlobalPosition(LocalToGlobal(m_HandleAnchor, true));
}

// ---- showing and hiding ----

void CToolBox::StartSlide(EToolBoxSlide state, float duration)
{
    m_SlideState = state;
    m_SlideDuration = duration;
    m_SlideTime = 0.0f;
    m_SlideStartRatio = m_ShowRatio;
}

void CToolBox::EndSlide()
{
    m_SlideState = TOOLBOX_IDLE;
    m_SlideDuration = 0.0f;
    m_SlideTime = 0.0f;
    m_SlideStartRatio = 0.0f;
}

bool CToolBox::Show(bool instant)
{
    if (instant) {
        SetTrackPosition(m_ShownPosition);
        m_ShowRatio = 1.0f;
        m_SlideState = TOOLBOX_IDLE;
        FireShowEvents();
    } else if (m_ShowRatio < 1.0f) {
        StartSlide(TOOLBOX_SHOWING, (1.0f - m_ShowRatio) * m_ShowAnimTime);
    }
    return true;
}

bool CToolBox::Hide(bool instant)
{
    if (instant) {
        SetTrackPosition(m_HiddenPosition);
        m_ShowRatio = 0.0f;
        m_SlideState = TOOLBOX_IDLE;
        FireHideEvents();
    } else if (m_ShowRatio > 0.0f) {
        StartSlide(TOOLBOX_HIDING, m_ShowRatio * m_HideAnimTime);
    }
    return true;
}

void CToolBox::Snap(bool toggle)
{
    const bool mostlyShown = m_ShowRatio > 0.5f;
    if (mostlyShown != toggle)
        Show(false);
    else
        Hide(false);
}

void CToolBox::StopListeningAndHide()
{
    StopListening();
    Hide(false);
}

void CToolBox::FireShowEvents()
{
    StartListening();
    FireTrigger("OnToolBoxShow");
    FireActionList("OnToolBoxShow");
}

void CToolBox::FireHideEvents()
{
    FireTrigger("OnToolBoxHide");
    FireActionList("OnToolBoxHide");
}

void CToolBox::Update(float seconds)
{
    CPanel::Update(seconds);
    if (m_SlideState == TOOLBOX_IDLE)
        return;
    m_SlideTime += seconds;
    const float t = m_SlideDuration > 0.0f ? m_SlideTime / m_SlideDuration : 1.0f;
    const EToolBoxSlide state = m_SlideState;
    const vec2 target = state == TOOLBOX_SHOWING ? m_ShownPosition : m_HiddenPosition;
    if (t < 1.0f) {
        const float eased = CatmullRom(0.0f, 0.0f, 1.0f, 1.0f, t);
        const vec2 start = m_HiddenPosition + (m_ShownPosition - m_HiddenPosition) * m_SlideStartRatio;
        SetTrackPosition(start + (target - start) * eased);
        return;
    }
    SetTrackPosition(target);
    // Exact on any track, and what a flat track, which keeps its ratio, needs to end.
    m_ShowRatio = state == TOOLBOX_SHOWING ? 1.0f : 0.0f;
    if (state == TOOLBOX_SHOWING)
        FireShowEvents();
    else
        FireHideEvents();
    // After the events, so that a slide one of them starts is cancelled here.
    EndSlide();
}

bool CToolBox::IsBusy(float& key)
{
    if (m_ShowRatio > 0.0f)
        return true;
    return CPanel::IsBusy(key);
}

void CToolBox::FinishAnimations()
{
    CPanel::FinishAnimations();
    if (m_ShowRatio > 0.0f)
        Hide(true);
}

void CToolBox::OnLoad()
{
    CPanel::OnLoad();
    ConnectDragWidget();
    ComputeTrack();
    if (!IsInToolsMap())
        Hide(true);
}

void CToolBox::ConnectDragWidget()
{
    std::shared_ptr<CDragWidget> handle = m_DragWidget.Get();
    std::shared_ptr<CToolBox> self = SelfAs<CToolBox>();
    if (!handle || !self || IsInToolsMap())
        return;
    static constexpr std::pair<const char*, const char*> kConnections[] = {
        {"OnClick", "OnWidgetClick"},
        {"OnDragStart", "OnWidgetDragStart"},
        {"OnDragUpdate", "OnWidgetDragUpdate"},
        {"OnDragEnd", "OnWidgetDragEnd"},
        {"OnDragCancel", "OnWidgetDragCancel"},
    };
    for (const auto& [event, function] : kConnections)
        handle->ConnectTriggerOnce(event, self, function);
}

// ---- the handle ----

vec2 CToolBox::DragPoint(const SDragGestureEventInfo& info)
{
    return GlobalToParent(info.position + info.grabOffset, false);
}

void CToolBox::OnWidgetDragStart(SDragGestureEventInfo* info)
{
    if (!info)
        return;
    m_DragOffset = DragPoint(*info) - GetPosition();
    // A running slide stops where it is.
    m_SlideState = TOOLBOX_IDLE;
}

void CToolBox::OnWidgetDragUpdate(SDragGestureEventInfo* info)
{
    if (info)
        SetTrackPosition(DragPoint(*info) - m_DragOffset);
}

void CToolBox::OnWidgetDragEnd(SDragGestureEventInfo* info)
{
    OnWidgetDragUpdate(info);
    Snap(false);
}

void CToolBox::OnWidgetDragCancel(SDragGestureEventInfo*)
{
    Snap(false);
}

void CToolBox::OnWidgetClick(vec2)
{
    Snap(true);
}

// ---- outside touches ----

void CToolBox::StartListening()
{
    if (m_Listening || IsInToolsMap())
        return;
    std::shared_ptr<IWidgetsInputManager> manager = GetCurrentWidgetsInputManager();
    std::shared_ptr<CHierarchyObject> self = SelfAs<CHierarchyObject>();
    if (!manager || !self)
        return;
    manager->AddListener(self, {GESTURE_FIRST_TOUCH});
    m_Listening = true;
}

void CToolBox::StopListening()
{
    if (!m_Listening)
        return;
    m_Listening = false;
    std::shared_ptr<IWidgetsInputManager> manager = GetCurrentWidgetsInputManager();
    std::shared_ptr<CHierarchyObject> self = SelfAs<CHierarchyObject>();
    if (manager && self)
        manager->RemoveListener(self);
}

void CToolBox::OnGesture(const std::shared_ptr<CHierarchyObject>& target, SGestureEventInfo* info)
{
    if (!info || info->kind != GESTURE_FIRST_TOUCH)
        return;
    std::shared_ptr<CDragWidget> handle = m_DragWidget.Get();
    if (ContainsPoint(info->position) || (handle && handle->ContainsPoint(info->position)))
        return;
    for (std::shared_ptr<CHierarchyObject> above = target; above; above = above->GetParent())
        if (above.get() == this)
            return;
    StopListeningAndHide();
}

void CToolBox::Destroy()
{
    StopListening();
    CPanel::Destroy();
}

} // namespace Kelvo
