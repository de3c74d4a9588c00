// The call-stack kit: what a fault inside a frame or a window message leaves
// behind. Exceptions are caught around both; a fatal signal (a processor
// fault) cannot be survived, so its handler writes the call stack and lets
// the process die.
#pragma once

#include <exception>

namespace Kelvo {

// Writes the reason and the current thread's call stack to the log.
void WriteCrashCallstack(const char* where, const char* reason);

// SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT write the call stack to stderr
// before the process dies of the signal. Sanitizer builds keep their own
// handlers: there this installs nothing and returns false.
bool InstallFatalSignalHandler();

// Runs body; an exception escaping it has its call stack written and gives false.
template <typename Body>
bool RunGuarded(const char* where, Body&& body)
{
    try {
        body();
        return true;
    } catch (const std::exception& error) {
        WriteCrashCallstack(where, error.what());
    } catch (...) {
        WriteCrashCallstack(where, "unknown exception");
    }
    return false;
}

} // namespace Kelvo
