#include "core/base/Log.h"

#include <condition_variable>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <exception>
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

// A line waiting for the sink that was installed when it was logged: a
// replaced sink still gets what was logged under it.
struct SQueuedLine
{
    std::shared_ptr<const LogSink> m_Sink;
    std::string m_Text;
};

// Lines for the sinks, in the order they were logged. One thread at a time
// hands them on, so a sink is never entered twice at once; a thread that
// logs meanwhile leaves its line to that thread instead of waiting for it.
std::deque<SQueuedLine> g_ForSink;
bool g_Delivering = false;
// Lines numbered as they are queued; every line up to g_Handed has left the
// queue and returned from its sink (or thrown out of it).
uint64_t g_Queued = 0;
uint64_t g_Handed = 0;
std::condition_variable g_LineHanded;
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

// Runs one line in its sink with the lock released. Whatever way the sink
// leaves, by return or by throw, the line counts as handed and the thread
// is no longer in the sink, so waiters go on and later lines are delivered.
void RunSink(std::unique_lock<std::mutex>& lock, const LogSink& sink, const std::string& text)
{
    struct SHanded
    {
        std::unique_lock<std::mutex>& m_Lock;
        ~SHanded()
        {
            t_InSink = false;
            m_Lock.lock();
            ++g_Handed;
            g_LineHanded.notify_all();
        }
    } handed{lock};
    lock.unlock();
    t_InSink = true;
    sink(text);
}

// Hands on the queue to its end. A sink that throws does not stop it: the
// lines behind the throw are other threads' (or a waiting SetLogSink's),
// and nothing else would hand them on. The first exception is answered.
std::exception_ptr DeliverToSink(std::unique_lock<std::mutex>& lock)
{
    std::exception_ptr thrown;
    g_Delivering = true;
    while (!g_ForSink.empty()) {
        SQueuedLine line = std::move(g_ForSink.front());
        g_ForSink.pop_front();
        try {
            RunSink(lock, *line.m_Sink, line.m_Text);
        } catch (...) {
            if (!thrown)
                thrown = std::current_exception();
        }
        // The sink's last holder may be this line: it goes outside the lock too.
        if (line.m_Sink.use_count() == 1) {
            lock.unlock();
            line.m_Sink.reset();
            lock.lock();
        }
    }
    g_Delivering = false;
    return thrown;
}

// Returns once every line queued so far has been handed to its sink; with no
// other thread handing them on, this one does. A call from inside a sink
// cannot wait for the delivery it is part of.
void WaitForQueuedLines(std::unique_lock<std::mutex>& lock)
{
    if (t_InSink)
        return;
    const uint64_t last = g_Queued;
    // What a sink throws here belongs to the lines' own logging calls, which
    // have returned: the sink is replaced regardless.
    if (!g_Delivering && !g_ForSink.empty())
        DeliverToSink(lock);
    g_LineHanded.wait(lock, [&] { return g_Handed >= last; });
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
    g_ForSink.push_back({g_Sink, std::move(line)});
    ++g_Queued;
    if (g_Delivering)
        return;
    if (std::exception_ptr thrown = DeliverToSink(lock)) {
        lock.unlock();
        std::rethrow_exception(thrown);
    }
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
    // the lines logged under it are handed to it first: every line logged
    // before this call has reached its sink when it returns.
    WaitForQueuedLines(lock);
}

} // namespace Kelvo
