#include "widgets/ScrollArea.h"

#include "core/base/Clock.h"
#include "core/base/MathUtils.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "platform/input/InputServiceAccess.h"
#include "platform/input/IWidgetsInputManager.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {

KELVO_REGISTER_CLASS(CScrollArea, 0)

namespace {

// A bar's own clicks glide the content this fast towards the bar's value.
constexpr float kBarClickSpeed = 475.0f;
// Releases slower than this leave the content where the finger left it.
constexpr float kSlowestRelease = 5.0f;
constexpr float kPanelFadeIn = 0.125f;
constexpr float kPanelFadeOut = 0.5f;
// The panel fades out this long after the last drag or glide frame.
constexpr float kPanelLinger = 0.5f;

} // namespace

bool CScrollArea::DeclareClass(CClassDeclaration<CScrollArea>& c)
{
    using C = CScrollArea;
    c.Flag<&C::m_ObjectFlags, OBJECT_FLAG_AUTO_SCROLL>("Auto Scroll");
    c.Flag<&C::m_ObjectFlags, OBJECT_FLAG_AUTO_SCROLL_LOOP>("Auto Scroll Loop");
    c.Field<&C::m_AutoScrollSpeed>("Auto Scroll Speed");
    c.Field<&C::m_AutoScrollRestoreTime>("Auto Scroll Restore Time");
    c.Field<&C::m_SnapMode>("Snap Mode");
    c.Field<&C::m_SnapTopOffset>("Snap Top Offset");
    c.Field<&C::m_SnapBottomOffset>("Snap Bottom Offset");
    c.Field<&C::m_SnapSections>("Snap Sections");
    c.Field<&C::m_Anchor>("Anchor to move");
    c.Field<&C::m_Panel>("Scrollbar panel");
    c.Field<&C::m_ScrollBar>("Scrollbar");
    c.Function("ScrollBarChangedValue", &C::ScrollBarChangedValue);
    return true;
}

CScrollArea::CScrollArea()
{
    m_ObjectFlags |= OBJECT_FLAG_AUTO_SCROLL_LOOP;
}

CScrollArea::~CScrollArea() = default;

std::shared_ptr<CScrollBar> CScrollArea::GetBar() const
{
    return m_ScrollBar.Get();
}

SScrollSnap CScrollArea::GetSnap() const
{
    return {m_SnapMode, m_SnapTopOffset, m_SnapBottomOffset, m_SnapSections};
}

vec2 CScrollArea::CornerInArea(CHierarchyObject2D& object)
{
    return GlobalToLocal(object.LocalToGlobal({0.0f, 0.0f}, true), true);
}

void CScrollArea::MoveCornerTo(CHierarchyObject2D& object, const vec2& local)
{
    // Moved by the corner's displacement, so a pivot or a scaled parent keeps the corner where it is asked.
    const vec2 shift = LocalToGlobal(local, true) - object.LocalToGlobal({0.0f, 0.0f}, true);
    object.SetPosition(object.GetPosition() + object.GlobalToParentVector(shift));
}

float CScrollArea::GetScrollRange()
{
    std::shared_ptr<CHierarchyObject2D> anchor = GetAnchor();
    if (!anchor)
        return 0.0f;
    const vec2 top = CornerInArea(*anchor);
    const vec2 bottom = GlobalToLocal(anchor->LocalToGlobal({anchor->GetWidth(), anchor->GetHeight()}, true), true);
    return bottom.y - top.y - GetHeight();
}

float CScrollArea::GetScrollOffset()
{
    std::shared_ptr<CHierarchyObject2D> anchor = GetAnchor();
    if (!anchor || GetScrollRange() <= 0.0f)
        return 0.0f;
    return -CornerInArea(*anchor).y;
}

bool CScrollArea::ScrollTo(float position, bool whole, bool notify)
{
    std::shared_ptr<CHierarchyObject2D> anchor = GetAnchor();
    if (!anchor)
        return false;
    const float range = GetScrollRange();
    if (range <= 0.0f)
        return false;
    if (whole)
        position = float(RoundHalfUp(position));
    bool inside = true;
    if (position < 0.0f) {
        position = 0.0f;
        inside = false;
    } else if (position > range) {
        position = range;
        inside = false;
    }
    MoveCornerTo(*anchor, {CornerInArea(*anchor).x, -position});
    if (notify)
        UpdateIndicators(position / range);
    return inside;
}

