#include "tests/support/FileSizeLimit.h"

#include "core/base/Log.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Kelvo::Test {
namespace {

// Names the test a fresh process was started for.
constexpr const char* kFreshTestVariable = "KELVO_FULL_DISK_TEST";

// A guard only: the fresh process starts with no other thread, so nothing
// it needs can be held by a thread that does not exist there.
constexpr int kFreshProcessTimeoutMs = 120 * 1000;

std::string CurrentTestName()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return test ? std::string(test->test_suite_name()) + "." + test->name() : std::string();
}

bool IsFreshProcess()
{
    const char* name = std::getenv(kFreshTestVariable);
    return name && name == CurrentTestName();
}

// Reads what the process writes until it closes its end; false when it took
// longer than the guard.
bool ReadUntilClosed(int descriptor, std::string& received)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kFreshProcessTimeoutMs);
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd waiting{descriptor, POLLIN, 0};
        const int ready = poll(&waiting, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0)
            return false;
        if (ready < 0)
            return true;
        const ssize_t n = read(descriptor, buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return true;
        received.append(buffer, static_cast<size_t>(n));
    }
}

// This process's environment without GoogleTest's own settings (shards,
// filters, the report file), which belong to this process alone.
std::vector<std::string> FreshEnvironment(const std::string& test)
{
    std::vector<std::string> variables;
    const std::string own = std::string(kFreshTestVariable) + "=";
    for (char** entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "GTEST_", 6) != 0 && std::strncmp(*entry, own.c_str(), own.size()) != 0)
            variables.emplace_back(*entry);
    variables.push_back(std::string(kFreshTestVariable) + "=" + test);
    return variables;
}

std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

bool IsInFreshProcess()
{
    return IsFreshProcess();
}

std::string TestProgramPath()
{
    char program[4096];
    const ssize_t length = readlink("/proc/self/exe", program, sizeof(program) - 1);
    if (length <= 0) {
        ADD_FAILURE() << "the test program's path is not known";
        return {};
    }
    return std::string(program, static_cast<size_t>(length));
}

bool RanInFreshProcess()
{
    if (IsFreshProcess())
        return false;
    const std::string program = TestProgramPath();
    return program.empty() || RanInFreshProcess(program);
}

bool RanInFreshProcess(const std::string& programPath)
{
    if (IsFreshProcess())
        return false;
    const std::string test = CurrentTestName();
    const char* const program = programPath.c_str();
    std::vector<std::string> arguments = {program, "--gtest_filter=" + test, "--gtest_color=no"};
    std::vector<std::string> variables = FreshEnvironment(test);
    std::vector<char*> argumentPointers = Pointers(arguments);
    std::vector<char*> variablePointers = Pointers(variables);

    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe: " << std::strerror(errno);
        return true;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
    pid_t child = 0;
    const int failed =
        posix_spawn(&child, program, &actions, nullptr, argumentPointers.data(), variablePointers.data());
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (failed != 0) {
        close(output[0]);
        ADD_FAILURE() << "the test program could not be started again: " << std::strerror(failed);
        return true;
    }
    std::string received;
    const bool closed = ReadUntilClosed(output[0], received);
    close(output[0]);
    if (!closed)
        kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!closed) {
        ADD_FAILURE() << test << " did not end within " << kFreshProcessTimeoutMs / 1000 << " s in its own process:\n"
                      << received;
        return true;
    }
    const bool passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (passed && received.find("[       OK ] " + test) != std::string::npos)
        return true;
    if (passed && received.find("[  SKIPPED ] " + test) != std::string::npos) {
        [] { GTEST_SKIP() << "skipped in its own process"; }();
        return true;
    }
    // Its end, where GoogleTest and the sanitizers say what failed.
    constexpr size_t kMostShown = 32 * 1024;
    const std::string shown =
        received.size() > kMostShown ? "...\n" + received.substr(received.size() - kMostShown) : received;
    ADD_FAILURE() << test << " in its own process:\n" << shown;
    return true;
}

SLimitedRun RunWithFileSizeLimit(uint64_t limit, const std::function<bool()>& work)
{
    SLimitedRun run;
    if (!IsFreshProcess()) {
        ADD_FAILURE() << "a test that limits file sizes begins with KELVO_FULL_DISK_TEST()";
        return run;
    }
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limited = saved;
    limited.rlim_cur = static_cast<rlim_t>(limit);
    if (setrlimit(RLIMIT_FSIZE, &limited) != 0) {
        ADD_FAILURE() << "the file size limit cannot be set: " << std::strerror(errno);
        return run;
    }
    SetLogSink([&run](const std::string& line) { run.log.push_back(line); });
    run.answer = work();
    SetLogSink({});
    setrlimit(RLIMIT_FSIZE, &saved);
    run.finished = true;
    return run;
}

bool LogNames(const std::vector<std::string>& log, const std::string& file, const std::string& reason)
{
    for (const std::string& line : log)
        if (line.find(file) != std::string::npos && line.find(reason) != std::string::npos)
            return true;
    return false;
}

} // namespace Kelvo::Test
