#include "tests/support/FileSizeLimit.h"

#include "core/base/Log.h"

#include <cerrno>
#include <chrono>
#include <csignal>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Kelvo::Test {
namespace {

void WriteAll(int descriptor, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(descriptor, text.data() + done, text.size() - done);
        if (n <= 0)
            return;
        done += static_cast<size_t>(n);
    }
}

// A child forked from a test process that runs other threads can start on
// a lock one of them held (the allocator's, the log's) and never get going.
// Such a child is ended after this long and the work is run again.
constexpr int kChildTimeoutMs = 120 * 1000;
constexpr int kAttempts = 3;

// Reads what the child tells until it closes its end; false when it took
// longer than the timeout.
bool ReadUntilClosed(int descriptor, std::string& received)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kChildTimeoutMs);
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

// One run in a forked child; false when the child had to be ended.
bool RunOnce(uint64_t limit, const std::function<bool()>& work, SLimitedRun& run)
{
    int channel[2];
    if (pipe(channel) != 0)
        return true;
    const pid_t child = fork();
    if (child < 0) {
        close(channel[0]);
        close(channel[1]);
        return true;
    }
    if (child == 0) {
        close(channel[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limits {};
        getrlimit(RLIMIT_FSIZE, &limits);
        limits.rlim_cur = static_cast<rlim_t>(limit);
        if (setrlimit(RLIMIT_FSIZE, &limits) != 0)
            _exit(3);
        SetLogSink([&](const std::string& line) { WriteAll(channel[1], "log " + line + "\n"); });
        const bool answer = work();
        WriteAll(channel[1], answer ? "answer 1\n" : "answer 0\n");
        // No exit handlers: the child leaves the parent's state alone.
        _exit(0);
    }
    close(channel[1]);
    std::string received;
    const bool closed = ReadUntilClosed(channel[0], received);
    close(channel[0]);
    if (!closed)
        kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!closed)
        return false;
    size_t start = 0;
    while (start < received.size()) {
        size_t end = received.find('\n', start);
        if (end == std::string::npos)
            end = received.size();
        const std::string line = received.substr(start, end - start);
        if (line.rfind("log ", 0) == 0)
            run.log.push_back(line.substr(4));
        else if (line.rfind("answer ", 0) == 0)
            run.answer = line == "answer 1";
        start = end + 1;
    }
    run.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0 && received.find("answer ") != std::string::npos;
    return true;
}

} // namespace

SLimitedRun RunWithFileSizeLimit(uint64_t limit, const std::function<bool()>& work)
{
    SLimitedRun run;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        run = {};
        if (RunOnce(limit, work, run))
            break;
    }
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
