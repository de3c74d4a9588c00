#include "core/base/Clock.h"

#include "platform/sys/os/Clock.h"

namespace Kelvo {

uint32_t GetTickCountMs()
{
    const uint32_t now = os::GetTickCount();
    static const uint32_t first = now; // so that the first call gives exactly 0
    return now - first;
}

int64_t GetPerformanceCounter()
{
    int64_t counter = 0;
    os::QueryPerformanceCounter(&counter);
    return counter;
}

int64_t GetPerformanceFrequency()
{
    int64_t frequency = 0;
    os::QueryPerformanceFrequency(&frequency);
    return frequency;
}

} // namespace Kelvo
