#include "platform/sys/os/Thread.h"

#include <chrono>
#include <new>
#include <thread>

#include <pthread.h>

namespace Kelvo::os {
namespace {

std::atomic<uint32_t> g_NextThreadId{1};
thread_local uint32_t t_ThreadId = 0;

class ThreadObject final : public SignalObject
{
public:
    ThreadObject(THREAD_START_ROUTINE routine, void* parameter)
        : m_Routine(routine), m_Parameter(parameter), m_Id(g_NextThreadId.fetch_add(1))
    {
    }

    uint32_t Id() const { return m_Id; }

    uint32_t Resume()
    {
        std::lock_guard lock(m_Mutex);
        if (m_Resumed)
            return 0;
        m_Resumed = true;
        m_Changed.notify_all();
        return 1;
    }

    uint32_t ExitCode()
    {
        std::lock_guard lock(m_Mutex);
        return m_Finished ? m_ExitCode : STILL_ACTIVE;
    }

    uint32_t Wait(uint32_t milliseconds) override
    {
        std::unique_lock lock(m_Mutex);
        return WaitUntil(lock, milliseconds, [this] { return m_Finished; }) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
    }

    // Owns the thread's own reference, dropped when the routine has returned.
    static void* Entry(void* self)
    {
        auto* thread = static_cast<ThreadObject*>(self);
        t_ThreadId = thread->m_Id;
        {
            std::unique_lock lock(thread->m_Mutex);
            thread->m_Changed.wait(lock, [thread] { return thread->m_Resumed; });
        }
        const uint32_t code = thread->m_Routine(thread->m_Parameter);
        {
            std::lock_guard lock(thread->m_Mutex);
            thread->m_ExitCode = code;
            thread->m_Finished = true;
            thread->m_Changed.notify_all();
        }
        thread->Release();
        return nullptr;
    }

private:
    THREAD_START_ROUTINE m_Routine;
    void* m_Parameter;
    const uint32_t m_Id;
    bool m_Resumed = false;
    bool m_Finished = false;
    uint32_t m_ExitCode = STILL_ACTIVE;
};

} // namespace

HANDLE CreateThread(uint32_t stackSize, THREAD_START_ROUTINE routine, void* parameter, uint32_t flags,
                    uint32_t* threadId)
{
    if (!routine) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto* thread = new (std::nothrow) ThreadObject(routine, parameter);
    if (!thread) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    // Windows treats small sizes as the initial commit of a larger reserve,
    // so only sizes above the default make a difference.
    size_t defaultSize = 0;
    pthread_attr_getstacksize(&attributes, &defaultSize);
    if (stackSize > defaultSize)
        pthread_attr_setstacksize(&attributes, stackSize);

    thread->AddRef(); // the running thread's own reference
    pthread_t native;
    const int error = pthread_create(&native, &attributes, &ThreadObject::Entry, thread);
    pthread_attr_destroy(&attributes);
    if (error != 0) {
        thread->Release();
        thread->Release();
        SetLastErrorFromErrno(error);
        return nullptr;
    }
    if (threadId)
        *threadId = thread->Id();
    if (!(flags & CREATE_SUSPENDED))
        thread->Resume();
    return thread;
}

uint32_t ResumeThread(HANDLE thread)
{
    ThreadObject* object = HandleAs<ThreadObject>(thread);
    return object ? object->Resume() : 0xFFFFFFFFu;
}

bool GetExitCodeThread(HANDLE thread, uint32_t* exitCode)
{
    ThreadObject* object = HandleAs<ThreadObject>(thread);
    if (!object || !exitCode)
        return false;
    *exitCode = object->ExitCode();
    return true;
}

uint32_t GetCurrentThreadId()
{
    if (t_ThreadId == 0)
        t_ThreadId = g_NextThreadId.fetch_add(1);
    return t_ThreadId;
}

void Sleep(uint32_t milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

} // namespace Kelvo::os
