// Counts of stored lists, read from untrusted data.
#pragma once

#include <cstdint>

namespace Kelvo {

class IStreamReader;

// Reads a 32-bit count and checks that the bytes left can hold that many
// elements of at least the given size; false (with a log line) when not.
// bytesRead gets the bytes the count took.
bool ReadBoundedCount(IStreamReader& reader, uint32_t minElementSize, uint32_t& count, int& bytesRead);

} // namespace Kelvo
