#include "platform/sys/os/Sync.h"

#include <new>

namespace Kelvo::os {
namespace {

class EventObject final : public SignalObject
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
        if (!WaitUntil(lock, milliseconds, [this] { return m_Signalled; }))
            return WAIT_TIMEOUT;
        // An automatic-reset event lets exactly one waiter through per Set.
        if (!m_ManualReset)
            m_Signalled = false;
        return WAIT_OBJECT_0;
    }

private:
    const bool m_ManualReset;
    bool m_Signalled;
};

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
    EventObject* object = HandleAs<EventObject>(event);
    if (object)
        object->Set();
    return object != nullptr;
}

bool ResetEvent(HANDLE event)
{
    EventObject* object = HandleAs<EventObject>(event);
    if (object)
        object->Reset();
    return object != nullptr;
}

} // namespace Kelvo::os
