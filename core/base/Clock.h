// The engine's clocks on the system counters.
#pragma once

#include <cstdint>

namespace Kelvo {

// Milliseconds since the first call (which returns 0); wraps like a 32-bit counter.
uint32_t GetTickCountMs();
int64_t GetPerformanceCounter();
int64_t GetPerformanceFrequency();

} // namespace Kelvo
