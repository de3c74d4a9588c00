// The base of every user-interface widget: the input slots the widget input
// code calls, the switches that decide whether the widget takes input, and a
// simple alpha fade. Widgets derive from it and override the slots they need;
// the base handlers do nothing.
#pragma once

#include "core/hierarchy/HierarchyObject2D.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "platform/input/GestureEventInfo.h"

#include <cstdint>
#include <memory>

namespace Kelvo {

class CWidget : public CHierarchyObject2D, public IWidgetHook
{
    KELVO_DECLARE_CLASS(CWidget, CHierarchyObject2D)

public:
    CWidget();

    // Input switches: "Enabled" lets the widget and its children be picked,
    // "No Input" makes the widget transparent to the pointer.
    bool IsInputEnabled() override;
    bool BlocksInput() override;

    // The gesture kinds the widget accepts; the base takes taps.
    virtual void GetExpectedGestures(GestureKindSet& kinds);

    // Hover; every enter is matched by one leave.
    virtual void OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position);
    // Raises "OnMouseLeave".
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    virtual void OnMouseMoveOver(const vec2& position);

    // Key codes 1 left, 2 right, 3 middle.
    virtual void OnMouseButtonDown(int32_t keyCode);
    virtual void OnMouseButtonUp(int32_t keyCode);
    // Click kinds 0 left, 1 right, 2 middle, 3 touch.
    virtual void OnClick(int32_t kind, const vec2& position);
    virtual void HandleMouseWheel(float amount, uint32_t modifiers);

    // Start handlers may change the record's layer, which the widget is then lifted to.
    virtual void OnDragStart(SDragGestureEventInfo& info);
    virtual void OnDragUpdate(SDragGestureEventInfo& info);
    virtual void OnDragEnd(SDragGestureEventInfo& info);
    virtual void OnDragCancel(SDragGestureEventInfo& info);
    // An end handler may set the record's keep-grabbing flag to keep the grab.
    virtual void OnGrabStart(SGrabGestureEventInfo& info);
    virtual void OnGrabUpdate(SGrabGestureEventInfo& info);
    virtual void OnGrabEnd(SGrabGestureEventInfo& info);
    virtual void OnGrabCancel(SGrabGestureEventInfo& info);
    virtual void OnRotateStart(SRotationGestureEventInfo& info);
    virtual void OnRotateUpdate(SRotationGestureEventInfo& info);
    virtual void OnRotateEnd(SRotationGestureEventInfo& info);
    virtual void OnRotateCancel(SRotationGestureEventInfo& info);
    virtual void OnZoomStart(SPinchGestureEventInfo& info);
    virtual void OnZoomUpdate(SPinchGestureEventInfo& info);
    virtual void OnZoomEnd(SPinchGestureEventInfo& info);
    virtual void OnZoomCancel(SPinchGestureEventInfo& info);
    // Continuous gestures of the other kinds, and one-shot gestures of any kind.
    virtual void ProcessGestureStart(SGestureEventInfo& info);
    virtual void ProcessGestureUpdate(SGestureEventInfo& info);
    virtual void ProcessGestureEnd(SGestureEventInfo& info);
    virtual void ProcessGestureCancel(SGestureEventInfo& info);
    virtual void ProcessGesture(SGestureEventInfo& info);

    // The widget lies under a dragged or grabbed one; the answers are not relied on.
    virtual bool DragOverEnter(const std::shared_ptr<CWidget>& dragged, SDragGestureEventInfo& info);
    virtual bool DragOverMove(const std::shared_ptr<CWidget>& dragged, SDragGestureEventInfo& info);
    virtual bool DragOverLeave(const std::shared_ptr<CWidget>& dragged, SDragGestureEventInfo& info);
    virtual bool DragOverEnd(const std::shared_ptr<CWidget>& dragged, SDragGestureEventInfo& info);
    virtual bool GrabOverEnter(const std::shared_ptr<CWidget>& dragged, SGrabGestureEventInfo& info);
    virtual bool GrabOverMove(const std::shared_ptr<CWidget>& dragged, SGrabGestureEventInfo& info);
    virtual bool GrabOverLeave(const std::shared_ptr<CWidget>& dragged, SGrabGestureEventInfo& info);
    virtual bool GrabOverEnd(const std::shared_ptr<CWidget>& dragged, SGrabGestureEventInfo& info);

    // Keyboard, reached through the map's dispatch.
    void HandleKeyDown(int32_t keyCode) override;
    void HandleKeyUp(int32_t keyCode) override;
    void HandleCharInput(int32_t character) override;

    // Alpha fades over the given seconds; a fade-in raises "OnFadeInFinished".
    void FadeIn(float seconds) override;
    void FadeOut(float seconds) override;
    bool IsFading() override;

    void Update(float seconds) override;

private:
    void StartFade(float rate);

    // Alpha change per second while a fade runs: positive in, negative out.
    float m_FadeRate = 0.0f;
    bool m_Fading = false;
};

} // namespace Kelvo
