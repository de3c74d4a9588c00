#include "platform/sys/os/Sync.h"
#include "platform/sys/os/Thread.h"

#include <gtest/gtest.h>

#include <atomic>

namespace Kelvo::os {
namespace {

struct Gate
{
    HANDLE proceed = CreateEventA(true, false);
    std::atomic<int> ran{0};
    ~Gate() { CloseHandle(proceed); }
};

uint32_t WaitAtGate(void* data)
{
    auto* gate = static_cast<Gate*>(data);
    gate->ran = 1;
    WaitForSingleObject(gate->proceed, INFINITE);
    return 9;
}

TEST(OsThread, SuspendedThreadRunsOnlyAfterResume)
{
    Gate gate;
    uint32_t id = 0;
    HANDLE thread = CreateThread(0, &WaitAtGate, &gate, CREATE_SUSPENDED, &id);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(WaitForSingleObject(thread, 20), WAIT_TIMEOUT);
    EXPECT_EQ(gate.ran, 0);

    EXPECT_EQ(ResumeThread(thread), 1u);
    EXPECT_EQ(ResumeThread(thread), 0u);
    uint32_t code = 0;
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, STILL_ACTIVE);

    SetEvent(gate.proceed);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 9u);
    EXPECT_EQ(gate.ran, 1);
    EXPECT_TRUE(CloseHandle(thread));
}

uint32_t ReportId(void* data)
{
    *static_cast<uint32_t*>(data) = GetCurrentThreadId();
    return 0;
}

TEST(OsThread, IdsMatchAndDiffer)
{
    uint32_t seen = 0, id = 0;
    HANDLE thread = CreateThread(1 << 24, &ReportId, &seen, 0, &id); // a stack above the default
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(seen, id);
    EXPECT_NE(id, GetCurrentThreadId());
    EXPECT_EQ(GetCurrentThreadId(), GetCurrentThreadId());
    CloseHandle(thread);
}

TEST(OsHandles, WrongOrMissingHandlesFail)
{
    EXPECT_FALSE(CloseHandle(nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
    EXPECT_EQ(CreateThread(0, nullptr, nullptr, 0, nullptr), nullptr);

    HANDLE event = CreateEventA(false, false);
    uint32_t code = 0;
    EXPECT_FALSE(GetExitCodeThread(event, &code));
    EXPECT_EQ(ResumeThread(event), 0xFFFFFFFFu);
    CloseHandle(event);
}

struct Waiter
{
    HANDLE event;
    std::atomic<uint32_t> result{0xDEAD};
};

uint32_t WaitOnEvent(void* data)
{
    auto* waiter = static_cast<Waiter*>(data);
    waiter->result = WaitForSingleObject(waiter->event, INFINITE);
    return 0;
}

TEST(OsEvent, SetWakesAWaiterOnAnotherThread)
{
    Waiter waiter{CreateEventA(false, false)};
    HANDLE thread = CreateThread(0, &WaitOnEvent, &waiter, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(WaitForSingleObject(thread, 20), WAIT_TIMEOUT);
    EXPECT_TRUE(SetEvent(waiter.event));
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(waiter.result, WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(waiter.event, 0), WAIT_TIMEOUT) << "the waiter took the automatic signal";
    CloseHandle(thread);
    CloseHandle(waiter.event);
}

} // namespace
} // namespace Kelvo::os
