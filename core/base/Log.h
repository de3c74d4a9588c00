// The engine's log: printf-style lines to stderr and, once opened, to the log file.
#pragma once

#include <cstdarg>
#include <functional>
#include <string>

namespace Kelvo {

void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same for callers that take their own arguments (subsystem log hooks).
void LogV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

// Also writes every line to this file (appending); an empty name closes it.
bool SetLogFile(const std::string& path);

// Tests capture lines here; an empty function restores the default. The sink
// runs outside the log's lock and one line at a time, in the order logged; a
// line logged while another thread is in the sink is handed on by that
// thread, so Log may return before its line reached the sink. What the sink
// logs itself goes to stderr and the file. Once SetLogSink returns, every
// line logged before the call has reached the sink it replaced, and that sink
// is no longer running on any other thread.
using LogSink = std::function<void(const std::string& line)>;
void SetLogSink(LogSink sink);

} // namespace Kelvo
