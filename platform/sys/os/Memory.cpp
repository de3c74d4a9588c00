#include "platform/sys/os/Memory.h"

#include <malloc.h>

namespace Kelvo::os {

bool KeepLargeBlocks()
{
    constexpr int kMapThreshold = 64 << 20;
    constexpr int kTrimThreshold = 512 << 20;
    // Set thresholds also stop glibc from moving them with each freed block.
    const bool mapped = mallopt(M_MMAP_THRESHOLD, kMapThreshold) == 1;
    const bool trimmed = mallopt(M_TRIM_THRESHOLD, kTrimThreshold) == 1;
    return mapped && trimmed;
}

} // namespace Kelvo::os
