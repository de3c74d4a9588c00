// A panel that slides in and out of view along a straight track, like a
// drawer at the edge of the screen. Scripts show and hide it; its handle, a
// drag widget, drags it along the track or toggles it with a tap; a first
// touch outside the open tool box closes it. The slide eases in and out and
// lasts in proportion to the distance left.
#pragma once

#include "core/reflection/Reference.h"
#include "widgets/DragWidget.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>

namespace Kelvo {

enum EToolBoxSlide : uint8_t
{
    TOOLBOX_IDLE = 0,
    TOOLBOX_SHOWING = 1,
    TOOLBOX_HIDING = 2,
};

class CToolBox : public CPanel
{
    KELVO_DECLARE_CLASS(CToolBox, CPanel)

public:
    CToolBox();
    ~CToolBox() override;

    // Busy while it is shown at all.
    bool IsBusy(float& key) override;
    // Ends shown tool boxes hidden.
    void FinishAnimations() override;
    void Update(float seconds) override;
    // Always starts the game hidden.
    void OnLoad() override;
    void OnGesture(const std::shared_ptr<CHierarchyObject>& target, SGestureEventInfo* info) override;
    void Destroy() override;

    // Both always answer true.
    bool Show(bool instant);
    bool Hide(bool instant);
    void StopListeningAndHide();
    // Without toggle slides to the nearer end (half shown counts as hidden), with toggle to the other.
    void Snap(bool toggle);
    // Projects the point onto the track, clamped to its ends, and moves there with the handle.
    void SetTrackPosition(const vec2& point);
    // The track's ends from the current place, height and global rotation.
    void ComputeTrack();
    void ConnectDragWidget();
    void StartListening();
    void StopListening();
    void FireShowEvents();
    void FireHideEvents();

    void OnWidgetDragStart(SDragGestureEventInfo* info);
    void OnWidgetDragUpdate(SDragGestureEventInfo* info);
    void OnWidgetDragEnd(SDragGestureEventInfo* info);
    void OnWidgetDragCancel(SDragGestureEventInfo* info);
    void OnWidgetClick(vec2 point);

    float GetShowRatio() const { return m_ShowRatio; }
    const vec2& GetShownPosition() const { return m_ShownPosition; }
    const vec2& GetHiddenPosition() const { return m_HiddenPosition; }
    EToolBoxSlide GetSlideState() const { return m_SlideState; }
    float GetSlideDuration() const { return m_SlideDuration; }
    bool IsListening() const { return m_Listening; }

private:
    void StartSlide(EToolBoxSlide state, float duration);
    void EndSlide();
    // The drag point in the parent's space.
    vec2 DragPoint(const SDragGestureEventInfo& info);

    reference_ptr<CDragWidget> m_DragWidget;
    float m_ShowRatio = 1.0f;
    float m_ShowAnimTime = 0.5f;
    float m_HideAnimTime = 1.5f;

    vec2 m_ShownPosition{0.0f, 0.0f};
    vec2 m_HiddenPosition{0.0f, 0.0f};
    vec2 m_HandleAnchor{0.0f, 0.0f};
    vec2 m_DragOffset{0.0f, 0.0f};
    EToolBoxSlide m_SlideState = TOOLBOX_IDLE;
    float m_SlideDuration = 0.0f;
    float m_SlideTime = 0.0f;
    float m_SlideStartRatio = 0.0f;
    bool m_Listening = false;
};

} // namespace Kelvo
