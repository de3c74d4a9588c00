#include "newrenderer/Source/LowLevel/DirectX9/D3D9Log.h"

#include "core/base/Log.h"

#include <cstdarg>

namespace Kelvo {

void D3D9Log([[maybe_unused]] int severity, const char* format, ...)
{
#ifdef NDEBUG
    if (severity == 0)
        return;
#endif
    va_list args;
    va_start(args, format);
    LogV(format, args);
    va_end(args);
}

bool CheckDXCall(HRESULT result, const char* function, int line, const char* file)
{
    if (Succeeded(result))
        return true;
    D3D9Log(3, "DirectX error in function '%s', line %d  (file %s)", function, line, file);
    return false;
}

} // namespace Kelvo
