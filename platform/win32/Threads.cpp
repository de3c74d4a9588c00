#include "platform/win32/Threads.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace Kelvo {

struct CriticalSection::Block
{
    std::recursive_mutex mutex;
};

CriticalSection::CriticalSection() : m_Block(new Block) {}
CriticalSection::~CriticalSection() { delete m_Block; }
void CriticalSection::Enter() { m_Block->mutex.lock(); }
int CriticalSection::Leave()
{
    m_Block->mutex.unlock();
    return 0;
}

ScopedLock::ScopedLock(CriticalSection& section) : m_Section(&section) { m_Section->Enter(); }
ScopedLock::~ScopedLock() { m_Section->Leave(); }

struct Event::Block
{
    bool created = false;
    bool manualReset = false;
    bool signalled = false;
    std::mutex mutex;
    std::condition_variable changed;
};

Event::Event() : m_Block(new Block) {}
Event::~Event() { delete m_Block; }

bool Event::Create(bool manualReset, bool initiallySignalled)
{
    std::lock_guard lock(m_Block->mutex);
    m_Block->created = true;
    m_Block->manualReset = manualReset;
    m_Block->signalled = initiallySignalled;
    return true;
}

bool Event::Close()
{
    std::lock_guard lock(m_Block->mutex);
    const bool was = m_Block->created;
    m_Block->created = false;
    m_Block->signalled = false;
    m_Block->changed.notify_all();
    return was;
}

void Event::Set()
{
    std::lock_guard lock(m_Block->mutex);
    if (!m_Block->created)
        return;
    m_Block->signalled = true;
    if (m_Block->manualReset)
        m_Block->changed.notify_all();
    else
        m_Block->changed.notify_one();
}

void Event::Reset()
{
    std::lock_guard lock(m_Block->mutex);
    m_Block->signalled = false;
}

int Event::Wait()
{
    std::unique_lock lock(m_Block->mutex);
    if (!m_Block->created)
        return 2;
    m_Block->changed.wait(lock, [this] { return m_Block->signalled || !m_Block->created; });
    if (!m_Block->signalled)
        return 2;
    if (!m_Block->manualReset)
        m_Block->signalled = false;
    return 0;
}

int Event::WaitFor(uint32_t milliseconds)
{
    std::unique_lock lock(m_Block->mutex);
    if (!m_Block->created)
        return 2;
    if (!m_Block->changed.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                   [this] { return m_Block->signalled || !m_Block->created; }) ||
        !m_Block->signalled)
        return 2;
    if (!m_Block->manualReset)
        m_Block->signalled = false;
    return 0;
}

struct ThreadHandle::Block
{
    std::thread thread;
    // Shared with the thread, which may outlive a closed handle.
    std::shared_ptr<std::atomic<uint32_t>> exitCode;
};

ThreadHandle::ThreadHandle() : m_Block(new Block) {}

ThreadHandle::~ThreadHandle()
{
    Close();
    delete m_Block;
}

bool ThreadHandle::IsValid() const { return m_Block->thread.joinable(); }

bool ThreadHandle::Close()
{
    if (!m_Block->thread.joinable())
        return false;
    // A closed handle no longer owns the thread; it runs on by itself.
    m_Block->thread.detach();
    return true;
}

uint32_t ThreadHandle::Join()
{
    if (!m_Block->thread.joinable())
        return 0xFFFFFFFFu;
    if (m_Block->thread.get_id() == std::this_thread::get_id())
        return 0xFFFFFFFFu;
    m_Block->thread.join();
    return m_Block->exitCode ? m_Block->exitCode->load() : 0xFFFFFFFFu;
}

bool ThreadHandle::StartThread(ThreadFunction function, uint32_t stackSize, void* userData)
{
    return Kelvo::StartThread(*this, function, stackSize, userData);
}

bool StartThread(ThreadHandle& handle, ThreadFunction function, uint32_t /*stackSize*/, void* userData)
{
    if (!function || handle.IsValid())
        return false;
    struct StartBlock
    {
        ThreadFunction function;
        void* userData;
        ThreadHandle* handle;
        std::atomic<int> taken{0};
    } start{function, userData, &handle};

    ThreadHandle::Block* block = handle.m_Block;
    auto exitCode = std::make_shared<std::atomic<uint32_t>>(0xFFFFFFFFu);
    block->exitCode = exitCode;
    try {
        block->thread = std::thread([&start, exitCode] {
            ThreadFunction fn = start.function;
            void* data = start.userData;
            ThreadHandle* self = start.handle;
            start.taken.store(1, std::memory_order_release);
            // The start block lives on the starter's stack: never touched past this point.
            exitCode->store(fn(data, self));
        });
    } catch (...) {
        return false;
    }
    while (!start.taken.load(std::memory_order_acquire))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void SleepMs(uint32_t milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

} // namespace Kelvo
