// Reading a stated number of bytes from an untrusted stream: never more than
// the stream holds, and what it did not deliver reads as 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Kelvo {

class IStreamReader;

// Fills the buffer from the stream; bytes a short stream leaves are 0.
void ReadOrZero(IStreamReader& stream, uint8_t* buffer, size_t size);

// Up to count bytes from the position, no more than the stream has left:
// a size in a header cannot make a reader allocate more than the file holds.
class CStreamBytes
{
public:
    CStreamBytes(IStreamReader& stream, uint64_t count);

    // The byte at the offset; 0 past what was read.
    uint8_t At(uint64_t offset) const { return offset < m_Bytes.size() ? m_Bytes[offset] : 0; }
    // size bytes from the offset into out, 0 past what was read.
    void Copy(uint64_t offset, uint8_t* out, size_t size) const;

private:
    std::vector<uint8_t> m_Bytes;
};

} // namespace Kelvo
