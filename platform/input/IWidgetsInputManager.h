// The widget input manager: routes processed input and gesture reports to the
// widgets of the map that receives input and to registered listeners.
#pragma once

#include "platform/input/GestureEventInfo.h"
#include "platform/input/IHighInputEventsListener.h"

#include <cstdint>
#include <memory>

namespace Kelvo {

class IActiveWidgetsFilter;
class IHierarchy;
class CHierarchyObject;
class CWidget;

// Pointer keys of the gesture machinery: the mouse, and all touches together.
enum EPointerKey : int32_t
{
    POINTER_KEY_TOUCH = 123,
    POINTER_KEY_MOUSE = 999,
};

class IWidgetsInputManager : public IHighInputEventsListener
{
public:
    virtual IActiveWidgetsFilter& GetActiveWidgetsFilter() = 0;
    virtual void SetInputRoot(std::shared_ptr<IHierarchy> root) = 0;
    // Empty when the map is gone.
    virtual std::shared_ptr<IHierarchy> GetInputRoot() = 0;
    virtual void AddListener(std::shared_ptr<CHierarchyObject> listener, const GestureKindSet& kinds) = 0;
    virtual void RemoveListener(std::shared_ptr<CHierarchyObject> listener) = 0;
    virtual bool StartTracking(std::shared_ptr<CWidget> widget) = 0;
    virtual void RequestReset() = 0;
    virtual void ForgetObject(std::shared_ptr<CHierarchyObject> object) = 0;
    // The widget's gestures have changed: the mouse's adaptor on it asks
    // them anew and keeps its hover and its pressed buttons.
    virtual void AskGesturesAnew(std::shared_ptr<CHierarchyObject> object) = 0;
    virtual void Lock() = 0;
    virtual void ApplyPending() = 0;
    virtual void Reset() = 0;
    virtual int32_t BeginPointer(const vec2& position, bool isMouse) = 0;
    // Narrows the kinds to those the pointer's target and listeners expect.
    virtual void UpdatePointerTargets(int32_t pointerKey, GestureKindSet& kinds) = 0;
    virtual bool IsPointerActive(int32_t pointerKey) = 0;
    virtual void EndPointer(int32_t pointerKey) = 0;
    virtual void DescribeState() = 0;
};

} // namespace Kelvo
