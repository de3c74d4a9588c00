#include "core/base/Threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <set>
#include <vector>

namespace Kelvo {
namespace {

TEST(Event, ManualResetStaysSignalledUntilReset)
{
    Event event;
    ASSERT_TRUE(event.Create(true, false));
    EXPECT_EQ(event.WaitFor(0), 2);
    event.Set();
    EXPECT_EQ(event.Wait(), 0);
    EXPECT_EQ(event.WaitFor(0), 0);
    EXPECT_EQ(event.WaitFor(10), 0);
    event.Reset();
    EXPECT_EQ(event.WaitFor(0), 2);
}

TEST(Event, AutomaticResetLetsOneWaitThrough)
{
    Event event;
    ASSERT_TRUE(event.Create(false, true));
    EXPECT_EQ(event.WaitFor(0), 0);
    EXPECT_EQ(event.WaitFor(0), 2);
    event.Set();
    event.Set();
    EXPECT_EQ(event.Wait(), 0);
    EXPECT_EQ(event.WaitFor(0), 2) << "two Sets without a wait between are one signal";
}

TEST(Event, WithoutHandleEveryWaitFails)
{
    Event event;
    EXPECT_EQ(event.Wait(), 2);
    EXPECT_EQ(event.WaitFor(0), 2);
    event.Set(); // harmless
    EXPECT_FALSE(event.Close());

    ASSERT_TRUE(event.Create(true, true));
    EXPECT_TRUE(event.Close());
    EXPECT_FALSE(event.Close());
    EXPECT_EQ(event.Wait(), 2);
}

TEST(Event, RecreatingReplacesTheEvent)
{
    Event event;
    ASSERT_TRUE(event.Create(true, true));
    ASSERT_TRUE(event.Create(true, false));
    EXPECT_EQ(event.WaitFor(0), 2);
}

struct HandOff
{
    Event started;
    Event release;
    std::atomic<int> value{0};
    ThreadHandle* seenThread = nullptr;
};

uint32_t HandOffThread(void* data, ThreadHandle* thread)
{
    auto* handOff = static_cast<HandOff*>(data);
    handOff->seenThread = thread;
    handOff->value = 1;
    handOff->started.Set();
    handOff->release.Wait();
    handOff->value = 2;
    return 77;
}

TEST(StartThread, ThreadRunsAfterTheHandOffAndEndsWithItsResult)
{
    HandOff handOff;
    ASSERT_TRUE(handOff.started.Create(true, false));
    ASSERT_TRUE(handOff.release.Create(true, false));

    ThreadHandle thread;
    EXPECT_FALSE(thread.IsValid());
    ASSERT_TRUE(StartThread(thread, &HandOffThread, 0x10000, &handOff));
    EXPECT_TRUE(thread.IsValid());
    EXPECT_NE(thread.GetThreadId(), 0u);

    EXPECT_EQ(handOff.started.Wait(), 0);
    EXPECT_EQ(handOff.value, 1);
    EXPECT_EQ(handOff.seenThread, &thread);
    handOff.release.Set();
    EXPECT_EQ(thread.Join(), 77u);
    EXPECT_EQ(handOff.value, 2);

    EXPECT_TRUE(thread.Close());
    EXPECT_FALSE(thread.IsValid());
    EXPECT_EQ(thread.GetThreadId(), 0u);
    EXPECT_EQ(thread.Join(), 0xFFFFFFFFu);
}

TEST(StartThread, RefusesAHandleInUseAndAMissingFunction)
{
    HandOff handOff;
    ASSERT_TRUE(handOff.started.Create(true, false));
    ASSERT_TRUE(handOff.release.Create(true, true));
    ThreadHandle thread;
    EXPECT_FALSE(StartThread(thread, nullptr, 0, nullptr));
    EXPECT_FALSE(thread.IsValid());
    ASSERT_TRUE(thread.StartThread(&HandOffThread, 0, &handOff));
    EXPECT_FALSE(thread.StartThread(&HandOffThread, 0, &handOff));
    EXPECT_EQ(thread.Join(), 77u);
}

struct Slot
{
    std::atomic<intptr_t> received{-1};
};

uint32_t RecordUserData(void* data, ThreadHandle*)
{
    auto* slots = static_cast<Slot*>(data);
    slots->received = reinterpret_cast<intptr_t>(data);
    return 0;
}

// Starts from a deeper frame whose stack is overwritten right after, so a
// thread that read its start block late would see garbage.
__attribute__((noinline)) bool StartFromOwnFrame(ThreadHandle& thread, Slot* slot)
{
    volatile char pad[256];
    std::memset(const_cast<char*>(pad), 0x5A, sizeof pad);
    return StartThread(thread, &RecordUserData, 0, slot);
}

__attribute__((noinline)) void ClobberStack()
{
    volatile char junk[4096];
    std::memset(const_cast<char*>(junk), 0xEE, sizeof junk);
}

TEST(StartThread, EveryThreadGetsItsOwnUserDataAlthoughTheStartBlockIsGone)
{
    constexpr int kThreads = 24;
    std::vector<Slot> slots(kThreads);
    std::vector<ThreadHandle> threads(kThreads);
    for (int i = 0; i < kThreads; ++i) {
        ASSERT_TRUE(StartFromOwnFrame(threads[i], &slots[i]));
        ClobberStack();
    }
    std::set<uint32_t> ids;
    for (int i = 0; i < kThreads; ++i) {
        EXPECT_EQ(threads[i].Join(), 0u);
        EXPECT_EQ(slots[i].received, reinterpret_cast<intptr_t>(&slots[i]));
        ids.insert(threads[i].GetThreadId());
    }
    EXPECT_EQ(ids.size(), static_cast<size_t>(kThreads));
}

uint32_t JoinSelf(void* data, ThreadHandle* thread)
{
    *static_cast<uint32_t*>(data) = thread->Join();
    return 5;
}

TEST(ThreadHandle, JoinFromTheThreadItselfDoesNotHang)
{
    uint32_t selfJoin = 0;
    ThreadHandle thread;
    ASSERT_TRUE(StartThread(thread, &JoinSelf, 0, &selfJoin));
    EXPECT_EQ(thread.Join(), 5u);
    EXPECT_EQ(selfJoin, 0xFFFFFFFFu);
}

uint32_t SignalAfterWait(void* data, ThreadHandle*)
{
    static_cast<Event*>(data)->Set();
    return 0;
}

TEST(ThreadHandle, ClosingTheHandleLetsTheThreadRunOn)
{
    Event done;
    ASSERT_TRUE(done.Create(true, false));
    {
        ThreadHandle thread;
        ASSERT_TRUE(StartThread(thread, &SignalAfterWait, 0, &done));
        EXPECT_TRUE(thread.Close());
    }
    EXPECT_EQ(done.Wait(), 0);
}

struct LockProbe
{
    CriticalSection* section;
    Event entered;
};

uint32_t EnterAndSignal(void* data, ThreadHandle*)
{
    auto* probe = static_cast<LockProbe*>(data);
    ScopedLock lock(*probe->section);
    probe->entered.Set();
    return 0;
}

TEST(CriticalSection, RecursiveForItsOwnerExclusiveForOthers)
{
    CriticalSection section;
    LockProbe probe{&section, {}};
    ASSERT_TRUE(probe.entered.Create(true, false));

    section.Enter();
    {
        ScopedLock again(section); // the owner may enter again
    }
    ThreadHandle thread;
    ASSERT_TRUE(StartThread(thread, &EnterAndSignal, 0, &probe));
    EXPECT_EQ(probe.entered.WaitFor(50), 2) << "still held once by this thread";
    EXPECT_EQ(section.Leave(), 0);
    EXPECT_EQ(probe.entered.Wait(), 0);
    EXPECT_EQ(thread.Join(), 0u);
}

TEST(CriticalSection, ScopedLockLeavesAtTheEndOfItsScope)
{
    CriticalSection section;
    LockProbe probe{&section, {}};
    ASSERT_TRUE(probe.entered.Create(true, false));
    {
        ScopedLock lock(section);
    }
    ThreadHandle thread;
    ASSERT_TRUE(StartThread(thread, &EnterAndSignal, 0, &probe));
    EXPECT_EQ(probe.entered.Wait(), 0);
    EXPECT_EQ(thread.Join(), 0u);
}

TEST(CreateGuid, FreshRandomVersionFourGuids)
{
    os::SYS_GUID a, b;
    EXPECT_EQ(&CreateGuid(a), &a);
    CreateGuid(b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.Data3 >> 12, 4);
    EXPECT_EQ(a.Data4[0] & 0xC0, 0x80);
}

} // namespace
} // namespace Kelvo
