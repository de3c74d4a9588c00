// A widget that holds a location wider (or taller) than the screen and pans
// it: the player drags anywhere on the screen and the scroller moves itself,
// and everything under it, within the scene's bounds; when the drag ends it
// glides back to where it stood, or to the point that centres a chosen
// object. Scripts centre it and switch dragging and constant centring.
#pragma once

#include "core/base/MathTypes.h"
#include "core/reflection/ClassRegistration.h"
#include "core/reflection/Reference.h"
#include "scenario/ZoomRectangle.h"
#include "widgets/Widget.h"

#include <memory>

namespace Kelvo {

class CSceneScroller : public CWidget
{
    KELVO_DECLARE_CLASS(CSceneScroller, CWidget)

public:
    CSceneScroller();
    ~CSceneScroller() override;

    // The glide back after a drag: never reports its arrival.
    virtual void AutocenterScreen();
    // Aims the glide at the point that centres "Autocenter Target"; without
    // one the destination stays.
    virtual void Autocenter(bool notify);
    // Aims the glide at the point that puts the global point at the view's centre.
    virtual void CenterOnPoint(bool notify, const vec2& point);
    virtual void DisableInput();
    virtual void EnableInput();
    virtual void DisableConstant();
    virtual void EnableConstant();
    virtual void DragTo(const vec2& point, float multiplierX, float multiplierY);
    // Moves by the displacement within the bounds; true (arrived) when the
    // step applied was shorter than 1.
    virtual bool MoveClamped(const vec2& displacement, const SZoomRectangle& rect);
    virtual vec2 GetSceneSize();

    void RegisterDragListener(bool skip);
    void UnregisterDragListener();

    bool IsRegistered() const { return m_Registered; }
    bool IsDragging() const { return m_Dragging; }
    bool IsCentring() const { return m_Centring; }
    const vec2& GetDestination() const { return m_Destination; }

    void Update(float seconds) override;
    // A glide under way is busy; finished, it stands where it would end.
    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void OnHierarchyActivated() override;
    void OnHierarchyDeactivated() override;
    void PreloadResources(bool) override {}

    using CWidget::OnDragCancel;
    using CWidget::OnDragEnd;
    using CWidget::OnDragStart;
    using CWidget::OnDragUpdate;
    void OnDragStart(const std::shared_ptr<CHierarchyObject>& widget, SGestureEventInfo* gesture) override;
    void OnDragUpdate(const std::shared_ptr<CHierarchyObject>& widget, SGestureEventInfo* gesture) override;
    void OnDragEnd(const std::shared_ptr<CHierarchyObject>& widget, SGestureEventInfo* gesture) override;
    void OnDragCancel(const std::shared_ptr<CHierarchyObject>& widget, SGestureEventInfo* gesture) override;

private:
    bool TakesDrag(const std::shared_ptr<CHierarchyObject>& widget, const SGestureEventInfo& gesture);
    void AimAt(const vec2& destination, bool notify);
    void ReportArrival();
    bool IsGliding();
    // The enclosing scene's zoom rectangle; false without a scene.
    bool GetZoomRect(SZoomRectangle& rect) const;

    reference_ptr<CHierarchyObject2D> m_AutocenterTarget;
    float m_Duration = 1.0f;
    float m_ScrollRangeMultiplier = 2.0f;
    bool m_EnableScrolling = true;
    bool m_ConstantAutocenter = false;

    bool m_Registered = false;
    bool m_Centring = false;
    bool m_Dragging = false;
    bool m_NotifyOnArrival = true;
    float m_RemainingTime = 0.0f;
    vec2 m_Destination{0.0f, 0.0f};
    vec2 m_LastDragPoint{0.0f, 0.0f};
};

} // namespace Kelvo
