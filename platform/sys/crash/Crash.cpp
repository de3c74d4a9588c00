#include "platform/sys/crash/Crash.h"

#include "core/base/Log.h"

#include <csignal>
#include <cstdlib>
#include <execinfo.h>
#include <unistd.h>

namespace Kelvo {

namespace {

constexpr int kMaxFrames = 64;

[[maybe_unused]] void OnFatalSignal(int signal)
{
    // Only async-signal-safe calls here: no allocation, no log lock.
    static const char header[] = "fatal signal; call stack:\n";
    ssize_t ignored = write(STDERR_FILENO, header, sizeof header - 1);
    (void)ignored;
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
    // The handler was installed to run once: the signal now kills the process.
    raise(signal);
}

} // namespace

void WriteCrashCallstack(const char* where, const char* reason)
{
    Log("crash in %s: %s; call stack:", where, reason);
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    char** symbols = backtrace_symbols(frames, count);
    for (int i = 0; i < count; ++i)
        Log("  #%d %s", i, symbols ? symbols[i] : "?");
    std::free(symbols);
}

void WriteCrashCallstackTo(std::FILE* file, const char* reason)
{
    auto line = [file](const char* text) {
        Log("%s", text);
        if (file)
            std::fprintf(file, "%s\n", text);
    };
    line(reason);
    line("callstack:");
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    char** symbols = backtrace_symbols(frames, count);
    for (int i = 0; i < count; ++i)
        line(symbols ? symbols[i] : "?");
    std::free(symbols);
}

bool InstallFatalSignalHandler()
{
#if defined(KELVO_SANITIZED)
    return false;
#else
    // The first backtrace loads the unwinder, which allocates: never inside the handler.
    void* warmUp[1];
    backtrace(warmUp, 1);
    struct sigaction action = {};
    action.sa_handler = &OnFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        if (sigaction(signal, &action, nullptr) != 0)
            return false;
    return true;
#endif
}

} // namespace Kelvo
