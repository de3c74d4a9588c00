// A door threads wait at until one opens it: a test holds a thread at a
// point of its work and lets it go on once it has looked.
#pragma once

#include <condition_variable>
#include <mutex>

namespace Kelvo::Test {

class CGate
{
public:
    void Open()
    {
        std::lock_guard lock(m_Mutex);
        m_Open = true;
        m_Opened.notify_all();
    }
    // Returns once the gate is open.
    void Pass()
    {
        std::unique_lock lock(m_Mutex);
        m_Opened.wait(lock, [this] { return m_Open; });
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Opened;
    bool m_Open = false;
};

} // namespace Kelvo::Test
