#include "core/base/Profiler.h"

#include "core/base/Clock.h"
#include "core/base/Threads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kelvo {
namespace {

using ProfilerDetails::ProfilerImpl;
using ProfilerDetails::SProfileRow;

const SProfileRow* Find(const std::vector<SProfileRow>& rows, const std::string& name)
{
    for (const SProfileRow& row : rows)
        if (row.m_Name == name)
            return &row;
    return nullptr;
}

TEST(Profiler, WithoutScopesTheSummaryHasNoRows)
{
    ProfilerImpl profiler;
    EXPECT_TRUE(profiler.Summarize().empty());
    // Closing what was never opened changes nothing.
    profiler.LeaveScope(50);
    EXPECT_TRUE(profiler.Summarize().empty());
}

TEST(Profiler, TheSharedProfilerIsMadeOnceAndSurvivesShutdown)
{
    std::shared_ptr<ProfilerImpl> seen[4];
    ThreadHandle threads[4];
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(StartThread(
            threads[i],
            [](void* data, ThreadHandle*) -> uint32_t {
                *static_cast<std::shared_ptr<ProfilerImpl>*>(data) = GetProfiler();
                return 0;
            },
            0, &seen[i]));
    for (ThreadHandle& thread : threads)
        thread.Join();
    for (const auto& profiler : seen)
        EXPECT_EQ(profiler, GetProfiler());
    ShutdownProfiler();
    EXPECT_EQ(GetProfiler(), seen[0]);
}

TEST(Profiler, RowsSumTicksAndCallsPerNameOverTheTree)
{
    ProfilerImpl profiler;
    profiler.EnterScope("frame");
    profiler.EnterScope("update");
    profiler.LeaveScope(30);
    profiler.EnterScope("draw");
    profiler.LeaveScope(50);
    profiler.LeaveScope(100);
    profiler.EnterScope("frame");
    profiler.LeaveScope(20);
    // The same name under another parent joins the same row.
    profiler.EnterScope("menu");
    profiler.EnterScope("draw");
    profiler.LeaveScope(5);
    profiler.LeaveScope(15);

    const std::vector<SProfileRow> rows = profiler.Summarize();
    ASSERT_EQ(rows.size(), 4u);
    std::vector<std::string> names;
    for (const SProfileRow& row : rows)
        names.push_back(row.m_Name);
    EXPECT_EQ(names, (std::vector<std::string>{"frame", "draw", "update", "menu"}));

    const SProfileRow& frame = rows[0];
    EXPECT_EQ(frame.m_TotalTicks, 120u);
    EXPECT_EQ(frame.m_SelfTicks, 40u);
    EXPECT_EQ(frame.m_Calls, 2);
    const SProfileRow& draw = *Find(rows, "draw");
    EXPECT_EQ(draw.m_TotalTicks, 55u);
    EXPECT_EQ(draw.m_SelfTicks, 55u);
    EXPECT_EQ(draw.m_Calls, 2);
    EXPECT_EQ(Find(rows, "menu")->m_SelfTicks, 10u);

    const double toMs = 1000.0 / static_cast<double>(GetPerformanceFrequency());
    EXPECT_DOUBLE_EQ(frame.m_TotalMs, 120 * toMs);
    EXPECT_DOUBLE_EQ(frame.m_SelfMs, 40 * toMs);
    EXPECT_DOUBLE_EQ(frame.m_ChildrenMs, 80 * toMs);
    EXPECT_DOUBLE_EQ(frame.m_TotalMsPerCall, 60 * toMs);
    EXPECT_DOUBLE_EQ(frame.m_SelfMsPerCall, 20 * toMs);
    EXPECT_DOUBLE_EQ(frame.m_ChildrenMsPerCall, 40 * toMs);
    EXPECT_GT(frame.m_TotalPercent, 0.0);
    EXPECT_DOUBLE_EQ(frame.m_TotalPercent / frame.m_SelfPercent, 3.0);
    EXPECT_DOUBLE_EQ(frame.m_ChildrenPercent, frame.m_TotalPercent - frame.m_SelfPercent);
}

TEST(Profiler, OpenScopesAndLongNames)
{
    ProfilerImpl profiler;
    const std::string longName(200, 'n');
    profiler.EnterScope(longName);
    profiler.EnterScope("child");
    profiler.LeaveScope(70);
    // The outer scope is still open: no calls, no time of its own.
    const std::vector<SProfileRow> rows = profiler.Summarize();
    const SProfileRow* outer = Find(rows, std::string(ProfilerImpl::kMaxNameLength, 'n'));
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->m_TotalTicks, 0u);
    EXPECT_EQ(outer->m_SelfTicks, 0u);
    EXPECT_EQ(outer->m_Calls, 0);
    EXPECT_EQ(outer->m_TotalMsPerCall, 0.0);
    EXPECT_EQ(Find(rows, "child")->m_TotalTicks, 70u);

    // The cut name finds the same node.
    profiler.LeaveScope(100);
    profiler.EnterScope(longName + "tail");
    profiler.LeaveScope(1);
    const std::vector<SProfileRow> after = profiler.Summarize();
    const SProfileRow* again = Find(after, std::string(ProfilerImpl::kMaxNameLength, 'n'));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->m_Calls, 2);
    EXPECT_EQ(again->m_TotalTicks, 101u);
}

TEST(Profiler, EachThreadKeepsItsOwnTree)
{
    ProfilerImpl profiler;
    profiler.EnterScope("main");
    ThreadHandle thread;
    ASSERT_TRUE(StartThread(
        thread,
        [](void* data, ThreadHandle*) -> uint32_t {
            auto* shared = static_cast<ProfilerImpl*>(data);
            // Not below "main": that scope is open on the other thread.
            shared->EnterScope("loader");
            shared->LeaveScope(40);
            shared->LeaveScope(40);
            return 0;
        },
        0, &profiler));
    thread.Join();
    profiler.LeaveScope(10);

    const std::vector<SProfileRow> rows = profiler.Summarize();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].m_Name, "loader");
    EXPECT_EQ(rows[0].m_Calls, 1);
    EXPECT_EQ(rows[1].m_Name, "main");
    EXPECT_EQ(rows[1].m_SelfTicks, 10u);
}

} // namespace
} // namespace Kelvo
