#include "widgets/input/WidgetsInputManager.h"

#include "core/hierarchy/Hierarchy.h"
#include "platform/input/InputDebug.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputServiceAccess.h"
#include "widgets/input/InputEventsProxy.h"
#include "widgets/Widget.h"

#include <algorithm>
#include <utility>

namespace Kelvo {

namespace {

const color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

class CInputHook : public IHierarchyInputHook
{
public:
    explicit CInputHook(CWidgetsInputManager& manager) : m_manager(manager) {}

    bool IsAllowed(const std::shared_ptr<CHierarchyObject>& widget) override
    {
        return m_manager.GetActiveWidgetsFilter().IsObjectAllowed(widget);
    }
    void ForgetObject(const std::shared_ptr<CHierarchyObject>& object) override { m_manager.ForgetObject(object); }

private:
    CWidgetsInputManager& m_manager;
};

bool IsLive(const std::shared_ptr<CHierarchyObject>& object)
{
    return object && object->IsFlag0Set();
}

// Click-grab buttons: 0 left, 1 right, 2 middle, 3 touch.
int32_t GrabButton(int32_t button)
{
    switch (button) {
    case 1:
        return 1;
    case 2:
        return 2;
    case -1:
        return 3;
    default:
        return 0;
    }
}

int32_t KeyCodeOf(uint32_t button)
{
    return static_cast<int32_t>(MouseButtonToKeyCode(static_cast<int32_t>(button)));
}

} // namespace

CWidgetsInputManager::CWidgetsInputManager() : m_hook(std::make_shared<CInputHook>(*this))
{
    m_mouseGrab.kind = GESTURE_GRAB;
}

CWidgetsInputManager::~CWidgetsInputManager()
{
    ReplaceMouseAdaptor(nullptr);
    std::map<int32_t, std::shared_ptr<CInputEventsProxy>> adaptors = std::move(m_pointerAdaptors);
    adaptors.clear();
}

std::shared_ptr<CHierarchyObject> CWidgetsInputManager::Pick(const vec2& point)
{
    std::shared_ptr<IHierarchy> root = m_inputRoot.lock();
    return root ? root->FindObjectAt(point, false) : nullptr;
}

std::shared_ptr<CInputEventsProxy> CWidgetsInputManager::MakeAdaptor(const std::shared_ptr<CHierarchyObject>& object)
{
    std::shared_ptr<CWidget> widget = std::dynamic_pointer_cast<CWidget>(object);
    return widget ? std::make_shared<CInputEventsProxy>(widget, &m_filter) : nullptr;
}

void CWidgetsInputManager::ReplaceMouseAdaptor(std::shared_ptr<CInputEventsProxy> adaptor)
{
    // Ended explicitly: whoever is still calling into the old adaptor keeps it alive.
    if (std::shared_ptr<CInputEventsProxy> old = std::exchange(m_mouseAdaptor, std::move(adaptor)))
        old->EndAll();
}

void CWidgetsInputManager::NotifyListeners(ListenerList& listeners, const Notify& notify)
{
    std::erase_if(listeners, [](const std::weak_ptr<CHierarchyObject>& entry) { return !IsLive(entry.lock()); });
    std::vector<std::shared_ptr<CHierarchyObject>> live;
    live.reserve(listeners.size());
    for (const auto& entry : listeners)
        live.push_back(entry.lock());
    for (const auto& listener : live)
        if (IsLive(listener))
            notify(*listener);
}

CWidgetsInputManager::ListenerList& CWidgetsInputManager::ListenersOf(int32_t pointerKey)
{
    if (pointerKey == m_mousePointerKey)
        return m_listeners;
    static ListenerList s_None;
    s_None.clear();
    auto it = m_pointerListeners.find(pointerKey);
    return it == m_pointerListeners.end() ? s_None : it->second;
}

std::shared_ptr<CInputEventsProxy> CWidgetsInputManager::AdaptorOf(int32_t pointerKey)
{
    auto it = m_pointerAdaptors.find(pointerKey);
    return it == m_pointerAdaptors.end() ? nullptr : it->second;
}

bool CWidgetsInputManager::IsMouseGrabActive() const
{
    return m_mouseAdaptor && m_mouseAdaptor->IsGestureActive(GESTURE_GRAB);
}

void CWidgetsInputManager::OnKeyDown(uint32_t keyCode, uint32_t modifiers)
{
    if (auto map = std::dynamic_pointer_cast<CHierarchy>(m_inputRoot.lock()))
        map->DispatchKey(static_cast<int32_t>(keyCode), true);
    NotifyListeners(m_listeners, [&](CHierarchyObject& listener) {
        listener.OnKeyDown(static_cast<int32_t>(keyCode), static_cast<int32_t>(modifiers));
    });
}

void CWidgetsInputManager::OnKeyUp(uint32_t keyCode, uint32_t modifiers)
{
    if (auto map = std::dynamic_pointer_cast<CHierarchy>(m_inputRoot.lock()))
        map->DispatchKey(static_cast<int32_t>(keyCode), false);
    NotifyListeners(m_listeners, [&](CHierarchyObject& listener) {
        listener.OnKeyUp(static_cast<int32_t>(keyCode), static_cast<int32_t>(modifiers));
    });
}

void CWidgetsInputManager::OnCharacter(uint32_t character)
{
    if (auto map = std::dynamic_pointer_cast<CHierarchy>(m_inputRoot.lock()))
        map->DispatchCharacter(static_cast<int32_t>(character));
    NotifyListeners(m_listeners,
                    [&](CHierarchyObject& listener) { listener.OnCharacter(static_cast<int32_t>(character)); });
}

void CWidgetsInputManager::OnPointerMove(const vec2& position, uint32_t modifiers)
{
    std::shared_ptr<CHierarchyObject> target;
    if (m_inputRoot.lock()) {
        std::shared_ptr<CHierarchyObject> under = Pick(position);
        if (std::shared_ptr<CInputEventsProxy> adaptor = m_mouseAdaptor) {
            if (adaptor->IsGestureActive(GESTURE_DRAG))
                return;
            if (adaptor->IsGestureActive(GESTURE_GRAB)) {
                m_mouseGrab.state = GESTURE_UPDATED;
                m_mouseGrab.position = position;
                m_mouseGrab.modifiers = modifiers;
                m_mouseGrab.keepGrabbing = false;
                OnGestureUpdate(m_mousePointerKey, &m_mouseGrab);
                return;
            }
            std::shared_ptr<CWidget> widget = adaptor->GetWidget();
            if (widget && widget == under) {
                if (adaptor->IsHovered())
                    adaptor->HoverMove(position);
                else
                    adaptor->HoverEnter(position);
                target = under;
            } else {
                adaptor->HoverLeave(position);
                if (adaptor->IsIdle()) {
                    ReplaceMouseAdaptor(MakeAdaptor(under));
                    if (std::shared_ptr<CInputEventsProxy> fresh = m_mouseAdaptor) {
                        fresh->HoverEnter(position);
                        target = under;
                    }
                }
            }
        } else if ((m_mouseAdaptor = MakeAdaptor(under))) {
            std::shared_ptr<CInputEventsProxy> fresh = m_mouseAdaptor;
            fresh->HoverEnter(position);
            target = under;
        }
    }
    NotifyListeners(m_listeners, [&](CHierarchyObject& listener) {
        listener.OnMouseMove(target, position, static_cast<int32_t>(modifiers));
    });
}

void CWidgetsInputManager::OnPointerDown(const vec2& position, uint32_t button, uint32_t modifiers)
{
    std::shared_ptr<CHierarchyObject> target;
    if (m_inputRoot.lock()) {
        std::shared_ptr<CHierarchyObject> under = Pick(position);
        if (m_mouseAdaptor && m_mouseAdaptor->GetWidget() != under && !m_mouseAdaptor->IsGestureActive(GESTURE_DRAG) &&
            !IsMouseGrabActive())
            ReplaceMouseAdaptor(nullptr);
        if (!m_mouseAdaptor)
            m_mouseAdaptor = MakeAdaptor(under);
        if (std::shared_ptr<CInputEventsProxy> adaptor = m_mouseAdaptor) {
            adaptor->Press(static_cast<int32_t>(button), position);
            target = adaptor->GetWidget();
        }
    }
    NotifyListeners(m_listeners, [&](CHierarchyObject& listener) {
        listener.OnInputPress(target, position, KeyCodeOf(button), static_cast<int32_t>(modifiers));
    });
}

void CWidgetsInputManager::OnPointerUp(const vec2& position, uint32_t button, uint32_t modifiers)
{
    bool clickAnywhere = true;
    std::shared_ptr<CHierarchyObject> target;
    std::shared_ptr<CHierarchyObject> clicked;
    std::shared_ptr<CInputEventsProxy> adaptor = m_mouseAdaptor;
    const int32_t b = static_cast<int32_t>(button);
    if (m_inputRoot.lock() && adaptor) {
        std::shared_ptr<CHierarchyObject> under = Pick(position);
        if (adaptor->IsPressed(b)) {
            target = adaptor->GetWidget();
            adaptor->Release(b, position);
            if (!adaptor->Expects(GESTURE_DRAG) || b != MOUSE_LEFT) {
                std::shared_ptr<CWidget> widget = adaptor->GetWidget();
                const bool grabbing = adaptor->IsGestureActive(GESTURE_GRAB);
                if (widget && (widget == under || grabbing)) {
                    if (grabbing || (adaptor->Expects(GESTURE_GRAB) && b == MOUSE_LEFT)) {
                        ToggleMouseGrab(position, b, modifiers);
                        clickAnywhere = false;
                    } else {
                        adaptor->Click(b, position);
                        clicked = widget;
                    }
                }
            } else {
                // A drag-capable widget gets its click from the tap gesture.
                clickAnywhere = false;
            }
            if (adaptor == m_mouseAdaptor && adaptor->IsIdle())
                ReplaceMouseAdaptor(nullptr);
        }
    }
    NotifyListeners(m_listeners, [&](CHierarchyObject& listener) {
        listener.OnInputRelease(target, position, KeyCodeOf(button), static_cast<int32_t>(modifiers));
    });
    if (clickAnywhere)
        NotifyListeners(m_listeners, [&](CHierarchyObject& listener) {
            listener.OnClickAnywhere(clicked, position, KeyCodeOf(button), static_cast<int32_t>(modifiers));
        });
}

void CWidgetsInputManager::UpdateHover(uint32_t)
{
    if (!m_inputRoot.lock())
        return;
    const vec2 pointer = GetInputPointerPosition();
    std::shared_ptr<CHierarchyObject> under = Pick(pointer);
    std::shared_ptr<CWidget> current = m_mouseAdaptor ? m_mouseAdaptor->GetWidget() : nullptr;
    if (under != current)
        OnPointerMove(pointer, GetInputModifiers());
}

void CWidgetsInputManager::OnMouseWheel(const vec2& position, float amount, uint32_t modifiers)
{
    std::shared_ptr<CHierarchyObject> target = m_mouseAdaptor ? m_mouseAdaptor->GetWidget() : Pick(position);
    if (auto widget = std::dynamic_pointer_cast<CWidget>(target))
        widget->HandleMouseWheel(amount, modifiers);
    NotifyListeners(m_listeners, [&](CHierarchyObject& listener) {
        listener.OnMouseWheel(target, amount, static_cast<int32_t>(modifiers));
    });
}

void CWidgetsInputManager::OnTap(int32_t pointerKey, const vec2& position)
{
    if (pointerKey == m_mousePointerKey) {
        std::shared_ptr<CInputEventsProxy> adaptor = m_mouseAdaptor;
        if (!adaptor || !adaptor->Expects(GESTURE_DRAG))
            return;
        if (adaptor->Expects(GESTURE_GRAB)) {
            ToggleMouseGrab(position, MOUSE_LEFT, GetInputModifiers());
            return;
        }
        adaptor->Click(MOUSE_LEFT, position);
        std::shared_ptr<CHierarchyObject> widget = adaptor->GetWidget();
        const int32_t modifiers = static_cast<int32_t>(GetInputModifiers());
        NotifyListeners(m_listeners, [&](CHierarchyObject& listener) {
            listener.OnClickAnywhere(widget, position, KEY_MOUSE_LEFT, modifiers);
        });
        return;
    }
    std::shared_ptr<CInputEventsProxy> adaptor = AdaptorOf(pointerKey);
    if (adaptor && adaptor->Expects(GESTURE_TAP))
        adaptor->TouchClick(position);
    std::shared_ptr<CHierarchyObject> target = adaptor ? adaptor->GetWidget() : nullptr;
    NotifyListeners(ListenersOf(pointerKey), [&](CHierarchyObject& listener) { listener.OnTap(target, position); });
}

void CWidgetsInputManager::OnGestureBegin(int32_t pointerKey, SGestureEventInfo* info)
{
    OnGesture(pointerKey, info);
}

void CWidgetsInputManager::OnGestureUpdate(int32_t pointerKey, SGestureEventInfo* info)
{
    OnGesture(pointerKey, info);
}

void CWidgetsInputManager::OnGestureEnd(int32_t pointerKey, SGestureEventInfo* info)
{
    OnGesture(pointerKey, info);
}

void CWidgetsInputManager::OnGestureCancel(int32_t pointerKey, SGestureEventInfo* info)
{
    OnGesture(pointerKey, info);
}

void CWidgetsInputManager::OnGestureOther(int32_t pointerKey, SGestureEventInfo* info)
{
    OnGesture(pointerKey, info);
}

void CWidgetsInputManager::OnGesture(int32_t pointerKey, SGestureEventInfo* info)
{
    if (!info)
        return;
    const bool mouse = pointerKey == m_mousePointerKey;
    info->targetCode = mouse ? GESTURE_TARGET_MOUSE : GESTURE_TARGET_TOUCH;
    if (mouse && info->kind == GESTURE_DRAG && IsMouseGrabActive()) {
        // While a click-grab runs, the mouse's drags only end it.
        if (info->state == GESTURE_ENDED)
            ToggleMouseGrab(info->position, MOUSE_LEFT, GetInputModifiers());
        return;
    }
    std::shared_ptr<CInputEventsProxy> adaptor = mouse ? m_mouseAdaptor : AdaptorOf(pointerKey);
    std::shared_ptr<CHierarchyObject> target;
    if (adaptor && (adaptor->Expects(info->kind) || adaptor->IsGestureActive(info->kind))) {
        adaptor->DeliverGesture(*info);
        target = adaptor->GetWidget();
    }
    void (CHierarchyObject::*notify)(const std::shared_ptr<CHierarchyObject>&, SGestureEventInfo*) = nullptr;
    switch (info->state) {
    case GESTURE_REPORTED:
        notify = &CHierarchyObject::OnGesture;
        break;
    case GESTURE_BEGAN:
        notify = &CHierarchyObject::OnDragStart;
        break;
    case GESTURE_UPDATED:
        notify = &CHierarchyObject::OnDragUpdate;
        break;
    case GESTURE_ENDED:
        notify = &CHierarchyObject::OnDragEnd;
        break;
    case GESTURE_CANCELLED:
        notify = &CHierarchyObject::OnDragCancel;
        break;
    default:
        return;
    }
    NotifyListeners(ListenersOf(pointerKey), [&](CHierarchyObject& listener) { (listener.*notify)(target, info); });
}

void CWidgetsInputManager::ToggleMouseGrab(const vec2& position, int32_t button, uint32_t modifiers)
{
    if (IsMouseGrabActive()) {
        m_mouseGrab.button = GrabButton(button);
        m_mouseGrab.state = GESTURE_ENDED;
        m_mouseGrab.position = position;
        m_mouseGrab.modifiers = modifiers;
        m_mouseGrab.keepGrabbing = false;
        OnGestureEnd(m_mousePointerKey, &m_mouseGrab);
        return;
    }
    m_mouseGrab = SGrabGestureEventInfo();
    m_mouseGrab.kind = GESTURE_GRAB;
    m_mouseGrab.state = GESTURE_BEGAN;
    m_mouseGrab.position = position;
    m_mouseGrab.button = GrabButton(button);
    m_mouseGrab.modifiers = modifiers;
    OnGestureBegin(m_mousePointerKey, &m_mouseGrab);
}

void CWidgetsInputManager::SetInputRoot(std::shared_ptr<IHierarchy> root)
{
    if (root == m_inputRoot.lock())
        return;
    Reset();
    m_inputRoot = root;
}

void CWidgetsInputManager::AddListener(std::shared_ptr<CHierarchyObject> listener, const GestureKindSet& kinds)
{
    if (!listener)
        return;
    m_listeners.push_back(listener);
    m_listenerKinds[listener] = kinds;
}

void CWidgetsInputManager::RemoveListener(std::shared_ptr<CHierarchyObject> listener)
{
    std::erase_if(m_listeners, [&](const std::weak_ptr<CHierarchyObject>& entry) { return entry.lock() == listener; });
    m_listenerKinds.erase(listener);
}

bool CWidgetsInputManager::StartTracking(std::shared_ptr<CWidget> widget)
{
    if (!widget)
        return false;
    if (!CInputEventsProxy(widget, &m_filter).Expects(GESTURE_GRAB))
        return false;
    m_pendingGrab = std::move(widget);
    return true;
}

void CWidgetsInputManager::RequestReset()
{
    m_resetPending = true;
    m_pendingGrab.reset();
}

void CWidgetsInputManager::ForgetObject(std::shared_ptr<CHierarchyObject> object)
{
    if (!object)
        return;
    if (std::this_thread::get_id() != m_ownThread) {
        ScopedLock lock(m_postedLock);
        m_posted.push_back(object);
        return;
    }
    if (!m_locked)
        Forget(object);
}

void CWidgetsInputManager::AskGesturesAnew(std::shared_ptr<CHierarchyObject> object)
{
    // Only the mouse's adaptor outlives a pointer's coming down: a touch
    // asks its widget when it begins.
    if (object && m_mouseAdaptor && m_mouseAdaptor->IsFor(object))
        m_mouseAdaptor->AskGesturesAnew();
}

void CWidgetsInputManager::Forget(const std::weak_ptr<CHierarchyObject>& object)
{
    // By identity: a posted object has usually left its map (and is no
    // longer a valid widget) by the time it is forgotten.
    if (m_mouseAdaptor && m_mouseAdaptor->IsFor(object))
        ReplaceMouseAdaptor(nullptr);
    for (int32_t key : m_activePointers) {
        std::shared_ptr<CInputEventsProxy> adaptor = AdaptorOf(key);
        if (adaptor && adaptor->IsFor(object)) {
            EndPointer(key);
            break;
        }
    }
}

void CWidgetsInputManager::ForgetPosted()
{
    std::vector<std::weak_ptr<CHierarchyObject>> posted;
    {
        ScopedLock lock(m_postedLock);
        posted.swap(m_posted);
    }
    for (const auto& object : posted)
        Forget(object);
}

void CWidgetsInputManager::Lock()
{
    ForgetPosted();
    m_locked = true;
}

void CWidgetsInputManager::ApplyPending()
{
    m_locked = false;
    if (m_resetPending) {
        m_resetPending = false;
        Reset();
    }
    std::shared_ptr<CWidget> grabbed = std::move(m_pendingGrab);
    m_pendingGrab.reset();
    if (!grabbed)
        return;
    m_locked = true;
    ReplaceMouseAdaptor(MakeAdaptor(grabbed));
    ToggleMouseGrab(grabbed->GetGlobalPosition(), MOUSE_LEFT, 0);
    m_locked = false;
}

void CWidgetsInputManager::Reset()
{
    if (m_locked) {
        RequestReset();
        return;
    }
    ReplaceMouseAdaptor(nullptr);
    while (!m_activePointers.empty())
        EndPointer(*m_activePointers.begin());
}

int32_t CWidgetsInputManager::BeginPointer(const vec2& position, bool isMouse)
{
    const int32_t key = isMouse ? m_mousePointerKey : POINTER_KEY_TOUCH;
    if (m_activePointers.insert(key).second) {
        if (std::shared_ptr<CInputEventsProxy> adaptor = MakeAdaptor(Pick(position)))
            m_pointerAdaptors[key] = adaptor;
        m_pointerListeners[key] = m_listeners;
    }
    return key;
}

void CWidgetsInputManager::UpdatePointerTargets(int32_t pointerKey, GestureKindSet& kinds)
{
    std::shared_ptr<CInputEventsProxy> adaptor = AdaptorOf(pointerKey);
    // A running click-grab takes the mouse's taps and drags wherever it is
    // let go, over another widget or over none.
    if (pointerKey == m_mousePointerKey && IsMouseGrabActive())
        adaptor = m_mouseAdaptor;
    std::shared_ptr<CWidget> widget = adaptor ? adaptor->GetWidget() : nullptr;
    if (widget && kinds != adaptor->GetExpectedGestures())
        kinds = adaptor->GetExpectedGestures();
    NotifyListeners(ListenersOf(pointerKey), [&](CHierarchyObject& listener) {
        auto it = m_listenerKinds.find(listener.GetSelf());
        if (it != m_listenerKinds.end())
            kinds.insert(it->second.begin(), it->second.end());
    });
    if (pointerKey == m_mousePointerKey)
        kinds.erase(GESTURE_GRAB);
    m_filter.FilterGestures(widget, kinds);
}

void CWidgetsInputManager::EndPointer(int32_t pointerKey)
{
    m_activePointers.erase(pointerKey);
    m_pointerListeners.erase(pointerKey);
    auto it = m_pointerAdaptors.find(pointerKey);
    if (it == m_pointerAdaptors.end())
        return;
    std::shared_ptr<CInputEventsProxy> adaptor = std::move(it->second);
    m_pointerAdaptors.erase(it);
    if (adaptor)
        adaptor->EndAll();
}

void CWidgetsInputManager::DescribeState()
{
    if (!IsInputDebugShown())
        return;
    if (std::shared_ptr<CHierarchyObject> picked = Pick(GetLastInputPosition()))
        DrawInputDebugLine("Last input pos widget: " + picked->GetFullName(), kWhite);
    m_filter.DescribeState();
    if (std::shared_ptr<CInputEventsProxy> adaptor = m_mouseAdaptor)
        adaptor->DescribeState(m_mousePointerKey);
    for (const auto& [key, adaptor] : m_pointerAdaptors)
        adaptor->DescribeState(key);
}

} // namespace Kelvo
