#include "platform/sys/d3d9/DrawRanges.h"

#include <cstring>

namespace Kelvo {

std::optional<uint64_t> VerticesForPrimitives(D3DPRIMITIVETYPE type, UINT primitives)
{
    if (primitives == 0)
        return std::nullopt;
    uint64_t count = primitives;
    switch (type) {
    case D3DPT_POINTLIST:
        return count;
    case D3DPT_LINELIST:
        return count * 2;
    case D3DPT_LINESTRIP:
        return count + 1;
    case D3DPT_TRIANGLELIST:
        return count * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN:
        return count + 2;
    default:
        return std::nullopt;
    }
}

uint64_t VerticesInStream(uint64_t bufferBytes, uint64_t offset, uint64_t stride, uint64_t vertexSize)
{
    if (stride == 0 || offset > bufferBytes || bufferBytes - offset < vertexSize)
        return 0;
    // The last vertex needs only its own bytes, not a whole stride.
    return (bufferBytes - offset - vertexSize) / stride + 1;
}

bool IndicesWithin(const uint8_t* indices, uint64_t first, uint64_t count, bool index32, uint64_t low,
    uint64_t span)
{
    const size_t size = index32 ? 4 : 2;
    for (uint64_t i = first; i < first + count; ++i) {
        uint64_t value = 0;
        if (index32) {
            uint32_t word = 0;
            std::memcpy(&word, indices + i * size, size);
            value = word;
        } else {
            uint16_t word = 0;
            std::memcpy(&word, indices + i * size, size);
            value = word;
        }
        if (value < low || value - low >= span)
            return false;
    }
    return true;
}

} // namespace Kelvo
