#include "core/base/Log.h"
#include "tests/support/EndsOrReports.h"
#include "tests/support/Gate.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Kelvo {
namespace {

class LogSinks : public ::testing::Test
{
protected:
    ~LogSinks() override { SetLogSink({}); }

    void Record(const std::string& line)
    {
        std::lock_guard lock(m_LinesMutex);
        m_Lines.push_back(line);
    }
    std::vector<std::string> Lines()
    {
        std::lock_guard lock(m_LinesMutex);
        return m_Lines;
    }

private:
    std::mutex m_LinesMutex;
    std::vector<std::string> m_Lines;
};

TEST_F(LogSinks, ALineTheSinkLogsGoesToTheDefaultOutput)
{
    SetLogSink([this](const std::string& line) {
        Record(line);
        if (line == "outer")
            Log("from inside the sink");
    });
    ::testing::internal::CaptureStderr();
    Kelvo::Test::EndsOrReports("a sink that logs", [] { Log("outer"); });
    const std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Lines(), std::vector<std::string>{"outer"});
    EXPECT_NE(written.find("from inside the sink"), std::string::npos) << written;
}

// One thread holds a lock and logs while another thread's line is in a sink
// that waits for that lock: neither may wait on the other.
TEST_F(LogSinks, ASinkMayTakeALockAnotherLoggingThreadHolds)
{
    std::mutex held;
    std::atomic<bool> sinkWaits{false};
    SetLogSink([&](const std::string& line) {
        if (line == "from the worker") {
            sinkWaits = true;
            std::lock_guard lock(held);
        }
        Record(line);
    });
    Kelvo::Test::EndsOrReports("a sink waiting on a lock a logging thread holds", [&] {
        std::unique_lock lock(held);
        std::thread worker([] { Log("from the worker"); });
        while (!sinkWaits)
            std::this_thread::yield();
        Log("from the holder");
        lock.unlock();
        worker.join();
    });
    EXPECT_EQ(Lines(), (std::vector<std::string>{"from the worker", "from the holder"}));
}

TEST_F(LogSinks, LinesFromSeveralThreadsReachTheSinkWholeAndOneAtATime)
{
    std::atomic<int> inSink{0};
    std::atomic<bool> overlapped{false};
    SetLogSink([&](const std::string& line) {
        if (inSink.fetch_add(1) != 0)
            overlapped = true;
        Record(line);
        inSink.fetch_sub(1);
    });
    constexpr int kThreads = 4;
    constexpr int kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                Log("thread %d line %d", t, i);
        });
    for (std::thread& thread : threads)
        thread.join();
    SetLogSink({});
    const std::vector<std::string> lines = Lines();
    EXPECT_FALSE(overlapped);
    ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kLines));
    // Each thread's lines keep their order.
    std::vector<int> next(kThreads, 0);
    for (const std::string& line : lines) {
        int t = -1;
        int i = -1;
        ASSERT_EQ(std::sscanf(line.c_str(), "thread %d line %d", &t, &i), 2) << line;
        ASSERT_TRUE(t >= 0 && t < kThreads) << line;
        EXPECT_EQ(i, next[t]++) << line;
    }
}

struct SReplacement
{
    const char* m_Name;
    bool m_Removed;

    friend void PrintTo(const SReplacement& replacement, std::ostream* out) { *out << replacement.m_Name; }
};

class LogSinkReplaced : public LogSinks, public ::testing::WithParamInterface<SReplacement>
{
};

// A line logged while another thread is in the sink waits for that thread;
// the sink is replaced (from inside it, so nothing waits) before the line is
// handed on: the line still goes where it was logged, not to the new sink or
// to stderr.
TEST_P(LogSinkReplaced, ALineQueuedUnderASinkReachesThatSink)
{
    std::vector<std::string> others;
    std::atomic<bool> inSink{false};
    Kelvo::Test::CGate gate;
    SetLogSink([&](const std::string& line) {
        Record(line);
        if (line != "first")
            return;
        inSink = true;
        gate.Pass();
        if (GetParam().m_Removed)
            SetLogSink({});
        else
            SetLogSink([&others](const std::string& late) { others.push_back(late); });
    });
    ::testing::internal::CaptureStderr();
    Kelvo::Test::EndsOrReports("a sink replaced while a line waits for it", [&] {
        std::thread worker([] { Log("first"); });
        while (!inSink)
            std::this_thread::yield();
        Log("second");
        gate.Open();
        worker.join();
    });
    const std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(others, std::vector<std::string>{});
    EXPECT_EQ(written.find("second"), std::string::npos) << written;
}

INSTANTIATE_TEST_SUITE_P(Log, LogSinkReplaced,
                         ::testing::Values(SReplacement{"ByAnother", false}, SReplacement{"ByNone", true}),
                         [](const auto& info) { return std::string(info.param.m_Name); });

