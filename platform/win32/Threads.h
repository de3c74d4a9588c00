// Synchronisation and thread wrappers used across the engine.
#pragma once

#include <cstdint>

namespace Kelvo {

struct MESK_GUID;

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
    Block* m_Block;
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
    ~Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    bool Create(bool manualReset, bool initiallySignalled);
    bool Close();
    void Set();
    void Reset();
    // 0 signalled, 1 abandoned, 2 anything else (time-out, failure).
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
    ~ThreadHandle();
    ThreadHandle(const ThreadHandle&) = delete;
    ThreadHandle& operator=(const ThreadHandle&) = delete;

    bool IsValid() const;
    bool Close();
    // Waits for the thread to end; its exit code, or 0xFFFFFFFF when none ran.
    uint32_t Join();
    bool StartThread(ThreadFunction function, uint32_t stackSize, void* userData);

private:
    friend bool StartThread(ThreadHandle&, ThreadFunction, uint32_t, void*);
    struct Block;
    Block* m_Block;
};

// Returns only after the new thread has taken its start data.
bool StartThread(ThreadHandle& thread, ThreadFunction function, uint32_t stackSize, void* userData);

void SleepMs(uint32_t milliseconds);

} // namespace Kelvo
