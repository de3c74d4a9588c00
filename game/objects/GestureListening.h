// An object's listening to the widget input manager for gestures: wished for
// at once, registered only when asked not to defer (the objects do so from
// their per-frame update, never inside Show), dropped when hidden or left.
// Maps opened by the tools never register.
#pragma once

#include "platform/input/GestureEventInfo.h"

#include <memory>

namespace Kelvo {

class CHierarchyObject;

class CGestureListening
{
public:
    explicit CGestureListening(GestureKindSet kinds) : m_Kinds(std::move(kinds)) {}

    void Request(const std::shared_ptr<CHierarchyObject>& listener, bool deferred, bool inToolsMap);
    void Stop(const std::shared_ptr<CHierarchyObject>& listener);
    // Wished for and not registered yet.
    bool IsPending() const { return m_Wanted && !m_Registered; }

    bool IsRegistered() const { return m_Registered; }
    bool IsWanted() const { return m_Wanted; }

private:
    GestureKindSet m_Kinds;
    bool m_Registered = false;
    bool m_Wanted = false;
};

} // namespace Kelvo
