// The call-stack kit: what a fault inside a frame or a window message leaves
// behind. Exceptions are caught around both; a fatal signal (a processor
// fault) cannot be survived, so its handler writes the call stack and lets
// the process die.
#pragma once

#include <cstdio>
#include <exception>

namespace Kelvo {

// Writes the reason and the current thread's call stack to the log.
void WriteCrashCallstack(const char* where, const char* reason);

// SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT write the call stack to stderr
// before the process dies of the signal. Sanitizer builds keep their own
// handlers: there this installs nothing and returns false.
bool InstallFatalSignalHandler();

// Writes the reason and the current thread's call stack line by line to the
// log and, when file is not null, to the file, each line ended by "\n".
void WriteCrashCallstackTo(std::FILE* file, const char* reason);

// Runs body; an exception escaping it goes to onCrash with its reason, and
// the result is false.
template <typename Body, typename OnCrash>
bool RunGuardedReporting(Body&& body, OnCrash&& onCrash)
{
    try {
        body();
        return true;
    } catch (const std::exception& error) {
        onCrash(error.what());
    } catch (...) {
        onCrash("unknown exception");
    }
    return false;
}

// Runs body; an exception escaping it has its call stack written and gives false.
template <typename Body>
bool RunGuarded(const char* where, Body&& body)
{
    return RunGuardedReporting(body, [where](const char* reason) { WriteCrashCallstack(where, reason); });
}

} // namespace Kelvo
