// The arithmetic that keeps a draw inside its buffers.
#pragma once

#include "platform/sys/d3d9/D3D9StateTypes.h"

#include <cstdint>
#include <optional>

namespace Kelvo {

// Vertices (or indices) that `primitives` primitives of a type take; nothing
// for an unknown type or no primitives.
std::optional<uint64_t> VerticesForPrimitives(D3DPRIMITIVETYPE type, UINT primitives);

// Whole vertices of `vertexSize` bytes a stream holds from `offset`, `stride` apart.
uint64_t VerticesInStream(uint64_t bufferBytes, uint64_t offset, uint64_t stride, uint64_t vertexSize);

// Whether every index of [first, first + count) lies in [low, low + span).
bool IndicesWithin(const uint8_t* indices, uint64_t first, uint64_t count, bool index32, uint64_t low,
    uint64_t span);

} // namespace Kelvo
