// Runs work that could deadlock on a thread of its own and waits for it a
// long while. A hang is reported and ends the program at once: the stuck
// thread holds locks every later case would wait on, and CTest's time-out
// would say nothing of where. The wait is on a condition variable, not a
// timed mutex, whose timed lock ThreadSanitizer does not see.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace Kelvo::Test {

inline void EndsOrReports(const char* what, std::function<void()> work,
                          std::chrono::seconds limit = std::chrono::seconds(120))
{
    struct SState
    {
        std::mutex m_Mutex;
        std::condition_variable m_Ended;
        bool m_Done = false;
    };
    auto state = std::make_shared<SState>();
    std::thread runner([state, &work] {
        work();
        std::lock_guard lock(state->m_Mutex);
        state->m_Done = true;
        state->m_Ended.notify_all();
    });
    bool ended = false;
    {
        std::unique_lock lock(state->m_Mutex);
        ended = state->m_Ended.wait_for(lock, limit, [&] { return state->m_Done; });
    }
    if (!ended) {
        ADD_FAILURE() << what << " did not end: a deadlock";
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(1);
    }
    runner.join();
}

} // namespace Kelvo::Test