// Once SetLogSink returns on one thread, what other threads logged under the
// old sink has reached it, whichever thread was handing the lines on.
TEST_F(LogSinks, SettingASinkHandsTheOldOneEveryLineLoggedUnderIt)
{
    std::atomic<bool> inSink{false};
    Kelvo::Test::CGate gate;
    SetLogSink([&](const std::string& line) {
        if (line == "first") {
            inSink = true;
            gate.Pass();
        }
        Record(line);
    });
    std::vector<std::string> seenOnReturn;
    Kelvo::Test::EndsOrReports("replacing a sink while it has lines to hand on", [&] {
        std::thread worker([] { Log("first"); });
        while (!inSink)
            std::this_thread::yield();
        Log("second");
        std::thread replacer([&] {
            SetLogSink([](const std::string&) {});
            seenOnReturn = Lines();
        });
        gate.Open();
        replacer.join();
        worker.join();
    });
    EXPECT_EQ(seenOnReturn, (std::vector<std::string>{"first", "second"}));
}

// A sink that throws hands the exception to the logging call and stays
// usable: later lines are delivered, and it can be replaced from any thread.
TEST_F(LogSinks, ASinkThatThrowsLeavesTheLogWorking)
{
    SetLogSink([this](const std::string& line) {
        if (line == "bad")
            throw std::runtime_error("the sink fails");
        Record(line);
    });
    EXPECT_THROW(Log("bad"), std::runtime_error);
    Log("after");
    EXPECT_EQ(Lines(), std::vector<std::string>{"after"});
    Kelvo::Test::EndsOrReports("replacing a sink that threw, from another thread", [] {
        std::thread replacer([] { SetLogSink({}); });
        replacer.join();
    });
}

// A sink that throws while another thread's line waits behind it: the
// waiting line is still handed on before the logging call sees the
// exception, and a sink set meanwhile from a third thread returns.
TEST_F(LogSinks, ASinkThatThrowsWithALineQueuedStillHandsThatLineOn)
{
    std::atomic<bool> inSink{false};
    std::atomic<Kelvo::Test::CGate*> gate{nullptr};
    SetLogSink([&](const std::string& line) {
        if (line == "bad") {
            inSink = true;
            gate.load()->Pass();
            throw std::runtime_error("the sink fails");
        }
        Record(line);
    });
    for (const bool replaceMeanwhile : {false, true}) {
        SCOPED_TRACE(replaceMeanwhile ? "replaced meanwhile" : "nothing else waits");
        const std::string queued = std::string("queued ") + (replaceMeanwhile ? "while replacing" : "alone");
        Kelvo::Test::CGate held;
        gate = &held;
        inSink = false;
        std::vector<std::string> seenOnReturn;
        bool threw = false;
        Kelvo::Test::EndsOrReports("a sink that throws with a line queued behind it", [&] {
            std::thread worker([&] {
                try {
                    Log("bad");
                } catch (const std::runtime_error&) {
                    threw = true;
                }
            });
            while (!inSink)
                std::this_thread::yield();
            Log("%s", queued.c_str());
            std::atomic<bool> replacing{false};
            std::thread replacer;
            if (replaceMeanwhile) {
                replacer = std::thread([&] {
                    replacing = true;
                    SetLogSink([this](const std::string& line) { Record("new: " + line); });
                    seenOnReturn = Lines();
                });
                while (!replacing)
                    std::this_thread::yield();
                // Room for the replacer to reach its wait for the queued line.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            held.Open();
            worker.join();
            if (!replaceMeanwhile)
                seenOnReturn = Lines();
            if (replacer.joinable())
                replacer.join();
        });
        EXPECT_TRUE(threw) << "the logging call hears of the throw";
        EXPECT_EQ(std::count(seenOnReturn.begin(), seenOnReturn.end(), queued), 1)
            << ::testing::PrintToString(seenOnReturn);
    }
}

// The shared capture is read while another thread logs into it, each read
// right after a line of this thread: the line is there, and the reads do not
// race the other thread's writes.
TEST(LogCapture, HoldsEveryLineLoggedBeforeItIsRead)
{
    Kelvo::Test::CLogCapture capture;
    std::atomic<bool> stop{false};
    // Bounded: a thread that logs while another hands lines on leaves its
    // line to that one, which would otherwise hand on lines without end.
    std::thread other([&] {
        for (int i = 0; i < 20000 && !stop; ++i)
            Log("other %d", i);
    });
    for (int i = 0; i < 200; ++i) {
        const std::string mine = "mine " + std::to_string(i);
        Log("%s", mine.c_str());
        const std::vector<std::string> lines = capture.Lines();
        ASSERT_NE(std::find(lines.rbegin(), lines.rend(), mine), lines.rend()) << mine;
    }
    stop = true;
    other.join();
}

} // namespace
} // namespace Kelvo
