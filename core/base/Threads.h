// Synchronisation and thread wrappers used across the engine.
#pragma once

#include "platform/sys/os/Guid.h"

#include <cstdint>

namespace Kelvo {

// Recursive lock; the thread that holds it may enter it again.
class CriticalSection
{
public:
    CriticalSection();
    ~CriticalSection();
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void Enter();
    int Leave();

private:
    struct Block;
    Block* m_Block; // null when it could not be allocated: then nothing is guarded
};

class ScopedLock
{
public:
    explicit ScopedLock(CriticalSection& section);
    ~ScopedLock();
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    CriticalSection* m_Section;
};

class Event
{
public:
    Event();
    // Closes the event when it is still open.
    ~Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    bool Create(bool manualReset, bool initiallySignalled);
    bool Close();
    void Set();
    void Reset();
    // 0 signalled, 1 abandoned, 2 anything else (time-out, no event).
    int Wait();
    int WaitFor(uint32_t milliseconds);

private:
    struct Block;
    Block* m_Block;
};

class ThreadHandle;
using ThreadFunction = uint32_t (*)(void* userData, ThreadHandle* thread);

class ThreadHandle
{
public:
    ThreadHandle();
    // Closes the handle; the thread itself runs on.
    ~ThreadHandle();
    ThreadHandle(const ThreadHandle&) = delete;
    ThreadHandle& operator=(const ThreadHandle&) = delete;

    bool IsValid() const;
    bool Close();
    // Waits for the thread to end; its exit code, or 0xFFFFFFFF when there is
    // no thread or the thread would wait for itself.
    uint32_t Join();
    uint32_t GetThreadId() const;
    bool StartThread(ThreadFunction function, uint32_t stackSize, void* userData);

private:
    friend bool StartThread(ThreadHandle&, ThreadFunction, uint32_t, void*);
    struct Block;
    Block* m_Block;
};

// Returns only after the new thread has taken its start data, so the data
// may live on the caller's stack.
bool StartThread(ThreadHandle& thread, ThreadFunction function, uint32_t stackSize, void* userData);

void SleepMs(uint32_t milliseconds);

// A new random GUID, stored in the argument and returned.
os::SYS_GUID& CreateGuid(os::SYS_GUID& guid);

} // namespace Kelvo
