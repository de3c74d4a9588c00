#include "widgets/input/InputEventsProxy.h"

#include "core/base/TextConversions.h"
#include "core/engine/GestureNames.h"
#include "core/hierarchy/IHierarchy.h"
#include "platform/input/InputDebug.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputServiceAccess.h"
#include "widgets/input/ActiveWidgetsFilter.h"
#include "widgets/Widget.h"

#include <string>
#include <type_traits>
#include <utility>

namespace Kelvo {

namespace {

// Dragged and grabbed widgets go to this layer unless the start handler picks another.
constexpr int32_t kLiftedLayer = 13;

const color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
const color kYellow{1.0f, 1.0f, 0.0f, 1.0f};

// The four handlers of a carried (drag or grab) or two-finger gesture.
template <class Record>
struct SGestureEvents
{
    void (CWidget::*start)(Record&);
    void (CWidget::*update)(Record&);
    void (CWidget::*end)(Record&);
    void (CWidget::*cancel)(Record&);
};

constexpr SGestureEvents<SDragGestureEventInfo> kDragEvents{&CWidget::OnDragStart, &CWidget::OnDragUpdate,
                                                            &CWidget::OnDragEnd, &CWidget::OnDragCancel};
constexpr SGestureEvents<SGrabGestureEventInfo> kGrabEvents{&CWidget::OnGrabStart, &CWidget::OnGrabUpdate,
                                                            &CWidget::OnGrabEnd, &CWidget::OnGrabCancel};
constexpr SGestureEvents<SPinchGestureEventInfo> kZoomEvents{&CWidget::OnZoomStart, &CWidget::OnZoomUpdate,
                                                             &CWidget::OnZoomEnd, &CWidget::OnZoomCancel};
constexpr SGestureEvents<SRotationGestureEventInfo> kRotateEvents{&CWidget::OnRotateStart, &CWidget::OnRotateUpdate,
                                                                  &CWidget::OnRotateEnd, &CWidget::OnRotateCancel};

// The four handlers of a widget lying under a dragged or grabbed one.
template <class Record>
struct SOverEvents
{
    bool (CWidget::*enter)(const std::shared_ptr<CWidget>&, Record&);
    bool (CWidget::*move)(const std::shared_ptr<CWidget>&, Record&);
    bool (CWidget::*leave)(const std::shared_ptr<CWidget>&, Record&);
    bool (CWidget::*end)(const std::shared_ptr<CWidget>&, Record&);
};

constexpr SOverEvents<SDragGestureEventInfo> kDragOverEvents{&CWidget::DragOverEnter, &CWidget::DragOverMove,
                                                             &CWidget::DragOverLeave, &CWidget::DragOverEnd};
constexpr SOverEvents<SGrabGestureEventInfo> kGrabOverEvents{&CWidget::GrabOverEnter, &CWidget::GrabOverMove,
                                                             &CWidget::GrabOverLeave, &CWidget::GrabOverEnd};

bool IsKnownKind(int32_t kind)
{
    return kind >= 0 && kind < CInputEventsProxy::kGestureKinds;
}

bool IsButton(int32_t button)
{
    return button >= 0 && button < CInputEventsProxy::kButtons;
}

bool IsValid(const std::shared_ptr<CWidget>& widget)
{
    return widget && widget->IsFlag0Set();
}

} // namespace

CInputEventsProxy::CInputEventsProxy(const std::shared_ptr<CWidget>& widget, IActiveWidgetsFilter* filter)
    : m_widget(widget), m_filter(filter)
{
    m_drag.kind = GESTURE_DRAG;
    m_grab.kind = GESTURE_GRAB;
    m_pinch.kind = GESTURE_PINCH;
    m_rotation.kind = GESTURE_ROTATION;
    if (IsValid(widget))
        widget->GetExpectedGestures(m_expected);
}

void CInputEventsProxy::AskGesturesAnew()
{
    m_expected.clear();
    if (std::shared_ptr<CWidget> widget = GetWidget())
        widget->GetExpectedGestures(m_expected);
}

CInputEventsProxy::~CInputEventsProxy()
{
    EndAll();
}

std::shared_ptr<CWidget> CInputEventsProxy::GetWidget() const
{
    std::shared_ptr<CWidget> widget = m_widget.lock();
    return IsValid(widget) ? widget : nullptr;
}

bool CInputEventsProxy::IsFor(const std::weak_ptr<CHierarchyObject>& object) const
{
    // Compared by owner: a weak pointer keeps that after its object has gone.
    const std::weak_ptr<CHierarchyObject> none;
    const bool empty = !object.owner_before(none) && !none.owner_before(object);
    return !empty && !m_widget.owner_before(object) && !object.owner_before(m_widget);
}

std::shared_ptr<CWidget> CInputEventsProxy::LiveWidget()
{
    std::shared_ptr<CWidget> widget = GetWidget();
    if (!widget)
        ResetState();
    return widget;
}

void CInputEventsProxy::ResetState()
{
    m_hovered = false;
    m_dragOver = false;
    m_pressed.fill(false);
    m_active.fill(false);
    m_started.fill(false);
    // Dropped last: its own ending may reach back into this adaptor.
    if (std::shared_ptr<CInputEventsProxy> nested = std::move(m_nested))
        nested->EndAll();
}

bool CInputEventsProxy::Expects(int32_t kind) const
{
    return GetWidget() && m_expected.count(kind) != 0;
}

bool CInputEventsProxy::IsGestureActive(int32_t kind) const
{
    return IsKnownKind(kind) && GetWidget() && m_active[kind];
}

bool CInputEventsProxy::IsHovered() const
{
    return GetWidget() && m_hovered;
}

bool CInputEventsProxy::IsDragOver() const
{
    return GetWidget() && m_dragOver;
}

bool CInputEventsProxy::IsPressed(int32_t button) const
{
    return IsButton(button) && GetWidget() && m_pressed[button];
}

bool CInputEventsProxy::IsIdle() const
{
    if (!GetWidget())
        return true;
    for (bool active : m_active)
        if (active)
            return false;
    for (bool pressed : m_pressed)
        if (pressed)
            return false;
    return !m_hovered && !m_dragOver;
}

void CInputEventsProxy::HoverEnter(const vec2& position)
{
    std::shared_ptr<CWidget> widget = LiveWidget();
    if (!widget || m_hovered)
        return;
    m_hovered = true;
    widget->OnMouseEnter(nullptr, position);
}

void CInputEventsProxy::HoverMove(const vec2& position)
{
    std::shared_ptr<CWidget> widget = LiveWidget();
    if (widget && m_hovered)
        widget->OnMouseMoveOver(position);
}

void CInputEventsProxy::HoverLeave(const vec2& position)
{
    std::shared_ptr<CWidget> widget = LiveWidget();
    if (!widget || !m_hovered)
        return;
    m_hovered = false;
    widget->OnMouseLeave(nullptr, position);
}

void CInputEventsProxy::Press(int32_t button, const vec2& position)
{
    std::shared_ptr<CWidget> widget = LiveWidget();
    if (!widget || !IsButton(button) || m_pressed[button])
        return;
    m_pressed[button] = true;
    m_pressPositions[button] = position;
    widget->OnMouseButtonDown(static_cast<int32_t>(MouseButtonToKeyCode(button)));
}

void CInputEventsProxy::Release(int32_t button, const vec2&)
{
    std::shared_ptr<CWidget> widget = LiveWidget();
    if (!widget || !IsButton(button) || !m_pressed[button])
        return;
    m_pressed[button] = false;
    widget->OnMouseButtonUp(static_cast<int32_t>(MouseButtonToKeyCode(button)));
}

void CInputEventsProxy::Click(int32_t button, const vec2& position)
{
    std::shared_ptr<CWidget> widget = LiveWidget();
    if (widget && IsButton(button) && !m_pressed[button])
        widget->OnClick(button, position);
}

void CInputEventsProxy::TouchClick(const vec2& position)
{
    if (std::shared_ptr<CWidget> widget = LiveWidget())
        widget->OnClick(3, position);
}

void CInputEventsProxy::DeliverGesture(SGestureEventInfo& info)
{
    std::shared_ptr<CWidget> widget = LiveWidget();
    if (!widget)
        return;
    if (info.state == GESTURE_REPORTED) {
        widget->ProcessGesture(info);
        return;
    }
    // The recognisers hand each kind over in its own record form.
    switch (info.kind) {
    case GESTURE_DRAG:
        DeliverCarried(static_cast<SDragGestureEventInfo&>(info), kDragEvents);
        break;
    case GESTURE_GRAB:
        DeliverCarried(static_cast<SGrabGestureEventInfo&>(info), kGrabEvents);
        break;
    case GESTURE_PINCH:
        DeliverTwoFinger(static_cast<SPinchGestureEventInfo&>(info), kZoomEvents);
        break;
    case GESTURE_ROTATION:
        DeliverTwoFinger(static_cast<SRotationGestureEventInfo&>(info), kRotateEvents);
        break;
    default:
        DeliverOther(info);
        break;
    }
}

template <class Record, class Events>
void CInputEventsProxy::DeliverTwoFinger(Record& info, const Events& events)
{
    std::shared_ptr<CWidget> widget = LiveWidget();
    if (!widget)
        return;
    const int32_t kind = info.kind;
    switch (info.state) {
    case GESTURE_BEGAN:
        if constexpr (std::is_same_v<Record, SPinchGestureEventInfo>)
            info.widgetScale = widget->GetScale();
        else
            info.widgetRotation = widget->GetGlobalRotation();
        (widget.get()->*events.start)(info);
        m_active[kind] = m_started[kind] = true;
        break;
    case GESTURE_UPDATED:
        if (m_active[kind])
            (widget.get()->*events.update)(info);
        break;
    case GESTURE_ENDED:
    case GESTURE_CANCELLED:
        if (m_active[kind]) {
            m_active[kind] = false;
            (widget.get()->*(info.state == GESTURE_ENDED ? events.end : events.cancel))(info);
        }
        break;
    default:
        break;
    }
    if constexpr (std::is_same_v<Record, SPinchGestureEventInfo>)
        m_pinch = info;
    else
        m_rotation = info;
    LiveWidget();
}

void CInputEventsProxy::DeliverOther(SGestureEventInfo& info)
{
    std::shared_ptr<CWidget> widget = LiveWidget();
    const int32_t kind = info.kind;
    if (!widget || !IsKnownKind(kind))
        return;
    m_records[kind] = info;
    switch (info.state) {
    case GESTURE_BEGAN:
        widget->ProcessGestureStart(info);
        m_active[kind] = m_started[kind] = true;
        break;
    case GESTURE_UPDATED:
        if (m_active[kind])
            widget->ProcessGestureUpdate(info);
        break;
    case GESTURE_ENDED:
        if (m_active[kind]) {
            m_active[kind] = false;
            widget->ProcessGestureEnd(info);
        }
        break;
    case GESTURE_CANCELLED:
        if (m_active[kind]) {
            m_active[kind] = false;
            widget->ProcessGestureCancel(info);
        }
        break;
    default:
        break;
    }
    LiveWidget();
}

template <class Record, class Events>
void CInputEventsProxy::DeliverCarried(Record& info, const Events& events)
{
    constexpr bool kGrab = std::is_same_v<Record, SGrabGestureEventInfo>;
    const int32_t kind = info.kind;
    int32_t& savedLayer = kGrab ? m_grabLayer : m_dragLayer;
    std::shared_ptr<CWidget> widget = LiveWidget();
    if (!widget)
        return;
    const vec2 point = info.position;
    info.localPosition = widget->GlobalToLocal(point, false);
    switch (info.state) {
    case GESTURE_BEGAN:
        info.grabOffset = widget->GetGlobalPosition() - point;
        savedLayer = widget->GetLayer();
        if (m_filter)
            m_filter->OnDragStarted(widget);
        info.layer = kLiftedLayer;
        (widget.get()->*events.start)(info);
        if (!LiveWidget())
            return;
        widget->SetLayer(info.layer);
        m_active[kind] = m_started[kind] = true;
        break;
    case GESTURE_UPDATED:
        if (!m_active[kind])
            break;
        TrackDragOver(widget, PickUnder(widget, point + info.grabOffset), info);
        if (!LiveWidget())
            return;
        (widget.get()->*events.update)(info);
        break;
    case GESTURE_ENDED: {
        if (!m_active[kind])
            break;
        std::shared_ptr<CWidget> under = PickUnder(widget, point + info.grabOffset);
        info.dropTarget = under;
        TrackDragOver(widget, under, info);
        if (!LiveWidget())
            return;
        (widget.get()->*events.end)(info);
        if constexpr (kGrab) {
            const bool keep = info.keepGrabbing;
            EndNested(widget, info, EOverStep::End);
            if (!keep)
                EndCarried(widget, kind, savedLayer);
            info.dropTarget.reset();
        } else {
            // The drop target meets the dropped widget as the map will: on
            // its own layer again and no longer refused as dragged.
            EndCarried(widget, kind, savedLayer);
            EndNested(widget, info, EOverStep::End);
        }
        break;
    }
    case GESTURE_CANCELLED:
        if (!m_active[kind])
            break;
        EndNested(widget, info, EOverStep::Leave);
        if constexpr (!kGrab)
            info.dropTarget.reset();
        (widget.get()->*events.cancel)(info);
        EndCarried(widget, kind, savedLayer);
        break;
    default:
        break;
    }
    if constexpr (kGrab)
        m_grab = info;
    else
        m_drag = info;
    LiveWidget();
}

void CInputEventsProxy::EndCarried(const std::shared_ptr<CWidget>& widget, int32_t kind, int32_t layer)
{
    m_active[kind] = false;
    if (IsValid(widget))
        widget->SetLayer(layer);
    if (m_filter)
        m_filter->OnDragEnded(widget);
}

std::shared_ptr<CWidget> CInputEventsProxy::PickUnder(const std::shared_ptr<CWidget>& widget, const vec2& point)
{
    std::shared_ptr<IHierarchy> map = widget->GetHierarchy();
    if (!map)
        return nullptr;
    std::shared_ptr<CWidget> under = std::dynamic_pointer_cast<CWidget>(map->FindObjectAt(point, false));
    // The filter refuses a dragged widget; without a filter it must still not find itself.
    return under == widget ? nullptr : under;
}

void CInputEventsProxy::TrackDragOver(const std::shared_ptr<CWidget>& widget, const std::shared_ptr<CWidget>& under,
                                      SGestureEventInfo& info)
{
    if (m_nested && m_nested->IsIdle()) {
        std::shared_ptr<CInputEventsProxy> idle = std::move(m_nested);
        idle->EndAll();
    }
    if (m_nested && under && m_nested->GetWidget() == under) {
        if (info.state == GESTURE_UPDATED) {
            std::shared_ptr<CInputEventsProxy> nested = m_nested;
            nested->DragOverMove(widget, info);
        }
        return;
    }
    if (m_nested)
        EndNested(widget, info, EOverStep::Leave);
    if (!m_nested && under) {
        m_nested = std::make_shared<CInputEventsProxy>(under, m_filter);
        std::shared_ptr<CInputEventsProxy> nested = m_nested;
        nested->DragOverEnter(widget, info);
    }
}

void CInputEventsProxy::EndNested(const std::shared_ptr<CWidget>& dragged, SGestureEventInfo& info, EOverStep step)
{
    std::shared_ptr<CInputEventsProxy> nested = std::move(m_nested);
    if (nested)
        nested->DragOver(dragged, info, step);
}

void CInputEventsProxy::DragOverEnter(const std::shared_ptr<CWidget>& dragged, SGestureEventInfo& info)
{
    DragOver(dragged, info, EOverStep::Enter);
}

void CInputEventsProxy::DragOverMove(const std::shared_ptr<CWidget>& dragged, SGestureEventInfo& info)
{
    DragOver(dragged, info, EOverStep::Move);
}

void CInputEventsProxy::DragOverLeave(const std::shared_ptr<CWidget>& dragged, SGestureEventInfo& info)
{
    DragOver(dragged, info, EOverStep::Leave);
}

void CInputEventsProxy::DragOverEnd(const std::shared_ptr<CWidget>& dragged, SGestureEventInfo& info)
{
    DragOver(dragged, info, EOverStep::End);
}

void CInputEventsProxy::DragOver(const std::shared_ptr<CWidget>& dragged, SGestureEventInfo& info, EOverStep step)
{
    if (info.kind == GESTURE_GRAB)
        DragOverWith(dragged, static_cast<SGrabGestureEventInfo&>(info), step, kGrabOverEvents);
    else if (info.kind == GESTURE_DRAG)
        DragOverWith(dragged, static_cast<SDragGestureEventInfo&>(info), step, kDragOverEvents);
}

template <class Record, class Events>
void CInputEventsProxy::DragOverWith(const std::shared_ptr<CWidget>& dragged, Record& info, EOverStep step,
                                     const Events& events)
{
    std::shared_ptr<CWidget> widget = LiveWidget();
    if (!widget)
        return;
    const bool over = step == EOverStep::Enter || step == EOverStep::Move;
    m_dragOver = over;
    if (step == EOverStep::Enter) {
        m_overSource = dragged;
        info.widgetUnder = widget;
    } else if (!over) {
        info.widgetUnder.reset();
    }
    m_overIsGrab = std::is_same_v<Record, SGrabGestureEventInfo>;
    if constexpr (std::is_same_v<Record, SGrabGestureEventInfo>)
        m_overGrab = info;
    else
        m_overDrag = info;
    auto handler = events.enter;
    if (step == EOverStep::Move)
        handler = events.move;
    else if (step == EOverStep::Leave)
        handler = events.leave;
    else if (step == EOverStep::End)
        handler = events.end;
    (widget.get()->*handler)(dragged, info);
    LiveWidget();
}

template <class Record>
void CInputEventsProxy::CancelIfActive(int32_t kind, Record cancel)
{
    if (!m_active[kind])
        return;
    cancel.state = GESTURE_CANCELLED;
    DeliverGesture(cancel);
}

void CInputEventsProxy::EndAll()
{
    if (!LiveWidget())
        return;
    HoverLeave(vec2());
    for (int32_t button = 0; button < kButtons; ++button)
        Release(button, vec2());
    CancelIfActive(GESTURE_DRAG, m_drag);
    SGrabGestureEventInfo grab = m_grab;
    grab.keepGrabbing = false;
    CancelIfActive(GESTURE_GRAB, grab);
    CancelIfActive(GESTURE_PINCH, m_pinch);
    CancelIfActive(GESTURE_ROTATION, m_rotation);
    for (int32_t kind = 0; kind < kGestureKinds; ++kind)
        if (kind < GESTURE_DRAG || kind > GESTURE_ROTATION)
            CancelIfActive(kind, m_records[kind]);
    // The leave matches the enter the widget had: a grab-over ends as one.
    if (m_dragOver) {
        std::shared_ptr<CWidget> dragged = m_overSource.lock();
        if (m_overIsGrab)
            DragOver(dragged, m_overGrab, EOverStep::Leave);
        else
            DragOver(dragged, m_overDrag, EOverStep::Leave);
    }
    std::shared_ptr<CInputEventsProxy> nested = std::move(m_nested);
    if (nested)
        nested->EndAll();
}

void CInputEventsProxy::DescribeState(int32_t pointerKey)
{
    std::shared_ptr<CWidget> widget = GetWidget();
    if (!widget || !IsInputDebugShown())
        return;
    const std::string name = widget->GetFullName();
    const std::string position = Vec2ToString(widget->GetGlobalPosition());
    if (m_hovered)
        DrawInputDebugLine("Mouse over: " + name + " " + position, kGreen);
    if (m_dragOver)
        DrawInputDebugLine("Drag over: " + name + " " + position, kYellow);
    for (int32_t button = 0; button < kButtons; ++button)
        if (m_pressed[button])
            DrawInputDebugLine(GetInputKeyCodeName(MouseButtonToKeyCode(button)) + " down: " + name, kGreen);
    for (int32_t kind = 0; kind < kGestureKinds; ++kind)
        if (m_active[kind])
            DrawInputDebugLine(GestureKindName(static_cast<uint32_t>(kind)) + " (sequence: " +
                                   std::to_string(pointerKey) + ") gesture on: " + name,
                               kBlue);
    if (std::shared_ptr<CInputEventsProxy> nested = m_nested)
        nested->DescribeState(pointerKey);
}

} // namespace Kelvo
