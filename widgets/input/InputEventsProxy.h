// Stands between the widget input manager and one widget: remembers what the
// widget has been told (hover, pressed buttons, running gestures) so that
// every begin gets exactly one end, turns gesture records into the widget's
// input events, lifts dragged and grabbed widgets to a top layer and follows
// the widget lying under them for drag-over notifications.
//
// Widgets may die or be invalidated inside their own handlers: every step
// looks at the widget again, and a gone widget makes the adaptor forget all
// it had begun without raising anything more.
#pragma once

#include "platform/input/GestureEventInfo.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Kelvo {

class CHierarchyObject;
class CWidget;
class IActiveWidgetsFilter;

class CInputEventsProxy
{
public:
    static constexpr int32_t kGestureKinds = GESTURE_USER_LAST + 1;
    static constexpr int32_t kButtons = 3;

    // The filter hears which widgets are being dragged; it must outlive the adaptor.
    CInputEventsProxy(const std::shared_ptr<CWidget>& widget, IActiveWidgetsFilter* filter);
    // Ends whatever the adaptor had begun on its widget.
    ~CInputEventsProxy();
    CInputEventsProxy(const CInputEventsProxy&) = delete;
    CInputEventsProxy& operator=(const CInputEventsProxy&) = delete;

    // Empty when the widget is gone or no longer valid.
    std::shared_ptr<CWidget> GetWidget() const;
    // Whether the adaptor was made for the object, even when the object has
    // left its map or is gone since.
    bool IsFor(const std::weak_ptr<CHierarchyObject>& object) const;
    bool Expects(int32_t kind) const;
    const GestureKindSet& GetExpectedGestures() const { return m_expected; }
    // The widget's answer is read again; hover, presses and gestures stay.
    void AskGesturesAnew();
    bool IsGestureActive(int32_t kind) const;
    bool IsHovered() const;
    bool IsDragOver() const;
    bool IsPressed(int32_t button) const;
    bool IsIdle() const;

    void HoverEnter(const vec2& position);
    void HoverMove(const vec2& position);
    void HoverLeave(const vec2& position);
    void Press(int32_t button, const vec2& position);
    void Release(int32_t button, const vec2& position);
    void Click(int32_t button, const vec2& position);
    void TouchClick(const vec2& position);
    void DeliverGesture(SGestureEventInfo& info);

    // On this adaptor's widget, which lies under the dragged or grabbed one;
    // the record is a drag or a grab record.
    void DragOverEnter(const std::shared_ptr<CWidget>& dragged, SGestureEventInfo& info);
    void DragOverMove(const std::shared_ptr<CWidget>& dragged, SGestureEventInfo& info);
    void DragOverLeave(const std::shared_ptr<CWidget>& dragged, SGestureEventInfo& info);
    void DragOverEnd(const std::shared_ptr<CWidget>& dragged, SGestureEventInfo& info);

    void EndAll();
    // Debug lines of what the adaptor holds, for the pointer key.
    void DescribeState(int32_t pointerKey);

private:
    enum class EOverStep
    {
        Enter,
        Move,
        Leave,
        End,
    };

    // The live widget, or empty after forgetting everything.
    std::shared_ptr<CWidget> LiveWidget();
    void ResetState();
    template <class Record, class Events>
    void DeliverCarried(Record& info, const Events& events);
    template <class Record, class Events>
    void DeliverTwoFinger(Record& info, const Events& events);
    void DeliverOther(SGestureEventInfo& info);
    // The widget under the dragged one at the drag's point, or empty.
    std::shared_ptr<CWidget> PickUnder(const std::shared_ptr<CWidget>& widget, const vec2& point);
    void TrackDragOver(const std::shared_ptr<CWidget>& widget, const std::shared_ptr<CWidget>& under,
                       SGestureEventInfo& info);
    // Tells the nested adaptor and drops it.
    void EndNested(const std::shared_ptr<CWidget>& dragged, SGestureEventInfo& info, EOverStep step);
    void DragOver(const std::shared_ptr<CWidget>& dragged, SGestureEventInfo& info, EOverStep step);
    template <class Record, class Events>
    void DragOverWith(const std::shared_ptr<CWidget>& dragged, Record& info, EOverStep step, const Events& events);
    // Delivers a copy of the stored record as a cancel while the kind is active.
    template <class Record>
    void CancelIfActive(int32_t kind, Record cancel);
    // A drag or grab is over: inactive, the widget back on the layer it had
    // and the filter told.
    void EndCarried(const std::shared_ptr<CWidget>& widget, int32_t kind, int32_t layer);

    std::weak_ptr<CWidget> m_widget;
    IActiveWidgetsFilter* m_filter;
    std::array<bool, kGestureKinds> m_active{};
    std::array<bool, kGestureKinds> m_started{};
    bool m_hovered = false;
    bool m_dragOver = false;
    std::array<bool, kButtons> m_pressed{};
    std::array<vec2, kButtons> m_pressPositions{};
    SDragGestureEventInfo m_drag;
    SGrabGestureEventInfo m_grab;
    SPinchGestureEventInfo m_pinch;
    SRotationGestureEventInfo m_rotation;
    std::array<SGestureEventInfo, kGestureKinds> m_records{};
    int32_t m_dragLayer = 7;
    int32_t m_grabLayer = 7;
    std::shared_ptr<CInputEventsProxy> m_nested;
    GestureKindSet m_expected;
    // While this adaptor's widget lies under a dragged one: which, and the
    // record it was entered with, so that a drop ends it properly.
    std::weak_ptr<CWidget> m_overSource;
    SDragGestureEventInfo m_overDrag;
    SGrabGestureEventInfo m_overGrab;
    bool m_overIsGrab = false;
};

} // namespace Kelvo
