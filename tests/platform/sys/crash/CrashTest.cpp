#include "platform/sys/crash/Crash.h"

#include "core/base/Log.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Kelvo {
namespace {

class CallStack : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetLogSink([this](const std::string& line) { m_Log.push_back(line); });
    }
    void TearDown() override { SetLogSink(nullptr); }

    std::vector<std::string> m_Log;
};

TEST_F(CallStack, AnEscapingExceptionIsWrittenWithTheStack)
{
    struct Case
    {
        std::function<void()> body;
        const char* reason;
    };
    const Case cases[] = {
        {[] { throw std::out_of_range("slot 7"); }, "slot 7"},
        {[] { throw 42; }, "unknown exception"},
    };
    for (const Case& c : cases) {
        m_Log.clear();
        EXPECT_FALSE(RunGuarded("frame", c.body));
        ASSERT_GE(m_Log.size(), 2u);
        EXPECT_EQ(m_Log[0], std::string("crash in frame: ") + c.reason + "; call stack:");
        EXPECT_EQ(m_Log[1].rfind("  #0 ", 0), 0u) << m_Log[1];
    }
}

TEST_F(CallStack, AGuardedBodyThatReturnsWritesNothing)
{
    int runs = 0;
    EXPECT_TRUE(RunGuarded("message", [&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(m_Log.empty());
}

#if defined(KELVO_SANITIZED)
TEST(FatalSignals, SanitizerBuildsKeepTheirOwnHandlers)
{
    EXPECT_FALSE(InstallFatalSignalHandler());
}
#else
TEST(FatalSignals, AFaultWritesTheCallStackBeforeTheProcessDies)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            InstallFatalSignalHandler();
            raise(SIGSEGV);
        },
        "fatal signal; call stack:");
}
#endif

} // namespace
} // namespace Kelvo