void CScrollArea::UpdateIndicators(float fraction)
{
    if (std::shared_ptr<CWidget> panel = m_Panel.Get()) {
        const vec2 size = GlobalToLocalVector(panel->LocalToGlobalVector({panel->GetWidth(), panel->GetHeight()}));
        const float travel = GetHeight() - size.y;
        // A panel as tall as the area has nowhere to move, and the bar is left alone too.
        if (travel <= 0.0f)
            return;
        MoveCornerTo(*panel, {float(RoundHalfUp(GetWidth() - size.x)), float(RoundHalfUp(travel * fraction))});
        if (!m_PanelShown) {
            panel->FadeIn(kPanelFadeIn);
            m_PanelTimer = 0.0f;
            m_PanelShown = true;
        }
    }
    std::shared_ptr<CScrollBar> bar = GetBar();
    if (!bar || bar->IsDragging())
        return;
    // The bar's change comes back through "On change value"; the guard ignores it.
    m_UpdatingBar = true;
    bar->SetFraction(fraction);
    m_UpdatingBar = false;
}

void CScrollArea::StartGlide(float from, float velocity)
{
    m_Glide = SScrollGlide::Plan(from, velocity, GetScrollRange(), GetSnap());
}

void CScrollArea::ClearDragStart()
{
    m_DragStartOffset = 0.0f;
    m_DragStartPoint = {0.0f, 0.0f};
}

void CScrollArea::Reset()
{
    // Tools see the content and the panel as they were authored.
    if (IsInToolsMap())
        return;
    ScrollTo(0.0f, true, false);
    StopGlide();
    ClearDragStart();
    m_RestoreCountdown = 0.0f;
    UpdateIndicators(0.0f);
    if (std::shared_ptr<CWidget> panel = m_Panel.Get())
        panel->Hide();
}

void CScrollArea::RegisterInput(bool deferred)
{
    m_WantsInput = true;
    if (deferred || m_Registered || IsInToolsMap())
        return;
    std::shared_ptr<IWidgetsInputManager> manager = GetCurrentWidgetsInputManager();
    std::shared_ptr<CHierarchyObject> self = SelfAs<CHierarchyObject>();
    // Without the service the wish stays, and the next update tries again.
    if (!manager || !self)
        return;
    manager->AddListener(self, {GESTURE_DRAG, GESTURE_PRESS, GESTURE_FIRST_TOUCH, GESTURE_SIMPLE_TOUCH});
    m_Registered = true;
}

void CScrollArea::UnregisterInput()
{
    m_WantsInput = false;
    if (!m_Registered)
        return;
    m_Registered = false;
    std::shared_ptr<IWidgetsInputManager> manager = GetCurrentWidgetsInputManager();
    std::shared_ptr<CHierarchyObject> self = SelfAs<CHierarchyObject>();
    if (manager && self)
        manager->RemoveListener(self);
}

void CScrollArea::Update(float seconds)
{
    CWidget::Update(seconds);
    if (IsInToolsMap())
        return;
    if (m_WantsInput && !m_Registered)
        RegisterInput(false);
    if (m_BarSyncPending) {
        std::shared_ptr<CScrollBar> bar = GetBar();
        if (bar && !bar->IsDragging()) {
            // The bar's drag has ended: settle, onto a snap point in snap mode.
            StartGlide(GetScrollOffset(), 0.0f);
            m_BarSyncPending = false;
        }
    }
    if (m_Glide.m_Running || m_Dragging) {
        m_PanelTimer = 0.0f;
        m_RestoreCountdown = m_AutoScrollRestoreTime;
    }
    if (m_Glide.m_Running) {
        m_Glide.m_Elapsed += seconds;
        const bool finished = m_Glide.m_Duration <= 0.0f || m_Glide.m_Elapsed >= m_Glide.m_Duration;
        // A glide that hits either end of the range stops there.
        if (!ScrollTo(m_Glide.OffsetAt(m_Glide.m_Elapsed), false, true) || finished)
            StopGlide();
    } else if (!m_Dragging && (m_ObjectFlags & OBJECT_FLAG_AUTO_SCROLL) != 0) {
        if (m_RestoreCountdown > 0.0f)
            m_RestoreCountdown = std::max(m_RestoreCountdown - seconds, 0.0f);
        else if (!ScrollTo(GetScrollOffset() + m_AutoScrollSpeed * seconds, false, false) &&
                 (m_ObjectFlags & OBJECT_FLAG_AUTO_SCROLL_LOOP) != 0)
            ScrollTo(0.0f, true, false);
    }
    if (m_PanelShown) {
        m_PanelTimer += seconds;
        if (m_PanelTimer >= kPanelLinger) {
            if (std::shared_ptr<CWidget> panel = m_Panel.Get())
                panel->FadeOut(kPanelFadeOut);
            m_PanelTimer = 0.0f;
            m_PanelShown = false;
        }
    }
}

void CScrollArea::OnParentChanged(const std::shared_ptr<CHierarchyObject>& moved, int depth)
{
    CWidget::OnParentChanged(moved, depth);
    Reset();
}

void CScrollArea::SetParent(const std::shared_ptr<CHierarchyObject>& parent)
{
    CWidget::SetParent(parent);
    Reset();
}

void CScrollArea::OnHierarchyActivated()
{
    CWidget::OnHierarchyActivated();
    if (IsVisibleInTree())
        RegisterInput(true);
    Reset();
}

