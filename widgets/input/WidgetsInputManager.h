// Routes the input service's processed events and the gesture recognisers'
// reports to the widgets of the map that receives input and to registered
// listener objects: hover, press, release and click on the widget under the
// pointer, wheel and keys, gestures per pointer, and grabs made by clicks.
//
// Listeners and widgets may be destroyed inside their own handlers: listener
// lists are walked on copies of the live entries, and adaptors are held by a
// local reference while they are called.
#pragma once

#include "core/base/Threads.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "platform/input/IWidgetsInputManager.h"
#include "widgets/input/ActiveWidgetsFilter.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace Kelvo {

class CInputEventsProxy;

class CWidgetsInputManager : public IWidgetsInputManager
{
public:
    CWidgetsInputManager();
    ~CWidgetsInputManager() override;
    CWidgetsInputManager(const CWidgetsInputManager&) = delete;
    CWidgetsInputManager& operator=(const CWidgetsInputManager&) = delete;

    // IHighInputEventsListener
    void OnKeyDown(uint32_t keyCode, uint32_t modifiers) override;
    void OnKeyUp(uint32_t keyCode, uint32_t modifiers) override;
    void OnCharacter(uint32_t character) override;
    void OnPointerDown(const vec2& position, uint32_t button, uint32_t modifiers) override;
    void OnPointerUp(const vec2& position, uint32_t button, uint32_t modifiers) override;
    void OnPointerMove(const vec2& position, uint32_t modifiers) override;
    void OnMouseWheel(const vec2& position, float amount, uint32_t modifiers) override;
    void OnTap(int32_t pointerKey, const vec2& position) override;
    void OnGestureBegin(int32_t pointerKey, SGestureEventInfo* info) override;
    void OnGestureUpdate(int32_t pointerKey, SGestureEventInfo* info) override;
    void OnGestureEnd(int32_t pointerKey, SGestureEventInfo* info) override;
    void OnGestureCancel(int32_t pointerKey, SGestureEventInfo* info) override;
    void OnGestureOther(int32_t pointerKey, SGestureEventInfo* info) override;
    void UpdateHover(uint32_t time) override;

    // IWidgetsInputManager
    IActiveWidgetsFilter& GetActiveWidgetsFilter() override { return m_filter; }
    void SetInputRoot(std::shared_ptr<IHierarchy> root) override;
    std::shared_ptr<IHierarchy> GetInputRoot() override { return m_inputRoot.lock(); }
    void AddListener(std::shared_ptr<CHierarchyObject> listener, const GestureKindSet& kinds) override;
    void RemoveListener(std::shared_ptr<CHierarchyObject> listener) override;
    bool StartTracking(std::shared_ptr<CWidget> widget) override;
    void RequestReset() override;
    // An object removed on another thread (a background load that replaces a
    // map's root) is forgotten at the start of the next input frame, on the
    // manager's own thread: the manager has no lock of its own.
    void ForgetObject(std::shared_ptr<CHierarchyObject> object) override;
    void AskGesturesAnew(std::shared_ptr<CHierarchyObject> object) override;
    // Starts an input frame: forgets what other threads removed, then holds
    // resets and forgetting until ApplyPending.
    void Lock() override;
    void ApplyPending() override;
    void Reset() override;
    int32_t BeginPointer(const vec2& position, bool isMouse) override;
    void UpdatePointerTargets(int32_t pointerKey, GestureKindSet& kinds) override;
    bool IsPointerActive(int32_t pointerKey) override { return m_activePointers.count(pointerKey) != 0; }
    void EndPointer(int32_t pointerKey) override;
    void DescribeState() override;

    // What the maps ask of the input code: their picking asks the filter,
    // and objects they remove are forgotten. Lives as long as the manager.
    std::shared_ptr<IHierarchyInputHook> GetHierarchyHook() const { return m_hook; }

    // The adaptor of the widget the mouse is over, pressing, dragging or grabbing.
    std::shared_ptr<CInputEventsProxy> GetMouseAdaptor() const { return m_mouseAdaptor; }

private:
    using ListenerList = std::vector<std::weak_ptr<CHierarchyObject>>;
    using Notify = std::function<void(CHierarchyObject&)>;

    std::shared_ptr<CHierarchyObject> Pick(const vec2& point);
    std::shared_ptr<CInputEventsProxy> MakeAdaptor(const std::shared_ptr<CHierarchyObject>& object);
    // Replaces the mouse adaptor; the old one ends what it had begun after the swap.
    void ReplaceMouseAdaptor(std::shared_ptr<CInputEventsProxy> adaptor);
    // Drops dead and invalid entries, then notifies the live ones in order.
    static void NotifyListeners(ListenerList& listeners, const Notify& notify);
    ListenerList& ListenersOf(int32_t pointerKey);
    std::shared_ptr<CInputEventsProxy> AdaptorOf(int32_t pointerKey);
    void OnGesture(int32_t pointerKey, SGestureEventInfo* info);
    void ToggleMouseGrab(const vec2& position, int32_t button, uint32_t modifiers);
    // Drops the object's adaptors, ending what they had begun.
    void Forget(const std::weak_ptr<CHierarchyObject>& object);
    void ForgetPosted();
    bool IsMouseGrabActive() const;

    CActiveWidgetsFilter m_filter;
    ListenerList m_listeners;
    std::map<std::weak_ptr<CHierarchyObject>, GestureKindSet, std::owner_less<std::weak_ptr<CHierarchyObject>>>
        m_listenerKinds;
    std::set<int32_t> m_activePointers;
    std::map<int32_t, ListenerList> m_pointerListeners;
    std::map<int32_t, std::shared_ptr<CInputEventsProxy>> m_pointerAdaptors;
    std::weak_ptr<IHierarchy> m_inputRoot;
    std::shared_ptr<CInputEventsProxy> m_mouseAdaptor;
    SGrabGestureEventInfo m_mouseGrab;
    bool m_resetPending = false;
    std::shared_ptr<CWidget> m_pendingGrab;
    bool m_locked = false;
    int32_t m_mousePointerKey = POINTER_KEY_MOUSE;
    std::shared_ptr<IHierarchyInputHook> m_hook;
    // The thread the manager was made on, which runs every input frame.
    std::thread::id m_ownThread = std::this_thread::get_id();
    CriticalSection m_postedLock;
    std::vector<std::weak_ptr<CHierarchyObject>> m_posted;
};

} // namespace Kelvo
