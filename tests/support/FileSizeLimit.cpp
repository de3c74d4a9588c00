#include "tests/support/FileSizeLimit.h"

#include "core/base/Log.h"

#include <csignal>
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

} // namespace

SLimitedRun RunWithFileSizeLimit(uint64_t limit, const std::function<bool()>& work)
{
    SLimitedRun run;
    int channel[2];
    if (pipe(channel) != 0)
        return run;
    const pid_t child = fork();
    if (child < 0) {
        close(channel[0]);
        close(channel[1]);
        return run;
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
    char buffer[4096];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof(buffer))) > 0;)
        received.append(buffer, static_cast<size_t>(n));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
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
