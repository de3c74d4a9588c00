// Process-wide services that live while someone holds them: the living
// instance, or a new one when none lives. Safe to call from any thread.
#pragma once

#include <memory>
#include <mutex>

namespace Kelvo {

template <typename Interface, typename Implementation>
std::shared_ptr<Interface> GetWeakSingleton()
{
    static std::mutex s_Lock;
    static std::weak_ptr<Interface> s_Instance;
    std::lock_guard lock(s_Lock);
    std::shared_ptr<Interface> instance = s_Instance.lock();
    if (!instance) {
        instance = std::make_shared<Implementation>();
        s_Instance = instance;
    }
    return instance;
}

} // namespace Kelvo
