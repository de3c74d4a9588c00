#include "newrenderer/Source/LowLevel/DirectX9/D3D9Log.h"

#include "core/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace Kelvo {
namespace {

std::mutex g_HookMutex; // records come from the drawing thread and from texture releases elsewhere
D3D9LogHook g_Hook;

#ifdef NDEBUG
constexpr int kLowestWritten = 2;
#else
constexpr int kLowestWritten = 0;
#endif

} // namespace

void D3D9Log(int severity, const char* format, ...)
{
    char buffer[2048];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    const std::string text = n < 0 ? std::string(format) : std::string(buffer);
    {
        std::lock_guard lock(g_HookMutex);
        if (g_Hook) {
            g_Hook(severity, text);
            return;
        }
    }
    // Start-up details and loss progress are for developers; a player's log
    // keeps data warnings and errors.
    if (severity >= kLowestWritten)
        Log("%s", text.c_str());
}

void SetD3D9LogHook(D3D9LogHook hook)
{
    std::lock_guard lock(g_HookMutex);
    g_Hook = std::move(hook);
}

bool CheckDXCall(HRESULT result, const char* function, int line, const char* file)
{
    if (Succeeded(result))
        return true;
    D3D9Log(3, "DirectX error in function '%s', line %d  (file %s)", function, line, file);
    return false;
}

} // namespace Kelvo
