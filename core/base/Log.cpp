#include "core/base/Log.h"

#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>

namespace Kelvo {
namespace {

// Guards what follows; lines come from several threads. A sink is outside
// code that may take locks of its own (the window layer's, a test's) while
// other threads log holding those same locks, so no sink ever runs under it.
std::mutex g_LogMutex;
std::shared_ptr<const LogSink> g_Sink;
std::FILE* g_File = nullptr;
// Lines for the sink, in the order they were logged. One thread at a time
// hands them on, so a sink is never entered twice at once; a thread that
// logs meanwhile leaves its line to that thread instead of waiting for it.
std::deque<std::string> g_ForSink;
bool g_Delivering = false;
const LogSink* g_SinkRunning = nullptr;
std::condition_variable g_SinkReturned;
// Set while this thread is inside the sink: what the sink logs itself goes
// to the default output, not back into the sink.
thread_local bool t_InSink = false;

void WriteDefault(const std::string& line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
    if (g_File) {
        std::fprintf(g_File, "%s\n", line.c_str());
        std::fflush(g_File);
    }
}

void DeliverToSink(std::unique_lock<std::mutex>& lock)
{
    g_Delivering = true;
    while (!g_ForSink.empty()) {
        std::string line = std::move(g_ForSink.front());
        g_ForSink.pop_front();
        std::shared_ptr<const LogSink> sink = g_Sink;
        if (!sink) {
            WriteDefault(line);
            continue;
        }
        g_SinkRunning = sink.get();
        lock.unlock();
        t_InSink = true;
        (*sink)(line);
        t_InSink = false;
        sink.reset();
        lock.lock();
        g_SinkRunning = nullptr;
        g_SinkReturned.notify_all();
    }
    g_Delivering = false;
}

} // namespace

void Log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    LogV(format, args);
    va_end(args);
}

void LogV(const char* format, va_list args)
{
    char buffer[2048];
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    std::string line = n < 0 ? std::string(format) : std::string(buffer);
    if (!line.empty() && line.back() == '\n')
        line.pop_back();

    std::unique_lock lock(g_LogMutex);
    if (!g_Sink || t_InSink) {
        WriteDefault(line);
        return;
    }
    g_ForSink.push_back(std::move(line));
    if (!g_Delivering)
        DeliverToSink(lock);
}

bool SetLogFile(const std::string& path)
{
    std::lock_guard lock(g_LogMutex);
    if (g_File) {
        std::fclose(g_File);
        g_File = nullptr;
    }
    if (path.empty())
        return true;
    g_File = std::fopen(path.c_str(), "ab");
    return g_File != nullptr;
}

void SetLogSink(LogSink sink)
{
    // Released after the lock: destroying what the sink holds is outside code too.
    std::shared_ptr<const LogSink> replaced;
    std::unique_lock lock(g_LogMutex);
    replaced = std::exchange(g_Sink, sink ? std::make_shared<const LogSink>(std::move(sink)) : nullptr);
    // The caller may free what the old sink writes to once this returns, so
    // a call still running in it on another thread is waited for.
    if (replaced && !t_InSink)
        g_SinkReturned.wait(lock, [&] { return g_SinkRunning != replaced.get(); });
}

} // namespace Kelvo
