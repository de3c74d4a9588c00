#include "core/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace Kelvo {
namespace {

std::mutex g_LogMutex; // guards the sink and the file; lines come from several threads
LogSink g_Sink;
std::FILE* g_File = nullptr;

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

    std::lock_guard lock(g_LogMutex);
    if (g_Sink) {
        g_Sink(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    if (g_File) {
        std::fprintf(g_File, "%s\n", line.c_str());
        std::fflush(g_File);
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
    std::lock_guard lock(g_LogMutex);
    g_Sink = std::move(sink);
}

} // namespace Kelvo
