#include "platform/sys/os/Sync.h"

#include <chrono>
#include <condition_variable>
#include <new>

namespace Kelvo::os {
namespace {

class EventObject final : public KernelObject
{
public:
    EventObject(bool manualReset, bool signalled) : m_ManualReset(manualReset), m_Signalled(signalled) {}

    void Set()
    {
        std::lock_guard lock(m_Mutex);
        m_Signalled = true;
        if (m_ManualReset)
            m_Changed.notify_all();
        else
            m_Changed.notify_one();
    }

    void Reset()
    {
        std::lock_guard lock(m_Mutex);
        m_Signalled = false;
    }

    uint32_t Wait(uint32_t milliseconds) override
    {
        std::unique_lock lock(m_Mutex);
        auto signalled = [this] { return m_Signalled; };
        if (milliseconds == INFINITE)
            m_Changed.wait(lock, signalled);
        else if (!m_Changed.wait_for(lock, std::chrono::milliseconds(milliseconds), signalled))
            return WAIT_TIMEOUT;
        // An automatic-reset event lets exactly one waiter through per Set.
        if (!m_ManualReset)
            m_Signalled = false;
        return WAIT_OBJECT_0;
    }

private:
    const bool m_ManualReset;
    bool m_Signalled;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
};

EventObject* AsEvent(HANDLE handle)
{
    auto* event = dynamic_cast<EventObject*>(handle);
    if (!event)
        SetLastError(ERROR_INVALID_HANDLE);
    return event;
}

} // namespace

void InitializeCriticalSection(CRITICAL_SECTION* section) { section->mutex.emplace(); }
void DeleteCriticalSection(CRITICAL_SECTION* section) { section->mutex.reset(); }
void EnterCriticalSection(CRITICAL_SECTION* section) { section->mutex->lock(); }
void LeaveCriticalSection(CRITICAL_SECTION* section) { section->mutex->unlock(); }

HANDLE CreateEventA(bool manualReset, bool initialState)
{
    HANDLE event = new (std::nothrow) EventObject(manualReset, initialState);
    if (!event)
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return event;
}

bool SetEvent(HANDLE event)
{
    EventObject* object = AsEvent(event);
    if (!object)
        return false;
    object->Set();
    return true;
}

bool ResetEvent(HANDLE event)
{
    EventObject* object = AsEvent(event);
    if (!object)
        return false;
    object->Reset();
    return true;
}

} // namespace Kelvo::os
