// Listener of the engine core's notifications (IMesk::NotifyCoreListeners).
#pragma once

#include <cstdint>

namespace Kelvo {

class ICoreListener
{
public:
    virtual ~ICoreListener() = default;
    // Every listener hears this first.
    virtual void OnCoreNotification(int32_t notification) = 0;
    // Then listeners are asked in turn until one handles it.
    virtual bool HandleCoreNotification(int32_t notification) = 0;
};

} // namespace Kelvo
