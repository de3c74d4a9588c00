#include "newrenderer/Source/LowLevel/DirectX9/D3D9Log.h"

#include "core/base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace Kelvo {

void D3D9Log([[maybe_unused]] int severity, const char* format, ...)
{
#ifdef NDEBUG
    if (severity == 0)
        return;
#endif
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    Log("%s", text);
}

bool CheckDXCall(HRESULT result, const char* function, int line, const char* file)
{
    if (Succeeded(result))
        return true;
    D3D9Log(3, "DirectX error in function '%s', line %d  (file %s)", function, line, file);
    return false;
}

} // namespace Kelvo
