// One program-wide weak link per service interface: a subsystem built above
// its users registers itself while it exists, and users find it, or nothing,
// without holding it alive. Main thread only, like the users that read it.
#pragma once

#include <memory>

namespace Kelvo {

template <class T>
std::weak_ptr<T>& WeakServiceSlot()
{
    static std::weak_ptr<T> s_Slot;
    return s_Slot;
}

} // namespace Kelvo
