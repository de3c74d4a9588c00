#include "core/base/Threads.h"

#include "platform/sys/os/Sync.h"
#include "platform/sys/os/Thread.h"

#include <atomic>
#include <new>

namespace Kelvo {

struct CriticalSection::Block
{
    os::CRITICAL_SECTION section;
};

CriticalSection::CriticalSection() : m_Block(new (std::nothrow) Block)
{
    if (m_Block)
        os::InitializeCriticalSection(&m_Block->section);
}

CriticalSection::~CriticalSection()
{
    if (!m_Block)
        return;
    os::DeleteCriticalSection(&m_Block->section);
    delete m_Block;
}

void CriticalSection::Enter()
{
    if (m_Block)
        os::EnterCriticalSection(&m_Block->section);
}

int CriticalSection::Leave()
{
    if (m_Block)
        os::LeaveCriticalSection(&m_Block->section);
    return 0;
}

ScopedLock::ScopedLock(CriticalSection& section) : m_Section(&section) { m_Section->Enter(); }
ScopedLock::~ScopedLock() { m_Section->Leave(); }

struct Event::Block
{
    os::HANDLE handle = nullptr;
};

Event::Event() : m_Block(new Block) {}

Event::~Event()
{
    Close();
    delete m_Block;
}

bool Event::Create(bool manualReset, bool initiallySignalled)
{
    Close();
    m_Block->handle = os::CreateEventA(manualReset, initiallySignalled);
    return m_Block->handle != nullptr;
}

bool Event::Close()
{
    if (!m_Block->handle)
        return false;
    const bool closed = os::CloseHandle(m_Block->handle);
    m_Block->handle = nullptr;
    return closed;
}

void Event::Set() { os::SetEvent(m_Block->handle); }
void Event::Reset() { os::ResetEvent(m_Block->handle); }

namespace {

int WaitResult(uint32_t result)
{
    if (result == os::WAIT_OBJECT_0)
        return 0;
    if (result == os::WAIT_ABANDONED)
        return 1;
    return 2;
}

} // namespace

int Event::Wait() { return WaitResult(os::WaitForSingleObject(m_Block->handle, os::INFINITE)); }
int Event::WaitFor(uint32_t milliseconds) { return WaitResult(os::WaitForSingleObject(m_Block->handle, milliseconds)); }

struct ThreadHandle::Block
{
    os::HANDLE handle = nullptr;
    uint32_t id = 0;
};

ThreadHandle::ThreadHandle() : m_Block(new Block) {}

ThreadHandle::~ThreadHandle()
{
    Close();
    delete m_Block;
}

bool ThreadHandle::IsValid() const { return m_Block->handle != nullptr; }
uint32_t ThreadHandle::GetThreadId() const { return m_Block->id; }

bool ThreadHandle::Close()
{
    if (!m_Block->handle)
        return false;
    const bool closed = os::CloseHandle(m_Block->handle);
    m_Block->handle = nullptr;
    m_Block->id = 0;
    return closed;
}

uint32_t ThreadHandle::Join()
{
    if (!m_Block->handle || m_Block->id == os::GetCurrentThreadId())
        return 0xFFFFFFFFu;
    if (os::WaitForSingleObject(m_Block->handle, os::INFINITE) != os::WAIT_OBJECT_0)
        return 0xFFFFFFFFu;
    uint32_t code = 0xFFFFFFFFu;
    os::GetExitCodeThread(m_Block->handle, &code);
    return code;
}

bool ThreadHandle::StartThread(ThreadFunction function, uint32_t stackSize, void* userData)
{
    return Kelvo::StartThread(*this, function, stackSize, userData);
}

namespace {

// Lives on the starting thread's stack until the new thread has copied it.
struct StartBlock
{
    ThreadFunction function;
    void* userData;
    ThreadHandle* thread;
    std::atomic<int> taken;
};

uint32_t StartRoutine(void* parameter)
{
    auto* block = static_cast<StartBlock*>(parameter);
    const ThreadFunction function = block->function;
    void* const userData = block->userData;
    ThreadHandle* const thread = block->thread;
    block->taken.store(1, std::memory_order_release);
    // The block is gone once taken is set: never touch it again.
    return function(userData, thread);
}

} // namespace

bool StartThread(ThreadHandle& thread, ThreadFunction function, uint32_t stackSize, void* userData)
{
    if (!function || thread.IsValid())
        return false;
    StartBlock block{function, userData, &thread, {0}};
    ThreadHandle::Block* holder = thread.m_Block;
    holder->handle = os::CreateThread(stackSize, &StartRoutine, &block, os::CREATE_SUSPENDED, &holder->id);
    if (!holder->handle) {
        holder->id = 0;
        return false;
    }
    os::ResumeThread(holder->handle);
    while (!block.taken.load(std::memory_order_acquire))
        os::Sleep(1);
    return true;
}

void SleepMs(uint32_t milliseconds) { os::Sleep(milliseconds); }

os::SYS_GUID& CreateGuid(os::SYS_GUID& guid)
{
    os::CoCreateGuid(&guid);
    return guid;
}

} // namespace Kelvo
