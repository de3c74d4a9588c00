#include "platform/sys/crash/Crash.h"

#include "core/base/Log.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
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

TEST_F(CallStack, AReportingGuardHandsTheReasonOn)
{
    std::string reason;
    EXPECT_FALSE(RunGuardedReporting([] { throw std::runtime_error("no buffer"); },
                                     [&](const char* what) { reason = what; }));
    EXPECT_EQ(reason, "no buffer");
    EXPECT_TRUE(m_Log.empty());
    EXPECT_TRUE(RunGuardedReporting([] {}, [&](const char*) { reason = "called"; }));
    EXPECT_EQ(reason, "no buffer");
}

TEST_F(CallStack, TheStackGoesToTheGivenFileLineByLine)
{
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    WriteCrashCallstackTo(file, "thread fault");
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        text.push_back(static_cast<char>(c));
    std::fclose(file);
    ASSERT_GE(m_Log.size(), 3u);
    EXPECT_EQ(m_Log[0], "thread fault");
    EXPECT_EQ(m_Log[1], "callstack:");
    std::string expected;
    for (const std::string& line : m_Log)
        expected += line + "\n";
    EXPECT_EQ(text, expected);

    m_Log.clear();
    WriteCrashCallstackTo(nullptr, "no file");
    EXPECT_EQ(m_Log.at(0), "no file");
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
