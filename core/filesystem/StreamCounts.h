// Counts of stored lists, read from untrusted data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Kelvo {

class CByteReader;
class IStreamReader;

// Reads a 32-bit count and checks that the bytes left can hold that many
// elements of at least the given size; false (with a log line) when not.
// bytesRead gets the bytes the count took.
bool ReadBoundedCount(IStreamReader& reader, uint32_t minElementSize, uint32_t& count, int& bytesRead);
bool ReadBoundedCount(CByteReader& reader, uint32_t minElementSize, uint32_t& count, int& bytesRead);

// A 32-bit count, then that many strings; the byte count read. A count that
// the bytes left cannot hold reads nothing further and leaves out empty.
int ReadStringVector(IStreamReader& reader, std::vector<std::string>& out);

} // namespace Kelvo
