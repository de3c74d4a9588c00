// An invisible widget that scrolls a taller content object vertically inside
// its own rectangle: by touch drags with inertia and optional snapping, by the
// wheel, and by itself at a constant speed. It keeps a linked scroll bar in
// step both ways and fades a small indicator panel in while scrolling.
//
// It takes its input as a listener of the widget input manager, not through
// the hit test, and only while it is shown.
#pragma once

#include "core/reflection/Reference.h"
#include "widgets/ScrollBar.h"
#include "widgets/ScrollGlide.h"
#include "widgets/Widget.h"

#include <cstdint>
#include <memory>

namespace Kelvo {

enum : uint32_t
{
    OBJECT_FLAG_AUTO_SCROLL = 0x80,
    OBJECT_FLAG_AUTO_SCROLL_LOOP = 0x100,
};

class CScrollArea : public CWidget
{
    KELVO_DECLARE_CLASS(CScrollArea, CWidget)

public:
    using CHierarchyObject2D::SetParent;
    using CWidget::OnDragCancel;
    using CWidget::OnDragEnd;
    using CWidget::OnDragStart;
    using CWidget::OnDragUpdate;

    CScrollArea();
    ~CScrollArea() override;

    void Update(float seconds) override;
    void OnParentChanged(const std::shared_ptr<CHierarchyObject>& moved, int depth) override;
    void OnHierarchyActivated() override;
    void OnHierarchyDeactivated() override;
    void OnLoad() override;
    void SetParent(const std::shared_ptr<CHierarchyObject>& parent) override;
    void Destroy() override;
    void OnMouseWheel(const std::shared_ptr<CHierarchyObject>& sender, float amount, int32_t modifiers) override;
    void OnDragStart(const std::shared_ptr<CHierarchyObject>& sender, SGestureEventInfo* info) override;
    void OnDragUpdate(const std::shared_ptr<CHierarchyObject>& sender, SGestureEventInfo* info) override;
    void OnDragEnd(const std::shared_ptr<CHierarchyObject>& sender, SGestureEventInfo* info) override;
    void OnDragCancel(const std::shared_ptr<CHierarchyObject>& sender, SGestureEventInfo* info) override;
    void OnVisibilityChanged() override;
    void Show(const SEventCallInfo& info) override;
    void ShowDirect() override;
    void Hide() override;

    // Run by the linked bar's "On change value".
    void ScrollBarChangedValue();

    // How far the content's top lies above the area's top; 0 when nothing scrolls.
    float GetScrollOffset();
    // The content's height less the area's; the content scrolls only when it is above 0.
    float GetScrollRange();
    // Moves the content to the offset, clamped to the range; false when it had
    // to clamp or nothing can scroll. Whole rounds to the nearest pixel, notify
    // moves the indicators.
    bool ScrollTo(float position, bool whole, bool notify);
    // Places the panel and the bar at the fraction of the range (0 top, 1 bottom).
    void UpdateIndicators(float fraction);
    // An inertial glide from the offset at the velocity in pixels per second.
    void StartGlide(float from, float velocity);
    // Content at the top, no glide, the panel hidden.
    void Reset();
    // Deferred only records the wish; the next update registers.
    void RegisterInput(bool deferred);
    void UnregisterInput();

    // Touch dragging in local coordinates, with the pointer's time in milliseconds.
    bool BeginDrag(const vec2& local, uint32_t nowMs);
    void DragMove(const vec2& local, uint32_t nowMs);
    void DragEnd(const vec2& local);
    void DragCancel();

    bool IsRegistered() const { return m_Registered; }
    bool IsDragging() const { return m_Dragging; }
    bool IsAnimating() const { return m_Glide.m_Running; }
    const SScrollGlide& GetGlide() const { return m_Glide; }
    float GetVelocity() const { return m_Velocity; }

private:
    std::shared_ptr<CHierarchyObject2D> GetAnchor() const { return m_Anchor.Get(); }
    std::shared_ptr<CScrollBar> GetBar() const;
    SScrollSnap GetSnap() const;
    // The object's top-left corner in the area's local space.
    vec2 CornerInArea(CHierarchyObject2D& object);
    // Moves the object so that its top-left corner lies at the area-local point.
    void MoveCornerTo(CHierarchyObject2D& object, const vec2& local);
    void StopGlide() { m_Glide = {}; }
    void ClearDragStart();

    float m_AutoScrollSpeed = 50.0f;
    float m_AutoScrollRestoreTime = 3.0f;
    bool m_SnapMode = false;
    uint32_t m_SnapTopOffset = 0;
    uint32_t m_SnapBottomOffset = 0;
    uint32_t m_SnapSections = 0;
    reference_ptr<CHierarchyObject2D> m_Anchor;
    reference_ptr<CWidget> m_Panel;
    reference_ptr<CScrollBar> m_ScrollBar;

    bool m_Registered = false;
    bool m_WantsInput = false;
    bool m_Dragging = false;
    bool m_PanelShown = false;
    bool m_BarSyncPending = false;
    bool m_UpdatingBar = false;
    vec2 m_DragStartPoint{0.0f, 0.0f};
    float m_DragStartOffset = 0.0f;
    float m_LastY = 0.0f;
    uint32_t m_LastTime = 0;
    float m_Velocity = 0.0f;
    SScrollGlide m_Glide;
    float m_PanelTimer = 0.0f;
    float m_RestoreCountdown = 0.0f;
};

} // namespace Kelvo
