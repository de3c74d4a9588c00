// Recording widgets and listeners in a small map, for the widget input tests.
#pragma once

#include "core/hierarchy/Hierarchy.h"
#include "platform/input/GestureEventInfo.h"
#include "widgets/Widget.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {

// What widgets and listeners saw, in order: "A:Down 1", "L:Press A 1 4" ...
std::vector<std::string>& InputLog();
// The entries that start with the prefix.
std::vector<std::string> LogOf(const std::string& prefix);

// A widget whose handlers log and may run a test's code first.
class CRecordingWidget : public CWidget
{
    KELVO_DECLARE_CLASS(CRecordingWidget, CWidget)

public:
    void GetExpectedGestures(GestureKindSet& kinds) override;
    void OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseMoveOver(const vec2& position) override;
    void OnMouseButtonDown(int32_t keyCode) override;
    void OnMouseButtonUp(int32_t keyCode) override;
    void OnClick(int32_t kind, const vec2& position) override;
    void HandleMouseWheel(float amount, uint32_t modifiers) override;
    void OnDragStart(SDragGestureEventInfo& info) override;
    void OnDragUpdate(SDragGestureEventInfo& info) override;
    void OnDragEnd(SDragGestureEventInfo& info) override;
    void OnDragCancel(SDragGestureEventInfo& info) override;
    void OnGrabStart(SGrabGestureEventInfo& info) override;
    void OnGrabUpdate(SGrabGestureEventInfo& info) override;
    void OnGrabEnd(SGrabGestureEventInfo& info) override;
    void OnGrabCancel(SGrabGestureEventInfo& info) override;
    void OnZoomStart(SPinchGestureEventInfo& info) override;
    void OnZoomCancel(SPinchGestureEventInfo& info) override;
    void ProcessGestureStart(SGestureEventInfo& info) override;
    void ProcessGestureEnd(SGestureEventInfo& info) override;
    void ProcessGestureCancel(SGestureEventInfo& info) override;
    void ProcessGesture(SGestureEventInfo& info) override;
    bool DragOverEnter(const std::shared_ptr<CWidget>& dragged, SDragGestureEventInfo& info) override;
    bool DragOverMove(const std::shared_ptr<CWidget>& dragged, SDragGestureEventInfo& info) override;
    bool DragOverLeave(const std::shared_ptr<CWidget>& dragged, SDragGestureEventInfo& info) override;
    bool DragOverEnd(const std::shared_ptr<CWidget>& dragged, SDragGestureEventInfo& info) override;
    bool GrabOverEnter(const std::shared_ptr<CWidget>& dragged, SGrabGestureEventInfo& info) override;
    bool GrabOverLeave(const std::shared_ptr<CWidget>& dragged, SGrabGestureEventInfo& info) override;
    bool GrabOverEnd(const std::shared_ptr<CWidget>& dragged, SGrabGestureEventInfo& info) override;
    void HandleKeyDown(int32_t keyCode) override;

    GestureKindSet m_Expected{GESTURE_TAP};
    // Run before the named handler logs ("Click", "DragStart", "GrabEnd" ...).
    std::string m_HookOn;
    std::function<void(CRecordingWidget&, SGestureEventInfo*)> m_Hook;

private:
    void Note(const std::string& what, SGestureEventInfo* info = nullptr);
};

// A listener that logs every notification as "L:..." with the target's name.
class CRecordingListener : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CRecordingListener, CHierarchyObject)

public:
    void OnKeyDown(int32_t keyCode, int32_t modifiers) override;
    void OnCharacter(int32_t character) override;
    void OnInputPress(const std::shared_ptr<CHierarchyObject>& target, const vec2& position, int32_t keyCode,
                      int32_t modifiers) override;
    void OnInputRelease(const std::shared_ptr<CHierarchyObject>& target, const vec2& position, int32_t keyCode,
                        int32_t modifiers) override;
    void OnMouseMove(const std::shared_ptr<CHierarchyObject>& target, const vec2& position,
                     int32_t modifiers) override;
    void OnMouseWheel(const std::shared_ptr<CHierarchyObject>& target, float amount, int32_t modifiers) override;
    void OnClickAnywhere(const std::shared_ptr<CHierarchyObject>& clicked, const vec2& position, int32_t keyCode,
                         int32_t modifiers) override;
    void OnTap(const std::shared_ptr<CHierarchyObject>& target, const vec2& position) override;
    void OnDragStart(const std::shared_ptr<CHierarchyObject>& target, SGestureEventInfo* info) override;
    void OnDragEnd(const std::shared_ptr<CHierarchyObject>& target, SGestureEventInfo* info) override;
    void OnGesture(const std::shared_ptr<CHierarchyObject>& target, SGestureEventInfo* info) override;

    // Run at the start of every notification.
    std::function<void(CRecordingListener&)> m_Hook;
};

// "-" for an empty target.
std::string NameOf(const std::shared_ptr<CHierarchyObject>& object);

// A map with widgets of 100 x 100 at the given positions, children of the root
// in order (the last is on top).
class CWidgetMap
{
public:
    CWidgetMap();
    ~CWidgetMap();
    std::shared_ptr<CRecordingWidget> Add(const std::string& name, const vec2& position);
    std::shared_ptr<CRecordingListener> AddListener(const std::string& name);

    std::shared_ptr<CHierarchy> m_Map;
};

} // namespace Kelvo::test
