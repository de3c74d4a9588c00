#include "platform/sys/os/Clock.h"

#include <ctime>

namespace Kelvo::os {
namespace {

int64_t MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace

uint32_t GetTickCount() { return static_cast<uint32_t>(static_cast<uint64_t>(MonotonicNanoseconds() / 1000000)); }

bool QueryPerformanceCounter(int64_t* counter)
{
    if (!counter)
        return false;
    *counter = MonotonicNanoseconds();
    return true;
}

bool QueryPerformanceFrequency(int64_t* frequency)
{
    if (!frequency)
        return false;
    *frequency = 1000000000;
    return true;
}

} // namespace Kelvo::os
