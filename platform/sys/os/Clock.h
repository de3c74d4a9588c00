// Clocks of the os layer, both on the monotonic system clock.
#pragma once

#include <cstdint>

namespace Kelvo::os {

// Milliseconds of the monotonic clock, wrapping at 2^32 like the Windows counter.
uint32_t GetTickCount();
// Nanoseconds; the frequency is therefore 10^9.
bool QueryPerformanceCounter(int64_t* counter);
bool QueryPerformanceFrequency(int64_t* frequency);

} // namespace Kelvo::os