void CScrollArea::OnHierarchyDeactivated()
{
    CWidget::OnHierarchyDeactivated();
    UnregisterInput();
}

void CScrollArea::OnLoad()
{
    CWidget::OnLoad();
    if (std::shared_ptr<CScrollBar> bar = GetBar())
        bar->ConnectTriggerOnce("On change value", SelfAs<CScrollArea>(), "ScrollBarChangedValue");
    if (!IsInToolsMap())
        Reset();
}

void CScrollArea::Destroy()
{
    UnregisterInput();
    CWidget::Destroy();
}

void CScrollArea::OnVisibilityChanged()
{
    CWidget::OnVisibilityChanged();
    if (IsVisibleInTree())
        RegisterInput(true);
    else
        UnregisterInput();
}

void CScrollArea::Show(const SEventCallInfo& info)
{
    CWidget::Show(info);
    RegisterInput(true);
}

void CScrollArea::ShowDirect()
{
    CWidget::ShowDirect();
    RegisterInput(true);
}

void CScrollArea::Hide()
{
    CWidget::Hide();
    UnregisterInput();
}

void CScrollArea::OnMouseWheel(const std::shared_ptr<CHierarchyObject>&, float amount, int32_t)
{
    // At once, past snap points, and dropping any glide.
    StopGlide();
    ScrollTo(GetScrollOffset() - amount, false, true);
}

void CScrollArea::OnDragStart(const std::shared_ptr<CHierarchyObject>&, SGestureEventInfo* info)
{
    if (!info || info->kind != GESTURE_SIMPLE_TOUCH)
        return;
    if (!BlocksInput() || !ContainsPoint(info->position))
        return;
    m_Dragging = BeginDrag(GlobalToLocal(info->position, true), GetTickCountMs());
}

void CScrollArea::OnDragUpdate(const std::shared_ptr<CHierarchyObject>&, SGestureEventInfo* info)
{
    if (info && info->kind == GESTURE_SIMPLE_TOUCH && m_Dragging)
        DragMove(GlobalToLocal(info->position, true), GetTickCountMs());
}

void CScrollArea::OnDragEnd(const std::shared_ptr<CHierarchyObject>&, SGestureEventInfo* info)
{
    if (!info || info->kind != GESTURE_SIMPLE_TOUCH || !m_Dragging)
        return;
    DragEnd(GlobalToLocal(info->position, true));
    m_Dragging = false;
}

void CScrollArea::OnDragCancel(const std::shared_ptr<CHierarchyObject>&, SGestureEventInfo* info)
{
    if (!info || info->kind != GESTURE_SIMPLE_TOUCH || !m_Dragging)
        return;
    DragCancel();
    m_Dragging = false;
}

bool CScrollArea::BeginDrag(const vec2& local, uint32_t nowMs)
{
    m_DragStartOffset = GetScrollOffset();
    m_DragStartPoint = local;
    m_LastY = local.y;
    m_LastTime = nowMs;
    m_Velocity = 0.0f;
    StopGlide();
    return true;
}

void CScrollArea::DragMove(const vec2& local, uint32_t nowMs)
{
    // Unsigned, so a wrapped counter still gives the short interval.
    const uint32_t elapsed = nowMs - m_LastTime;
    // Two moves in one millisecond keep the velocity they had.
    if (elapsed != 0)
        m_Velocity = (local.y - m_LastY) * 1000.0f / float(elapsed);
    m_LastY = local.y;
    m_LastTime = nowMs;
    ScrollTo(m_DragStartOffset - (local.y - m_DragStartPoint.y), false, true);
}

void CScrollArea::DragEnd(const vec2& local)
{
    // The content moves against the finger.
    float velocity = -m_Velocity;
    float from = GetScrollOffset();
    if (std::fabs(velocity) < kSlowestRelease) {
        velocity = 0.0f;
        from = m_DragStartOffset - (local.y - m_DragStartPoint.y);
    }
    StartGlide(from, velocity);
    ClearDragStart();
}

void CScrollArea::DragCancel()
{
    StartGlide(GetScrollOffset(), 0.0f);
    ClearDragStart();
}

void CScrollArea::ScrollBarChangedValue()
{
    if (m_UpdatingBar || m_Dragging)
        return;
    std::shared_ptr<CScrollBar> bar = GetBar();
    if (!bar || !GetAnchor())
        return;
    const float target = bar->GetFraction() * GetScrollRange();
    if (bar->IsDragging()) {
        // The content follows the slider; it settles when the slider is let go.
        ScrollTo(target, true, false);
        m_BarSyncPending = true;
        return;
    }
    const float offset = GetScrollOffset();
    StartGlide(offset, offset - target <= 0.0f ? kBarClickSpeed : -kBarClickSpeed);
}

} // namespace Kelvo
